/*
 * Checks how a layer is sent to an effects group, first by the fields in the image and then by
 * ear. A group no enabled layer uses is reset before the layer enters it, while one in use is
 * entered as it stands. The live test moves a sounding layer into a group and back to the main
 * one.
 */
#include "LiveEdits.h"
#include "engine/edits/FxGroupEdits.h"
#include "model/preset/Queries.h"

namespace Kivo::test {
namespace {

TEST_F(ProcessorTest, AFreeGroupStartsAgainFromItsDefaultsAndAUsedOneIsJoined) {
    auto& group = image.fxGroups[3];
    group.chain.delay.feedback = 1;
    group.properties.name.assign("old");
    // Its only layer is switched off, so the group is free.
    image.layers[6].properties.fxGroup = 3;

    const auto written = OSHelpers::FX::createFxGroup(engine, 0, 3);
    EXPECT_EQ(image.layers[0].properties.fxGroup, 3);
    EXPECT_EQ(group.properties.name.view(), "fxgrp4");
    EXPECT_TRUE(group.properties.enabled);
    EXPECT_EQ(group.chain.delay.feedback, DELAY_PRESET{}.feedback);
    EXPECT_EQ(written.size(), 2u);

    // Layer 0 now uses the group, so this value is a marker: a second reset would put the default
    // back.
    group.chain.delay.feedback = 1;
    auto& second = image.layers[1];
    second.properties.enabled = 1;
    OSHelpers::FX::createFxGroup(engine, 1, 3);
    EXPECT_EQ(second.properties.fxGroup, 3);
    EXPECT_EQ(group.chain.delay.feedback, 1) << "joined, not reset";
    // Layers 0 and 1 both name group 3, yet it is listed once.
    EXPECT_EQ(OSHelpers::Layer::getUsedFxGroups(image), juce::Array<int>{3});

    OSHelpers::FX::createFxGroup(engine, 1, mainFxGroup);
    EXPECT_EQ(second.properties.fxGroup, mainFxGroup);
}

struct LiveGroups : LiveEditTest {};

TEST_F(LiveGroups, ALayerSentToANewGroupPlaysOnThroughItWithoutAClick) {
    LivePlayer player(*processor, {keyDown(57), keyDown(64)});
    player.waitUntil(0.4);
    OSHelpers::FX::createFxGroup(engine, 0, 0);
    player.waitUntil(0.8);
    OSHelpers::FX::createFxGroup(engine, 0, mainFxGroup);
    const auto sound = player.finish(1.2);

    // Each level is taken 0.2 s after the start or the last move, so the changeover itself is not
    // measured.
    const double before = peakBetween(sound, 0.2, 0.4);
    EXPECT_GT(before, 0.01);
    EXPECT_NEAR(peakBetween(sound, 0.6, 0.8), before, 0.3 * before) << "an empty chain";
    EXPECT_NEAR(peakBetween(sound, 1.0, 1.2), before, 0.3 * before);
    expectNoClickInPlaying(player, sound, 0.1, 1.2);
}

} // namespace
} // namespace Kivo::test
