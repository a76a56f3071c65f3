/*
 * Pins the stored form of the preset and instance records by comparing raw bytes of
 * default-constructed objects with literal bytes at fixed offsets. Reordering, resizing or giving
 * a new default to a field that a listed range covers makes a test fail, which is the sign that
 * stored data would no longer match. The remaining tests cover how an init preset overwrites
 * memory, how FixedText cuts, terminates and decodes text, and how filter type numbers map to a
 * model and a mode.
 */
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"

#include <gmock/gmock.h>

using namespace Kivo;
using testing::ElementsAreArray;

namespace {

/// Bytes that files and older builds expect at an offset of a record.
struct StoredBytes {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
};

// The closing zero is part of the expectation, so a stored name that runs on past the given
// characters does not match.
std::vector<uint8_t> text(std::string_view characters) {
    std::vector<uint8_t> bytes(characters.begin(), characters.end());
    bytes.push_back(0);
    return bytes;
}

// Views the record as plain bytes and compares just the listed ranges; bytes between them go
// unchecked. An offset plus its byte count must stay within the size of the record, since subspan
// requires it.
template <typename Record>
void expectStored(const Record& record, const std::vector<StoredBytes>& expectations) {
    const std::span all(reinterpret_cast<const uint8_t*>(&record), sizeof record);
    for (const auto& [what, offset, bytes] : expectations)
        EXPECT_THAT(all.subspan(offset, bytes.size()), ElementsAreArray(bytes)) << what;
}

} // namespace

TEST(StoredDefaults, InitPreset) {
    // The temporary pointer lives until the whole call has ended, so the reference to the record
    // stays valid. Offsets written as sums are a base plus index times spacing: the last of 64
    // oscillator names is at 6148 + 63 * 128 = 14212. The last macro adds 4 more to reach the name
    // inside its entry: 345900 + 3 * 36 + 4 = 346012.
    expectStored(*std::make_unique<OS_PRESET>(),
                 {
                     {"byte order and version", 0, {0, 0, 0, 0, 6, 1, 5, 0}},
                     {"writer and levels", 36, {6, 1, 5, 0, 64, 64, 0}},
                     {"author", 43, text("Lumar")},
                     {"polyphony", 60, {32, 0}},
                     {"name", 62, text("LD Saw Init")},
                     {"last oscillator name", 6148 + 63 * 128, text("OSC/")},
                     {"cloud", 51460, {100, 0, 20, 20, 64, 3, 32, 100, 32, 3, 32, 0}},
                     {"retro", 52228, {8, 6, 0, 0}},
                     {"grain", 52484, {100, 0, 0, 0}},
                     {"limiter", 293828, {1, 45, 90, 1, 25}},
                     {"modifiers", 337320, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
                     {"vibrato, bend, glide", 337338, {0, 64, 32, 0, 2, 254, 0, 1, 0, 2, 0}},
                     {"matrix row", 337350, {0, 0, 0, 0, '-', '-', '-', 0}},
                     {"matrix switches", 337370, {1, 0, 0, 0}},
                     {"LFO", 337926, {0, 0, 0, 0, 0, 127, 1, 127, 0, 0, 0, 0}},
                     {"arpeggiator", 338006, {0, 0, 0, 3, 0, 127, 0, 0, 2, 0, 16, 0, 0, 0}},
                     {"pattern", 338020, {0, 0, 0, 0, 127, 0}},
                     {"sequence", 339556, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 127}},
                     {"last macro", 345900 + 3 * 36 + 4, text("Macro 4")},
                     {"key zones", 346044, {1, 1, 0, 127, 1, 0, 127}},
                     {"wheels", 346096, {0, 0, 0, 0x3F, 0, 0, 0, 0}},
                 });
}

