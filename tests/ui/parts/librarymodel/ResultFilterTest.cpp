/*
 * Takes the librarian's result list through its whole path: makeFilterInputs turns a selection
 * into inputs that can be compared, and runFilter makes rows and a count from these, a sort order,
 * the cache and the current time. The fixture fills the cache with nine presets, and single tests
 * add tags, likes, bookmarks or history to it. Sorting by type and listing the history put
 * separator rows, whose paths start with "sep/", among the presets; the count leaves them out. The
 * calendar periods of the history are also tested alone, with fixed times.
 */
#include "ui/parts/librarymodel/ResultFilter.h"
#include "ui/pages/librarian/LibrarianCatalogue.h"
#include "ui/parts/librarymodel/HistoryGroups.h"
#include "ui/parts/librarymodel/TagFilter.h"

namespace Kivo::Librarian {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

struct Filter : testing::Test, test::LibrarianCatalogue {
    // Eight content presets and one user preset give the total of 9 that the counts below start
    // from. The folder ids are read once, here, so a test that adds folders later must add their
    // ids itself.
    Filter() {
        content({"Pads/PD Warm Pad 2", "Pads/PD Pad Warm", "Pads/PL Alpha 10", "Bass/BA Deep",
                 "Bass/PL Alpha 2", "Bells/BL Glass", "Leads/LD Zeta", "Leads/LD Abc Lead"});
        user({"DR Kit"});
        for (const auto& [id, count] : cache.getFolders())
            folderIds.push_back(id);
        // Indexes into this list stand for selected folders, so it gets an order that does not
        // depend on how the cache lists them.
        std::ranges::sort(folderIds);
    }

    // An id that is not listed gives the index just past the end, which the filter takes for an
    // empty folder: a misspelt id shows up as missing rows.
    int folder(const char* id) const {
        return int(std::ranges::find(folderIds, juce::String(id)) - folderIds.begin());
    }

    // Replaces the selection's folder ids with the fixture's, so callers name only what they
    // select. The tests that come through here list no history, so a default time will do.
    FilterResult run(FilterSelection selection, SortOrder order = {}) {
        selection.folderIds = folderIds;
        return runFilter(makeFilterInputs(selection, cache), order, cache, juce::Time());
    }
    std::vector<juce::String> rows(FilterSelection selection, SortOrder order = {}) {
        return ids(run(std::move(selection), order).rows);
    }

