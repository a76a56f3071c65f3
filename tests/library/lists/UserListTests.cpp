/*
 * Tests the text files behind the user's lists: how likes, bookmarks, history, search terms and
 * favourite folders are read, changed, written back and capped. ListText handles the quoting;
 * PresetNameCache keeps each list in memory and writes its file on a change. Later tests make
 * writes fail and check that the old file survives, that memory keeps the change, and that
 * takeUnsavedListsMessage() reports the trouble once.
 */
#include "library/LibraryFolders.h"
#include "library/catalogue/PresetNameCache.h"
#include "library/lists/ListText.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using test::listed;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(ListText, QuotesAndUnquotesAsTheListFilesDo) {
    // A quote in front is dropped even without a partner, but a quote at the end goes only if one
    // stood in front. A leading space makes the quotes part of the text.
    const std::pair<const char*, const char*> unquoted[] = {
        {"\"Bass/BA Deep\"", "Bass/BA Deep"},
        {"'Bass/BA Deep'", "Bass/BA Deep"},
        {"Bass/BA Deep", "Bass/BA Deep"},
        {" \"Pad\"", " \"Pad\""},
        {"\"Pad", "Pad"},
        {"'80s Pad'", "80s Pad"},
        {"\"\"", ""},
        {"\"", ""},
        {"Pad\"", "Pad\""},
    };
    for (const auto& [text, result] : unquoted)
        EXPECT_EQ(ListText::unquote(text), result) << text;

    // Only the missing quotes are added, and a quote inside the text is left as it is, without
    // escaping.
    const std::pair<const char*, const char*> quoted[] = {
        {"Pad", "\"Pad\""},   {"", "\"\""},   {"\"Pad", "\"Pad\""},
        {"Pad\"", "\"Pad\""}, {"\"", "\"\""}, {"a\"b", "\"a\"b\""},
    };
    for (const auto& [text, result] : quoted)
        EXPECT_EQ(ListText::quote(text), result) << text;
}

/// Nothing above 100 bytes is written while it lives.
struct FullDisk : test::FullDisk {
    FullDisk() : test::FullDisk(100) {}
};

// Loads nothing by itself: each test first writes the file it needs and then calls the matching
// load method.
struct UserListFiles : testing::Test {
    void write(const char* name, const juce::String& text) const {
        ASSERT_TRUE(folders.user(name).replaceWithText(text));
    }
    // A missing file also reads as empty text, so tests that care about the difference check
    // exists().
    std::string read(const char* name) const {
        return folders.user(name).loadFileAsString().toStdString();
    }

    test::LibraryFolders folders;
    PresetNameCache cache;
};

TEST_F(UserListFiles, LikesReadAnyQuotingAndAreWrittenInNaturalOrder) {
    // Mixes CR LF, LF and a lone CR as line ends, with blank lines between. The last entry starts
    // with a space, so its quotes belong to the name.
    write("likes.csv", "\"Pads/PD Pad 10\"\r\n'Pads/PD Pad 2'\n\n  \nBass/BA Deep\r \"Lead/X\"\n");
    ASSERT_TRUE(cache.loadLikes());
    for (const auto* like : {"Pads/PD Pad 10", "Pads/PD Pad 2", "Bass/BA Deep", " \"Lead/X\""})
        EXPECT_TRUE(cache.isLiked(like)) << like;

    // Already liked, so this takes it off the list; the next call adds a new one.
    cache.toggleLike(" \"Lead/X\"");
    cache.toggleLike("bass/ba deep 1");
    // Natural order puts 2 before 10 and ignores case, so the lower-case bass entry stays with
    // Bass instead of following Pads. There is no line end after the last entry.
    EXPECT_EQ(read("likes.csv"), "\"Bass/BA Deep\"\n\"bass/ba deep 1\"\n\"Pads/PD Pad 2\"\n"
                                 "\"Pads/PD Pad 10\"");
}

TEST_F(UserListFiles, ListsSavedAsUtf16AreRead) {
    for (const bool bigEndian : {false, true}) {
        juce::MemoryOutputStream bytes;
        // writeShort writes the low byte first, so 0xFEFF gives the bytes FF FE, the little-endian
        // mark, and 0xFFFE gives FE FF, the big-endian one.
        bytes.writeShort(bigEndian ? juce::int16(0xFFFE) : juce::int16(0xFEFF));
        // Each character here fits one UTF-16 unit, so the cast to 16 bits loses nothing.
        for (const auto c : juce::String(juce::CharPointer_UTF8("\"A/Caf\xc3\xa9\"\r\n\r\n'C/D'")))
            bigEndian ? bytes.writeShortBigEndian(juce::int16(c))
                      : bytes.writeShort(juce::int16(c));
        ASSERT_TRUE(
            folders.user("likes.csv").replaceWithData(bytes.getData(), bytes.getDataSize()));
        ASSERT_TRUE(cache.loadLikes());
        EXPECT_TRUE(cache.isLiked(juce::CharPointer_UTF8("A/Caf\xc3\xa9"))) << bigEndian;
        EXPECT_TRUE(cache.isLiked("C/D")) << bigEndian;
    }
}

