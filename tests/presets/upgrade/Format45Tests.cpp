/*
 * Checks how older presets are brought over to effect groups: old field encodings are converted,
 * and insert effects' modulation routes, with the LFOs behind them, pass from a layer to its
 * group. Some tests run a whole load with upgradeFrom, others call one step such as
 * upgradeToFxGroups or retargetMovedLfos on the shared image. A row given to expectChanges holds a
 * field, its stored value, the value expected afterwards and, where needed, a function that sets
 * up the rest of the preset.
 */
#include "model/effects/ChainEditing.h"
#include "presets/upgrade/UpgradeFixture.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::addToChain;
using OSHelpers::FX::FXId;
using testing::ElementsAre;

// The references are bound once, when the fixture is built, and are still used after startAfresh,
// so that call has to refill the image in place. Unit insert1 is element 0 of the inserts.
struct Format45 : UpgradeTest {
    void addInsert(InsertType type) {
        addToChain(group.chain, FXId::insert1);
        group.chain.inserts[0].properties.type = type;
    }

    LAY_PRESET& layer = image.layers[0];
    FX_GROUP_PRESET& group = image.fxGroups[0];
};

TEST_F(Format45, OldEnvelopesKeepTheirLengthAndGainALoopSwitch) {
    // Binds the layer's four envelopes by reference, so the assignments below write straight into
    // the image.
    auto& [synced, unlooped, current, longest] = layer.envelopes;
    synced = {.speed = 0.5f, .revision = 0};
    unlooped = {.numPoints = 5, .loopStart = -1, .speed = 0.5f, .revision = 1};
    // No revision is given here, so the envelope keeps the default one and its speed must come
    // through untouched.
    current = {.speed = 0.5f};
    longest = {.speed = 1e30f, .revision = 0};
    upgradeFrom(0x40500);

    EXPECT_FLOAT_EQ(synced.speed, 15.0f / 29);
    EXPECT_EQ(synced.looped, 1);
    // A loop start of -1 meant no loop. It turns into a valid range, from 0 to the last of the
    // five points at index 4, with the new switch off.
    EXPECT_EQ(std::tuple(unlooped.speed, unlooped.loopStart, unlooped.loopEnd, unlooped.looped),
              std::tuple(0.5f, 0, 4, 0));
    EXPECT_EQ(std::tuple(current.speed, current.looped), std::tuple(0.5f, 0));
    EXPECT_EQ(longest.speed, 1.0f);

    startAfresh();
    layer.envelopes[0] = {.speed = -0.5f, .revision = 0};
    upgradeFrom(0x40500);
    EXPECT_EQ(layer.envelopes[0].speed, 0.0f) << "a position below the list stays at its start";
}

TEST_F(Format45, ModesBecomeSwitchesAndFadesBecomeWidths) {
    // The old mode carried the on and off state as well: 1 switches unison on and 3 switches it
    // off, while a stored 2 is renumbered to 1.
    const auto unison = [](int8_t mode) {
        return [=](auto& p) { p.oscillators[0].unisonMode = UnisonMode(mode); };
    };
    // A layer's glide is switched on from its mode, unless the old off flag in the feature matrix
    // is set.
    const auto glide = [](uint8_t off) {
        return [=](auto& p) {
            p.layers[0].portamento.mode = PortamentoMode(1);
            p.featureMatrix[0].legacyPortamentoOff = off;
        };
    };
    // The four numbers are fade in, low, high and fade out, as absolute keys and with low above
    // high. The ends are swapped to 40 and 60, and the fades become distances from them: 40 - 30 =
    // 10 and 72 - 60 = 12.
    const auto reversedKeys = [](auto& p) { p.oscillators[0].keyRange = {30, 60, 40, 72}; };
    // Ranges that cover everything need no check while playing, so their switch goes off. The
    // lowest velocity rises from 0 to 1.
    const auto allNotes = [](auto& p) {
        p.oscillators[0].keyRange = p.oscillators[0].velocityRange = {0, 0, 127, 127};
    };
    // The rows agree with a scale of 105/127: 40 * 105 / 127 is about 33.07 and gives 33. A
    // negative value ends at 0.
    const auto feedback = FIELD(fxGroups[4].chain.reverb.shimmerFeedback);

    expectChanges(upgradeToFxGroups,
                  {{FIELD(vibrato.enabled), 1, 0},
                   {FIELD(portamento.mode), 3, 2},
                   {FIELD(oscillators[0].unisonMode), 2, 1},
                   {FIELD(oscillators[0].unisonEnabled), 0, 1, unison(1)},
                   {FIELD(oscillators[0].unisonEnabled), 1, 0, unison(3)},
                   {FIELD(layers[0].portamento.enabled), 0, 1, glide(0)},
                   {FIELD(layers[0].portamento.enabled), 0, 0, glide(1)},
                   {FIELD(layers[1].amp.volume), 5, 89},
                   {FIELD(layers[1].reservedTail[2]), 7, 7},
                   {FIELD(layers[0].envelopes[2].retrigger), 0, 1},
                   {FIELD(properties.layerSoloMask), 5, 0},
                   {FIELD(oscillators[0].keyRange.low), 60, 40, reversedKeys},
                   {FIELD(oscillators[0].keyRange.fadeIn), 30, 10, reversedKeys},
                   {FIELD(oscillators[0].keyRange.fadeOut), 72, 12, reversedKeys},
                   {FIELD(oscillators[0].rangesEnabled), 0, 1, reversedKeys},
                   {FIELD(oscillators[0].velocityRange.low), 0, 1, allNotes},
                   {FIELD(oscillators[0].rangesEnabled), 1, 0, allNotes},
                   {feedback, 127, 105},
                   {feedback, 40, 33},
                   {feedback, -5, 0}});
}

