/*
 * Checks the preset upgrade by giving a field an old value, running a conversion and comparing the
 * field with the value expected afterwards. The first test runs the whole upgrade on both sides of
 * each listed version, while later ones mostly hand a single step to expectChanges, which builds a
 * fresh image for every case. Where several fields depend on each other, a test fills the image by
 * hand and calls the step or upgradeFrom itself. The last two tests also convert the instance
 * records, which a load changes only under the right options and version.
 */
#include "presets/upgrade/UpgradeFixture.h"

namespace Kivo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using VersionSteps = UpgradeTest;

void playsCompressor(OS_PRESET& p) {
    p.mainGroup().chain.inserts[0].properties.type = InsertType::compressor;
}

// Each row pairs the last version that still needs a conversion with a change it makes. Loading
// from that version must convert the value and loading from the next must keep it, so a bound that
// is off by one in either direction fails. Both values also pass through all later steps, so a
// row's value before has to be one that those leave alone.
TEST_F(VersionSteps, EachRunsUpToItsLastVersionAndNoFurther) {
    // Versions are decimal up to 4079 and packed in hexadecimal from 0x404FF on. Adding one works
    // for both, even across a carry: 0x4FFFF + 1 is 0x50000.
    const std::pair<int32_t, Change> steps[] = {
        {0, {FIELD(fxGroups[3].chain.tranceGate.length), 3, 32}},
        {2199,
         {FIELD(layers[0].lfos[1].smoothing), 90, 0,
          [](auto& p) { p.layers[0].lfos[1].shape = LfoShape::random; }}},
        {2499,
         {FIELD(modSlots[0].destination), "pan", "fltRes",
          [](auto& p) { p.modSlots[0].destinationIndex = 3; }}},
        {2999, {FIELD(pitchBend.rangeDown), 12, -12}},
        {3309, {FIELD(fxGroups[2].chain.inserts[4].compressor.lowCut), 32, 64}},
        {3399, {FIELD(mainGroup().chain.impulse.outputWidth), 41, 102}},
        {3440, {FIELD(mainGroup().chain.inserts[0].compressor.highCut), 127, 126, playsCompressor}},
        {3999, {FIELD(oscillatorNames[0].path), "Keys/Piano", defaultWaveform}},
        {3999, {FIELD(layers[0].lfos[0].legacyToPitch), 5, 0}},
        {4079,
         {FIELD(layers[0].lfos[1].toPan), 7, 50,
          [](auto& p) { p.layers[0].modSlots[0] = {"biLFO2", "ampPan", 50}; }}},
        {0x404FF, {FIELD(vibrato.source), 3, 2}},
        {0x40500, {FIELD(layers[0].envelopes[3].revision), 1, 2}},
        {0x40500,
         {FIELD(oscillators[0].startPhaseMax), 40, 0,
          [](auto& p) { p.oscillators[0].type = OscillatorType::timeStretch; }}},
        {0x40503, {FIELD(mainGroup().chain.glitch.gridX), 8, 64}},
        {0x40504, {FIELD(modSlots[0].destination), "x5GT1dry", "---"}},
        {0x4FFFF, {FIELD(fxGroups[0].chain.inserts[0].limiter.outGain), 10, 45}},
        {0x50001, {FIELD(layers[0].modSlots[0].destination), "LAY2Res", "l2Res"}},
        {0x50003, {FIELD(modSlots[0].destination), "FX4eq2Gn", "x4eq2Gn"}},
        {0x50005, {FIELD(layers[0].amp.declick), 100, 27}},
        {0x5000B, {FIELD(layers[0].modSlots[0].destination), "ampVol", "Vol"}},
        {0x50010, {FIELD(fxGroups[0].chain.delay.time), 17, 121}},
        {0x50014, {FIELD(macros[0].name), "FILTER cutoff", "Filter Cutoff"}},
        {0x50018, {FIELD(fxGroups[0].chain.inserts[0].wahWah.depth), 64, 1}},
    };
    for (const auto& [lastVersion, change] : steps) {
        SCOPED_TRACE(change.field.name);
        EXPECT_EQ(valueAfter(loadOf(lastVersion), change), change.after);
        // valueAfter starts afresh, so this load does not see what the previous one converted.
        EXPECT_EQ(valueAfter(loadOf(lastVersion + 1), change), change.before);
        // The image now comes from the load in which the row's conversion did not apply; it still
        // has to carry the current version, in both places.
        EXPECT_EQ(image.version.value, 0x50106u);
        EXPECT_EQ(image.properties.version, 0x50106u);
    }

    // The table turns 127 into 126 when loading from 3440. From 3259 the same 127 must come out as
    // 127, so the two ages of file take different paths.
    const Change fullRange{FIELD(mainGroup().chain.inserts[0].compressor.highCut), 127, 127,
                           playsCompressor};
    EXPECT_EQ(valueAfter(loadOf(3259), fullRange), fullRange.after);
}

