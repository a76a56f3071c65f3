/*
 * Makes real changes in a temporary folder and runs the message loop until FolderWatcher or
 * GlobalNotifications has reported them. The fixture is itself the listener and gathers the
 * relative path of each reported file, so a test changes the disk and then waits for a name.
 * Reports arrive late, so a name that must stay unheard is checked only after a later "fence"
 * write has been heard.
 */
#include "base/files/FolderWatcher.h"
#include "base/files/GlobalNotifications.h"
#include "base/files/Paths.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace Kivo {
namespace {

struct FolderWatcherTest : testing::Test, FolderWatcher::Listener {
    FolderWatcherTest() {
        // Exists before addFolder(), so the watcher has to find sub-folders that are already
        // there.
        folder.file("watched/old/file").create();
        watcher.addListener(this);
        watcher.addFolder(folder.file("watched"));
    }

    void fileChanged(const juce::File& file) override {
        // The set below has no lock, so reports have to arrive on the message thread.
        EXPECT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
        reported.insert(file.getRelativePathFrom(folder.file()));
    }

    // A name stays in the set once reported, so waiting for it afresh needs reported.clear()
    // first.
    bool hears(const char* name) {
        return test::pumpUntil([&] { return reported.contains(name); });
    }

    bool hearsWriteOf(const char* name) {
        folder.file(name).create();
        folder.file(name).appendText("x");
        return hears(name);
    }

    void move(const char* from, const char* to) {
        std::filesystem::rename(folder.path() / from, folder.path() / to);
    }

    test::TempFolder folder;
    std::multiset<juce::String> reported;
    // Declared last and so destroyed first, while the set and the folder still exist.
    FolderWatcher watcher;
};

TEST_F(FolderWatcherTest, FollowsOldNewAndRenamedSubFolders) {
    EXPECT_TRUE(hearsWriteOf("watched/old/file"));
    EXPECT_TRUE(hearsWriteOf("watched/new/deep/first"));
    EXPECT_TRUE(hearsWriteOf("watched/new/deep/second"));

    move("watched/new", "watched/renamed");
    // Nothing is written after the move: the rename alone has to report the files inside under
    // their new path.
    EXPECT_TRUE(hears("watched/renamed/deep/first"));
    EXPECT_TRUE(hearsWriteOf("watched/renamed/deep/third"));

    reported.clear();
    folder.file("watched/old/file").deleteFile();
    EXPECT_TRUE(hears("watched/old/file"));
}

TEST_F(FolderWatcherTest, ForgetsWhatLeftAndEntersNoLink) {
    move("watched/old", "away");
    // The link leads to the parent of the watched folder, so following it would come back to
    // "watched" without end.
    std::filesystem::create_directory_symlink(folder.path(), folder.path() / "watched/loop");
    ASSERT_TRUE(hears("watched/loop"));
    folder.file("away/unseen").create();
    ASSERT_TRUE(hearsWriteOf("watched/fence"));
    EXPECT_EQ(std::set(reported.begin(), reported.end()),
              (std::set<juce::String>{"watched/old", "watched/loop", "watched/fence"}));

    watcher.removeAllFolders();
    watcher.addFolder(folder.file("away"));
    folder.file("watched/unseen").create();
    ASSERT_TRUE(hearsWriteOf("away/fence"));
    EXPECT_FALSE(reported.contains("watched/unseen"));
}

TEST_F(FolderWatcherTest, GathersABurst) {
    // The two names alternate, so dropping only immediate repeats would still leave 50 reports of
    // each.
    for (int i = 0; i < 50; ++i)
        for (const auto* name : {"watched/a", "watched/b"})
            FileDescriptor{creat((folder.path() / name).c_str(), 0600)};
    ASSERT_TRUE(hearsWriteOf("watched/fence"));
    EXPECT_GE(reported.count("watched/a"), 1u);
    EXPECT_LE(reported.count("watched/a"), 2u);
}

TEST(GlobalNotifications, ReachTheLatestListenerOfEveryReceiver) {
    const GlobalNotifications sender;
    auto receiver = std::make_unique<GlobalNotifications>();
    GlobalNotifications other;
    int heard = 0, heardByOther = 0;
    receiver->addListener("news", [] { ADD_FAILURE() << "replaced"; });
    receiver->addListener("news", [&] { ++heard; });
    receiver->addListener("gone", [] { ADD_FAILURE() << "removed"; });
    receiver->removeListener("gone");
    other.addListener("news", [&] { ++heardByOther; });

    sender.post("gone");
    sender.post("news");
    ASSERT_TRUE(test::pumpUntil([&] { return heard > 0 && heardByOther > 0; }));

    heard = heardByOther = 0;
    sender.post("news");
    // The post is already under way when its receiver goes; the other receiver shows when it has
    // arrived.
    receiver.reset();
    ASSERT_TRUE(test::pumpUntil([&] { return heardByOther > 0; }));
    EXPECT_EQ(heard, 0);

    const auto folder = Paths::notificationFolder().getFullPathName().toStdString();
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
}

TEST(GlobalNotifications, DoNothingWithoutARuntimeFolder) {
    const std::string usual = std::getenv("XDG_RUNTIME_DIR");
    unsetenv("XDG_RUNTIME_DIR");
    const GlobalNotifications notifications;
    // Restored before the post, so the object has to go by what it found at construction, and the
    // check looks in the usual folder.
    setenv("XDG_RUNTIME_DIR", usual.c_str(), 1);

    notifications.post("lost");
    EXPECT_FALSE(Paths::notificationFolder().getChildFile("lost").exists());
}

} // namespace
} // namespace Kivo
