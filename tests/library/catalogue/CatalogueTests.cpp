/*
 * Drives PresetNameCache directly, with no scan and no watcher: the tests add, remove, move and
 * rename presets and folders by hand and check that the entries, folder counts, likes, bookmarks
 * and history stay in step. Paths carry a prefix that tells their kind: dir/ for content, usr/ for
 * user presets, fav/ for bookmark lists. The last test looks up the expansion a preset belongs to
 * from a properties file it writes itself.
 */
#include "library/LibraryFolders.h"
#include "library/catalogue/ExpansionLookup.h"
#include "library/catalogue/PresetNameCache.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using test::listed;
using testing::ElementsAre;

// Keeps the cache's own order, so ElementsAre on the result checks the order of the entries as
// well.
std::vector<juce::String> ids(const PresetNameCache& cache) {
    std::vector<juce::String> texts;
    for (const auto& entry : cache.getPresets())
        texts.push_back(entry.path);
    return texts;
}

// The folders are declared before the cache, so they exist when the constructor body loads the
// lists and outlive the cache at the end.
struct Catalogue : testing::Test {
    Catalogue() {
        cache.loadLikes();
        cache.loadBookmarks();
        cache.loadHistory();
    }

    // Gives -99 for a folder that is not in the map, so a folder with no presets (0) and a
    // forgotten folder can't be mistaken for each other.
    int count(const char* folder) const {
        const auto found = cache.getFolders().find(folder);
        return found == cache.getFolders().end() ? -99 : found->second;
    }

    test::LibraryFolders folders;
    PresetNameCache cache;
};

TEST_F(Catalogue, AddsEachPresetOnceAndCountsItsFolder) {
    EXPECT_TRUE(cache.addContentPreset("Bass", "BA Deep"));
    // Folder and name are compared without regard to case, so this is the same preset and the
    // count of dir/Bass stays 1.
    EXPECT_FALSE(cache.addContentPreset("bass", "ba deep"));
    EXPECT_TRUE(cache.addUserPreset("Deep"));
    EXPECT_TRUE(cache.addContentPreset("Pads", "BA Deep"));
    EXPECT_THAT(ids(cache),
                ElementsAre("dir/Bass/BA Deep", "usr/User presets/Deep", "dir/Pads/BA Deep"));
    // The hash is taken from the bare name, not from the path with its folder.
    EXPECT_EQ(cache.getPresets()[0].hash, PresetPath::computeHash("BA Deep"));
    EXPECT_EQ(count("dir/Bass"), 1);
    EXPECT_EQ(count("usr/User presets"), 1);
    EXPECT_THAT(listed(cache.findFoldersOfPreset("ba DEEP")), ElementsAre("Bass", "Pads"));
    // Deep is known only as a user preset, and those are not reported as folders of a preset.
    EXPECT_THAT(listed(cache.findFoldersOfPreset("Deep")), ElementsAre());
}

TEST_F(Catalogue, RemovingAPresetDropsItsLikeBookmarksAndHistoryMark) {
    folders.create({"library/Presets/Bass/BA Deep.fxp"});
    cache.addContentPreset("Bass", "BA Deep");
    cache.toggleLike("Bass/BA Deep");
    cache.addBookmark("Live/Bass/BA Deep");
    cache.addBookmark("Solo/Bass/BA Deep");
    cache.addToHistory("Bass/BA Deep");
    // The file was created above, so the history id is marked as existing; the last line of the
    // test expects that mark to have turned.
    ASSERT_TRUE(PresetPath::historyPresetExists(cache.getHistoryIds()[0].path));

    EXPECT_FALSE(cache.removePreset(PresetPath("dir/Bass/BA Other")));
    folders.presets("Bass/BA Deep.fxp").deleteFile();
    // The path differs in case from the entry that was added and still finds it.
    EXPECT_TRUE(cache.removePreset(PresetPath("dir/bass/ba deep")));

    EXPECT_FALSE(cache.isLiked("Bass/BA Deep"));
    EXPECT_EQ(folders.user("likes.csv").loadFileAsString(), "");
    // A list that loses its last bookmark stays in the file as its name and a slash, which is why
    // fav/Live counts 0 below instead of being gone.
    EXPECT_EQ(folders.user("bookmarks.csv").loadFileAsString(), "\"Live/\"\n\"Solo/\"");
    EXPECT_THAT(ids(cache), ElementsAre());
    EXPECT_EQ(count("dir/Bass"), 0);
    EXPECT_EQ(count("fav/Live"), 0);
    EXPECT_FALSE(PresetPath::historyPresetExists(cache.getHistoryIds()[0].path));
}

