/*
 * Tests the content statistics at three levels: how a least, median and largest value are shown,
 * what a whole tool run writes to the report file, and what a single preset adds to the counts.
 * The run tests save presets or block the report's folder, start the tool through the fixture,
 * which waits for its end, and then look at the file, the captured log or the progress values. The
 * last test starts no tool: it fills the engine's image under its lock and hands it straight to
 * the collector.
 */
#include "tools/ContentTools.h"
#include "tools/ToolFixture.h"
#include "tools/XpStats.h"

using namespace Kivo;
using namespace Kivo::test;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

TEST(MinMedMax, ShowsTheRoundedLeastMedianAndLargestValue) {
    MinMedMax none;
    EXPECT_EQ(formatMinMedMax(none), "0, 0, 0");
    MinMedMax one;
    one.add(4);
    EXPECT_EQ(formatMinMedMax(one), "4, 4, 4");
    MinMedMax several;
    for (const double value : {1.0, 2.0, 3.0, 3.0, 12.0})
        several.add(value);
    // The median here is 3 while the mean is 4.2, so an average in the middle column would fail.
    EXPECT_EQ(formatMinMedMax(several), "1, 3, 12");
}

TEST_F(ToolTest, TheReportCountsHowThePacksUseTheInstrumentAndReplacesTheOldOne) {
    // The edit runs after savePreset has set the name from the file, so the preset says "warm pad"
    // inside "Warm Pad.fxp". The difference in case alone makes the one name mismatch.
    savePreset("Leads", "Warm Pad", [](OS_PRESET& image) {
        image.properties.name.assign("warm pad");
        image.oscillators[0].hardSync = 12;
        // Two layers play oscillator 0 and the second also plays oscillator 3, so the preset uses
        // two oscillators, not three. The report counts the shared one once: OSC stands at 2 for
        // the two presets together.
        image.layers[1].properties.enabled = 1;
        image.layers[1].sources.plays[0] = 1;
        image.layers[1].sources.plays[3] = 1;
        image.oscillators[3].type = OscillatorType::fm;
        image.layers[1].arp.enabled = 1;
        image.layers[0].modSlots[0] = {
            .source = "env1", .destination = "Vol", .amount = 20, .bipolar = 1};
        // The depth below 127 and the global row on this depth would both make the preset count,
        // yet biEnvWithNon127Depth is 1: a preset adds one at most.
        image.layers[0].envelopes[0].depth = 100;
        image.modSlots[0] = {.source = 1, .amount = 10, .destination = "l1env1d"};
    });
    // The image is the same object the first preset was made in. A global row carried over from
    // there would raise the mod wheel and l1env1d to 2.
    savePreset("Leads", "Plain", [](OS_PRESET& image) { image.modSlots = {}; });
    const auto report = xpStatsFile();
    report.getParentDirectory().createDirectory();
    report.replaceWithText("an older report that is longer than the new one will be, surely");

    runTool([&](auto onProgress, auto onItem) {
        return batchGenerateXpStats(engine, {"Leads"}, onProgress, onItem);
    });
    const auto text = report.loadFileAsString();
    EXPECT_THAT(text.toStdString(), StartsWith("[About]\n\nDateTime="));
    // Of two presets the middle value shows as the upper one: 1 and 2 give "1, 2, 2". OscsPerLayer
    // takes one figure per preset, since the single layers' 1, 2 and 1 would have the median 1.
    for (const auto* line :
         {"\nAppVersion=5.1.6\nXPs=1\nPresets=2\n\n[Basics]\n\nOscsPerPreset(min/med/max)=1, 2, "
          "2\n",
          "OscsPerLayer(min/med/max)=1, 2, 2\nLayersPerPreset(min/med/max)=1, 2, 2\n",
          "ArpsPerPreset(min/med/max)=0, 1, 1\nPresetNameMismatches=1\nbiEnvWithNon127Depth=1\n",
          "\n[Used Mod Sources]\n\ntype, name, count\nglobal, mod wheel<uni>, 1\n"
          "layer, env1<bi>, 1\n",
          "\n[Used Mod Dests]\n\ntype, name, count\nglobal, l1env1d, 1\nlayer, Vol, 1\n",
          "\n[Used Generators]\n\ntype, count\nFM, 1\nOSC, 2\n",
          "\n[Raw Info Dump]\n\nLeads.Plain; o1.OSC/BASIC_SAW; ",
          "Leads.warm pad; nameMismatch(Warm Pad); o1.OSC/BASIC_SAW<sync>; o4.FM; "})
        EXPECT_THAT(text.toStdString(), HasSubstr(line));
    EXPECT_THAT(
        text.toStdString(),
        HasSubstr("o4.FM; global, mod wheel<uni>; global, l1env1d; layer, env1<bi>; layer, Vol; "
                  "oscs=2; layers=2; layeroscs=2; fxgroups=1; arps=1; \n"));
    // With the check that the text starts at [About], this rules out a report added to the old
    // one.
    EXPECT_FALSE(text.contains("older report"));
}

} // namespace

