// The sample editor for lumar-shots: over the layers page with no set, with sets made from a mono
// and a stereo tone, a zone and an audio file selected, its warnings, its menus and dialogs.

#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "samples/usersets/SetNames.h"
#include "services/Preferences.h"
#include "shots/Settle.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/parts/sampleeditor/GUI_UserSamples.h"
#include "ui/parts/sampleimport/SampleImport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

void settle(int milliseconds = 200) {
    shots::settle(milliseconds);
}

/// A tone with some overtones, so that the waveform shows a shape at every zoom.
juce::File writeTone(const juce::File& file, double seconds, int channels, double hz) {
    // An output stream on an existing file writes at its end, so an older tone is deleted first.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    const int frames = int(seconds * 44100.0);
    juce::AudioBuffer<float> buffer(channels, frames);
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < frames; ++i) {
            const double t = i / 44100.0;
            // Rises over the first 50 ms, since t * 20 reaches 1 at 0.05 s, and decays slowly from
            // the start: after 3 s about 0.17 is left. The three partials add up to at most 0.8,
            // so the 16-bit samples don't clip.
            const double envelope = std::min(1.0, t * 20.0) * std::exp(-t * 0.6);
            // Each further channel is shifted by 0.7 radians, so that the two waveforms of a
            // stereo file differ.
            const double phase = juce::MathConstants<double>::twoPi * hz * t + channel * 0.7;
            buffer.setSample(channel, i,
                             float(envelope * (0.5 * std::sin(phase) + 0.2 * std::sin(2 * phase) +
                                               0.1 * std::sin(3 * phase))));
        }
    // The writer takes over the released stream. It is a temporary that dies at the end of this
    // statement, which completes the WAV header and closes the file before the caller imports it.
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(file.createOutputStream().release(), 44100.0,
                                               juce::uint32(channels), 16, {}, 0))
        ->writeFromAudioSampleBuffer(buffer, 0, frames);
    return file;
}

/// A set made of these files, through the import the user's drop starts; its sample name.
juce::String makeSet(LumarEditor& editor, OS& engine, const juce::Array<juce::File>& files) {
    auto& set = engine.getSampleEditor();
    set.clear();
    bool done = false;
    juce::String made;
    // The callback writes to `done` and `made` by reference, so this function has to stay until it
    // has run; the wait below sees to that.
    OSHelpers::Samples::importFilesSilent(editor, editor.getSkinHost(), set, files, -1,
                                          [&](Kivo::Result<>, const juce::String& name) {
                                              made = name;
                                              done = true;
                                          });
    shots::waitFor([&] { return done; }, "a set's import");
    // Leaves the editor without a set again, so that the next import or picture starts from
    // nothing; the set is opened later by the name returned.
    set.clear();
    return made;
}