// The slots hold a destination number and no text. A load from 2400 passes through the later
// renamings too, so the expected ids and indices are the current ones and not those that the first
// conversion gives. The number 300 ends as the empty destination "---" with index 0, and a slot
// stored as disabled comes out enabled.
TEST_F(VersionSteps, NumberedDestinationsArriveUnderTheirCurrentIds) {
    const struct {
        uint16_t number;
        const char* id;
        int index;
    } cases[] = {{4, "xMfltCut", 20929}, {17, "xMdlyMix", 20931}, {27, "xMch1Dry", 21036},
                 {115, "l1Cut", 4674},   {246, "osc8Tr", 540},    {300, "---", 0}};
    for (const auto& [number, id, index] : cases) {
        // The previous pass has upgraded the whole image, so a new one is needed before it can be
        // stamped as old again.
        startAfresh();
        image.modSlots[0] = {.source = 1, .amount = 64, .destinationIndex = number, .enabled = 0};
        upgradeFrom(2400);
        EXPECT_EQ(image.modSlots[0].destination.view(), id);
        EXPECT_EQ(image.modSlots[0].destinationIndex, index);
        EXPECT_EQ(image.modSlots[0].enabled, 1);
    }
}

// The steps are called directly, so no version check decides whether they run and no later step
// touches the result. Some rows come in pairs to show the limits of a rule: the filter type "hp6"
// is cleared in the main group but kept in group 5. The rows for layer 9, which startAfresh does
// not add, show that the conversion does not stop at the layers in use.
TEST_F(VersionSteps, Formats2And3) {
    const auto shuffled = [](auto& p) { p.arp.shuffle = 40; };
    expectChanges(upgradeTo3000, {{FIELD(fxGroups[5].chain.delay.mode), "cross", ""},
                                  {FIELD(fxGroups[5].chain.reverb.model), "nova", ""},
                                  {FIELD(fxGroups[5].chain.inserts[1].ensemble.width), 100, 0},
                                  {FIELD(fxGroups[5].chain.filter.type), "hp6", "hp6"},
                                  {FIELD(mainGroup().chain.filter.type), "hp6", ""},
                                  {FIELD(mainGroup().chain.reverb.damping), 3, 125},
                                  {FIELD(mainGroup().chain.impulse.envelopeOn), 0, 1},
                                  {FIELD(layers[9].arp.shuffle), 0, 40, shuffled},
                                  {FIELD(layers[9].keyZone), -1, 0},
                                  {FIELD(keyZones.zones[0].high), 5, 127}});

    const auto highCut = FIELD(mainGroup().chain.inserts[0].compressor.highCut);
    // The top of the range stays at 127, a low value is raised from 1 to 11, and a negative one
    // becomes 0.
    expectChanges(upgradeCompressorCurves,
                  {{highCut, 127, 127}, {highCut, 1, 11}, {highCut, -5, 0}});
    expectChanges(upgradeTo3400, {{FIELD(mainGroup().chain.impulse.inputWidth), 50, 100}});
    // Oscillator 0 has the default waveform as its legacy name from addLayer, while oscillator 1
    // is given none there. The first ends with type 0 although 6 was stored, the second with type
    // 1 although 0 was stored.
    expectChanges(moveOscillatorNames,
                  {{FIELD(oscillators[0].type), 6, 0}, {FIELD(oscillators[1].type), 0, 1}});
}

