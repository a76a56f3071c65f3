/*
 * Checks when the loading picture over the editor's pages goes up, what it holds and what takes it
 * down. Loads start through the librarian's callback, while some tests feed progress messages to
 * the front directly to fix their order. Work by the preset worker is awaited by pumping messages
 * until a condition holds, so what must happen at once is checked before any pumping.
 */
#include "ui/editor/EditorFixture.h"

#include "engine/Messages.h"
#include "support/TempFolder.h"

#include <chrono>
#include <future>
#include <thread>

namespace Kivo::test {
namespace {

TEST_F(EditorTest, TheLoadingPictureIsAsSharpAsThePagesAndLetsClicksThrough) {
    // Set before the editor opens. The width assertion confirms that the zoom took effect, since
    // the picture's size below is expected to be 2 times the page host's.
    engine().instanceRecords().ui.scale = 2.0f;
    openEditor();
    ASSERT_EQ(editor->getWidth(), 2932);
    auto& overlay = front().getLoadingOverlay();
    EXPECT_FALSE(overlay.isShown());
    EXPECT_FALSE(overlay.isOpaque());

    overlay.show();
    ASSERT_TRUE(overlay.isShown());
    EXPECT_TRUE(overlay.isOpaque());
    const auto& picture = overlay.getSnapshot();
    EXPECT_EQ(picture.getWidth(), 2 * front().getPageHost().getWidth());
    EXPECT_EQ(picture.getHeight(), 2 * front().getPageHost().getHeight());

    bool clicks = true, childClicks = true;
    overlay.getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks);
    const auto centre = front().getPageHost().getBounds().getCentre();
    EXPECT_NE(front().getComponentAt(centre), &overlay) << "the pages under it stay usable";

    overlay.hide();
    EXPECT_FALSE(overlay.isShown());
    EXPECT_FALSE(overlay.getSnapshot().isValid()) << "the memory goes";
}

TEST_F(EditorTest, AFailedLoadDoesNotLeaveThePictureStanding) {
    openEditor();
    const auto missing = juce::File::getSpecialLocation(juce::File::tempDirectory)
                             .getChildFile("no such preset.fxp");
    front().getMainLibrarian().getSettings().onLoadPreset(missing);
    auto& overlay = front().getLoadingOverlay();
    // No messages have been pumped yet, so the picture must go up within the call itself, before
    // the failure can be reported.
    EXPECT_TRUE(overlay.isShown());
    ASSERT_TRUE(pumpUntil([&] { return !overlay.isShown(); })) << "hidden on hideProgress";
}

TEST_F(EditorTest, ALoadShowsThePictureRefreshesThePagesAndShowsThemAgain) {
    openEditor();
    TempFolder folder;
    const auto file = folder.file("saved.fxp");
    processor->getPresetIO().savePreset(file);
    ASSERT_TRUE(
        pumpUntil([&] { return !processor->getPresetIO().isBusy() && file.existsAsFile(); }));
    // Drained before the counts are taken, so that a late message of the save is not mistaken for
    // an effect of the load.
    ASSERT_TRUE(waitForPresetWorker()); // the save's own messages
    front().showPage(PageId::layers);
    auto& layers = counted(PageId::layers);
    auto& routing = counted(PageId::routing);
    // Counted after the page is shown, so that a refresh caused by showing it does not pass for
    // one caused by the load.
    const int layersBefore = layers.refreshCount;
    const int routingBefore = routing.refreshCount;

    front().getMainLibrarian().getSettings().onLoadPreset(file);
    auto& overlay = front().getLoadingOverlay();
    EXPECT_TRUE(overlay.isShown());
    ASSERT_TRUE(pumpUntil([&] { return !overlay.isShown(); }));
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_GT(layers.refreshCount, layersBefore) << "the page that shows follows the load";
    EXPECT_EQ(routing.refreshCount, routingBefore) << "a hidden page waits";
    EXPECT_TRUE(front().isStale(PageId::routing));
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(EditorTest, TheRefreshAfterALoadOrAnUndoWaitsWhileTheWorkerHoldsTheState) {
    openEditor();
    front().showPage(PageId::layers);
    auto& layers = counted(PageId::layers);
    for (const auto* message : {Message::presetLoaded, Message::undo}) {
        // As the preset worker does when it begins its next job before the message arrives; it
        // lets go once the editor has heard the message, however long that took.
        std::promise<void> taken, heard;
        // The state is held on another thread because the message is delivered on this one. The
        // first promise makes sure that the hold is in place before the message, the second keeps
        // it until the count has been checked.
        std::thread worker([&] {
            const auto held = engine().holdState();
            taken.set_value();
            heard.get_future().wait();
        });
        taken.get_future().wait();
        const int before = layers.refreshCount;
        editor->actionListenerCallback(message);
        // The callback must return without the state: if it waited for it, the worker would never
        // be released, as that happens only below.
        EXPECT_EQ(layers.refreshCount, before) << message << ": the state is being replaced";
        heard.set_value();
        worker.join();
        EXPECT_TRUE(pumpUntil([&] { return layers.refreshCount > before; })) << message;
        const int after = layers.refreshCount;
        pumpMessages(30);
        EXPECT_EQ(layers.refreshCount, after) << message << ": it runs once, then waits no more";
    }
}

TEST_F(EditorTest, OnlyTheEndOfAnOperationBegunAfterThePictureTakesItDown) {
    openEditor();
    auto& overlay = front().getLoadingOverlay();
    front().showLoadingOverlay();
    ASSERT_TRUE(overlay.isShown());
    // No operation has begun since the picture went up, so this end belongs to something older and
    // is ignored. The pair that follows is what counts.
    front().actionListenerCallback(Message::hideProgress);
    EXPECT_TRUE(overlay.isShown()) << "the end of an earlier save";
    front().actionListenerCallback(Message::showProgress);
    front().actionListenerCallback(Message::hideProgress);
    EXPECT_FALSE(overlay.isShown());
}

TEST_F(EditorTest, ALoadThatTheBusyWorkerRefusesTakesNoPicture) {
    openEditor();
    TempFolder folder;
    auto& worker = processor->getPresetIO();
    worker.savePreset(folder.file("busy.fxp"));
    ASSERT_TRUE(worker.isBusy());
    front().getMainLibrarian().getSettings().onLoadPreset(folder.file("busy.fxp"));
    EXPECT_FALSE(front().getLoadingOverlay().isShown());
    // Lets the save finish before the temporary folder it writes to goes out of scope.
    ASSERT_TRUE(pumpUntil([&] { return !worker.isBusy(); }));
}

} // namespace
} // namespace Kivo::test
