#include "ui/editor/EditorFixture.h"

#include "modulation/DestIds.h"
#include "support/HeldChord.h"
#include "support/TempFolder.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/modulation/GUI_ModSourceDragger.h"

#include <atomic>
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
