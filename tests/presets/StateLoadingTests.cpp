/*
 * Takes states through loadState into a fresh image and its instance records, then checks what
 * arrived. One test encodes a filled sound, loads it into a second one and compares the two
 * encodings. The other writes a format 2 preset chunk by chunk and expects current values after
 * the load, apart from a section that the sound has locked.
 */
#include "model/effects/ChainEditing.h"
#include "presets/StateFixture.h"
#include "presets/StateLoading.h"
#include "support/LogCapture.h"

namespace Kivo::test {
namespace {

bool load(Sound& sound, ByteSpan state, StateKind kind) {
    return loadState(state, kind, *sound.image, sound.records, {}).ok();
}

TEST(StateLoading, AFullSoundSavesTheSameBytesAfterALoad) {
    Sound original;
    auto& image = *original.image;
    // Four oscillators belong to one layer: slot 5 goes to layers[1], which is enabled, plays slot
    // 5 and sends to effect group 1.
    for (size_t slot = 0; slot < image.oscillators.size(); ++slot) {
        auto& layer = image.layers[slot / 4];
        layer.properties.enabled = layer.sources.plays[slot] = 1;
        layer.properties.fxGroup = int8_t(slot / 4);
        image.oscillators[slot].type = OscillatorType(slot % numOscillatorTypes);
        image.oscillatorNames[slot].path.assign("Keys/Piano");
    }
    for (auto& group : image.fxGroups) {
        group.properties.enabled = 1;
        group.chain.properties = {};
        group.chain.eq.fill({.gain = 10});
        for (const auto unit : OSHelpers::FX::getAllFXIds())
            OSHelpers::FX::addToChain(group.chain, unit);
    }
    // The upgrade runs before the first encode, so the original already has the form that a load
    // gives. Otherwise the byte comparison would also show what the upgrade changed.
    upgradePreset(image, original.records);
    ASSERT_EQ(image.mainGroup().chain.properties.count, OSHelpers::FX::numFXIds);

    for (const auto kind : {StateKind::preset, StateKind::bank}) {
        const LogCapture log;
        Sound copy;
        ASSERT_TRUE(load(copy, original.encode(kind), kind));
        EXPECT_TRUE(copy.encode(kind) == original.encode(kind));
        EXPECT_TRUE(log.errors().empty() && log.warnings().empty());
    }
}

TEST(StateLoading, AFormat2PresetArrivesInTheCurrentFormatAroundTheLockedSections) {
    const OSC_PRESET osc{.legacyName = "Keys/Piano"};
    const LAY_PROPERTIES layer{.enabled = 1, .active = 1};
    const LAY_SOURCE_OSC sources{.plays = {1}};
    const LFO_PRESET lfo{.legacyToPitch = 12};
    const MODMATRIX_SLOT row{.source = 2, .amount = 64, .destinationIndex = 4};
    const auto state = plainState("LUMAR2 Preset", {{"PRESET_VERSI", copyOf(bytesOf(2200))},
                                                    {"OSC0", copyOf(bytesOf(osc))},
                                                    {"LAY0_PROP", copyOf(bytesOf(layer))},
                                                    {"LAY0_SRCS", copyOf(bytesOf(sources))},
                                                    {"LAY0_LFO0", copyOf(bytesOf(lfo))},
                                                    {"PRESET_MM0", copyOf(bytesOf(row))}});
    Sound sound;
    auto& image = *sound.image;
    // The lock and the depth of 99 are set before the load, which has to leave this section as it
    // is.
    sound.records.sound.vibratoLock = 1;
    image.vibrato.depth = 99;
    ASSERT_TRUE(load(sound, state, StateKind::preset));

    EXPECT_EQ(image.version.value, currentFormatVersion);
    EXPECT_EQ(image.vibrato.depth, 99);
    EXPECT_EQ(image.oscillatorNames[0].path, "Keys/Piano");
    EXPECT_EQ(image.oscillators[0].type, OscillatorType::sample);
    // The LFO's old pitch depth of 12 has become a row of the layer's own matrix, from LFO1 to
    // Ptch with amount 12.
    EXPECT_TRUE(sameBytes(image.layers[0].modSlots[0],
                          MODMATRIX2_SLOT{"LFO1", "Ptch", 12, 1, TransferCurve::linear, 1}));
    EXPECT_TRUE(
        sameBytes(image.modSlots[0],
                  MODMATRIX_SLOT{1, 64, 20929, "xMfltCut", 1, {}, TransferCurve::invertedLinear}));
}

} // namespace
} // namespace Kivo::test
