/*
 * Checks that a trance gate written by encodePreset can be read back by decodePreset into another
 * group, that a sixteen-byte file without a tag is converted, and that a refused file changes
 * nothing. Gates are mostly compared as whole records through recordBytes, so a stray change in a
 * field without its own expectation shows as well.
 */
#include "presets/StateFixture.h"

#include "presets/parts/TranceGatePresets.h"

using namespace Kivo;
using namespace Kivo::test;
using namespace OSHelpers::Trancegate;

namespace {

constexpr std::string_view tag = "LUMAR2.3 TGPrese";

} // namespace

TEST(TranceGatePresets, AGateSavedFromOneGroupLoadsIntoAnother) {
    TG_PRESET gate;
    gate.enabled = 1;
    gate.length = 12;
    gate.levels[1][5] = 33;
    gate.setStepOn(TG_PRESET::left, 3, false);

    const auto file = encodePreset(gate, 3);
    // A literal size, because the expected file below is built from the same record and would grow
    // along with it.
    EXPECT_EQ(file.size(), 176u);
    EXPECT_EQ(file, scrambledPartFile(tag, {{"FXG3_TG", recordBytes(gate)}}));

    TG_PRESET main;
    ASSERT_TRUE(decodePreset(file, main, mainFxGroup, "A name of more than thirty-one letters"));
    EXPECT_EQ(main.name, "A name of more than thirty-one ");
    // The name passed to the load replaces the saved one and is cut to 31 characters. With that
    // copied over, the rest of the record must match.
    auto expected = gate;
    expected.name = main.name;
    EXPECT_EQ(recordBytes(main), recordBytes(expected));
}

TEST(TranceGatePresets, AnUntaggedFileOfTheEarliestVersionIsConverted) {
    // The sixth byte is the length in units of eight, less one: 3 gives 3 * 8 + 8 = 32 steps. The
    // last eight bytes become the step bits.
    Bytes file{1, 0, 90, 4, 60, 3, 100, 77, 1, 2, 3, 4, 5, 6, 7, 8};
    TG_PRESET gate;
    ASSERT_TRUE(decodePreset(file, gate, 0, "Early"));
    EXPECT_EQ(gate.enabled, 1);
    EXPECT_EQ(gate.stereo, 0);
    EXPECT_EQ(gate.mix, 90);
    EXPECT_EQ(gate.speed, 4);
    EXPECT_EQ(gate.contour, 60);
    EXPECT_EQ(gate.length, 32);
    EXPECT_EQ(gate.width, 100);
    EXPECT_EQ(gate.shuffle, TG_PRESET{}.shuffle);
    EXPECT_EQ(copyOf(bytesOf(gate.stepBits)), copyOf(ByteSpan(file).subspan(8)));
    EXPECT_EQ(gate.name, "Early");

    // Eight times 31, and one more unit of eight, wraps round to no steps at all, which the load
    // does not let through.
    file[5] = 31;
    ASSERT_TRUE(decodePreset(file, gate, 0, "Early"));
    EXPECT_GE(gate.length, 1);
    EXPECT_LE(gate.length, TG_PRESET::maxSteps);
}

TEST(TranceGatePresets, ARefusedFileLeavesTheGateAsItWas) {
    auto cut = scrambledPartFile(tag, {{"PRESET_TG", recordBytes(TG_PRESET{})}});
    cut.resize(60);
    Bytes old;
    put(old, 0, std::string_view("LUMAR2 TGPreset\0", 16));
    put(old, 16, sequenceOf({{"PRESET_TG", Bytes(116)}}));
    // Seventeen and fifteen bytes lie on either side of the sixteen that an untagged file has.
    auto seventeen = countingBytes(17);

    const std::tuple<std::string, Bytes, std::string> files[] = {
        {"old format", old, "tg_old_format"},
        {"seventeen bytes", seventeen, "tg_unknown_format"},
        {"fifteen bytes", countingBytes(15), "tg_unknown_format"},
        {"tag alone", copyOf(asBytes(tag)), "tg_unknown_format"},
        {"no chunk", scrambledPartFile(tag, {}), "tg_unknown_format"},
        {"cut in its chunk", cut, "tg_unknown_format"},
    };
    for (const auto& [name, file, key] : files) {
        SCOPED_TRACE(name);
        TG_PRESET gate;
        gate.length = 5;
        gate.name.assign("Mine");
        const auto before = recordBytes(gate);
        EXPECT_EQ(decodePreset(file, gate, 2, "x").error().toStdString(), key);
        EXPECT_EQ(recordBytes(gate), before);
    }
}
