/*
 * Checks which files the name caches list, in what order, and when a folder is read again. Tests
 * place files in a temporary folder, scan, and compare the entries relative to that folder.
 * Further tests follow the announcements of a pool, which arrive through the message loop, and
 * scan one cache from two threads at once.
 */
#include "framework/caches/FilenameCacheFilter.h"
#include "framework/caches/NameCaches.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <thread>

namespace Kivo {
namespace {

using testing::ElementsAre;

struct FilenameCacheTest : testing::Test, juce::ActionListener {
    void create(std::initializer_list<const char*> names) {
        for (const auto* name : names)
            folder.file(name).create();
    }

    std::vector<std::string> entriesOf(const FilenameCache& listed) const {
        std::vector<std::string> entries;
        // Cutting off the temporary root lets tests compare against fixed relative paths.
        for (const auto& entry : listed.getResults())
            entries.push_back(
                entry.replace(folder.file().getFullPathName() + "/", "").toStdString());
        return entries;
    }

    void actionListenerCallback(const juce::String& message) override {
        messages.push_back(message);
    }

    test::TempFolder folder;
    std::shared_ptr<FilenameCache> cache = std::make_shared<FXNameCache>();
    std::vector<juce::String> messages;
};

TEST_F(FilenameCacheTest, UserFilesLeadAndOnlyTheyAreReadAgain) {
    create({"factory/Preset 10.lfx", "factory/preset 9.ENV", "factory/.hidden.lfx",
            "factory/other.lap", "factory/sub/deep.lfx", "user/z.step"});
    cache->addFolder(folder.file("factory"));
    cache->addFolder(folder.file("factory"));
    // Index 1 now holds the user folder, whose entries lead the list although it was set last.
    cache->setFolder(1, folder.file("user"));
    cache->scan();
    // Case is ignored and numbers sort by value, so 9 comes before 10. The hidden file, the .lap
    // file and the subfolder are left out.
    EXPECT_THAT(entriesOf(*cache),
                ElementsAre("user/z.step", "factory/preset 9.ENV", "factory/Preset 10.lfx"));

    create({"factory/a.lfx", "user/y.lfx"});
    cache->scan();
    EXPECT_THAT(entriesOf(*cache), ElementsAre("user/y.lfx", "user/z.step", "factory/preset 9.ENV",
                                               "factory/Preset 10.lfx"));
    EXPECT_EQ(cache->getListing().leadingCount, 2);

    // The link leads from factory/sub back to factory, so a recursive scan that followed it would
    // meet the same files over and over.
    std::filesystem::create_directory_symlink("..", folder.path() / "factory/sub/cycle");
    cache->setRecursive(true);
    // Without clearing, the factory list would stay as first read and a.lfx would remain missing.
    cache->clear();
    cache->scan();
    // Sorted by file name, not by path: deep.lfx comes before preset 9 although its folder is sub.
    EXPECT_THAT(entriesOf(*cache),
                ElementsAre("user/y.lfx", "user/z.step", "factory/a.lfx", "factory/sub/deep.lfx",
                            "factory/preset 9.ENV", "factory/Preset 10.lfx"));
}

TEST_F(FilenameCacheTest, ASingleFolderIsFinalOnceItGaveSomething) {
    int calls = 0;
    cache->setOnChange([&](auto&) { ++calls; });
    cache->addFolder(folder.file("factory"));
    cache->scan();
    create({"factory/a.lfx"});
    cache->scan();
    create({"factory/b.lfx"});
    cache->scan();
    // Files found by the second scan settle the list, so b.lfx is not picked up by the third.
    // Three scans make two calls.
    EXPECT_THAT(entriesOf(*cache), ElementsAre("factory/a.lfx"));
    EXPECT_EQ(calls, 2);
}

TEST_F(FilenameCacheTest, SkinsAreListedByName) {
    create({"Night.zip", "Night.json", "day.JSON", "Folder/skin.json", "Empty/image.png",
            "Fake.zip/image.png", ".thumbnails/skin.json", "notes.txt"});
    SkinNameCacheMain skins;
    skins.addFolder(folder.file());
    skins.scan();
    // Night.zip and Night.json share one entry. A folder counts only with a skin.json inside, and
    // a folder named like a zip is no skin.
    EXPECT_THAT(entriesOf(skins), ElementsAre("day", "Folder", "Night"));
}

TEST_F(FilenameCacheTest, ThePoolAnnouncesCachesAndTheViewsThatFollowThem) {
    create({"a.env", "b.lfx"});
    cache->addFolder(folder.file());
    {
        FilenameCachePool pool;
        pool.addActionListener(this);
        // The temporary pointer is the only owner, as the pool does not keep its caches alive.
        pool.addCache(std::make_shared<ArpNameCache>()); // gone before the pass
        pool.addCache(cache);
        const auto isEnvelope = [](const juce::String& path) { return path.endsWith(".env"); };
        const FilenameCacheFilter view(pool, *cache, isEnvelope);
        auto shortLived = std::make_unique<FilenameCacheFilter>(pool, *cache, isEnvelope);

        pool.rescanAll();
        pool.rescanAll();
        // Destroyed before the message loop runs, so only the remaining view may be announced.
        shortLived.reset();
        ASSERT_TRUE(test::pumpUntil([&] { return messages.size() >= 2; }));
        // Two rescans still give one message for the cache and one for its view.
        EXPECT_THAT(messages, ElementsAre("FilenameCache:lfx", "FilenameCache:filter_lfx"));
        EXPECT_THAT(entriesOf(view), ElementsAre("a.env"));
    }
    cache->clear();
    cache->scan(); // must not call into the pool that has gone
}

TEST_F(FilenameCacheTest, ReadersNeverSeeAHalfBuiltList) {
    create({"factory/a.lfx", "factory/b.lfx", "user/c.lfx"});
    cache->addFolder(folder.file("factory"));
    cache->addFolder(folder.file("user"));
    const auto work = [&] {
        for (int i = 0; i < 100; ++i) {
            if (i % 3 == 0)
                cache->clear();
            cache->scan();
            // Either thread may have just cleared the cache, so 0 is valid; 1 or 2 would be a list
            // still being built.
            EXPECT_THAT(cache->getResults().size(), testing::AnyOf(0, 3));
        }
    };
    // Joins at the end of the test, before the lambda and the fixture it refers to are destroyed.
    const std::jthread other(work);
    work();
}

} // namespace
} // namespace Kivo