/// Selections, warnings, menus, the rename field and the dialogs, over the mono set.
void writeStatesOf(LumarEditor& editor, OS& engine, GUI_Layer& layers,
                   UserSamples::GUI_UserSamples& page, const juce::String& mono,
                   const std::function<void(const juce::String&)>& show) {
    // The states build on each other: they change the open set's records in place through
    // `settings`, then have the binder refresh the controls, which don't learn of such writes by
    // themselves. `settle` comes before each picture to give the window time to follow.
    layers.showSampleEditor(0, mono);
    settle(300);
    auto& set = engine.getSampleEditor();
    auto& settings = set.getSettings();
    auto& binder = editor.getDirectMemory();
    auto& variation = settings.variations[0];

    // Three more zones of the same file, two on one root, one switched off.
    const auto first = variation.zones[0];
    // `first` is a copy, so it keeps the whole length after zone 0 is cut down below. With a start
    // of 0 and a length of 1000, zone 1 runs from 250 to 500 and loops from 375.
    const int length = first.end - first.start;
    for (int index = 1; index <= 3; ++index) {
        auto& zone = variation.zones[variation.prop.numZones++];
        zone = first;
        zone.start = first.start + length * index / 4;
        zone.end = zone.start + length / 4;
        zone.loopStart = zone.start + length / 8;
        // Zones 1 and 2 lie 5 and 10 keys above the first; zone 3 shares its root, which makes the
        // duplicate for the next warning. Zone 2 is the one switched off.
        zone.rootKey = index == 3 ? first.rootKey : first.rootKey + 5 * index;
        zone.power = index == 2 ? 0 : 1;
    }
    // Zone 0 still spans the whole file and shrinks to the first quarter, so that the four zones
    // lie end to end.
    variation.zones[0].end = first.start + length / 4;
    variation.zones[0].loopStart = first.start + length / 8;
    settings.prop.currentZone = 1;
    settings.prop.viewStart = 0.0;
    settings.prop.viewEnd = double(first.end);
    binder.refreshAll();
    layers.refresh();
    settle(300);
    show("sample-editor-zone-selected");

    page.getInfo().showNextProblem(false);
    settle(300);
    show("sample-editor-duplicate-roots");

    page.getTree().selectAudioFile(set.getFile().getSiblingFile("Mono Tone.wav"));
    settings.prop.currentAudioFile = 0;
    binder.refresh(&settings.prop.currentAudioFile);
    settle(300);
    show("sample-editor-audio-file");

    // One zone on every key and two more switched off: too many, but no root twice.
    const std::array<SAMPLE_PRESET, 4> four = {variation.zones[0], variation.zones[1],
                                               variation.zones[2], variation.zones[3]};
    // The loop writes over zones 0 to 3, which is why they were copied to `four`. Every new zone
    // spans the whole file.
    auto tooMany = first;
    variation.prop.numZones = 130;
    for (int index = 0; index < 130; ++index) {
        // Zones 0 to 127 take each key once and are on. Zones 128 and 129 wrap round to keys 0 and
        // 1 but are off, so no two active zones share a root.
        tooMany.rootKey = index % 128;
        tooMany.power = index < 128 ? 1 : 0;
        variation.zones[size_t(index)] = tooMany;
    }
    settings.prop.currentZone = 4;
    settings.prop.currentAudioFile = -1;
    binder.refreshAll();
    settle(300);
    show("sample-editor-too-many");
    // Only the first four records are put back; the count of 4 leaves the remaining ones out of
    // use.
    std::ranges::copy(four, variation.zones.begin());
    variation.prop.numZones = 4;
    settings.prop.currentZone = 0;
    binder.refreshAll();
    settle();

    page.getInfo().showRootMenu();
    settle();
    show("sample-editor-root-menu");
    shots::dismissMenus();
    page.getToolbar().dest.showPopup();
    settle();
    show("sample-editor-dest-menu");
    shots::dismissMenus();

    // Zone headers just past each width at which a header shows one thing more: nothing, power,
    // close, play, the name, loop, fade.
    auto& waveform = page.getDisplay().getWaveform();
    // Turns the pixel widths below into frames at the full view. With 132300 frames over 1000
    // pixels a pixel is 132.3 frames, so the first zone, from pixel 10 to 40, runs from frame 1323
    // to 5292. The `max` keeps a waveform without a width from dividing by zero.
    const double framesPerPixel = double(first.end) / std::max(1, waveform.getWidth());
    int left = 10;
    variation.prop.numZones = 0;
    for (const int width : {30, 60, 90, 112, 130, 160, 200}) {
        auto& zone = variation.zones[variation.prop.numZones];
        zone = first;
        zone.start = int(left * framesPerPixel);
        zone.end = int((left + width) * framesPerPixel);
        zone.loopStart = (zone.start + zone.end) / 2;
        zone.loopOn = 1;
        zone.power = 1;
        // The root takes the count before it is raised, so the seven zones get seven neighbouring
        // keys, and the next pass writes to the next record.
        zone.rootKey = first.rootKey + variation.prop.numZones++;
        // Leaves 8 pixels between zones. The last one ends at pixel 840, so a narrower waveform
        // can't show them all in full.
        left += width + 8;
    }
    settings.prop.currentZone = uint16_t(variation.prop.numZones - 1);
    settings.prop.currentAudioFile = -1;
    settings.prop.viewStart = 0.0;
    settings.prop.viewEnd = double(first.end);
    binder.refreshAll();
    settle(300);
    show("sample-editor-header-widths");

    // The narrowest view there is: ten frames, each drawn as a dot.
    settings.prop.viewStart = double(variation.zones[0].start + 200);
    // The view starts 200 frames into the first zone, so neither its start nor its header's edge
    // is what fills the ten frames. Only the two view fields changed, so these alone are
    // refreshed.
    settings.prop.viewEnd = settings.prop.viewStart + 10.0;
    binder.refresh(&settings.prop.viewStart);
    binder.refresh(&settings.prop.viewEnd);
    settle(300);
    show("sample-editor-zoom-narrowest");

    page.getToolbar().createMidi.triggerClick();
    settle(300);
    show("sample-editor-midi-dialog");
    // A `std::function`, since the lambda has to call itself by name. It searches the component
    // tree depth first, and the title and `isShowing` keep it from clicking in another dialog. The
    // return leaves just the current level, while outer levels go on with their remaining
    // children.
    const std::function<void(juce::Component&)> cancelMidi = [&](juce::Component& parent) {
        for (auto* child : parent.getChildren()) {
            if (auto* dialog = dynamic_cast<Kivo::ModalDialog*>(child);
                dialog != nullptr && dialog->title == "Export MIDI" && dialog->isShowing()) {
                for (auto* inner : dialog->getChildren())
                    if (auto* button = dynamic_cast<Kivo::ModalDialog::DialogButton*>(inner))
                        return button->triggerClick(); // the first: "Cancel"
            }
            cancelMidi(*child);
        }
    };
    // `triggerClick` posts the click instead of running it at once, so the dialog isn't closed
    // while its parents' children are being walked. The click is handled during the `settle` that
    // follows.
    cancelMidi(editor.getSkinHost());
    settle();

    // Many sets, one of them being renamed.
    const auto userSamples = OSHelpers::Samples::userSamplesFolder();
    // The folders are made on disk behind the tree's back, so the tree has to be refreshed before
    // it can list them.
    for (int index = 1; index <= 40; ++index)
        userSamples.getChildFile("Shot Set " + juce::String(index)).createDirectory();
    page.getTree().refresh();
    settle();
    auto& view = page.getTree().getTreeView();
    auto* root = view.getRootItem();
    // A view without a root item skips the loop. The row is selected, scrolled into view and given
    // time to settle before its rename starts, as forty more sets may have pushed it out of sight.
    for (int index = 0; root != nullptr && index < root->getNumSubItems(); ++index)
        if (root->getSubItem(index)->getAccessibilityName() == "Mono Tone") {
            auto* item = root->getSubItem(index);
            item->setSelected(true, true);
            view.scrollToKeepItemVisible(item);
            settle();
            page.getTree().startRename(set.getFile().getParentDirectory());
        }
    settle();
    show("sample-editor-rename");
    view.grabKeyboardFocus();
    settle();
    if (auto* item = view.getSelectedItem(0)) {
        auto* row = view.getItemComponent(item);
        // A right click made by hand and passed straight to the item, so no real button is
        // pressed. It lies at the centre of the row, or at the origin when the view has no
        // component for the item.
        const juce::MouseEvent click(
            juce::Desktop::getInstance().getMainMouseSource(),
            row != nullptr ? row->getScreenBounds().getCentre().toFloat() : juce::Point<float>(),
            juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
            0.0f, &view, &view, {}, {}, {}, 1, false);
        item->itemClicked(click);
        settle();
        show("sample-editor-tree-menu");
        shots::dismissMenus();
    }

    // Calls the rename directly with a name meant to be refused, without typing into the field.
    // The message it brings up is closed before the next dialog is asked for.
    page.getTree().renameSet(set.getFile().getParentDirectory(), "what?");
    settle(300);
    show("sample-editor-refused-name");
    editor.dialog.close();
    // Set before the deletion, since the picture is of the question it asks. The dialog is then
    // closed without an answer, and the loop below removes the folders itself.
    editor.getPreferences().confirmFileOps = true;
    page.getTree().deleteSet(userSamples.getChildFile("Shot Set 1"));
    settle(300);
    show("sample-editor-delete-dialog");
    editor.dialog.close();
    settle();
    for (int index = 1; index <= 40; ++index)
        userSamples.getChildFile("Shot Set " + juce::String(index)).deleteRecursively();
    set.clear();
}

} // namespace

