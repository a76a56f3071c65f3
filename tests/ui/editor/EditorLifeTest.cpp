#include "ui/editor/EditorFixture.h"

#include "modulation/DestIds.h"
#include "support/FrameCounter.h"
#include "support/HeldChord.h"
#include "support/TempFolder.h"
#include "ui/editor/FrontPanel.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/keyboard/Keyzones.h"
#include "ui/widgets/modulation/GUI_ModSourceDragger.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace Kivo::test {
namespace {

TEST_F(EditorTest, OpensAndClosesWhileNotesPlayWithoutInterruptingThem) {
    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    TempFolder folder;
    const auto file = folder.file("saved.fxp");
    processor->getPresetIO().savePreset(file);
    ASSERT_TRUE(
        pumpUntil([&] { return file.existsAsFile() && !processor->getPresetIO().isBusy(); }));

    constexpr int openings = 20;
    const auto openAndClose = [&](auto&& whileOpen) {
        for (int i = 0; i < openings; ++i) {
            openEditor();
            front().showPage(PageId(i % numPages));
            front().tick();
            whileOpen(i);
            closeEditor();
            pumpMessages(5);
        }
    };
    openAndClose([&](int i) {
        if (i % 2 == 1)
            editor->showDialog("Title", "Message", "OK");
        pumpMessages(5);
    });
    EXPECT_GT(player.blocks, 100);
    EXPECT_EQ(player.silentBlocks, 0) << "opening and closing never interrupts the sound";

    // A source dragged with the mouse towards a registered dial; the editor closes before the
    // drop, just after it or with the button still held over the dial.
    openAndClose([&](int i) {
        window.buttonUp(); // the drag that the last editor left held
        auto& page = front().getPage(front().getCurrentPageId()).getComponent();
        GUI_Dial dial;
        GUI_ModSourceDragger handle;
        handle.setSource(1);
        page.addAndMakeVisible(dial);
        page.addAndMakeVisible(handle);
        dial.setBounds(400, 300, 48, 48);
        handle.setBounds(100, 300, 16, 16);
        editor->registerModulationTarget(dial, *lookUpModDest("l1Pan"),
                                         ModulationPage(int(front().getCurrentPageId())));
        window.buttonDown(handle);
        for (int step = 0; step < 10; ++step) {
            window.moveBy({30, 0});
            pumpMessages(2);
        }
        if (i % 3 == 0)
            window.buttonUp();
        pumpMessages(5);
        if (i % 3 == 1)
            window.buttonUp();
        editor->unregisterModulationTarget(&dial, ModulationPage(int(front().getCurrentPageId())));
    });
    window.buttonUp();
    EXPECT_TRUE(std::ranges::any_of(engine().image().modSlots, [](const auto& row) {
        return row.destination.view() == "l1Pan";
    })) << "the drops reached the dial";

    // A load ends the notes of the preset it replaces; here only the editor's end is watched.
    openAndClose([&](int) { front().getMainLibrarian().getSettings().onLoadPreset(file); });
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    // Undoing a load has the worker load the earlier state again, which the editor does not wait
    // for.
    openAndClose([&](int) {
        ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
        editor->undo();
    });
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    pumpMessages(50);
    player.finish();
    EXPECT_FALSE(engine().isEditorOpen());
}

TEST_F(EditorTest, OpensAndClosesOnEveryPageWhileAChordPlaysInTimeThenRestsUntilANoteWakesIt) {
    HeldChordPlayer player(*processor, editorTestBlock, ChordPace::soundCard);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    const std::chrono::duration<double> blockTime(editorTestBlock / editorTestRate);
    // Each opening lasts for a few of the panel's ticks, in which its page's live displays read
    // the playing engine while its blocks come.
    constexpr int openings = 4 * numPages, ticksOpen = 5;
    // A key of the chord is struck again as the editor opens and as it goes: the keyboards that
    // the editor builds and takes apart hear the notes that the audio thread plays.
    const auto strikeAgain = [&] {
        player.send(juce::MidiMessage::noteOff(1, middleC));
        player.send(juce::MidiMessage::noteOn(1, middleC, uint8_t{100}));
    };
    for (int i = 0; i < openings; ++i) {
        strikeAgain();
        openEditor();
        const auto id = PageId(i % numPages);
        front().showPage(id);
        auto& page = counted(id);
        ASSERT_TRUE(pumpUntil([&] { return page.timerSteps >= ticksOpen; })) << "opening " << i;
        strikeAgain();
        closeEditor();
        pumpMessages(5);
    }
    EXPECT_EQ(player.silentBlocks, 0) << "opening and closing never interrupts the sound";

    // The chord rings out under the editor, which falls asleep; a note from the host's thread,
    // sent on a tick of a clock beside the panel's, wakes the page within a frame.
    openEditor();
    front().showPage(PageId::layers);
    auto& page = counted(PageId::layers);
    player.send(juce::MidiMessage::allNotesOff(1));
    ASSERT_TRUE(pumpUntil([&] { return front().isAsleep(); })) << "the chord rang out";
    const int stepsAsleep = page.timerSteps;
    pumpMessages(200);
    EXPECT_EQ(page.timerSteps, stepsAsleep) << "no clock steps the page while it sleeps";

    FrameCounter frames;
    frames.startTimerHz(PluginEditor_Front::timerHz);
    std::optional<int> framesAtNote, framesAtWake, stepsAtWake;
    // Heard after the panel's own listener, which came first.
    engine().getRestWake().addListener(&frames, [&] {
        if (framesAtNote && !stepsAtWake) {
            stepsAtWake = page.timerSteps;
            framesAtWake = frames.ticks;
        }
    });
    frames.onNextTick = [&] {
        framesAtNote = frames.ticks;
        player.send(juce::MidiMessage::noteOn(1, middleC, uint8_t{100}));
    };
    const bool woke = pumpUntil([&] { return stepsAtWake.has_value(); });
    engine().getRestWake().removeListener(&frames);
    ASSERT_TRUE(woke) << "the note wakes the panel";
    // The next frame may have been due in the loop's turn that brought the wake.
    EXPECT_LE(*framesAtWake - *framesAtNote, 1) << "the wake comes within a frame";
    EXPECT_GT(*stepsAtWake, stepsAsleep) << "the page steps as the wake comes";
    auto* zones = findIn<Keyzones>(front().getKeyboard().getComponent());
    ASSERT_NE(zones, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return zones->isNoteShownHeld(middleC); }))
        << "the keyboard shows the host's key";

    player.finish();
    closeEditor();
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::printf("%d blocks of %.2f ms; the longest call %.2f ms, the longest gap %.2f ms\n",
                player.blocks.load(), Milliseconds(blockTime).count(),
                Milliseconds(player.longestCall()).count(),
                Milliseconds(player.longestGap()).count());
    // A call that outlasts its block leaves the sound card without the next one in time.
    if (timedBuild)
        EXPECT_LT(player.longestCall(), blockTime) << "every block came before the next was due";
}