TEST_F(Catalogue, MovingAPresetMovesItsCountsAndLists) {
    cache.addContentPreset("Bass", "BA Deep");
    cache.addContentPreset("Bass", "BA Two");
    cache.toggleLike("Bass/BA Deep");
    cache.addBookmark("Live/Bass/BA Deep");
    cache.addToHistory("Bass/BA Deep");

    // Folder and name change in one step, so one of the two presets leaves dir/Bass and dir/Pads
    // comes into being with a count of 1.
    cache.movePreset(PresetPath("dir/Bass/BA Deep"), PresetPath("dir/Pads/BA Deeper"));
    EXPECT_EQ(count("dir/Bass"), 1);
    EXPECT_EQ(count("dir/Pads"), 1);
    EXPECT_TRUE(cache.isLiked("Pads/BA Deeper"));
    EXPECT_FALSE(cache.isLiked("Bass/BA Deep"));
    EXPECT_TRUE(cache.isBookmarked("Live/Pads/BA Deeper"));
    EXPECT_FALSE(cache.isBookmarked("Live/Bass/BA Deep"));
    EXPECT_EQ(cache.getHistory()[0].path, "Pads/BA Deeper");
    EXPECT_THAT(listed(cache.findFoldersOfPreset("BA Deeper")), ElementsAre("Pads"));
}

TEST_F(Catalogue, RenamesAndRemovesFolders) {
    cache.addContentPreset("Old", "A");
    // Older starts with the same letters as Old, so a rename that compared bare prefixes would
    // catch B as well.
    cache.addContentPreset("Older", "B");
    // An unknown folder gives -1 and a rename to the same name gives 0, while the real rename
    // below gives 1 for the one preset it moves.
    EXPECT_EQ(cache.renameFolder("dir/Unknown", "dir/New"), -1);
    EXPECT_EQ(cache.renameFolder("dir/Old", "dir/Old"), 0);
    EXPECT_EQ(count("dir/Old"), 1);
    EXPECT_EQ(cache.renameFolder("dir/Old", "dir/New"), 1);
    EXPECT_THAT(ids(cache), ElementsAre("dir/New/A", "dir/Older/B"));
    EXPECT_EQ(count("dir/New"), 1);
    EXPECT_FALSE(cache.getFolders().contains("dir/Old"));

    cache.addFolder("fav/Live");
    cache.addBookmark("Live/New/A");
    cache.addFolder("fav/Live"); // known: the list stays
    EXPECT_EQ(cache.renameFolder("fav/Live", "fav/Stage"), 1);
    EXPECT_THAT(listed(cache.getBookmarks().at("Stage")), ElementsAre("New/A"));
    EXPECT_FALSE(cache.getBookmarks().contains("Live"));
    EXPECT_EQ(folders.user("bookmarks.csv").loadFileAsString(), "\"Stage/New/A\"");

    cache.addUserPreset("Mine");
    // The user presets' folder keeps its key with a count of 0, whereas a removed bookmark list
    // leaves the map altogether.
    cache.removeFolder("usr/User presets");
    EXPECT_EQ(count("usr/User presets"), 0);
    cache.removeFolder("fav/Stage");
    cache.removeFolder("dir/New");
    EXPECT_THAT(ids(cache), ElementsAre("dir/Older/B"));
    EXPECT_FALSE(cache.hasBookmarkLists());
    EXPECT_FALSE(cache.getFolders().contains("fav/Stage"));
}

TEST_F(Catalogue, FindsTheExpansionOfAPreset) {
    Paths::productDataFolder().createDirectory();
    ASSERT_TRUE(PresetNameCache::contentPropertiesFile().replaceWithText(R"({
        "1": {"id": 1, "name": "Techno", "logo": "t.png", "sample_folder": "XP Techno Samples",
              "preset_folders": "XP Techno"},
        "2": {"id": 2, "name": "House", "logo": "h.png", "sample_folder": "House Samples",
              "preset_folders": "XP House,XP Deep House"}
    })"));
    cache.loadContentProperties();
    cache.addContentPreset("XP House", "BA Unique");
    cache.addContentPreset("XP Techno", "BA Twice");
    cache.addContentPreset("XP House", "BA Twice");

    const auto nameOf = [&](const char* samples, const char* preset, const char* hint) {
        const auto info = getExpansionInfo(cache, samples, preset, hint);
        return info ? info->name : juce::String("none");
    };
    // The sample folder decides first: BA Unique lies in XP House, yet the answer is Techno.
    EXPECT_EQ(nameOf("xp techno samples", "BA Unique", ""), "Techno");
    // Without a sample folder, a preset found in a single folder settles it, even against the
    // hint.
    EXPECT_EQ(nameOf("", "ba unique", "XP Techno"), "House");
    // BA Twice lies in two folders, so the hint has to choose. It matches the second name in
    // House's comma-separated preset_folders, again in any case.
    EXPECT_EQ(nameOf("", "BA Twice", "xp deep house"), "House");
    // Two candidates and no hint give no answer rather than a guess.
    EXPECT_EQ(nameOf("", "BA Twice", ""), "none");
    EXPECT_EQ(nameOf("", "BA Nowhere", ""), "none");
    PresetNameCache::contentPropertiesFile().deleteFile();
}

} // namespace
} // namespace Kivo