// Makes both sets first, then shows the editor empty, with the mono set and with the stereo set,
// and leaves the finer states to `writeStatesOf`. Without a layers page it returns before anything
// is changed or written.
void writeSampleEditorStates(LumarEditor& editor, OS& engine,
                             const std::function<void(const juce::String&)>& show) {
    auto* page =
        dynamic_cast<GUI_Layer*>(&editor.getFront().getPage(PageId::layers).getComponent());
    if (page == nullptr)
        return;
    editor.showPage(PageId::layers);
    editor.selectLayer(0);
    OSHelpers::OSC::setOscillatorType(engine, 0, 0);
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();

    // In the home of its own, which goes when the program ends, however it ends.
    const auto scratch = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                             .getChildFile("lumar-shots-samples");
    // The tone's file name matters later: `writeStatesOf` looks for "Mono Tone.wav" beside the
    // set's file and for "Mono Tone" in the tree.
    const auto mono =
        makeSet(editor, engine, {writeTone(scratch.getChildFile("Mono Tone.wav"), 3.0, 1, 220.0)});
    const auto stereo =
        makeSet(editor, engine, {writeTone(scratch.getChildFile("Stereo Pad.wav"), 6.0, 2, 110.0)});

    page->showSampleEditor(0, {});
    settle(400);
    show("sample-editor-empty");
    page->showSampleEditor(0, mono);
    settle(400);
    show("sample-editor-mono");
    // Only the variable's presence counts, so an empty value also prints the bounds. Each
    // component's bounds are relative to its parent: the page's to the layer, the inner ones to
    // the page.
    if (std::getenv("LUMAR_SHOTS_BOUNDS") != nullptr)
        for (auto* child : page->getChildren())
            if (child->getName() == "usersamples") {
                std::fprintf(stderr, "page %s\n", child->getBounds().toString().toRawUTF8());
                for (auto* inner : child->getChildren())
                    std::fprintf(stderr, "  %s %s\n", inner->getName().toRawUTF8(),
                                 inner->getBounds().toString().toRawUTF8());
            }
    page->showSampleEditor(0, stereo);
    settle(400);
    show("sample-editor-stereo");

    // Searched for among the layer's direct children while the editor is open. If it isn't found,
    // the detailed states are left out, but the cleanup below still runs.
    UserSamples::GUI_UserSamples* editorPage = nullptr;
    for (auto* child : page->getChildren())
        if (auto* found = dynamic_cast<UserSamples::GUI_UserSamples*>(child))
            editorPage = found;
    if (editorPage != nullptr)
        writeStatesOf(editor, engine, *page, *editorPage, mono, show);

    // The page is closed and the set cleared before the files they were showing are deleted.
    page->closeSampleEditor();
    settle();
    engine.getSampleEditor().clear();

    scratch.deleteRecursively();
    for (const auto& name : {mono, stereo})
        OSHelpers::Samples::setFileOfSampleName(name).getParentDirectory().deleteRecursively();
}