/// Holds the state on a thread of its own, as a load does, and writes the modulation rows and the
/// oscillators' records while it holds it, which the controls read as the editor opens, goes and
/// refreshes.
class LoadLikeHolder {
public:
    explicit LoadLikeHolder(OS& engine) {
        thread = std::thread([this, &engine] {
            const auto held = engine.holdState();
            holding = true;
            // The same bytes again and again: what matters is that they are written.
            const auto rows = engine.image().modSlots;
            const auto oscillators = engine.image().oscillators;
            for (int write = 0; write < 150; ++write) {
                engine.image().modSlots = rows;
                engine.image().oscillators = oscillators;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            written = true;
        });
        while (!holding)
            std::this_thread::yield();
    }
    ~LoadLikeHolder() { thread.join(); }

    std::atomic<bool> holding = false, written = false;

private:
    std::thread thread;
};

TEST_F(EditorTest, OpensGoesAndRefreshesOnlyWhileNoLoadHoldsTheState) {
    {
        const LoadLikeHolder load(engine());
        openEditor();
        EXPECT_TRUE(load.written) << "the editor was built while a load held the state";
    }
    pumpMessages(5);
    {
        const LoadLikeHolder load(engine());
        window.removeChildComponent(editor.get());
        EXPECT_TRUE(load.written) << "the controls followed the window while a load held it";
        window.add(*editor, editor->getLocalBounds());
    }
    pumpMessages(5);
    {
        const LoadLikeHolder load(engine());
        closeEditor();
        EXPECT_TRUE(load.written) << "the editor went while a load held the state";
    }

    openEditor();
    auto& page = counted(front().getCurrentPageId());
    const int refreshes = page.refreshCount;
    {
        const LoadLikeHolder load(engine());
        front().refreshAll();
        EXPECT_EQ(page.refreshCount, refreshes) << "nothing is read while the load holds it";
    }
    front().tick();
    EXPECT_EQ(page.refreshCount, refreshes + 1) << "the timer refreshes once the state is free";
    front().tick();
    EXPECT_EQ(page.refreshCount, refreshes + 1);
}

} // namespace
} // namespace Kivo::test
