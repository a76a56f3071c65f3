/// The product's editor over a processor that is ready to play, in a test window.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "support/MessageLoop.h"
#include "ui/editor/EditorSizes.h"
#include "ui/editor/FrontPage.h"
#include "ui/editor/LumarEditor.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/EngineContext.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace Kivo::test {

inline constexpr double editorTestRate = 44100.0;
inline constexpr int editorTestBlock = 256;
/// The blocks that play between two ticks of the front panel: 1/60 s at the test's rate, rounded
/// up.
inline constexpr int editorBlocksPerTick = 3;
/// The frames that a resting panel may follow to step a move that lies near, before it sleeps.
inline constexpr int editorNearMoveFrames = 10;
inline constexpr int middleC = 60;

/// Keys that a test holds down from the first block, to hear what its edits made of the sound.
struct HeldKeys {
    double seconds = 0.3;
    std::vector<int> keys{middleC};
    uint8_t velocity = 100;
    /// From an engine that has forgotten its last sound, so that modulators start from the top.
    bool fromReset = false;
};
/// How long the keys sound on once let go, so that the next sound starts from silence.
inline constexpr double heldKeysRelease = 0.5; ///< seconds

/// Stands in a page slot in front of the page that it holds, and counts the calls of the front
/// panel that it passes on.
class CountingPage : public FrontPage {
public:
    explicit CountingPage(std::unique_ptr<FrontPage> counted) : page(std::move(counted)) {}

    juce::Component& getComponent() override { return page->getComponent(); }
    void refresh() override {
        ++refreshCount;
        page->refresh();
    }
    void timerStep() override {
        ++timerSteps;
        page->timerStep();
    }
    RestDue restStep() override {
        ++restSteps;
        return page->restStep();
    }
    bool wantsLayerMeters() const override { return page->wantsLayerMeters(); }

    int refreshCount = 0;
    int timerSteps = 0;
    int restSteps = 0;

private:
    std::unique_ptr<FrontPage> page;
};
struct EditorTest : testing::Test {
    EditorTest() { processor->prepareToPlay(editorTestRate, editorTestBlock); }
    /// The editor installs its texts for the whole process; the next test starts without them.
    ~EditorTest() override {
        closeEditor();
        juce::LocalisedStrings::setCurrentMappings(nullptr);
    }

    /// Most tests drive the editor by design pixels, at the design scale that it opens at unless
    /// the instance holds another. On a display too small for it the editor fits itself to the
    /// screen a turn after it shows; a turn later it gets the design scale back, as from the size
    /// menu, in the test window that holds it at any size. At another scale it keeps the fit.
    LumarEditor& openEditor() {
        editor.reset(dynamic_cast<LumarEditor*>(processor->createEditor()));
        const bool atTheDesignScale = editor->getWidth() == EditorSizes::designWidth;
        const juce::Component::SafePointer<LumarEditor> shown(editor.get());
        // Its size as the turn of the fit begins: a test may have changed it since.
        const auto beforeTheFit = std::make_shared<juce::Rectangle<int>>();
        if (atTheDesignScale)
            juce::MessageManager::callAsync([shown, beforeTheFit] {
                if (shown != nullptr)
                    *beforeTheFit = shown->getBounds();
            });
        window.add(*editor, editor->getLocalBounds());
        if (atTheDesignScale)
            juce::MessageManager::callAsync([shown, beforeTheFit] {
                if (shown != nullptr && shown->getBounds() != *beforeTheFit)
                    shown->setScale(1.0f);
            });
        return *editor;
    }
    void closeEditor() {
        if (editor != nullptr)
            window.removeChildComponent(editor.get());
        editor.reset();
    }

    /// A processor with the product's editor, as a host makes one.
    static std::unique_ptr<LumarAudioProcessor> makeProcessor() {
        return std::make_unique<LumarAudioProcessor>(
            false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    }
    /// Carries the state, taken as it stands, over into another instance, as a host makes it when
    /// the song is opened again, and goes on with that one; an open editor is closed.
    void reopenInAnotherInstance() {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        closeEditor();
        auto restored = makeProcessor();
        restored->setStateInformation(state.getData(), int(state.getSize()));
        std::swap(processor, restored);
    }

    /// Waits until the editor has taken the undo step that the last edit asked for, however late
    /// its timer runs on a busy machine, so that the next edit is a step of its own.
    void waitForUndoStep() {
        EXPECT_TRUE(pumpUntil([&] { return !editor->isUndoSnapshotPending(); }));
    }
    /// Waits until the sound has taken up the bound controls that the test moved, however late
    /// their commit's timer runs, so that what renders or reads the engine next hears them.
    static void waitForCommit() {
        EXPECT_TRUE(pumpUntil([] { return !BindingSet::isAnyCommitPending(); }));
    }
    /// Waits until the preset worker has done all that it was asked and the editor has taken up
    /// what each job, an undo or a state from the host announced, which it shows on a later turn
    /// of the loop. False when the worker never finished.
    [[nodiscard]] bool waitForPresetWorker() {
        if (!pumpUntil([&] { return !processor->getPresetIO().isBusy(); }))
            return false;
        deliverPosted();
        return editor == nullptr || pumpUntil([&] { return !editor->isRefreshPending(); });
    }

    /// What the keys play while they are held, once the sound has taken up the controls that the
    /// test moved; they are let go after.
    StereoSignal playHeld(const HeldKeys& held = {}) {
        waitForCommit();
        if (held.fromReset)
            processor->reset();
        juce::MidiBuffer on, off;
        for (const int key : held.keys)
            on.addEvent(juce::MidiMessage::noteOn(1, key, held.velocity), 0);
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        auto played = playStereo(*processor, held.seconds, on);
        playStereo(*processor, heldKeysRelease, off);
        return played;
    }

    PluginEditor_Front& front() { return editor->getFront(); }
    OS& engine() { return processor->getEngine(); }

    /// The counter in front of the page in a slot of the open editor, put there at the first ask.
    CountingPage& counted(PageId id) {
        if (auto* counter = dynamic_cast<CountingPage*>(&front().getPage(id)))
            return *counter;
        return front().wrapPage<CountingPage>(id);
    }

    std::unique_ptr<LumarAudioProcessor> processor = makeProcessor();
    TestWindow window{3000, 2300};
    std::unique_ptr<LumarEditor> editor;
};

} // namespace Kivo::test
