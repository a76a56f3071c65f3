/*
 * Checks the text functions beneath the librarian's search, on strings alone. parseSearchText
 * splits the typed text into folder filters and words, which join into one phrase;
 * nameContainsPhrase matches a phrase against a name, and folderTokens with folderMatchesFilters
 * does the same for folders.
 */
#include "ui/parts/librarymodel/SearchText.h"
#include "library/LibraryFolders.h"

#include <gmock/gmock.h>

namespace Kivo::Librarian {
namespace {

using test::listed;
using testing::ElementsAreArray;

TEST(SearchText, SplitsIntoFolderFiltersAndWords) {
    struct Case {
        const char* text;
        std::vector<juce::String> folders, words;
        const char* phrase;
    };
    // Text is put in lower case, repeats are dropped, and stars at the ends of a word go. A star
    // alone leaves an empty word, so "pad *" gives the phrase "pad " with a space at its end. A
    // slash makes a folder filter only at the start of a word.
    const Case cases[] = {
        {"Bass  /Pads/ lead*", {"pads"}, {"bass", "lead"}, "bass lead"},
        {"  PAD ", {}, {"pad"}, "pad"},
        {"*pad*", {}, {"pad"}, "pad"},
        {"/pad/", {"pad"}, {}, ""},
        {"a A", {}, {"a"}, "a"},
        {"a b a", {}, {"a", "b"}, "a b"},
        {"/", {}, {}, ""},
        {"**", {}, {""}, ""},
        {"pad *", {}, {"pad", ""}, "pad "},
        {"pads/warm", {}, {"pads/warm"}, "pads/warm"},
        {"/pads/warm", {"pads/warm"}, {}, ""},
        {"\"big pad\"", {}, {"\"big", "pad\""}, "\"big pad\""},
    };
    for (const auto& c : cases) {
        const auto parsed = parseSearchText(c.text);
        EXPECT_THAT(listed(parsed.folderFilters), ElementsAreArray(c.folders)) << c.text;
        EXPECT_THAT(listed(parsed.words), ElementsAreArray(c.words)) << c.text;
        EXPECT_EQ(parsed.phrase(), c.phrase) << c.text;
    }
}

TEST(SearchText, MatchesPhrasesAndFolderTokensWithWildcards) {
    // The space in "pad " is part of the phrase: something must follow it, as in "Pad Wide".
    const std::tuple<const char*, const char*, bool> names[] = {
        {"Warm Pad 2", "warm pad", true}, {"Pad Warm", "warm pad", false},
        {"Warm Pad 2", "warm*2", true},   {"Abc Lead", "a?c", true},
        {"Pad", "pad ", false},           {"Pad Wide", "pad ", true},
        {"Anything", "", true},
    };
    for (const auto& [name, phrase, matches] : names)
        EXPECT_EQ(nameContainsPhrase(name, phrase), matches) << name << " / " << phrase;

    EXPECT_THAT(listed(folderTokens("/Pad x / /bass/")), ElementsAreArray({"/Pad", "/bass/"}));
    // Each token must match the name; with no token, every name passes.
    const std::tuple<const char*, const char*, bool> folders[] = {
        {"/pad", "Big PADS", true}, {"/pad /bass", "Pad Bass", true}, {"/pad /bass", "Pads", false},
        {"/", "Anything", true},    {"/pad/", "Pads", false},         {"", "Anything", true},
    };
    for (const auto& [text, name, matches] : folders)
        EXPECT_EQ(folderMatchesFilters(folderTokens(text), name), matches) << text << " " << name;
}

TEST(SearchText, CutsUtf8AtACharacterBoundary) {
    // The limit counts bytes, not letters. Five bytes would cut the third two-byte letter in half,
    // so two letters, four bytes, are kept.
    EXPECT_EQ(limitUtf8("abc", 63), "abc");
    const auto accents = juce::String::fromUTF8("\xc3\xa9\xc3\xa9\xc3\xa9"); // three 2-byte letters
    EXPECT_EQ(limitUtf8(accents, 5), juce::String::fromUTF8("\xc3\xa9\xc3\xa9"));
    EXPECT_EQ(limitUtf8(juce::String::repeatedString("x", 70), 63).length(), 63);
}

} // namespace
} // namespace Kivo::Librarian
