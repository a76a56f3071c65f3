// The panels of the three-band compressor, particle effect, trance gate, vinylizer and vowel
// filter: their destinations, ranges and texts, the split coupling, and what their selectors store.

#include "ui/parts/effects/units/UnitPanels.h"
#include "engine/effects/FXGroupEffects.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/visualizers/InsertPictures.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

// Shows each unit's panel in some group and compares its controls with the numbers, texts, limits
// and record fields that belong to it. Control moves are checked in the chain record; pictures and
// markers are checked after a tick or a direct call, without playing a note. Showing a panel
// replaces the one before, so a reference to a panel is used only until the next is shown. Where a
// test sets up record fields for a panel to start from, it writes them before the panel is shown.
struct UnitPanels : PanelTest {};

TEST_F(UnitPanels, RegisterTheGroupsDestinations) {
    // The numbers are those of group 0, in the order of the dials and not of the codes; 0 marks a
    // dial that registers no destination.
    const Destination rows[] = {
        {FXId::otter, "Dry", 6541},           {FXId::otter, "Wet", 6542},
        {FXId::otter, "Mid-Threshold", 6549}, {FXId::otter, "Mid-Ratio", 6545},
        {FXId::otter, "Low-Split", 6551},     {FXId::otter, "High-Split", 6552},
        {FXId::otter, "Low-Gain", 6553},      {FXId::otter, "Mid-Gain", 6554},
        {FXId::otter, "High-Gain", 6555},     {FXId::otter, "Env-Scale", 6556},
        {FXId::otter, "Low-Threshold", 6548}, {FXId::otter, "High-Threshold", 6550},
        {FXId::otter, "Low-Ratio", 6544},     {FXId::otter, "High-Ratio", 6546},
        {FXId::particle, "Mix", 6606},        {FXId::particle, "Density", 6607},
        {FXId::particle, "Lifetime", 6608},   {FXId::particle, "Pre-Delay", 6619},
        {FXId::particle, "Low-Range", 6611},  {FXId::particle, "Variation", 6618},
        {FXId::vinylizer, "Mix", 6576},       {FXId::vinylizer, "Hum", 6579},
        {FXId::vinylizer, "N-typ", 0},        {FXId::vinylizer, "Rmbl", 6593},
        {FXId::vinylizer, "A-off", 6592},     {FXId::vinylizer, "Eng", 6589},
        {FXId::vowelFilter, "Mix", 6602},     {FXId::vowelFilter, "Fader", 6603},
        {FXId::vowelFilter, "GainOut", 6604}, {FXId::vowelFilter, "Brightness", 6605},
    };
    expectGroupDestinations(rows);
}

TEST_F(UnitPanels, TheTranceGatesDestinationsAreTheInstancesInEveryGroup) {
    // Unlike the other units' numbers these carry no 901 per group: each group's panel registers
    // the same index.
    const std::pair<const char*, int> rows[] = {
        {"Mix", 21829},   {"Contour", 21830}, {"Width", 21831}, {"Shuffle", 21832},
        {"Speed", 21833}, {"Length", 0},      {"Delay", 0},     {"FadeIn", 0}};
    for (const int group : {0, 3, mainFxGroup}) {
        show(FXId::tranceGate, group);
        for (const auto& [name, index] : rows)
            EXPECT_EQ(registered(name), index) << name << " in group " << group;
    }
}

TEST_F(UnitPanels, TheTranceGateNamesItsLengthsAndKeepsTwoStepsAtLeast) {
    auto& panel = show<GUI_FX_Trancegate>(FXId::tranceGate, 2);
    EXPECT_EQ(panel.speed.getTextFromValue(7), "1/64T");
    EXPECT_EQ(panel.speed.getMaximum(), 20.0);
    EXPECT_EQ(panel.delay.getTextFromValue(0), "off");
    EXPECT_EQ(panel.fadeIn.getTextFromValue(8), "4/1");
    EXPECT_EQ(panel.length.getMinimum(), 2.0);
    EXPECT_EQ(panel.stereo.getButtonText(), "STEREO");
    // The slider's minimum turns 0 into 2, and it is the limited value that reaches the record.
    move(panel.length, 0);
    EXPECT_EQ(chain(2).tranceGate.length, 2);
}