// Four layers share three different ranges, so layers 0 and 2 must end up in the same zone. Zones
// are sorted by their low key and then by their high key: 0-30 is zone 0, 0-59 is zone 1 and
// 60-127 is zone 2, which gives the layers the zones 2, 1, 2 and 0.
TEST_F(VersionSteps, KeyRangesBecomeSortedZones) {
    addLayer(image, 0).legacyKeyRange = {60, 127};
    addLayer(image, 1).legacyKeyRange = {0, 59};
    addLayer(image, 2).legacyKeyRange = {60, 127};
    addLayer(image, 3).legacyKeyRange = {0, 30};
    upgradeFrom(2999);

    ASSERT_EQ(image.keyZones.count, 3);
    for (size_t layer = 0; const int zone : {2, 1, 2, 0}) {
        const auto& record = image.layers[layer++];
        EXPECT_EQ(record.keyZone, zone);
        EXPECT_EQ(image.keyZones.zones[size_t(zone)].low, record.legacyKeyRange.low);
        EXPECT_EQ(image.keyZones.zones[size_t(zone)].high, record.legacyKeyRange.high);
    }
}

// The depths stored in the LFOs become rows of the layer's modulation matrix, those of the first
// LFO ahead of those of the second. A depth aimed at an insert depends on the type found there:
// the talkbox in the second insert turns -30 into a row for i2Par3, while the 9 for the first
// insert yields no row and stays where it was.
TEST_F(VersionSteps, Format4TurnsFixedRoutesIntoRows) {
    // Binding to two names compiles only while a layer has exactly two LFOs.
    auto& [lfo1, lfo2] = image.layers[0].lfos;
    lfo1.legacyToPitch = 3;
    lfo1.legacyToInsert1 = 9;
    lfo2.legacyToResonance = 20;
    lfo2.legacyToInsert2 = -30;
    image.fxGroups[0].chain.inserts[1].properties.type = InsertType::talkbox;
    image.mainGroup().chain.delay.enabled = 1;
    upgradeLfoDepthsToModMatrix(image);

    const auto& rows = image.layers[0].modSlots;
    EXPECT_EQ(describe(rows[0]), "biLFO1 > oscPitch 3");
    EXPECT_EQ(describe(rows[1]), "LFO2 > fltRes 20");
    EXPECT_EQ(describe(rows[2]), "LFO2 > i2Par3 -30");
    // An empty fourth row proves that the four depths gave three rows and no more.
    EXPECT_EQ(describe(rows[3]), "--- > --- 0");
    EXPECT_EQ(lfo1.legacyToInsert1, 9) << "a chorus had nothing to move";
    // The enabled delay takes its place in the chain, followed by the fifth insert, which is
    // inserts[4] and receives the old limiter in the cases below.
    EXPECT_THAT(unitsOf(image.mainGroup()), ElementsAre("delay", "insert5"));

    const auto noLimiter = [](auto& p) { p.legacyLimiter.enabled = 0; };
    // expectChanges starts afresh for each case, so the image built by hand above is gone from
    // here on. Without the legacy limiter the fifth insert is switched off. A destination written
    // in capitals, OSC3POS, is still recognised and cleared, while osc3Pan stays.
    expectChanges(upgradeLfoDepthsToModMatrix,
                  {{FIELD(mainGroup().chain.inserts[4].properties.type), 0, 12},
                   {FIELD(mainGroup().chain.inserts[4].limiter.threshold), 50, 90},
                   {FIELD(mainGroup().chain.inserts[4].limiter.release), 10, 25},
                   {FIELD(mainGroup().chain.inserts[4].properties.enabled), 1, 0, noLimiter},
                   {FIELD(modSlots[3].destination), "OSC3POS", "---"},
                   {FIELD(modSlots[3].destination), "osc3Pan", "osc3Pan"}});

    const auto target = FIELD(layers[0].modSlots[0].destination);
    const auto degrader = [](auto& p) {
        p.fxGroups[0].chain.inserts[0].properties.type = InsertType::degrader;
    };
    // i1Par1 survives only when the first insert of group 0 is a degrader. The same degrader does
    // not save i2Par1, which belongs to the second insert.
    expectChanges(upgradeLfoPanAndInsertTargets, {{target, "i1Par1", "---"},
                                                  {target, "i1Par1", "i1Par1", degrader},
                                                  {target, "i2Par1", "---", degrader},
                                                  {target, "ampPan", "ampPan"}});
}