TEST(StoredDefaults, Oscillator) {
    // All 92 bytes start at zero and only the pairs below change, so an unexpected nonzero byte
    // anywhere among them fails as well.
    std::vector<uint8_t> expected(92);
    for (const auto [offset, value] : std::initializer_list<std::pair<size_t, uint8_t>>{{35, 100},
                                                                                        {36, 64},
                                                                                        {40, 100},
                                                                                        {41, 1},
                                                                                        {43, 12},
                                                                                        {44, 100},
                                                                                        {47, 127},
                                                                                        {50, 1},
                                                                                        {51, 127},
                                                                                        {57, 100},
                                                                                        {66, 100},
                                                                                        {82, 128}})
        expected[offset] = value;
    expectStored(OSC_PRESET{}, {{"whole record", 0, expected}});

    // The operator offsets fit a spacing of 144 bytes from byte 4: the modulator is at 4 + 144 =
    // 148 and the last operator at 4 + 3 * 144 = 436. A change to the size of one operator
    // therefore moves the later ones.
    expectStored(FMPreset{},
                 {
                     {"head", 0, {0, 1, 0, 0}},
                     {"carrier", 4, {1, 0, 127, 0, 100, 0, 0, 0, 1, 16, 32, 0, 127, 127, 0, 0}},
                     {"user amplitudes", 20, {0xFF, 0x7F, 0, 0}},
                     {"user magnitudes", 52, {0xFF, 0x7F, 0, 0}},
                     {"user levels", 84, {0, 0, 0x80, 0x3F, 0}},
                     {"modulator", 148, {1, 0, 59, 0, 200, 0}},
                     {"last operator", 436, {1, 0, 0, 0, 100, 0}},
                 });
}

TEST(StoredDefaults, Layer) {
    // Sums keep the place inside a part visible: the envelope's depth is 1548 bytes after its
    // start at 8004, which is 9552. The last matrix row is counted back from 15065 by its 20
    // bytes, which gives 15045.
    expectStored(
        LAY_PRESET{},
        {
            {"switches", 0, {0, 0, 0, 0, 100, 0}},
            {"output", 69, {0, 16, 0, 0}},
            {"filter routing", 137, {0, 64}},
            {"second filter", 156, {0, 2, 118, 0, 46, 34, 82, 0, 0, 0, 0, 38, 0, 127, 0, 0, 0}},
            {"amplifier", 173, {0, 89, 64, 0, 0, 0, 0, 0, 0, 0, 127, 64, 0, 0}},
            {"glide and key range", 187, {0, 0, 0, 0, 0}},
            {"arpeggiator name", 192, text("Init")},
            {"second LFO", 7964, {0, 23, 1, 0, 0, 0, 127, 127, 0}},
            {"envelope", 8004, {3, 0, 2, 1, 0x33, 0x33, 0x33, 0x3E, 8, 1, 2, 0}},
            {"envelope peak", 8028, {0, 0, 0, 0x3F, 0, 0, 0x80, 0x3F}},
            {"envelope depth", 8004 + 1548, {127, 8, 0, 0}},
            {"step modulator", 14228, {8, 0, 1, 127, 0x33, 0x33, 0x33, 0x3E}},
            {"steps", 14236, {127, 0, 0, 0, 127, 0, 0, 0, 127, 0, 127, 0, 127, 0, 0}},
            {"step depth", 14300, {127}},
            {"function row", 14381 + 32, {0, 1, 0, 0}},
            {"last matrix row", 15065 - 20, text("---")},
        });
}

TEST(StoredDefaults, InstanceRecords) {
    // Each member is compared with offsets from its own start, so the order of the members inside
    // this object does not matter here.
    const InstanceRecords records;
    expectStored(records.ui, {{"retro skin", 64, text("retro-white")},
                              {"scale", 128, {0, 0, 0x80, 0xBF}},
                              {"switches", 144, {0, 1, 0, 80}}});
    expectStored(records.arpSeq, {{"switches", 0, {0, 1, 1, 0}},
                                  {"last step width", 72, {0, 0xC0, 0xAF, 0x42, 0}},
                                  {"sequence widths", 284, {0, 0, 0xA6, 0x42, 0, 0, 0, 0}}});
    expectStored(records.librarian, {{"row height", 0, {28}}, {"groups", 8540, {255, 0}}});
    // Same offsets as the librarian record above, but the first group byte is 0 instead of 255, so
    // one shared default cannot serve both.
    expectStored(records.retroLibrarian, {{"row height", 0, {28}}, {"groups", 8540, {0, 0}}});
    expectStored(records.sound, {{"tuning", 0, {184, 1, 32, 0, 0, 0, 1, 0}},
                                 {"tempo", 20, {1, 64, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}}});
    expectStored(records.overview, {{"all", 0, {1, 1, 16, 1, 0, 0}}});
    expectStored(records.scale, {{"all", 0, {0, 0, 1, 0, 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11}}});
    expectStored(records.midiLearn,
                 {{"all", 0, {95,  96, 97,  98, 99,  0,   0,  0,  130, 74, 71,  94,  130, 25, 130,
                              26,  91, 130, 27, 130, 130, 9,  44, 45,  46, 28,  29,  30,  31, 10,
                              130, 8,  73,  75, 24,  72,  12, 13, 14,  15, 130, 130, 1,   0}}});
}

