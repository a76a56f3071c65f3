/*
 * Checks, on plain strings and without a catalogue, how a typed name becomes a preset's file name
 * and id, and which typed names are refused.
 */
#include "ui/parts/librarymodel/PresetNames.h"

#include <gmock/gmock.h>

namespace Kivo::Librarian {
namespace {

TEST(PresetNames, ATypedNameKeepsOrGivesTheCategory) {
    struct Case {
        const char* oldName;
        const char* typed;
        const char* expected;
    };
    // A real category stays in front of what is typed, so "LD Deep" typed over "BA Deep" gives "BA
    // LD Deep". The placeholder "--" gives way to a typed category but is kept when none is typed.
    const Case cases[] = {
        {"BA Deep", "Deeper", "BA Deeper"}, {"-- Init", "LD Init", "LD Init"},
        {"-- Init", "Init 2", "-- Init 2"}, {"BA Deep", "LD Deep", "BA LD Deep"},
        {"Plain", "PD Soft", "PD Soft"},    {"-- Init", "-- Blank", "-- Blank"},
    };
    for (const auto& c : cases) {
        const juce::String oldName(c.oldName);
        EXPECT_EQ(makeRenamedFileName(oldName, c.typed, oldName.substring(0, 2)), c.expected)
            << c.oldName << " <- " << c.typed;
    }
    EXPECT_EQ(makeRenamedId("fav/Live/Bass/BA Deep", "BA Deeper"), "fav/Live/Bass/BA Deeper");
}

TEST(PresetNames, RefusesWhatAFileNameCanNotHold) {
    const juce::String tooLong = juce::String::repeatedString("a", 129);
    for (const auto* typed : {"Bad/Name", "Bad:Name", "What?", "", "   "})
        EXPECT_FALSE(checkTypedName(typed)) << typed;
    EXPECT_FALSE(checkTypedName(tooLong));
    // Outer spaces are cut off first, which is why a name of spaces alone is refused as empty.
    EXPECT_EQ(checkTypedName("  Warm Pad  ").value_or("?"), "Warm Pad");
    EXPECT_EQ(listIllegalNameCharacters(), "\" # @ , ; : < > * ^ | ? \\ /");
}

} // namespace
} // namespace Kivo::Librarian
