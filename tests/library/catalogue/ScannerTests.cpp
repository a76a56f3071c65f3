/*
 * Checks the background scan of PresetNameCache: which files become entries, what a repeated or
 * forced scan reads again, how long a large library takes, and what happens when scans overlap.
 * The fixture starts a scan with rescan() and pumps the message loop until the action message
 * presetsScanned arrives, after which the entries and folder counts can be read.
 */
#include "library/LibraryFolders.h"
#include "library/catalogue/PresetNameCache.h"
#include "support/MessageLoop.h"
#include "support/ThreadClock.h"
#include "support/Timing.h"

#include <gmock/gmock.h>

#include <chrono>

namespace Kivo {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// Counts the scans that the catalogue announces.
struct ScanCounter : juce::ActionListener {
    void actionListenerCallback(const juce::String& message) override {
        if (message == "presetsScanned")
            ++scans;
    }
    int scans = 0;
};

// No watcher is attached, so files created by a test reach the cache only through a scan.
struct Scanner : testing::Test {
    Scanner() {
        cache.setPresetRoot(folders.presets());
        cache.addActionListener(&counter);
        cache.loadBookmarks();
    }
    // The counter is destroyed before the cache, so it has to be removed first.
    ~Scanner() override { cache.removeActionListener(&counter); }

    void scan(bool force = false) {
        // Compares with the count from before the call, so an earlier announcement can't end the
        // wait.
        const int before = counter.scans;
        cache.rescan(force);
        ASSERT_TRUE(test::pumpUntil([&] { return counter.scans > before; }));
    }

    std::vector<juce::String> ids() const {
        std::vector<juce::String> texts;
        for (const auto& entry : cache.getPresets())
            texts.push_back(entry.path);
        return texts;
    }