TEST_F(Format45, DecaysThatCannotBeHeardAreCleared) {
    const auto decay = FIELD(layers[0].amp.decay);
    // A decay matters once something can pull the sustain down, so a route to it, or a negative
    // global offset as in the third row, keeps the stored 50.
    const auto modulated = [](auto& p) { p.modSlots[0].destination.assign("ampSus"); };
    expectChanges(upgradeToFxGroups, {{decay, 50, 0},
                                      {decay, 50, 50, modulated},
                                      {decay, 50, 50, [](auto& p) { p.ampMod.sustain = -1; }},
                                      {FIELD(layers[0].filters[1].hold), 50, 50},
                                      {FIELD(layers[0].filters[1].hold), 50, 0,
                                       [](auto& p) { p.layers[0].filters[1].sustain = 127; }}});
}

TEST_F(Format45, OnlyLayersWithEffectsKeepAGroup) {
    layer.properties.name.assign("layer1");
    addLayer(image, 1);
    // The boost in both groups is switched off and must not count as an effect. It is all the
    // second layer has, so that layer is sent to the main group and its own group is switched off.
    for (auto* chain : {&group.chain, &image.fxGroups[1].chain}) {
        addToChain(*chain, FXId::boost);
        chain->boost.enabled = 0;
    }
    addToChain(group.chain, FXId::delay);
    addToChain(group.chain, FXId::reverb);
    // With a reverb in the main chain as well, the one in the layer's group stays in the chain but
    // is switched off.
    addToChain(image.mainGroup().chain, FXId::reverb);
    upgradeToFxGroups(image);

    EXPECT_EQ(layer.properties.fxGroup, 0);
    EXPECT_EQ(group.properties.name.view(), "fx1");
    EXPECT_THAT(unitsOf(group), ElementsAre("delay", "reverb"));
    EXPECT_EQ(group.chain.delay.enabled, 1);
    EXPECT_EQ(group.chain.reverb.enabled, 0) << "the main reverb took its place";
    EXPECT_EQ(image.layers[1].properties.fxGroup, mainFxGroup);
    EXPECT_EQ(image.fxGroups[1].properties.enabled, 0);
}

TEST_F(Format45, InsertRoutesMoveIntoTheGroupWithTheirLfo) {
    addInsert(InsertType::degrader);
    // The last number of each envelope is added to the value it belongs to and the sum is limited:
    // 100 + 40 gives 127 and 20 - 30 gives 0. The first two numbers of depthEnvelope have no
    // counterpart in a group LFO and are reported.
    layer.lfos[0] = {
        .speed = 100, .depth = 20, .speedEnvelope = {0, 0, 40}, .depthEnvelope = {10, 20, -30}};
    // Only the third row survives. This one has an amount of 0 and the next aims at a second
    // insert that is not in the chain, so LFO2 has no route left and the group's second LFO stays
    // at its defaults.
    layer.modSlots[0] = {"LFO2", "i1Par1", 0};
    layer.modSlots[1] = {"LFO2", "i2Par1", 64};
    layer.modSlots[2] = {"LFO1", "i1Par1", 64};
    const LogCapture log;
    upgradeToFxGroups(image);

    EXPECT_EQ(describe(group.modSlots[0]), "LFO1 > deg1Rt 64");
    EXPECT_EQ(describe(group.modSlots[1]), "--- > --- 0");
    for (const auto& row : layer.modSlots)
        EXPECT_EQ(describe(row), "--- > --- 0");
    EXPECT_EQ(std::tuple(group.lfos[0].speed, group.lfos[0].depth), std::tuple(127, 0));
    EXPECT_TRUE(sameBytes(group.lfos[1], FX_GROUP_LFO_PRESET{}));
    EXPECT_THAT(
        log.warnings(),
        ElementsAre("layer 0 lfo 0 uses depthAttack which is not supported in fx group lfos!",
                    "layer 0 lfo 0 uses depthDelay which is not supported in fx group lfos!"));
}

