/*
 * Fits a piano keyboard to the width of its component and turns a file drop into an import. A new
 * range goes through updateRange to resized, which measures the keys and scales them. The drag
 * callbacks keep the key under the pointer in highlightedNote; the drop takes its root key from
 * there and clears it. When the import reports success, the set is loaded into the slot last given
 * to setOscillator.
 */
#include "ui/parts/sampleeditor/display/GUI_SampleKeyboard.h"

#include "samples/sets/SampleEditorEngine.h"
#include "samples/sources/SourceFiles.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/sampleimport/SampleImport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace UserSamples {

namespace {
// Any positive width would do: it cancels out in resized, where the measured total grows in
// proportion to it.
constexpr float measuringKeyWidth = 10.0f;
}

GUI_SampleKeyboard::GUI_SampleKeyboard(EditorContext& owner, SampleEditorEngine& set)
    : MidiKeyboard(owner.getKeyboardState(), horizontalKeyboard), editor(owner), engine(set),
      settings(set.getSettings()), watches(owner) {
    setName("keyboard");
    watches.watch(Kivo::BoundField(settings.prop.fullKeyboard), [this] { updateRange(); }, true);
}

void GUI_SampleKeyboard::setOscillator(int, int slot) {
    oscillator = slot;
}

void GUI_SampleKeyboard::updateRange() {
    if (settings.prop.fullKeyboard == 1)
        setAvailableRange(0, 127);
    else
        setAvailableRange(usualLowest, usualHighest);
    // Another range has another number of white keys, so the key width must be worked out anew
    // even though the component kept its size.
    resized();
    repaint();
}

void GUI_SampleKeyboard::resized() {
    if (layingOut)
        return;
    // Reset on each return, the early one below included, so a layout at zero width does not block
    // later ones.
    const juce::ScopedValueSetter<bool> guard(layingOut, true);
    if (getWidth() <= 0)
        return;
    // Setting the key width lays the keys out again, which comes back here.
    setKeyWidth(measuringKeyWidth);
    const float total = getTotalKeyboardWidth();
    // The keys 24 to 108 hold 50 white keys, 500 pixels at the measuring width; in a component 800
    // wide each becomes 800 * 10 / 500 = 16 pixels.
    if (total > 0.0f)
        setKeyWidth(float(getWidth()) * measuringKeyWidth / total);
}

// One file that is no audio file refuses the whole drag.
bool GUI_SampleKeyboard::isInterestedInFileDrag(const juce::StringArray& files) {
    return std::ranges::all_of(files, [](const juce::String& path) {
        return Kivo::isAudioFile(juce::File::createFileWithoutCheckingPath(path));
    });
}

// Gives -1 where there is no key, the same value that stands for no highlight.
int GUI_SampleKeyboard::keyAt(int x, int y) {
    return getNoteAndVelocityAtPosition({float(x), float(y)}).note;
}

void GUI_SampleKeyboard::fileDragEnter(const juce::StringArray&, int x, int y) {
    highlightedNote = keyAt(x, y);
    repaint();
}

void GUI_SampleKeyboard::fileDragMove(const juce::StringArray&, int x, int y) {
    if (const int key = keyAt(x, y); key != highlightedNote) {
        highlightedNote = key;
        repaint();
    }
}

void GUI_SampleKeyboard::fileDragExit(const juce::StringArray&) {
    highlightedNote = -1;
    repaint();
}

void GUI_SampleKeyboard::filesDropped(const juce::StringArray& files, int, int) {
    // Taken before the highlight is cleared. The drop's own position is ignored, so the root is
    // the key that the last drag event highlighted.
    const int key = highlightedNote;
    highlightedNote = -1;
    repaint();
    if (files.isEmpty())
        return;
    // The keyboard may be gone when the import answers, hence the SafePointer; errors and the
    // refresh do not need it.
    OSHelpers::Samples::importFilePathsSilent(
        editor, *this, engine, files, key,
        [&editor = editor, &engine = engine, keyboard = juce::Component::SafePointer(this)](
            Kivo::Result<> result, const juce::String&) {
            if (!result) {
                // Cancelling is the user's own choice and shows no error.
                if (result.error() != OSHelpers::Samples::cancelled)
                    editor.getDialogs().showErrorDialog("Import Failed", result.error(), "OK");
                return;
            }
            // The slot is read when the answer comes, not at the drop; at -1 nothing is reloaded.
            if (keyboard != nullptr && keyboard->oscillator >= 0 && engine.hasFile())
                OSHelpers::Samples::playImportedSet(
                    editor, keyboard->oscillator,
                    "User Samples/" + engine.getFile().getFileNameWithoutExtension());
            editor.getDirectMemory().refreshAll();
        });
}

} // namespace UserSamples
