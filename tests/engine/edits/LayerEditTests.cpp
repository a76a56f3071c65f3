/*
 * Checks adding, deleting, muting and soloing layers, both in the preset image and in the sound. A
 * layer plays oscillator slots that other layers may share, so adding one has to find a slot and
 * deleting one must leave shared slots alone. Several tests mute layer 0 first, so that what is
 * heard can only come from the layer under test. The last test covers the log warning for an
 * unknown modulation destination.
 */
#include "LiveEdits.h"
#include "engine/edits/ChainEdits.h"
#include "engine/edits/LayerEdits.h"
#include "model/preset/Queries.h"
#include "support/LogCapture.h"

namespace Kivo::test {
namespace {

TEST_F(ProcessorTest, ANewLayerTakesTheFirstFreeSlotAtItsDefaults) {
    // Leftovers in the switched-off layer, and a solo bit for layer 3 itself, which adding the
    // layer has to clear away.
    image.layers[3].amp.volume = 5;
    image.layers[3].properties.name.assign("kept from before");
    image.properties.layerSoloMask = 0b1000;
    OSHelpers::Layer::addLayer(engine, 3);

    const auto& layer = image.layers[3];
    EXPECT_TRUE(layer.properties.enabled);
    EXPECT_EQ(layer.properties.name.view(), "layer4");
    EXPECT_EQ(layer.amp.volume, AMP_PRESET{}.volume);
    // Layer 0 plays slot 0, so slot 1 is the first free one.
    EXPECT_EQ(OSHelpers::Layer::getOscillators(image, 3), std::vector{1});
    EXPECT_EQ(image.oscillatorNames[1].path.view(), "OSC/BASIC_SAW");
    EXPECT_EQ(image.properties.layerSoloMask, 0u);
    EXPECT_EQ(layer.arpPattern.steps.front().length,
              image.layers[0].arpPattern.steps.front().length)
        << "as the init preset's layers";
}

TEST_F(ProcessorTest, ANewLayerSharesTheLowestSlotWhenNoneIsFree) {
    // With slot 0, which it plays already, layer 0 now holds every slot.
    for (int slot = 1; slot < numOscillators; ++slot)
        image.layers[0].sources.plays[size_t(slot)] = 1;
    image.oscillators[0].transpose = 12;
    OSHelpers::Layer::addLayer(engine, 1);
    EXPECT_EQ(OSHelpers::Layer::getOscillators(image, 1), std::vector{0});
    // The shared slot keeps its transpose: taking it over as if it were free would change layer
    // 0's sound.
    EXPECT_EQ(image.oscillators[0].transpose, 12);
}

struct LiveLayers : LiveEditTest {};

TEST_F(LiveLayers, ALayerAddedUnderAHeldChordSoundsAndADeletedOneFallsSilent) {
    OSHelpers::Layer::setMuted(engine, 0, true);
    LivePlayer player(*processor, {keyDown(57), keyDown(64)});
    player.waitUntil(0.3);
    OSHelpers::Layer::addLayer(engine, 4);
    player.waitUntil(0.7);
    OSHelpers::Layer::deleteLayer(engine, 4);
    const auto sound = player.finish(1.1);

    // The three windows start well after the player's start, the add and the delete, so the fades
    // lie outside them. The keys are pressed only once, so the new layer has to pick up notes
    // already held.
    EXPECT_LT(peakBetween(sound, 0.1, 0.3), 1e-3);
    EXPECT_GT(peakBetween(sound, 0.5, 0.7), 0.01);
    EXPECT_LT(peakBetween(sound, 0.9, 1.1), 1e-3);
    expectNoClickInPlaying(player, sound, 0.0, 1.1);
    EXPECT_THAT(OSHelpers::OSC::getFreeOscillators(image), testing::Contains(1));
}

TEST_F(ProcessorTest, ADeletedLayerThatSharesAllItsSlotsFallsSilentToo) {
    auto& second = image.layers[1];
    second.properties.enabled = 1;
    second.sources.plays[0] = 1;
    OSHelpers::Layer::setMuted(engine, 0, true);
    EXPECT_GT(peak(slice(play(0.3, {keyDown(57)}), 0.1, 0.3)), 0.01);

    const auto written = OSHelpers::Layer::deleteLayer(engine, 1);
    // No new messages are played: key 57 is still down, so the silence comes from the deletion and
    // not from a released key.
    EXPECT_LT(peak(slice(play(0.3), 0.1, 0.3)), 1e-3);
    EXPECT_EQ(second.sources.plays[0], 1) << "the slot stays with layer 0";
    EXPECT_EQ(written.size(), 2u) << "the enabled flag and the solo mask";
}

TEST_F(ProcessorTest, LayerSoloKeepsTheMaskBitsThatAreNoLayers) {
    auto& mask = image.properties.layerSoloMask;
    // Bits 2 and 3 are layers and bit 20 is none. Soloing layer 3 alone drops bit 2, and switching
    // that solo off later also drops bit 5, but bit 20 outlasts both.
    mask = (1u << 2) | (1u << 3) | (1u << 20);
    OSHelpers::Layer::setSoloedExclusive(engine, 3, true);
    EXPECT_EQ(mask, (1u << 3) | (1u << 20));
    OSHelpers::Layer::setSoloed(engine, 5, true);
    EXPECT_TRUE(OSHelpers::Layer::isSoloed(image, 5));
    OSHelpers::Layer::setSoloedExclusive(engine, 3, false);
    EXPECT_EQ(mask, 1u << 20);

    image.layers[9].properties.mute = 1;
    const auto written = OSHelpers::Layer::setMutedExclusive(engine, 2, true);
    // A field is reported for each layer, though only layers 2 and 9 change.
    EXPECT_EQ(written.size(), size_t(numLayers));
    for (int layer = 0; layer < numLayers; ++layer)
        EXPECT_EQ(OSHelpers::Layer::isMuted(image, layer), layer == 2) << layer;
}

TEST(LayerModulation, IgnoresNoDestinationAndNamesAnUnknownOneInTheLog) {
    const auto processor = makeProcessor();
    const LogCapture log;
    OSHelpers::Layer::resetModulationValue(processor->getEngine(), "", 2);
    OSHelpers::Layer::resetModulationValue(processor->getEngine(), "-", 2);
    EXPECT_TRUE(log.warnings().empty());
    OSHelpers::Layer::resetModulationValue(processor->getEngine(), "noSuchThing", 2);
    EXPECT_EQ(log.warnings().size(), 1u);
}

} // namespace
} // namespace Kivo::test