TEST_F(UnitPanels, TheTranceGatesMarkerShowsWhileSoundReachesTheGate) {
    constexpr int group = 2;
    auto& panel = show<GUI_FX_Trancegate>(FXId::tranceGate, group);
    // The test writes the unit's meter itself, in place of sound arriving at the gate.
    auto& levels = *levelsOfUnit(engine().getFxGroupForDisplay(fxGroupIndex(group)).meters,
                                 chain(group), FXId::tranceGate);
    auto& gate = chain(group).tranceGate;
    struct Case {
        float level;
        bool on, shown;
    };
    // No voice sounds: a tail that reaches the gate is enough, unless the gate is off.
    for (const auto& [level, on, shown] :
         {Case{0.5f, true, true}, {0.005f, true, false}, {0.5f, false, false}}) {
        gate.enabled = on ? 1 : 0;
        // The left side stays silent, so sound on the right alone has to be enough to show the
        // marker.
        levels.left = 0.0f;
        levels.right = level;
        panel.updateDisplay();
        // A negative play position means that no marker is drawn.
        EXPECT_EQ(panel.pattern.getPlayPosition() >= 0.0f, shown) << level << " " << on;
        // One tick takes 0.5 to 0.45, and this happens even when the gate is off, so old levels
        // fade in either case.
        EXPECT_FLOAT_EQ(levels.right.get(), 0.9f * level) << "the level decays on each tick";
    }
}

TEST_F(UnitPanels, TheTranceGatesStepsTakeThePanelsColour) {
    auto& panel = show<GUI_FX_Trancegate>(FXId::tranceGate, 1);
    panel.skinChanged();
    const auto own = panel.findColour(panel.getAccentColourId(), true);
    // The playhead's colour is derived from the accent too, with the hue turned by 0.55 and 0.8 of
    // the saturation; the loop marker is the same at a fifth of its alpha.
    const auto playhead = own.withRotatedHue(0.55f).withMultipliedSaturation(0.8f);
    const std::pair<int, juce::Colour> expected[] = {
        {Colour::event, own},
        {Colour::eventOutline, own.interpolatedWith(juce::Colours::black, 0.4f)},
        {Colour::eventPlaying, own.interpolatedWith(juce::Colours::white, 0.2f)},
        {Colour::eventPlayhead, playhead},
        {Colour::eventMarkerLoop, playhead.withMultipliedAlpha(0.2f)},
        {Colour::eventGridBlack, juce::Colour::fromRGB(33, 36, 40)},
        {Colour::eventMarkerText, juce::Colours::white.withAlpha(0.5f)},
    };
    for (const auto& [id, colour] : expected)
        EXPECT_EQ(panel.pattern.findColour(id, true), colour) << id;
    // Were the accent equal to the grid colour, steps could not be told from the grid and the
    // checks above would prove little.
    EXPECT_NE(own, panel.findColour(Colour::eventGridBlack, true));
}

TEST_F(UnitPanels, TheOttersSplitsPushEachOtherAlong) {
    struct Case {
        int low, high;
        bool movesLow;
        int to, lowAfter, highAfter;
    };
    // Low moved from 50 to 100 passes high at 80 and takes it along to 100; high moved to 20 pulls
    // low down likewise. A move that does not cross the other, such as low to 60, leaves it alone.
    const Case cases[] = {
        {50, 80, true, 100, 100, 100},
        {50, 80, false, 20, 20, 20},
        {50, 80, true, 60, 60, 80},
        {50, 80, false, 90, 50, 90},
    };
    for (const auto& c : cases) {
        // The starting splits are written before the panel is shown, so its dials begin with them.
        auto& record = chain(1).otter;
        record.lowSplit = int8_t(c.low);
        record.highSplit = int8_t(c.high);
        auto& panel = show<GUI_FX_Otter>(FXId::otter, 1);
        move(c.movesLow ? panel.lowSplit : panel.highSplit, c.to);
        EXPECT_EQ(record.lowSplit, c.lowAfter);
        EXPECT_EQ(record.highSplit, c.highAfter);
        // The pushed dial must show its new value too, not just have it stored.
        EXPECT_EQ(panel.lowSplit.getValue(), c.lowAfter);
        EXPECT_EQ(panel.highSplit.getValue(), c.highAfter);
    }
    // A panel that is gone leaves no coupling behind.
    frame.reset();
    // The last case left high at 90. Low now goes past it in the record, and a coupling that
    // outlived its panel would push high to 120 on the refresh.
    chain(1).otter.lowSplit = 120;
    context.binder.refresh(&chain(1).otter.lowSplit);
    EXPECT_EQ(chain(1).otter.highSplit, 90);
}