    std::vector<juce::String> folderIds;
};

TEST_F(Filter, ListsEveryPresetByNameWhenNothingNarrowsIt) {
    const auto result = run({});
    EXPECT_EQ(result.count, 9);
    // The name sorts without its code, numbers as numbers.
    EXPECT_THAT(ids(result.rows),
                ElementsAre("dir/Leads/LD Abc Lead", "dir/Bass/PL Alpha 2", "dir/Pads/PL Alpha 10",
                            "dir/Bass/BA Deep", "dir/Bells/BL Glass", "usr/User presets/DR Kit",
                            "dir/Pads/PD Pad Warm", "dir/Pads/PD Warm Pad 2", "dir/Leads/LD Zeta"));
    EXPECT_THAT(rows({}, {.forwards = false}).front(), "dir/Leads/LD Zeta");
}

TEST_F(Filter, SearchesOnePhraseInTheNameWithoutItsCode) {
    // The words form one phrase in their order, so "warm pad" does not find "PD Pad Warm". In
    // "zeta /lead" the phrase searches the name and the slash word the folder, and both must
    // match.
    const std::pair<const char*, std::vector<juce::String>> cases[] = {
        {"warm pad", {"dir/Pads/PD Warm Pad 2"}}, {"WARM*2", {"dir/Pads/PD Warm Pad 2"}},
        {"a?c", {"dir/Leads/LD Abc Lead"}},       {"pd", {}}, // the code is not searched
        {"zeta /lead", {"dir/Leads/LD Zeta"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_THAT(rows({.searchText = text}), ElementsAreArray(expected)) << text;
}

TEST_F(Filter, KeepsTheSelectedFoldersAndTheirCategories) {
    EXPECT_THAT(rows({.selectedFolders = {folder("dir/Bass"), folder("dir/Bells")}}),
                ElementsAre("dir/Bass/PL Alpha 2", "dir/Bass/BA Deep", "dir/Bells/BL Glass"));
    EXPECT_THAT(
        rows({.selectedFolders = {folder("dir/Pads")}, .selectedCategories = {"PL Plucked"}}),
        ElementsAre("dir/Pads/PL Alpha 10"));
    // A category that the folders do not hold filters nothing.
    EXPECT_EQ(
        run({.selectedFolders = {folder("dir/Bass")}, .selectedCategories = {"LD Lead"}}).count, 2);
    // With no folder selected every category counts, so one that nobody has gives nothing.
    EXPECT_EQ(run({.selectedCategories = {"WW Woodwinds"}}).count, 0);
    // An index past the folders stands for an empty folder.
    EXPECT_EQ(run({.selectedFolders = {99}}).count, 0);
}

TEST_F(Filter, DifferentFiltersAreNeverTakenForTheSame) {
    // Gives each of the four categories compared below a preset of its own.
    content({"Mix/BL One", "Mix/DR Two", "Mix/BR Three", "Mix/DL Four"});
    auto inputs = [&](juce::StringArray categories) {
        return makeFilterInputs(
            {.searchText = "", .folderIds = folderIds, .selectedCategories = std::move(categories)},
            cache);
    };
    // Both pairs share the first letters B and D and the second letters L and R, so a key that
    // pooled letters by position would take the two filters for one.
    EXPECT_NE(inputs({"BL", "DR"}), inputs({"BR", "DL"}));
    EXPECT_EQ(inputs({"BL", "DR"}), inputs({"BL", "DR"}));
    EXPECT_TRUE(inputs({}).isUnfiltered());
    // A folder pattern alone already narrows the list, although no folder, category or tag is
    // selected.
    EXPECT_FALSE(makeFilterInputs({.searchText = "/x"}, cache).isUnfiltered());
    // Folder patterns that leave no folder list nothing.
    EXPECT_EQ(runFilter(makeFilterInputs({.searchText = "/nowhere"}, cache), {}, cache, {}).count,
              0);
}

TEST_F(Filter, TagAndLikeButtonsRequireOrExclude) {
    // The letters are tags: "d" is required or excluded by the first button and "b" by the second.
    // "n" belongs to neither, so the user preset shows that another tag does not count as one of
    // them.
    tags({{"Pads/PD Warm Pad 2", "db"}, {"Bass/BA Deep", "d"}, {"User presets/DR Kit", "n"}});
    cache.toggleLike("Bass/BA Deep");
    using enum TagState;
    // Sets the first two of the six tag buttons and the like button; the other four stay off and
    // must not affect the result.
    auto word = [](TagState dark, TagState bright, TagState like) {
        return TagFilter::makeWord({dark, bright, off, off, off, off}, like);
    };
    // In the second case, for example, "d" keeps "Warm Pad 2" and "Deep", and the excluded "b"
    // then drops "Warm Pad 2", which carries both.
    const std::pair<uint32_t, std::vector<juce::String>> cases[] = {
        {word(require, off, off), {"dir/Bass/BA Deep", "dir/Pads/PD Warm Pad 2"}},
        {word(require, exclude, off), {"dir/Bass/BA Deep"}},
        {word(off, require, off), {"dir/Pads/PD Warm Pad 2"}},
        {word(off, off, require), {"dir/Bass/BA Deep"}},
        {word(require, off, exclude), {"dir/Pads/PD Warm Pad 2"}},
    };
    for (const auto& [tagWord, expected] : cases)
        EXPECT_THAT(rows({.tagWord = tagWord}), ElementsAreArray(expected)) << tagWord;
    EXPECT_EQ(run({.tagWord = word(off, off, exclude)}).count,
              8); // never liked counts as not liked
    // Two of the nine presets carry "d"; those with no tags at all pass an exclusion.
    EXPECT_EQ(run({.tagWord = word(exclude, off, off)}).count, 7);
    for (int tag = 0; tag < TagFilter::numTags; ++tag)
        for (auto state : {off, require, exclude}) {
            // Writes one tag at a time and reads it back. The like button is set to exclude
            // throughout, so bits shared between it and a tag would show.
            std::array<TagState, TagFilter::numTags> states{};
            states[size_t(tag)] = state;
            EXPECT_EQ(TagFilter::tagState(TagFilter::makeWord(states, exclude), tag), state);
        }
}

TEST_F(Filter, SortsByColumnsAndSeparatesTypes) {
    cache.toggleLike("Leads/LD Zeta");
    // Forwards puts liked presets last, backwards first.
    EXPECT_EQ(rows({}, {.column = ResultColumn::like}).back(), "dir/Leads/LD Zeta");
    EXPECT_EQ(rows({}, {.column = ResultColumn::like, .forwards = false}).front(),
              "dir/Leads/LD Zeta");
    // Orders by folder first and by name within it: by name alone "LD Abc Lead" would come before
    // "PL Alpha 2".
    EXPECT_THAT(rows({.selectedFolders = {folder("dir/Bass"), folder("dir/Leads")}},
                     {.column = ResultColumn::expansion}),
                ElementsAre("dir/Bass/PL Alpha 2", "dir/Bass/BA Deep", "dir/Leads/LD Abc Lead",
                            "dir/Leads/LD Zeta"));
    EXPECT_THAT(rows({.selectedFolders = {folder("dir/Bass"), folder("dir/Leads")}},
                     {.column = ResultColumn::type}),
                ElementsAre("sep/BA Bass", "dir/Bass/BA Deep", "sep/LD Lead",
                            "dir/Leads/LD Abc Lead", "dir/Leads/LD Zeta", "sep/PL Plucked",
                            "dir/Bass/PL Alpha 2"));
    // The separators add rows but not presets, so the count stays 9.
    EXPECT_EQ(run({}, {.column = ResultColumn::type}).count, 9);
}

TEST_F(Filter, MergesRepeatedBookmarksAndCountsWhatIsShown) {
    cache.addBookmark("Live/Bass/BA Deep");
    cache.addBookmark("Solo/Bass/BA Deep");
    cache.addBookmark("Solo/Leads/LD Zeta");
    // Bookmarks go wherever they repeat the preset before them. The second "dir/Bass/BA Deep" is
    // no bookmark and stays, although it repeats the first row.
    std::vector<PresetPath> list{
        PresetPath("dir/Bass/BA Deep"),      PresetPath("fav/Live/Bass/BA Deep"),
        PresetPath("fav/Solo/Bass/BA Deep"), PresetPath("dir/Leads/LD Zeta"),
        PresetPath("dir/Bass/BA Deep"),      PresetPath("fav/Solo/Bass/BA Deep")};
    removeDuplicateBookmarkEntries(list);
    EXPECT_THAT(ids(list),
                ElementsAre("dir/Bass/BA Deep", "dir/Leads/LD Zeta", "dir/Bass/BA Deep"));

    // Every folder listed: each bookmark follows its own preset and goes, and is not counted.
    folderIds.clear();
    // The constructor read the folders before the bookmarks were added, so the ids are read again
    // to take in the bookmark folders.
    for (const auto& [id, count] : cache.getFolders())
        folderIds.push_back(id);
    const auto all = run({.searchText = "deep"});
    EXPECT_EQ(all.count, int(all.rows.size()));
    EXPECT_THAT(ids(all.rows), ElementsAre("dir/Bass/BA Deep"));

    // Presets of one name in two folders, one of them bookmarked: the twin still goes.
    cache.addContentPreset("Pads", "BA Deep");
    // Five entries are now called "BA Deep": two presets and three bookmarks. The name alone no
    // longer brings a bookmark next to its own preset, so the path has to settle the order before
    // the merge.
    cache.addBookmark("Live/Pads/BA Deep");
    const auto twins = run({.searchText = "deep"}, {.column = ResultColumn::type});
    EXPECT_THAT(ids(twins.rows),
                ElementsAre("sep/BA Bass", "dir/Bass/BA Deep", "dir/Pads/BA Deep"));
    EXPECT_EQ(twins.count, 2);
}

TEST(HistoryGroups, NamesPeriodsFromTheLocalCalendar) {
    const juce::Time now(2026, 2, 10, 12, 0); // 10 March
    // Periods follow calendar dates, not elapsed hours: 23:59 on 9 March is about twelve hours
    // before noon on the 10th and still counts as yesterday. Months are numbered from 0 in
    // juce::Time.
    const std::pair<juce::Time, HistoryPeriod> cases[] = {
        {juce::Time(2026, 2, 10, 0, 1), HistoryPeriod::today},
        {juce::Time(2026, 2, 9, 23, 59), HistoryPeriod::yesterday},
        {juce::Time(2026, 2, 1, 8, 0), HistoryPeriod::thisMonth},
        {juce::Time(2026, 1, 27, 8, 0), HistoryPeriod::lastMonth},
        {juce::Time(2026, 0, 3, 8, 0), HistoryPeriod::thisYear},
        {juce::Time(2025, 11, 31, 8, 0), HistoryPeriod::lastYear},
        {juce::Time(2023, 5, 1, 8, 0), HistoryPeriod::yearsAgo},
    };
    for (const auto& [time, period] : cases)
        EXPECT_EQ(getHistoryPeriod(time, now), period) << time.toString(true, true);
    // Three hours earlier, across New Year, is yesterday, last month and last year at once; the
    // year decides first.
    EXPECT_EQ(getHistoryPeriod(juce::Time(2025, 11, 31, 22, 0), juce::Time(2026, 0, 1, 1, 0)),
              HistoryPeriod::lastYear);

    // A history id carries its time in the part after "his/E", and that is where the grouping
    // finds it, so two plays of one preset have different ids.
    auto id = [](juce::Time time, const char* path) {
        return PresetPath("his/E" + time.toISO8601(true) + "/" + path);
    };
    // Given out of order on purpose: the grouping must sort the newest first within a day as well
    // as between the periods.
    std::vector<PresetPath> rows{id(juce::Time(2025, 1, 1, 8, 0), "A/BA Old"),
                                 id(juce::Time(2026, 2, 9, 8, 0), "A/BA Yesterday"),
                                 id(juce::Time(2026, 2, 10, 8, 0), "A/BA Today"),
                                 id(juce::Time(2026, 2, 10, 9, 0), "A/BA Later")};
    groupHistoryRows(rows, now);
    std::vector<juce::String> labels;
    for (const auto& row : rows)
        labels.push_back(isSeparator(row.path) ? separatorLabel(row.path)
                                               : PresetPath::getItemName(row.path));
    EXPECT_THAT(labels, ElementsAre("Today", "BA Later", "BA Today", "Yesterday", "BA Yesterday",
                                    "Last year", "BA Old"));
}

TEST_F(Filter, HistoryModeListsTheHistoryNewestFirst) {
    // One preset is played twice and must be listed twice: the history is a record of plays, not a
    // set of presets.
    for (const auto* path : {"Bass/BA Deep", "Leads/LD Zeta", "Bass/BA Deep"})
        cache.addToHistory(path);
    // The history is selected by its index like any folder, so it is appended to the list and
    // picked as the last entry.
    folderIds.push_back("his/History");
    const auto result = runFilter(
        makeFilterInputs({.folderIds = folderIds, .selectedFolders = {int(folderIds.size()) - 1}},
                         cache),
        {}, cache, juce::Time::getCurrentTime());
    // Three plays and one separator; the plays were added just now, so one "Today" header covers
    // them.
    ASSERT_EQ(result.rows.size(), 4u);
    EXPECT_EQ(result.rows[0].path, "sep/---Today");
    EXPECT_TRUE(result.rows[1].path.endsWith("/Bass/BA Deep"));
    EXPECT_TRUE(result.rows[2].path.endsWith("/Leads/LD Zeta"));
    EXPECT_TRUE(result.rows[3].path.endsWith("/Bass/BA Deep"));
    EXPECT_EQ(result.count, 3);
}

} // namespace
} // namespace Kivo::Librarian