TEST_F(VersionSteps, Format5) {
    const auto split = FIELD(fxGroups[7].chain.otter.lowSplit);
    const auto source = FIELD(modSlots[0].source);
    const auto bipolar = FIELD(modSlots[0].bipolar);
    // The number is captured by value because the returned lambda runs later, inside valueAfter,
    // when this call has long returned.
    const auto from = [](int8_t number) { return [=](auto& p) { p.modSlots[0].source = number; }; };
    // Replaces the whole LFO; the case then writes its own field on top, which works because setUp
    // comes first.
    const auto oldLfo = [](auto& p) { p.lfos[2] = {.tempoSync = 2, .granularity = 27}; };
    // An oscillator that is blank throughout gets its velocity range opened from 1 to 127. The
    // case without this set-up shows that a range ending at 1 is kept in an oscillator that is
    // otherwise in order.
    const auto blankOsc = [](auto& p) {
        p.oscillators[1] = {
            .level = 0, .pan = 0, .keyRange = {.high = 0}, .velocityRange = {0, 1, 1}};
    };
    const auto named = [](const char* name) {
        return [=](auto& p) { p.properties.name.assign(name); };
    };
    // A name that begins with "dr" as a word of its own sets the flag, but "Drone" does not. A
    // tempo-synced oscillator sets it as well, whatever the name.
    const auto ignoreScale = FIELD(layers[0].properties.ignoreScale);

    // The split is mapped along a curve that lifts the middle (64 becomes 105) and ends at 127; 0
    // and 1 both give 0, and -64 gives the same 105 as 64. Bipolar sources turn into a plain
    // source with a flag. Numbers 45 and 5 set the flag and 22 clears it, even where it was set
    // before. In text the prefix "bi" does this, in any case of letters: "BIlfo2" becomes "LFO2",
    // but "biLFO3" in a layer is left as it is.
    expectChanges(upgradeToVersion5,
                  {{split, 10, 37},
                   {split, 64, 105},
                   {split, 100, 121},
                   {split, 120, 127},
                   {split, 0, 0},
                   {split, 1, 0},
                   {split, -64, 105},
                   {FIELD(fxGroups[7].chain.otter.highRatio), 16, 100},
                   {FIELD(layers[3].envelopes[1].retrigger), 7, 0},
                   {FIELD(layers[3].envelopes[1].gridY), 8, 4},
                   {FIELD(layers[3].envelopes[1].releaseLeavesLoop), 1, 0},
                   {FIELD(layers[3].stepModulators[1].retrigger), 0, 1},
                   {source, 46, 23},
                   {source, 50, 48},
                   {bipolar, 0, 1, from(45)},
                   {bipolar, 0, 1, from(5)},
                   {bipolar, 1, 0, from(22)},
                   {FIELD(layers[3].modSlots[0].source), "BIlfo2", "LFO2"},
                   {FIELD(layers[3].modSlots[0].source), "biLFO3", "biLFO3"},
                   {FIELD(layers[3].modSlots[0].bipolar), 1, 0},
                   {FIELD(fxGroups[3].modSlots[0].bipolar), 0, 1,
                    [](auto& p) { p.fxGroups[3].modSlots[0].source.assign("biLFO1"); }},
                   {FIELD(layers[3].functions[4].bipolarB), 0, 1,
                    [](auto& p) { p.layers[3].functions[4].sourceB.assign("biKey"); }},
                   {FIELD(lfos[2].tempoSync), 2, 1},
                   {FIELD(lfos[2].retrigger), 0, 1, oldLfo},
                   {FIELD(lfos[2].smoothing), 0, 100, oldLfo},
                   {FIELD(oscillators[1].velocityRange.high), 1, 127, blankOsc},
                   {FIELD(oscillators[1].velocityRange.high), 1, 1},
                   {ignoreScale, 0, 1, named("dr Kick 1")},
                   {ignoreScale, 0, 0, named("Drone")},
                   {ignoreScale, 0, 1, [](auto& p) { p.oscillators[0].tempoSync = 1; }}});
}