    test::LibraryFolders folders;
    PresetNameCache cache;
    ScanCounter counter;
};

TEST_F(Scanner, ListsTheContentFoldersAndTheUserPresets) {
    // BA Deep.fxp and ba Deep.fxp lie side by side, so the test needs a file system that tells
    // upper and lower case apart.
    folders.create({"library/Presets/Bass/BA Deep.fxp", "library/Presets/Bass/Deep.fxp",
                    "library/Presets/Bass/ba Deep.fxp", "library/Presets/Bass/BAD.fxp",
                    "library/Presets/Bass/.BA Hidden.fxp", "library/Presets/Bass/notes.txt",
                    "library/Presets/Bass/deeper/BA Nested.fxp",
                    "library/Presets/.cache/BA Cached.fxp", "library/Presets/stray.fxp",
                    "library/Presets/Bass/BA Loud.FXP", "user/User presets/PD Mine.fxp",
                    "user/User presets/Sub/PD Nested.fxp", "user/User presets/.old/PD Gone.fxp",
                    "user/PD Loose.fxp"});
    folders.presets("Empty").createDirectory();
    cache.addBookmark("Live/Bass/BA Deep");
    scan();

    // A name counts as having a category only with two capitals and a space in front. Deep, ba
    // Deep and BAD lack that and get --, which also keeps ba Deep distinct from BA Deep.
    EXPECT_THAT(ids(), UnorderedElementsAre("dir/Bass/BA Deep", "dir/Bass/-- Deep",
                                            "dir/Bass/-- ba Deep", "dir/Bass/-- BAD",
                                            "dir/Bass/BA Loud", "usr/User presets/PD Mine",
                                            "usr/User presets/PD Nested", "fav/Live/Bass/BA Deep"));
    // Bookmarks follow the presets found on disk.
    EXPECT_EQ(cache.getPresets().back().path, "fav/Live/Bass/BA Deep");
    EXPECT_TRUE(cache.isScanned());
    const auto& counts = cache.getFolders();
    EXPECT_EQ(counts.at("dir/Bass"), 5);
    // A folder without presets is still listed, and so is the history; the hidden folder is not.
    EXPECT_EQ(counts.at("dir/Empty"), 0);
    EXPECT_EQ(counts.at("usr/User presets"), 2);
    EXPECT_EQ(counts.at("his/History"), 0);
    EXPECT_EQ(counts.at("fav/Live"), 1);
    EXPECT_FALSE(counts.contains("dir/.cache"));
}

TEST_F(Scanner, ALaterScanListsOnlyTheUserPresetsAgain) {
    folders.create({"library/Presets/Bass/BA Deep.fxp", "user/User presets/PD Mine.fxp"});
    scan();
    folders.create({"library/Presets/Bass/BA Later.fxp", "user/User presets/PD Later.fxp"});
    scan();
    // BA Later is missing, since content that was already found is not read again. The two user
    // presets may come in either order.
    EXPECT_THAT(ids(), ElementsAre("dir/Bass/BA Deep", testing::_, testing::_));
    EXPECT_THAT(ids(), testing::Contains("usr/User presets/PD Later"));
    EXPECT_EQ(cache.getFolders().at("dir/Bass"), 1);

    // Forcing reads the content too: two content and two user presets make 4.
    scan(true);
    EXPECT_EQ(ids().size(), 4u);
    EXPECT_EQ(cache.getFolders().at("dir/Bass"), 2);
}

TEST_F(Scanner, AnEmptyLibraryStillAnnouncesItsScan) {
    Paths::setUserFolder({});
    scan();
    EXPECT_THAT(ids(), ElementsAre());
    EXPECT_EQ(cache.getFolders().at("usr/User presets"), 0);
    EXPECT_EQ(cache.getFolders().at("his/History"), 0);

    // With nothing found, each run looks at the content folders again.
    Paths::setUserFolder(folders.user());
    folders.create({"user/User presets/PD Mine.fxp"});
    scan();
    EXPECT_THAT(ids(), ElementsAre("usr/User presets/PD Mine"));
    folders.create({"library/Presets/Bass/BA Deep.fxp"});
    // No content preset had been found so far, so an unforced scan is enough here, unlike in the
    // test above. The content entry goes in front of the user preset that was found earlier.
    scan();
    EXPECT_THAT(ids(), ElementsAre("dir/Bass/BA Deep", "usr/User presets/PD Mine"));
    EXPECT_EQ(cache.getFolders().at("usr/User presets"), 1);
}

TEST_F(Scanner, ThirtyThousandPresetsTakeLessThanASecond) {
    constexpr int contentFolders = 30, presetsPerFolder = 1000;
    for (int f = 0; f < contentFolders; ++f) {
        const auto folder = folders.presets("Folder " + juce::String(f));
        folder.createDirectory();
        for (int p = 0; p < presetsPerFolder; ++p)
            folder.getChildFile("PD Preset " + juce::String(p) + ".fxp").create();
    }
    scan(); // warms the file system's cache

    const auto start = test::ProcessClock::now();
    // Has to be forced, or the content folders would be skipped and there would be nothing to
    // measure.
    scan(true);
    const auto elapsed = test::ProcessClock::now() - start;
    ASSERT_EQ(ids().size(), size_t(contentFolders * presetsPerFolder));
    // The limits hold only in a timed build; the measured values are recorded in either case.
    if (test::timedBuild)
        EXPECT_LT(elapsed, std::chrono::seconds(1));
    RecordProperty("scanMilliseconds",
                   int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));

    // A look-up does not walk the entries.
    const auto lookUpStart = test::ThreadClock::now();
    // Asks for each of the 1000 names ten times, and each is refused as known. 200 ms for 10,000
    // calls leaves 20 µs a call, while walking 30,000 entries each time could mean up to 300
    // million steps.
    for (int i = 0; i < 10'000; ++i)
        ASSERT_FALSE(cache.addContentPreset("Folder 7", "PD Preset " + juce::String(i % 1000)));
    const auto lookUps = test::ThreadClock::now() - lookUpStart;
    if (test::timedBuild)
        EXPECT_LT(lookUps, std::chrono::milliseconds(200));
    RecordProperty("lookUpMicroseconds",
                   int(std::chrono::duration_cast<std::chrono::microseconds>(lookUps).count()));
}

TEST_F(Scanner, AForcedScanStopsTheOneUnderWay) {
    for (int p = 0; p < 2000; ++p)
        folders.create({("library/Presets/Bass/PD " + juce::String(p) + ".fxp").toRawUTF8()});
    // Calls rescan() itself, because scan() would wait for the end and leave nothing to interrupt.
    cache.rescan(false);
    scan(true);
    // Gives a late announcement of the first scan time to arrive. The count must stay 1, and 2000
    // entries rather than 4000 show that the two results were not added together.
    test::pumpMessages(50);
    EXPECT_EQ(counter.scans, 1);
    EXPECT_EQ(ids().size(), 2000u);
}

} // namespace
} // namespace Kivo
