/// The product's editor with the sample editor at hand: user sample sets made of sine tones in a
/// user folder of the test's own, and the way to the page over the layers page.
#pragma once

#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/usersets/SetNames.h"
#include "support/SampleLibrary.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/parts/sampleeditor/GUI_UserSamples.h"
#include "ui/support/ChooserBox.h"

#include <type_traits>

namespace Kivo::test {

/// The silence that plays between two looks at the engine's tasks.
inline constexpr double taskTurnSeconds = 0.02;

struct SampleEditorTest : EditorTest {
    SampleEditorTest() {
        openEditor();
        editor->showPage(PageId::layers);
        OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::sample));
        pumpMessages(20);
    }
    /// The editor saves its set as it goes, while the user folder is still there.
    ~SampleEditorTest() override { closeEditor(); }

    /// The set Name of one zone for each (file, root key): a sine of that file's length in
    /// seconds, with a loop over its second half when `looped`.
    juce::String makeSet(const juce::String& name,
                         const std::vector<std::pair<juce::String, int>>& zones,
                         double seconds = 1.0, int channels = 1, bool looped = false) {
        SampleEditorEngine set(nullptr);
        const auto folder = library.userSamples(name);
        folder.createDirectory();
        set.setFile(OSHelpers::Samples::setFileOf(folder));
        auto& settings = set.getSettings();
        settings.prop.numVariations = 1;
        for (const auto& [file, root] : zones) {
            const auto frames = toFrames(sine(220.0, seconds, 0.5));
            writeAudio(folder.getChildFile(file),
                       {.channels = std::vector<Frames>(size_t(channels), frames)});
            auto& zone = settings.variations[0].zones[settings.variations[0].prop.numZones++];
            zone.path.assign(file);
            zone.displayName.assign(file);
            zone.sampleRate = 44100;
            zone.end = int32_t(frames.size());
            zone.loopStart = zone.end / 2;
            zone.loopOn = looped ? 1 : 0;
            zone.rootKey = root;
            zone.keyLow = uint8_t(root);
            zone.keyHigh = uint8_t(root);
        }
        EXPECT_TRUE(set.saveFile());
        return OSHelpers::Samples::userSamplesPrefix + name;
    }

    /// The set's records as its file holds them now.
    SAMPLE_SETTINGS stored(const juce::String& sampleName) {
        SampleEditorEngine set(nullptr);
        set.setFile(OSHelpers::Samples::setFileOfSampleName(sampleName));
        EXPECT_TRUE(set.loadFile(false));
        return set.getSettings();
    }

    GUI_Layer& layers() {
        return dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
    }
    /// Null until the sample editor was first opened.
    UserSamples::GUI_UserSamples* page() {
        for (auto* child : layers().getChildren())
            if (auto* found = dynamic_cast<UserSamples::GUI_UserSamples*>(child))
                return found;
        return nullptr;
    }
    /// Waits until the edits of the open set have reached the sound: the live update pushes them
    /// a moment after the last, and they are swapped in as the engine's task ends.
    void waitForLiveUpdate() {
        waitForCommit();
        deliverPosted();
        if (page() != nullptr)
            EXPECT_TRUE(pumpUntil([&] { return !page()->hasPendingPush(); }));
        finishEngineTasks();
    }
    /// Plays silence until the engine's tasks have ended: their steps alternate between the message
    /// thread, whose side the panel's ticks run however late they come, and the blocks that play.
    void finishEngineTasks() {
        EXPECT_TRUE(pumpUntil([&] {
            playStereo(*processor, taskTurnSeconds);
            return !engine().runMessageTaskSteps();
        })) << "the engine's tasks ended";
    }

    void open(const juce::String& sampleName = {}) {
        layers().showSampleEditor(slot, sampleName);
        pumpMessages(20);
    }

    juce::String dialogTitle() { return editor->dialog.isOpen() ? editor->dialog.title : ""; }
    juce::String dialogText() { return editor->dialog.isOpen() ? editor->dialog.message : ""; }
    void press(int button) {
        std::vector<juce::Button*> buttons;
        for (auto* child : editor->dialog.getChildren())
            if (auto* found = dynamic_cast<ModalDialog::DialogButton*>(child))
                buttons.push_back(found);
        ASSERT_LT(size_t(button), buttons.size());
        buttons[size_t(button)]->triggerClick();
        pumpMessages(20);
    }

    /// A dialog of the editor's own that shows now, by its title.
    ModalDialog* findDialog(const juce::String& title) {
        const std::function<ModalDialog*(juce::Component&)> find =
            [&](juce::Component& parent) -> ModalDialog* {
            for (auto* child : parent.getChildren()) {
                if (auto* modal = dynamic_cast<ModalDialog*>(child);
                    modal != nullptr && modal->title == title && modal->isShowing())
                    return modal;
                if (auto* found = find(*child))
                    return found;
            }
            return nullptr;
        };
        return find(editor->getSkinHost());
    }
    template <typename Wanted = juce::Button>
    static Wanted* findChild(juce::Component& parent, const juce::String& text = {}) {
        for (auto* child : parent.getChildren()) {
            if (auto* found = dynamic_cast<Wanted*>(child)) {
                if constexpr (std::is_base_of_v<juce::Button, Wanted>) {
                    if (text.isEmpty() || found->getButtonText() == text)
                        return found;
                } else
                    return found;
            }
            if (auto* found = findChild<Wanted>(*child, text))
                return found;
        }
        return nullptr;
    }
    /// Presses the button of that text in the dialog of that title.
    void answer(const juce::String& title, const juce::String& button) {
        ASSERT_TRUE(pumpUntil([&] { return findDialog(title) != nullptr; })) << title;
        auto* pressed = findChild(*findDialog(title), button);
        ASSERT_NE(pressed, nullptr) << button;
        pressed->triggerClick();
        pumpMessages(20);
    }

    static juce::FileChooserDialogBox* openChooser() { return openChooserBox(); }
    static void choose(const juce::File& file) { chooseInBox(file); }
    static void cancelChooser() { cancelChooserBox(); }

    SampleEditorEngine& set() { return engine().getSampleEditor(); }
    SAMPLE_SETTINGS& settings() { return set().getSettings(); }
    juce::String slotName() { return engine().image().oscillatorNames[slot].path.toString(); }

    const int slot = 0;
    SampleLibrary library;
};

} // namespace Kivo::test