// Ids count from one, so envelopes[1] of layers[2] is "env2" inside its layer and "l3env2" from
// outside. The old scaling is kept when the envelope is used as a bipolar source and its depth is
// not fixed at 127: either a row of the layer or a global row moves it, or it is stored as another
// value, here 100. The first case moves the wrong envelope and the wrong layer and so keeps 0; in
// the last the source is the plain "env2", and nothing else matters.
TEST_F(VersionSteps, BipolarEnvelopesKeepTheirOldScalingWhereItIsHeard) {
    const auto scaling = FIELD(layers[2].envelopes[1].legacyScaling);
    const auto with = [](const char* source, const char* inLayer, const char* global,
                         int8_t depth) {
        return [=](OS_PRESET& p) {
            auto& layer = addLayer(p, 2);
            layer.modSlots[0] = {source, "Pan", 10};
            layer.modSlots[1].destination.assign(inLayer);
            layer.envelopes[1].depth = depth;
            p.modSlots[0].destination.assign(global);
        };
    };
    expectChanges(upgradeToVersion5, {{scaling, 0, 0, with("biEnv2", "env1d", "l2env2d", 127)},
                                      {scaling, 0, 1, with("biEnv2", "env2d", "---", 127)},
                                      {scaling, 0, 1, with("biEnv2", "---", "l3env2d", 127)},
                                      {scaling, 0, 1, with("biEnv2", "---", "---", 100)},
                                      {scaling, 0, 0, with("env2", "env2d", "l3env2d", 100)}});
}