TEST_F(UserListFiles, BookmarkListsKeepEmptyListsAndSkipRepeats) {
    // An empty list may be written with or without its slash. Live is also the beginning of Live2,
    // yet their counts must stay apart: 0 and 2.
    write("bookmarks.csv", "\"Live/\"\nLive2/Bass/BA Deep\n\"Live2/Pads/PD Air\"\nSolo");
    ASSERT_TRUE(cache.loadBookmarks());
    EXPECT_THAT(listed(cache.getBookmarks().at("Live")), IsEmpty());
    EXPECT_THAT(listed(cache.getBookmarks().at("Solo")), IsEmpty());
    EXPECT_THAT(listed(cache.getBookmarks().at("Live2")),
                ElementsAre("Bass/BA Deep", "Pads/PD Air"));
    EXPECT_EQ(cache.getFolders().at("fav/Live"), 0);
    EXPECT_EQ(cache.getFolders().at("fav/Live2"), 2);
    EXPECT_TRUE(cache.isBookmarked("Live2/Bass/BA Deep"));
    // A bare list name asks whether the list exists, even if it is empty.
    EXPECT_TRUE(cache.isBookmarked("Live"));
    EXPECT_FALSE(cache.isBookmarked("Gone"));

    EXPECT_TRUE(cache.addBookmark("Live/Bass/BA Deep"));
    const auto written = read("bookmarks.csv");
    EXPECT_FALSE(cache.addBookmark("Live/Bass/BA Deep"));
    // A repeat is found without regard to case and leaves the file's content as it was.
    EXPECT_FALSE(cache.addBookmark("live/bass/ba deep"));
    EXPECT_EQ(read("bookmarks.csv"), written);
    // The line that stood for the empty Live list gives way to its first bookmark, while Solo,
    // read without a slash, is written with one.
    EXPECT_EQ(written, "\"Live/Bass/BA Deep\"\n\"Live2/Bass/BA Deep\"\n\"Live2/Pads/PD Air\"\n"
                       "\"Solo/\"");
    EXPECT_EQ(cache.getFolders().at("fav/Live"), 1);
}

TEST_F(UserListFiles, RemovingABookmarkThatIsNotThereChangesNothing) {
    write("bookmarks.csv", "\"Live/Bass/BA Deep\"");
    ASSERT_TRUE(cache.loadBookmarks());
    // Looking for an unknown list must not create it, neither among the bookmarks nor among the
    // folders.
    cache.removeBookmark("Other/Bass/BA Deep");
    cache.removeBookmark("Live/Pads/PD Air");
    EXPECT_FALSE(cache.getBookmarks().contains("Other"));
    EXPECT_FALSE(cache.getFolders().contains("fav/Other"));
    EXPECT_EQ(cache.getFolders().at("fav/Live"), 1);

    // The preset's part of the path matches in any case. The emptied list stays, in memory and in
    // the file.
    cache.removeBookmark("Live/bass/ba deep");
    EXPECT_EQ(cache.getFolders().at("fav/Live"), 0);
    EXPECT_THAT(listed(cache.getBookmarks().at("Live")), IsEmpty());
    EXPECT_EQ(read("bookmarks.csv"), "\"Live/\"");
}

