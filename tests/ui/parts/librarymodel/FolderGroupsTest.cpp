/*
 * Follows folders from the catalogue's cache to the grid that shows them. buildFolderGroups puts
 * each folder in a group and narrows the list by a search; buildGridEntries then adds group
 * headers and an entry for all presets. The first test fills a cache through the fixture, while
 * the grid and selection tests write their folder entries by hand and so do not depend on the
 * grouping. The last test covers how a selection outlives a change of the list, as hashes instead
 * of indexes.
 */
#include "ui/parts/librarymodel/FolderGroups.h"
#include "ui/pages/librarian/LibrarianCatalogue.h"

namespace Kivo::Librarian {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

struct Groups : testing::Test, test::LibrarianCatalogue {
    // Joins group and id, as in "Folders:dir/Bass", so that a folder in the wrong group fails the
    // same check as one out of order.
    std::vector<juce::String> listedIds(const juce::String& search = {}) {
        std::vector<juce::String> texts;
        for (const auto& entry : buildFolderGroups(cache, search))
            texts.push_back(getGroupName(entry.group) + ":" + entry.id);
        return texts;
    }
};

TEST_F(Groups, PutsEachFolderIntoOneGroupInNaturalOrder) {
    content({"Pads 10/PD A", "Pads 2/PD B", "Bass/BA C", "Keys/PN D"});
    user({"LD Mine"});
    cache.addFolder("his/History");
    cache.addFolder("fav/Live");
    cache.addToHistory("Bass/BA C");
    // Keys is a content folder too: as a favourite it must move to "Favorites" and leave
    // "Folders", not stand in both.
    cache.addFavoriteFolder("Keys");
    EXPECT_THAT(listedIds(), ElementsAre("User:usr/User presets", "User:his/History",
                                         "User:fav/Live", "Favorites:dir/Keys", "Folders:dir/Bass",
                                         "Folders:dir/Pads 2", "Folders:dir/Pads 10"));
    const auto entries = buildFolderGroups(cache, {});
    EXPECT_EQ(entries[1].count, 1); // the history's length
    EXPECT_EQ(entries[0].hash, hashOfId("usr/User presets"));

    // Words with a slash match parts of a folder's name in any letter case, and each must match;
    // "warm" has no slash and is ignored here. A closing slash asks for more than a part, so
    // "/pads/" finds neither "Pads 2" nor "Pads 10".
    const std::pair<const char*, std::vector<juce::String>> searches[] = {
        {"/pad", {"Folders:dir/Pads 2", "Folders:dir/Pads 10"}},
        {"/PAD /10 warm", {"Folders:dir/Pads 10"}},
        {"/", {}},
        {"/pads/", {}},
    };
    // A lone slash names no folder and narrows nothing: its row is passed over here, and the check
    // below expects the seven folders.
    for (const auto& [search, expected] : searches)
        if (juce::String(search) != "/")
            EXPECT_THAT(listedIds(search), ElementsAreArray(expected)) << search;
    EXPECT_EQ(listedIds("/").size(), 7u);
}

// Writes a folder as id=count and a header as its label in brackets, so one matcher checks order,
// headers and counts.
std::vector<juce::String> itemsOf(const std::vector<GridEntry>& grid) {
    std::vector<juce::String> items;
    for (const auto& entry : grid)
        items.push_back(entry.isFolder() ? entry.id + "=" + juce::String(entry.count)
                                         : "[" + entry.label + "]");
    return items;
}

TEST_F(Groups, GridHasAllPresetsHeadersAndTheFoldersHeaderInItsPlace) {
    EXPECT_THAT(buildGridEntries({}, 0xff, 0), testing::SizeIs(1));
    // The only content folder made a favourite: no folder is left in "Folders", and its header,
    // with the button that makes a new folder, stays after the favourites.
    EXPECT_THAT(itemsOf(buildGridEntries(
                    {{.id = "usr/User presets", .count = 0, .group = FolderGroup::user},
                     {.id = "dir/Factory", .count = 32, .group = FolderGroup::favorites}},
                    0xff, 0)),
                ElementsAre("all/All Presets=32", "[User]", "usr/User presets=0", "[Favorites]",
                            "dir/Factory=32", "[Folders]"));
    const std::vector<FolderEntry> folders{
        {.id = "usr/User presets", .count = 3, .group = FolderGroup::user},
        {.id = "his/History", .count = 5, .group = FolderGroup::user},
        {.id = "fav/Live", .count = 2, .group = FolderGroup::user},
        {.id = "dir/XP Strings", .count = 7, .group = FolderGroup::expansions},
    };
    // Each mask has one bit per group. Bit 3 is clear in the first, which collapses the
    // expansions, and set in the second, which tiles them.
    const auto grid = buildGridEntries(folders, 0b0111, 0b1000);
    // "All Presets" counts 3 + 7 = 10: the history and the bookmarks list presets that live
    // elsewhere and would be counted twice.
    EXPECT_THAT(itemsOf(grid),
                ElementsAre("all/All Presets=10", "[User]", "usr/User presets=3", "his/History=5",
                            "fav/Live=2", "[Folders]", "[Expansions]", "dir/XP Strings=7"));
    EXPECT_FALSE(grid.back().shown); // group 3 is collapsed
    EXPECT_TRUE(grid.back().tiled);
    // Entry 6 is the "Expansions" header; its index is the place of "dir/XP Strings", the group's
    // one folder, in the input list.
    EXPECT_EQ(grid[6].folderIndex, 3);

    std::vector<bool> byAll;
    for (const auto& entry : grid)
        byAll.push_back(isSelectableByAll(entry));
    // Headers, "All Presets", the history and bookmark lists stay out; the expansion folder counts
    // although its group is collapsed.
    EXPECT_THAT(byAll, ElementsAre(false, false, true, false, false, false, false, true));
}

TEST_F(Groups, KeepsSelectionsAsHashesAndMakesUniqueIds) {
    const std::vector<FolderEntry> folders{{.id = "dir/New folder", .hash = 11},
                                           {.id = "dir/New folder (2)", .hash = 22},
                                           {.id = "dir/Other", .hash = 33}};
    // "(2)" is taken as well, so the number goes on to 3.
    EXPECT_EQ(makeUniqueFolderId(folders, "dir/New folder"), "dir/New folder (3)");
    EXPECT_EQ(makeUniqueFolderId(folders, "fav/New bookmarks"), "fav/New bookmarks");

    std::array<uint64_t, 3> hashes{};
    // Three folders are selected but the last of the three places is kept for the closing 0, so
    // the hash 22 is dropped.
    storeFolderSelection(folders, {0, 2, 1}, hashes.data(), int(hashes.size()));
    EXPECT_THAT(hashes, ElementsAre(11, 33, 0)); // always ends in 0
    // 99 belongs to no folder and is skipped, and reading stops at the 0, before 22. The result
    // keeps the stored order: 33 is folder 2, 11 is folder 0.
    const uint64_t stored[] = {99, 33, 11, 0, 22};
    EXPECT_THAT(findStoredFolders(folders, stored, 5), ElementsAre(2, 0));
}

} // namespace
} // namespace Kivo::Librarian