// Undo and the state chunk compare records as bytes, so no byte may be left to chance.
TEST(StoredDefaults, InitPresetOverwritesEveryByte) {
    const auto first = std::make_unique<OS_PRESET>();
    const auto second = std::make_unique<OS_PRESET>();
    // Opposite fill values expose a byte that makeInitPreset skips: it would remain 0x00 in one
    // record and 0xFF in the other. The cast to void* tells the compiler that overwriting a class
    // object as raw memory is intended.
    std::memset(static_cast<void*>(first.get()), 0x00, sizeof(OS_PRESET));
    std::memset(static_cast<void*>(second.get()), 0xFF, sizeof(OS_PRESET));

    makeInitPreset(*first);
    makeInitPreset(*second);
    EXPECT_TRUE(sameBytes(*first, *second));
}

TEST(FixedText, ReadsAFullFieldWithoutLeavingIt) {
    FixedText<4> field;
    // All four bytes hold characters and no zero follows, so reading has to stop at the size of
    // the field and not search for a terminator.
    field.chars = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(field.view(), "abcd");
    EXPECT_EQ(field.toString(), "abcd");

    // Terminating costs the last character: the zero replaces the d.
    field.terminate();
    EXPECT_EQ(field.view(), "abc");
}

TEST(FixedText, WritesWholeCharactersAndZerosTheRest) {
    // A field of four bytes keeps at most three, plus the zero. C3 A9 is one UTF-8 character of
    // two bytes: after "ab" only one byte is left, so it is dropped whole, while after "a" it fits
    // exactly. The B0 bytes form no valid UTF-8 and are cut byte by byte.
    const std::pair<const char*, std::array<char, 4>> cases[]{
        {"a", {'a', 0, 0, 0}},
        {"\xB0\xB0\xB0\xB0", {'\xB0', '\xB0', '\xB0', 0}},
        {"abcdef", {'a', 'b', 'c', 0}},
        {"ab\xC3\xA9", {'a', 'b', 0, 0}},
        {"a\xC3\xA9z", {'a', '\xC3', '\xA9', 0}},
    };
    for (const auto& [given, stored] : cases) {
        // The old text makes leftovers visible: storing "a" must also clear the bytes that held y
        // and z.
        FixedText<4> field{"xyz"};
        field.assign(given);
        EXPECT_EQ(field.chars, stored) << given;
    }
}

TEST(FixedText, TakesAPartOfItself) {
    FixedText<16> field{"OSC/SAW"};
    // The argument points into the very field that is being written, so assign must not clear or
    // overwrite those characters before it has read them. Comparing bytes, not views, also proves
    // that the tail of the longer old text is zeroed.
    field.assign(field.view().substr(4));
    EXPECT_TRUE(sameBytes(field, FixedText<16>{"SAW"}));
}

TEST(FixedText, ShowsBytesThatAreNotUtf8AsLatin1) {
    // A lone E9 is not valid UTF-8. Taken as Latin-1 it is an e with an acute accent, which UTF-8
    // writes as C3 A9.
    EXPECT_EQ(FixedText<8>{"caf\xE9"}.toString(), juce::String::fromUTF8("caf\xC3\xA9"));
}

TEST(FilterTypes, MapToModelAndModeEvenWhenOutOfRange) {
    // The mode counts from the first type of its model: 27 is comb mode 3, which puts comb's first
    // type at 24, and 37 is analogModel mode 7, counted from 30. Numbers outside the range go to
    // the nearest end, so -7 acts as the first type and 100 as vowel.
    const std::pair<int, FilterTypeInfo> cases[]{
        {-7, {FilterModel::stateVariable, 0}}, {11, {FilterModel::stateVariable, 11}},
        {12, {FilterModel::multimode, 0}},     {27, {FilterModel::comb, 3}},
        {29, {FilterModel::ladder, 1}},        {37, {FilterModel::analogModel, 7}},
        {38, {FilterModel::vowel, 0}},         {100, {FilterModel::vowel, 0}},
    };
    for (const auto& [type, info] : cases)
        EXPECT_EQ(getFilterTypeInfo(static_cast<FilterType>(type)), info) << type;
}