namespace {

TEST_F(ToolTest, AReportThatCannotBeWrittenIsLoggedAndTheRunStillEnds) {
    // A plain file in the folder's place keeps the report from being created, whatever rights the
    // user running the test has.
    const auto desktop = xpStatsFile().getParentDirectory();
    desktop.deleteRecursively();
    desktop.replaceWithText("a file where the desktop should be");
    const LogCapture log;
    runTool([&](auto onProgress, auto onItem) {
        return batchGenerateXpStats(engine, {}, onProgress, onItem);
    });
    // Removed before the checks, so that later tests can make the folder again.
    desktop.deleteFile();
    EXPECT_THAT(log.errors(),
                testing::Contains(
                    HasSubstr("Cannot write " + xpStatsFile().getFullPathName().toStdString())));
    // With no packs there are no steps between, and the failed write does not keep the progress
    // from reaching its end.
    EXPECT_THAT(overall, testing::ElementsAre(0.0f, 1.0f));
}

} // namespace

namespace {

TEST_F(ToolTest, ABipolarEnvelopeCountsWhenItsDepthIsNotFullOrIsModulated) {
    struct Case {
        const char* what;
        int layer;
        int8_t depth;
        bool bipolar;
        const char* globalDestination; ///< a global row's, or none
        const char* layerDestination;  ///< a second row of the same layer, or none
        int counted;
    };
    // Destinations count layers from 1, so "l1env1d" is layer 0's envelope. In the last row layers
    // 0 and 2 are on: numbering the enabled layers alone would call the second "l2" and miss the
    // row on "l3env1d".
    const Case cases[] = {
        {"full depth, nothing on it", 0, 127, true, nullptr, nullptr, 0},
        {"a lower depth", 0, 100, true, nullptr, nullptr, 1},
        {"its depth modulated by a global row", 0, 127, true, "l1env1d", nullptr, 1},
        {"another layer's depth modulated", 0, 127, true, "l2env1d", nullptr, 0},
        {"its depth modulated by its own layer", 0, 127, true, nullptr, "env1d", 1},
        {"a unipolar row", 0, 100, false, "l1env1d", "env1d", 0},
        {"the third layer keeps its number", 2, 127, true, "l3env1d", nullptr, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // A new state for each case, so the count is 0 or 1 for that case alone.
        XpStatsState state;
        const std::scoped_lock held(engine);
        makeSimpleSound(image);
        auto& layer = image.layers[size_t(each.layer)];
        layer.properties.enabled = 1;
        layer.sources.plays[0] = 1;
        layer.envelopes[0].depth = each.depth;
        layer.modSlots[0] = {
            .source = "env1", .destination = "Vol", .amount = 20, .bipolar = uint8_t(each.bipolar)};
        if (each.layerDestination)
            layer.modSlots[1] = {
                .source = "LFO1", .destination = each.layerDestination, .amount = 20};
        if (each.globalDestination)
            image.modSlots[0] = {.source = 1, .amount = 10, .destination = each.globalDestination};
        collectXpPresetStats(engine, "Pack", state, juce::File("/p/Init.fxp"), image);
        EXPECT_EQ(state.biEnvPresets, each.counted);
    }
}

} // namespace