TEST_F(UserListFiles, HistoryKeepsTheNewestHundredAndMarksMissingPresets) {
    folders.create({"library/Presets/Bass/BA Deep.fxp"});
    // Three of these five rows are kept. The second has a comma inside its quoted path and a third
    // field that is ignored; the row without a comma and the one with an empty path are dropped;
    // the last keeps its path but gets time 0.
    write("history.csv", "Bass/BA Deep,2024-05-01T10:00:00.000+02:00\n"
                         "\"Bass, Deep/X\",\"2024-05-01T08:00:00.000Z\",extra\n"
                         "lonely\n\"\",\"2024-05-01T08:00:00.000Z\"\n"
                         "Pads/Gone,not a time\n");
    const test::LogCapture log;
    ASSERT_TRUE(cache.loadHistory());
    // One warning covers the load, although two rows were dropped.
    EXPECT_EQ(log.warnings().size(), 1u);

    const auto& records = cache.getHistory();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].path, "Bass/BA Deep");
    // 10:00 at +02:00 is 08:00 UTC, which is this many milliseconds since 1970.
    EXPECT_EQ(records[0].time, 1'714'550'400'000);
    EXPECT_EQ(records[1].path, "Bass, Deep/X");
    EXPECT_EQ(records[2].time, 0);
    // The id carries the time as it was written, with E in front for a preset that exists on disk
    // and D for one that is missing.
    EXPECT_EQ(cache.getHistoryIds()[0].path, "his/E2024-05-01T10:00:00.000+02:00/Bass/BA Deep");
    EXPECT_TRUE(cache.getHistoryIds()[2].path.startsWith("his/Dnot a time/"));

    cache.clearHistory();
    EXPECT_FALSE(folders.user("history.csv").exists());
    cache.addToHistory("Bass/BA Deep");
    // The same preset as the newest entry, apart from case, is not added a second time.
    cache.addToHistory("bass/ba deep");
    ASSERT_EQ(cache.getHistory().size(), 1u);
    // With the entry above this makes 102, so the two oldest, BA Deep and PD 0, fall out. New
    // entries go to the end.
    for (int i = 0; i < 101; ++i)
        cache.addToHistory("Pads/PD " + juce::String(i));
    ASSERT_EQ(cache.getHistory().size(), 100u);
    EXPECT_EQ(cache.getHistory().front().path, "Pads/PD 1");
    EXPECT_EQ(cache.getHistory().back().path, "Pads/PD 100");
    // Unlike the likes, the history ends in a line break, so a row added after it starts on a line
    // of its own.
    EXPECT_TRUE(read("history.csv").ends_with("\n"));
    EXPECT_FALSE(PresetPath::historyPresetExists(cache.getHistoryIds().front().path));
}

TEST_F(UserListFiles, SearchTermsAndFavouriteFolders) {
    EXPECT_FALSE(cache.loadSearchTerms());
    EXPECT_FALSE(cache.loadFavorites());
    for (const auto* term : {"pad", "bass", "PAD"})
        cache.addSearchTerm(term);
    // Newest first. A term entered again moves to the front in its new spelling.
    EXPECT_THAT(listed(cache.getSearchTerms()), ElementsAre("PAD", "bass"));
    for (int i = 0; i < 100; ++i)
        cache.addSearchTerm("term " + juce::String(i));
    // Holds at most 100 terms, so the hundred new ones push out both PAD and bass.
    EXPECT_EQ(cache.getSearchTerms().size(), 100);
    EXPECT_FALSE(cache.getSearchTerms().contains("bass"));
    cache.removeSearchTerm("TERM 99");
    EXPECT_EQ(cache.getSearchTerms()[0], "term 98");
    // Reading the file again gives the same 99, which shows that the changes were saved as they
    // were made.
    ASSERT_TRUE(cache.loadSearchTerms());
    EXPECT_EQ(cache.getSearchTerms().size(), 99);

    EXPECT_TRUE(cache.addFavoriteFolder("DIR/Bass"));
    // Favourite folders are told apart by case when added or asked for, but removal ignores case,
    // so the one call below takes out both spellings.
    EXPECT_TRUE(cache.addFavoriteFolder("dir/Bass"));
    EXPECT_FALSE(cache.addFavoriteFolder("dir/Bass"));
    EXPECT_TRUE(cache.isFavoriteFolder("dir/Bass"));
    EXPECT_FALSE(cache.isFavoriteFolder("dir/bass"));
    cache.removeFavoriteFolder("dir/bass");
    EXPECT_THAT(listed(cache.getFavorites()), IsEmpty());
    EXPECT_EQ(read("favorites.csv"), "");
}

