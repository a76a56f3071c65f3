/*
 * Turns audio files dropped on an oscillator's view into something that the slot plays. The drag
 * callbacks keep the highlight flag, while filesDropped() branches on the type that the slot has
 * at that moment. A wavetable slot imports the first file and loads the result before the call
 * returns. For the other types an import starts that outlives the call, so its callback checks
 * again what may have changed before it loads the set.
 */
#include "ui/parts/sampleimport/GUI_SamplesTarget.h"

#include "engine/OS.h"
#include "samples/import/WavetableImport.h"
#include "samples/sources/SourceFiles.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/parts/sampleimport/SampleImport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

/// The types that play a multisample as they are.
bool playsSampleSets(Kivo::OscillatorType type) {
    using enum Kivo::OscillatorType;
    return type == sample || type == timeStretch || type == retro || type == cloud || type == grain;
}

} // namespace

GUI_SamplesTarget::GUI_SamplesTarget(EditorContext& owner, int slot)
    : editor(owner), oscillator(slot) {}

// The empty test is needed because all_of is true of an empty list. The factory without checks is
// used since the plain File constructor asserts on a path that is not absolute.
bool GUI_SamplesTarget::isInterestedInFileDrag(const juce::StringArray& files) {
    return !files.isEmpty() && std::ranges::all_of(files, [](const juce::String& path) {
        return Kivo::isAudioFile(juce::File::createFileWithoutCheckingPath(path));
    });
}

void GUI_SamplesTarget::fileDragEnter(const juce::StringArray&, int, int) {
    setDragOver(true);
}

void GUI_SamplesTarget::fileDragExit(const juce::StringArray&) {
    setDragOver(false);
}

// Sets the flag before the call, so that an override of dragHighlightChanged() reads the new state
// from isDragOver().
void GUI_SamplesTarget::setDragOver(bool over) {
    dragOver = over;
    dragHighlightChanged();
}

void GUI_SamplesTarget::filesDropped(const juce::StringArray& files, int, int) {
    // JUCE sends no fileDragExit() after a drop, so the highlight ends here, also for a drop that
    // is then ignored.
    setDragOver(false);
    if (files.isEmpty() || !juce::File::isAbsolutePath(files[0]))
        return;

    auto& engine = editor.getOS();
    // A set of its own, so that the import always makes a new one.
    auto set = std::make_shared<SampleEditorEngine>(
        [&engine](int note) { return engine.getNoteName(note); });
    const auto type = engine.image().oscillators[size_t(oscillator)].type;
    if (type == Kivo::OscillatorType::wavetable) {
        const auto loaded = OSHelpers::Samples::importWavetable(*set, juce::File(files[0]));
        if (loaded)
            loadSample(*loaded);
        else
            editor.getDialogs().showDialog("Import Failed", loaded.error(), "OK");
        return;
    }

    // This class is no Component itself, so a cross-cast finds the view that derives from both.
    auto* origin = dynamic_cast<juce::Component*>(this);
    if (origin == nullptr)
        return;
    // The import holds the set by reference; the shared pointer in the callback keeps it alive
    // until then.
    OSHelpers::Samples::importFilePaths(
        editor, *origin, *set, files, -1,
        [this, safe = juce::Component::SafePointer(origin), set](Kivo::Result<> result,
                                                                 const juce::String& sampleName) {
            // The pointer watches the object that "this" belongs to, so once it is null no member
            // may be touched.
            if (safe == nullptr)
                return;
            if (!result) {
                if (result.error() != OSHelpers::Samples::cancelled)
                    editor.getDialogs().showDialog("Import Failed", result.error(), "OK");
                return;
            }
            // Slot and type are read now, not at the drop: setOscillator() may have moved the view
            // on, and a slot turned to wavetable meanwhile has to become a sample oscillator,
            // while one on grain stays as it is.
            const auto slot = oscillator;
            if (!playsSampleSets(editor.image().oscillators[size_t(slot)].type)) {
                editor.getDirectMemory().refresh(&editor.image().oscillators[size_t(slot)].type);
                OSHelpers::OSC::setOscillatorType(editor, slot, int(Kivo::OscillatorType::sample));
            }
            loadSample(sampleName);
            set->clear();
        });
}

void GUI_SamplesTarget::loadSample(const juce::String& sampleName) {
    OSHelpers::Samples::playImportedSet(editor, oscillator, sampleName);
}