TEST_F(VersionSteps, SmallRevisions) {
    const auto target = FIELD(modSlots[0].destination);
    const auto curve = FIELD(modSlots[0].curve);
    const auto invertedWheel = [](auto& p) { p.modSlots[0].source = 2; };
    // Source 2 is merged into source 1, which moves 4 down to 3. What set the two apart goes into
    // the curve: for a slot that had source 2, curve 7 becomes 2 and 0 becomes 5, while -1 is left
    // alone. With another source, curve 7 stays 7.
    expectChanges(upgradeModSourceCodes, {{FIELD(modSlots[0].source), 4, 3},
                                          {FIELD(modSlots[0].source), 2, 1},
                                          {curve, 7, 2, invertedWheel},
                                          {curve, 0, 5, invertedWheel},
                                          {curve, -1, -1, invertedWheel},
                                          {curve, 7, 7}});
    expectChanges(removeInsertDryWetTargets,
                  {{target, "xMnoi3Wet", "---"}, {target, "xMch3Wet", "xMch3Wet"}});
    // The layer prefix counts only at the start of an id: "delay3" contains "lay3" and must not be
    // touched.
    expectChanges(upgradeGroupNamesAndLayerTargets,
                  {{FIELD(mainGroup().properties.name), "fx17", "fxgrp17"},
                   {FIELD(fxGroups[3].properties.name), "fx3", "fx3"},
                   {target, "lay3Cut", "l3Cut"},
                   {target, "delay3", "delay3"}});
    expectChanges(upgradeFxGroupTargetPrefixes, {{target, "fxgrp3ch1Dry", "x3ch1Dry"}});

    const auto split = FIELD(fxGroups[1].chain.otter.highSplit);
    // The new split replaces the old one while the unit is off; once it is enabled, the stored 5
    // is kept.
    expectChanges(
        upgradeOtterAndAmpBytes,
        {{split, 5, 108}, {split, 5, 5, [](auto& p) { p.fxGroups[1].chain.otter.enabled = 1; }}});

    const auto grid = FIELD(fxGroups[1].chain.glitch.gridY);
    // The vertical grid changes from 4 to 16 only together with a horizontal grid of 0. "AmpVol"
    // stays, although the first test turns "ampVol" into "Vol": this renaming heeds the case of
    // letters.
    expectChanges(upgradeGlitchTailAndVolTargets,
                  {{grid, 4, 4},
                   {grid, 4, 16, [](auto& p) { p.fxGroups[1].chain.glitch.gridX = 0; }},
                   {FIELD(layers[0].modSlots[0].destination), "AmpVol", "AmpVol"}});

    const auto time = FIELD(mainGroup().chain.delay.time);
    // The first test converts 17 to 121. The 18 here is the first value past those converted, and
    // -1 lies below them; both must pass through unchanged.
    expectChanges(upgradeDelayTimes, {{time, 1, 8}, {time, 18, 18}, {time, -1, -1}});

    const auto macro = FIELD(macros[3].name);
    // The typed case matters: "eq" becomes "EQ" but "EQ" becomes "Eq". Spaces are kept in number
    // and place, also at the ends, and an empty name stays empty.
    expectChanges(upgradeMacroNames, {{macro, "eq gain", "EQ Gain"},
                                      {macro, "EQ gain", "Eq Gain"},
                                      {macro, "lp/hp 1up", "Lp/hp 1UP"},
                                      {macro, " a  b ", " A  B "},
                                      {macro, "", ""}});
}

// A parameter whose range became twice as wide needs twice the modulation depth for the same
// effect. Depths are limited to 127 either way, and 9 gives 17 rather than 18, so the result is
// not always the exact double. Ids that merely look similar, such as x1ap2Fbk beside x1ap21Fbk,
// keep their 10.
TEST_F(VersionSteps, WidenedParametersDoubleTheirRoutes) {
    const auto amount = FIELD(modSlots[0].amount);
    const auto to = [](const char* id) {
        return [=](auto& p) { p.modSlots[0].destination.assign(id); };
    };
    const LogCapture log;
    expectChanges(rescaleAnalogInsertDepths,
                  {{FIELD(fxGroups[9].chain.inserts[2].rotary.attenuator), 0, -127},
                   {FIELD(fxGroups[9].chain.inserts[2].analogCompressor.gainOut), 127, 127},
                   {amount, 10, 20, to("xMwah3Dpt")},
                   {amount, -40, -80, to("x12ACP2out")},
                   {amount, 9, 17, to("x1ap21Fbk")},
                   {amount, 63, 126, to("x1ach5Wet")},
                   {amount, 10, 10, to("x1ap2Fbk")},
                   {amount, 10, 10, to("x3wah3Spd")},
                   {amount, -64, -127, to("x1rot1Atn")},
                   {amount, 127, 127, to("x1rot1Atn")}});
    // Only the two rows beyond the limit warn, in the order of the cases: -64 doubled is -128, and
    // -128 / 127 is -1.00787; 127 doubled gives 2. The 126 made from 63 still fits.
    EXPECT_THAT(log.warnings(),
                ElementsAre("Rescaling for mod matrix slot 'x1rot1Atn' would need a "
                            "depth of -1.00787! Will be clipped to [-1..1]!",
                            HasSubstr("depth of 2!")));
}

