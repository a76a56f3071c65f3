#include "ui/parts/librarymodel/NaturalKey.h"
#include "base/text/NaturalOrder.h"
#include "ui/pages/librarian/LibrarianCatalogue.h"
#include "ui/parts/librarymodel/ResultOrder.h"

namespace Kivo::Librarian {
namespace {

// Names whose order is easy to get wrong: numbers with and without leading zeros, longer than any
// integer, split by spaces; case; accents (UTF-8 bytes sort before the end of a name); white
// space; punctuation on both sides of the digits and letters; equal and empty names.
const char* const trickyNames[] = {
    "",
    " ",
    "Pad",
    "pad",
    "PAD",
    "Pad ",
    " Pad",
    "P a d",
    "Pad\t2",
    "Pad 2",
    "Pad2",
    "pad 2",
    "Pad 10",
    "Pad 02",
    "Pad 0",
    "Pad 00",
    "Pad 007",
    "Pad 010",
    "Pad 1 0",
    "Pad10",
    "Pad 9",
    "Pad 99999999999999999999",
    "Pad 100000000000000000000",
    "Pad 2 b",
    "Pad 2b",
    "Pad 2-b",
    "Pad 2.10",
    "Pad 2.9",
    "Pad-2",
    "Pad_2",
    "Pad.2",
    "Pad~",
    "Pad[",
    "Pad@",
    "Pad_",
    "PadZ",
    "Pada",
    "Pad\xc3\xa9",
    "P\xc3\xa2"
    "d",
    "\xc3\x89"
    "clair",
    "Eclair",
    "eclair",
    "10 Pad",
    "9 Pad",
    "0 Pad",
    "/Pad",
    ":Pad",
    "Pad 2",
    "PAD 10",
};

int sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

TEST(NaturalKey, OrdersEveryPairAsTheNaturalComparison) {
    for (const auto* a : trickyNames)
        for (const auto* b : trickyNames)
            EXPECT_EQ(NaturalKey(a).compare(NaturalKey(b)), sign(compareNatural(a, b)))
                << '"' << a << "\" against \"" << b << '"';
}

TEST(NaturalKey, OrdersNumbersOfHundredsOfDigitsAsTheNaturalComparison) {
    // Around the length at which a run's length no longer fits in one byte.
    std::vector<std::string> names{"Pad 9", "Pad 10", "Pad 0009"};
    for (const size_t digits : {254u, 255u, 256u, 300u})
        for (const char first : {'1', '9'})
            names.push_back("Pad " + std::string(1, first) + std::string(digits - 1, '0') + " b");
    for (const auto& a : names)
        for (const auto& b : names)
            EXPECT_EQ(NaturalKey(a).compare(NaturalKey(b)), sign(compareNatural(a, b)))
                << a.size() << " against " << b.size();
}

struct SortedNames : testing::Test, test::LibrarianCatalogue {};

TEST_F(SortedNames, SortTheResultRowsInNaturalOrderOfTheirNames) {
    std::vector<PresetPath> rows;
    int folder = 0;
    for (const auto* name : trickyNames)
        rows.emplace_back("dir/F" + juce::String(folder++ % 3) + "/PD" + juce::String(name));
    const auto nameOf = [](const PresetPath& row) {
        return PresetPath::getItemName(row.path).substring(2).toStdString();
    };
    for (const bool forwards : {true, false}) {
        auto sorted = rows;
        sortResults(sorted, {.column = ResultColumn::name, .forwards = forwards}, cache);
        ASSERT_EQ(sorted.size(), rows.size());
        for (size_t i = 1; i < sorted.size(); ++i) {
            const int order = compareNatural(nameOf(sorted[i - 1]), nameOf(sorted[i]));
            EXPECT_TRUE(forwards ? order <= 0 : order >= 0)
                << sorted[i - 1].path << " before " << sorted[i].path;
            if (order == 0) // equal names keep the order of their relative paths
                EXPECT_LT(PresetPath::getRelativePath(sorted[i - 1].path)
                              .compare(PresetPath::getRelativePath(sorted[i].path)),
                          0);
        }
    }
}

} // namespace
} // namespace Kivo::Librarian