TEST_F(UserListFiles, AFailedWriteKeepsTheOldFile) {
    write("likes.csv", "\"Bass/BA Deep\"");
    ASSERT_TRUE(cache.loadLikes());
    const test::LogCapture log;
    {
        const FullDisk full;
        // Seven characters twenty times make 140, well over the 100 bytes, so this write fails.
        cache.toggleLike("Pads/" + juce::String::repeatedString("PD Air ", 20));
    }
    EXPECT_EQ(read("likes.csv"), "\"Bass/BA Deep\"");
    EXPECT_EQ(log.errors().size(), 1u);
    // The like holds in memory even though it could not be saved.
    EXPECT_TRUE(cache.isLiked("Pads/" + juce::String::repeatedString("PD Air ", 20)));

    EXPECT_FALSE(cache.loadHistory()); // none yet
    // Written while there is room, so the file has one good row that the failed writes below must
    // leave alone.
    cache.addToHistory("Bass/BA Deep");
    {
        const FullDisk full;
        for (int i = 0; i < 5; ++i)
            cache.addToHistory("Pads/PD A Name Long Enough To Fill The Disk " + juce::String(i));
    }
    // The first entry and the five unsaved ones are all kept in memory.
    EXPECT_EQ(cache.getHistory().size(), 6u);
    EXPECT_TRUE(read("history.csv").starts_with("\"Bass/BA Deep\","));

    // Each list is named once, with its file and the reason, until a write of it works again.
    const auto message = cache.takeUnsavedListsMessage();
    for (const auto& part :
         {folders.user("likes.csv").getFullPathName(),
          folders.user("history.csv").getFullPathName(), juce::String("Your likes"),
          juce::String("Your history"), juce::String("File too large")})
        EXPECT_TRUE(message.contains(part)) << part << " in " << message;
    // Taking the message clears it, and the failure that follows stays quiet because the history
    // has not been written since.
    EXPECT_EQ(cache.takeUnsavedListsMessage(), "");
    {
        const FullDisk full;
        cache.addToHistory("Pads/PD A Name Long Enough To Fill The Disk 9");
    }
    EXPECT_EQ(cache.takeUnsavedListsMessage(), "");
    // This write works, so the next failure counts as new. The likes were not written in the
    // meantime and are not named again.
    cache.addToHistory("Bass/BA Deep");
    {
        const FullDisk full;
        cache.addToHistory("Pads/PD A Name Long Enough To Fill The Disk 9");
    }
    const auto again = cache.takeUnsavedListsMessage();
    EXPECT_TRUE(again.contains("Your history")) << again;
    EXPECT_FALSE(again.contains("Your likes")) << again;
}

TEST_F(UserListFiles, AHistoryThatCanNotBeClearedOnDiskSaysSoAndStaysClear) {
    write("history.csv", "\"Bass/BA Deep\",\"2024-05-01T10:00:00.000+02:00\"\n");
    ASSERT_TRUE(cache.loadHistory());
    // A file that cannot be replaced: a folder in its place stands for a read-only one, which
    // the tests' user may write all the same.
    const auto history = folders.user("history.csv");
    history.deleteFile();
    // deleteFile() can remove an empty folder; the file inside keeps this one in place.
    ASSERT_TRUE(history.getChildFile("kept").create());
    cache.clearHistory();
    // The history in memory is cleared although its file could not be deleted.
    EXPECT_TRUE(cache.getHistory().empty());
    EXPECT_TRUE(history.getChildFile("kept").existsAsFile());
    const auto message = cache.takeUnsavedListsMessage();
    EXPECT_TRUE(message.contains("Your history")) << message;
    EXPECT_TRUE(message.contains(history.getFullPathName())) << message;

    // With the folder gone, writing and clearing work again, and no message is left over.
    history.deleteRecursively();
    cache.addToHistory("Bass/BA Deep");
    cache.clearHistory();
    EXPECT_FALSE(history.exists());
    EXPECT_TRUE(cache.getHistory().empty());
    EXPECT_EQ(cache.takeUnsavedListsMessage(), "");
}

TEST_F(UserListFiles, MissingFilesAndAMissingUserFolder) {
    cache.toggleLike("Bass/BA Deep");
    folders.user("likes.csv").deleteFile();
    EXPECT_FALSE(cache.loadLikes());
    // A file that can't be read leaves the list in memory untouched instead of emptying it.
    EXPECT_TRUE(cache.isLiked("Bass/BA Deep"));
    EXPECT_FALSE(cache.loadHistory());
    EXPECT_FALSE(cache.loadBookmarks());

    Paths::setUserFolder({});
    EXPECT_FALSE(cache.loadLikes());
    cache.toggleLike("Pads/PD Air"); // goes nowhere
    cache.addSearchTerm("pad");
    EXPECT_EQ(cache.takeUnsavedListsMessage(), ""); // without a folder there is nothing to tell
    Paths::setUserFolder(folders.user());
    // The file was deleted above, so its absence shows that the toggle without a user folder wrote
    // nothing, not even once the folder was set again.
    EXPECT_FALSE(folders.user("likes.csv").exists());
    EXPECT_FALSE(folders.user("searchterms.csv").exists());
}

} // namespace
} // namespace Kivo