TEST_F(Format45, RoutesBeyondTheGroupsEightAreDropped) {
    addInsert(InsertType::distortion);
    layer.modSlots.fill({"LFO1", "i1Par1", 64});
    const LogCapture log;
    // Calls the one step directly. The surplus rows must be reported and must not spill into the
    // next group, which is why groups 1 and 2 are compared.
    moveInsertRoutesToGroups(image);

    EXPECT_EQ(describe(group.modSlots.back()), "LFO1 > dis1Frq 64");
    EXPECT_EQ(log.warnings().size(), 6u);
    EXPECT_TRUE(sameBytes(image.fxGroups[1], image.fxGroups[2]));
}

TEST_F(Format45, AConstantLfoIsFoldedIntoItsParameter) {
    addInsert(InsertType::talkbox);
    // A constant LFO is just an offset. Depth 64 through an amount of 64, each about half of full
    // scale, adds 32 to the formant, after which neither route nor LFO is needed in the group.
    layer.lfos[1] = {.shape = LfoShape::constant, .depth = 64};
    layer.modSlots[0] = {"LFO2", "i1Par3", 64};
    upgradeToFxGroups(image);

    EXPECT_EQ(group.chain.inserts[0].talkbox.formant, 36 + 32);
    EXPECT_EQ(describe(group.modSlots[0]), "--- > --- 0");
    EXPECT_EQ(group.lfos[1].shape, LfoShape::sine);
}

TEST_F(Format45, DestinationsAreRenamed) {
    const auto global = FIELD(modSlots[0].destination);
    const auto local = FIELD(layers[0].modSlots[0].destination);
    // A destination such as fx2Wet names only a slot. Its new name depends on the effect type
    // found in that slot of the main chain, here a flanger in the second.
    const auto flanger = [](auto& p) {
        p.mainGroup().chain.inserts[1].properties.type = InsertType::flanger;
    };
    expectChanges(upgradeToFxGroups, {{global, "mstRes", "xMfltRes"},
                                      {global, "l12eq3fr", "fx12eq3frq"},
                                      {global, "l1eq1Gn", "fx1eq1Gn"},
                                      {global, "glitchMix", "xMglitchMix"},
                                      {global, "fx2Wet", "xMfl2Wet", flanger},
                                      {global, "fl1Fbk", "xMfl1Fbk"},
                                      {global, "fltCut", "fltCut"},
                                      {global, "l1lfo1s", "l1lfo1s"},
                                      {global, "l", "l"},
                                      {local, "OSCPITCH", "Ptch"},
                                      {local, "fltCut", "cutVer3"},
                                      {local, "", "---"}});
}

TEST_F(Format45, GlobalRowsFollowAnLfoIntoItsGroupAndArePacked) {
    // The second group uses LFO 1, in its bipolar form, and LFO 2, while the second layer still
    // uses LFO 2 itself.
    image.fxGroups[1].modSlots[0].source.assign("biLFO1");
    image.fxGroups[1].modSlots[1].source.assign("LFO2");
    image.layers[1].modSlots[0].source.assign("LFO2");
    const auto destinations = [&](size_t count) {
        std::vector<std::string> ids;
        for (const auto& row : std::span(image.modSlots).first(count))
            ids.emplace_back(row.destination.view());
        return ids;
    };

    // LFO 1 is used by the group alone, so its row is renamed. LFO 2 is used on both sides, so its
    // row is doubled. The rows from slots 3, 9 and 20 end up together at the front.
    image.modSlots[3].destination.assign("l2lfo1d");
    image.modSlots[9].destination.assign("l2lfo2s");
    image.modSlots[20].destination.assign("l17lfo1s");
    retargetMovedLfos(image);
    EXPECT_THAT(destinations(5), ElementsAre("fx2lfo1d", "l2lfo2s", "fx2lfo2s", "l17lfo1s", "---"));

    // With a single empty row left, only the first route can get its copy for the group. The
    // others keep the layer's name.
    image.modSlots.fill({.destination = "l2lfo2s"});
    image.modSlots.back() = {};
    retargetMovedLfos(image);
    EXPECT_THAT(destinations(4), ElementsAre("l2lfo2s", "fx2lfo2s", "l2lfo2s", "l2lfo2s"));
}

} // namespace
} // namespace Kivo::test