TEST_F(VersionSteps, BanksConvertTheirInstanceSettings) {
    const std::tuple<int32_t, const char*, const char*> skins[] = {
        {2999, "---", "White"},
        {3000, "---", "---"},
        {0x50106, "Cherry [Real]", "Cherry"},
        {2000, "My Skin", "My Skin"}};
    // The instance is not reset between rows, so each stores its skin anew. "---" is replaced up
    // to 2999 and kept from 3000, while "Cherry [Real]" is renamed even at the current version.
    for (const auto& [version, stored, upgraded] : skins) {
        instance.ui.skin.assign(stored);
        upgradeFrom(version, {.isPreset = false});
        EXPECT_EQ(instance.ui.skin.view(), upgraded);
    }

    // The fields are reached as bytes so that one table can hold them all. The pointers stay good
    // because the instance is a member that is changed in place.
    const struct {
        int32_t lastVersion;
        uint8_t* field;
        uint8_t before, after;
    } switches[] = {{3999, reinterpret_cast<uint8_t*>(&instance.sound.arpSync), 1, 0},
                    {0x40502, &instance.sound.mainEffectsLock, 1, 0},
                    {0x50010, &instance.arpSeq.auditionPatternNotes, 0, 1},
                    {0x5001A, &instance.ui.upgradedViewFlag, 0, 1},
                    {0x50103, &instance.sound.mainFilterLock.bits, 3, 0}};
    // Two loads that must change nothing come first: a preset of the old version, and a bank that
    // is one version newer. Only then does the old bank load, which has to convert the byte.
    for (const auto& [lastVersion, field, before, after] : switches) {
        *field = before;
        upgradeFrom(lastVersion, {.isPreset = true});
        upgradeFrom(lastVersion + 1, {.isPreset = false});
        EXPECT_EQ(*field, before) << lastVersion;
        upgradeFrom(lastVersion, {.isPreset = false});
        EXPECT_EQ(*field, after) << lastVersion;
    }

    auto& chain = image.mainGroup().chain;
    chain.delay.enabled = chain.reverb.enabled = 1;
    // The bit in the lock record is carried over to the sound: the delay goes off, while the
    // reverb, whose lock is not set here, stays on.
    instance.sound.mainDelayLock.bits = SectionLock::globalOffBit;
    instance.sound.arpSync = ArpSync(2);
    upgradeFrom(4069, {.isPreset = false});
    EXPECT_EQ(chain.delay.enabled, 0);
    EXPECT_EQ(chain.reverb.enabled, 1);
    EXPECT_EQ(instance.sound.arpSync, ArpSync::soft);
}

// The version is stored in swapped order like everything else. Read as it stands, 0x480D0000 lies
// above every version in the first test, so the bytes have to be swapped before the steps are
// chosen; swapped, it is 0x0D48, or 3400. In the same way 0x040C becomes 0x0C04 (3076), 0xB801
// becomes 0x01B8 (440) and 0x1000 becomes 0x0010 (16).
TEST_F(VersionSteps, BigEndianImagesAreConvertedByTheirTrueVersion) {
    image.endian.bigEndian = 1;
    image.fxGroups[1].chain.eq[3].frequency = 0x040C;
    image.layers[0].envelopes[0].revision = 0;
    instance.sound.masterTuning = int16_t(0xB801);
    instance.sound.polyphony = 0x1000;
    upgradeFrom(0x480D0000, {.isPreset = false}); // 3400

    EXPECT_EQ(image.endian.bigEndian, 0);
    EXPECT_EQ(image.fxGroups[1].chain.eq[3].frequency, 3076);
    EXPECT_EQ(instance.sound.masterTuning, 440);
    EXPECT_EQ(instance.sound.polyphony, 16);
    // The revision has gone from 0 to 2, so steps for versions after 3400 have run on the swapped
    // image.
    EXPECT_EQ(image.layers[0].envelopes[0].revision, 2);
    EXPECT_EQ(image.mainGroup().chain.impulse.outputWidth, 100);
}

} // namespace
} // namespace Kivo::test