TEST_F(UnitPanels, RangesKeepTheEnginesLimits) {
    auto& particle = show<GUI_FX_Particle>(FXId::particle, 0);
    EXPECT_EQ(particle.density.getMinimum(), 1.0);
    EXPECT_EQ(particle.density.getMaximum(), 64.0);
    EXPECT_EQ(particle.lifetime.getMinimum(), 1.0);
    EXPECT_EQ(particle.lowRange.getMinimum(), -2.0);
    EXPECT_EQ(particle.highRange.getMaximum(), 2.0);
    // From here on the particle panel is replaced, so its limits had to be checked first.
    auto& otter = show<GUI_FX_Otter>(FXId::otter, 0);
    // The gain dials reach below zero while the dry level starts at it.
    EXPECT_EQ(otter.lowGain.getMinimum(), -127.0);
    EXPECT_EQ(otter.dry.getMinimum(), 0.0);
}

TEST_F(UnitPanels, TheVinylizersSelectorsStoreTheirItemsSpreadOverTheByte) {
    auto& panel = show<GUI_FX_Vinylizer>(FXId::vinylizer, 0);
    auto& record = chain(0).vinylizer;
    struct Case {
        GUI_RadioSelector* selector;
        int8_t* field;
        std::vector<int> stored;
    };
    // The list's length is the number of items, and its entries are the bytes expected in the
    // record.
    const Case cases[] = {
        {&panel.autoGate, &record.autoGate, {0, 127}},
        {&panel.engineSpeed, &record.engineSpeed, {0, 63, 127}},
        {&panel.crackleType, &record.crackleType, {0, 42, 84, 127}},
    };
    for (const auto& c : cases)
        for (size_t item = 0; item < c.stored.size(); ++item) {
            // Item i of n sits at 127 * i / (n - 1), and the fraction is dropped when stored: the
            // middle of three is 63.5 and becomes 63, the third of four is 84.67 and becomes 84.
            c.selector->setValue(127.0 * double(item) / double(c.stored.size() - 1),
                                 juce::sendNotificationSync);
            EXPECT_EQ(*c.field, c.stored[item]) << c.selector->getName();
        }
    EXPECT_EQ(panel.noiseType.getMaximum(), 127.0);
}

TEST_F(UnitPanels, TheVowelMarkerMovesOnlyBeyondItsDeadBand) {
    auto& panel = show<GUI_FX_Vowel>(FXId::vowelFilter, 2);
    EXPECT_EQ(registered("Fader"), 6603 + 901 * 2);
    // The step of 0.0005 is ignored and the marker stays at exactly 0.5; the step of 0.002 from
    // there moves it.
    panel.showPosition(0.5f);
    panel.showPosition(0.5005f);
    EXPECT_EQ(panel.dashedLine.position, 0.5f);
    panel.showPosition(0.502f);
    EXPECT_EQ(panel.dashedLine.position, 0.502f);
    // The marker does not use the whole height: positions 0 to 1 are spread over the shares 0.135
    // to 0.86.
    EXPECT_NEAR(GUI_FX_Vowel::GUI_VowelDashed::markerShare(0.0f), 0.135f, 1e-6f);
    EXPECT_NEAR(GUI_FX_Vowel::GUI_VowelDashed::markerShare(1.0f), 0.86f, 1e-6f);
    // A dashed line of no height paints without a marker.
    panel.dashedLine.setSize(100, 0);
    // Nothing is compared afterwards; the check is that painting with a height of zero returns
    // normally.
    juce::Image image(juce::Image::ARGB, 10, 10, true);
    juce::Graphics g(image);
    panel.dashedLine.paint(g);
}

TEST_F(UnitPanels, TheVowelsDashedLineContinuesTheConnectorToTheDivider) {
    auto& panel = show<GUI_FX_Vowel>(FXId::vowelFilter, mainFxGroup);
    const auto dashed = panel.dashedLine.getBounds();
    // The dashed line starts where the connector ends, at the same top, so the two read as one
    // line.
    EXPECT_EQ(dashed.getX(), panel.connector.getRight());
    EXPECT_EQ(dashed.getY(), panel.connector.getY());
    EXPECT_EQ(dashed.getHeight(), 26);
    // Eight pixels stay free before the divider.
    EXPECT_EQ(dashed.getRight(), panel.divider.getX() - 8);
    // Bounds are relative to the parent, so this comparison relies on both components sharing one.
    EXPECT_TRUE(panel.visBack.getBounds().contains(dashed));
}

} // namespace
} // namespace Kivo::test
