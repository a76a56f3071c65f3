// An equaliser band's panel: the gain reads in decibels, the dials register the band's
// destinations, the shape menu stores its number, the gain is heard at the band's frequency, and
// the handle over the curve moves the band as the dials do.

#include "dsp/effects/units/eq/Equalizer.h"
#include "engine/effects/FXGroupEffects.h"
#include "modulation/DestIds.h"
#include "modulation/DestIndex.h"
#include "modulation/Sources.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/ValueTexts.h"
#include "ui/parts/effects/units/GUI_FX_Equalizer.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

// Drives the panels of the equaliser bands and checks each edit where it ends up: in the group's
// chain record, in the running effect, in the drawn curve or in the rendered sound. A test shows a
// panel for one unit and group, moves a control, then reads the record, or restarts and plays a
// note to measure it. Records written directly need a refresh of the binder before the panel shows
// them, and an engine update before the engine does. The unit names count from one and the records
// from zero, so eq1 is paired with eq[0] and eq2 with eq[1].
TEST(DecibelTenths, ReadWithOneDecimalAndASign) {
    struct Case {
        double tenths;
        const char* text;
    };
    // Values are tenths of a decibel, so 35 reads as 3.5; a plus marks gains above zero, and zero
    // itself carries no sign.
    for (const auto& c :
         {Case{35, "+3.5 db"}, {-240, "-24.0 db"}, {0, "0.0 db"}, {240, "+24.0 db"}})
        EXPECT_EQ(getTenthsDecibelText(c.tenths), c.text);
    // Typed text is in decibels and comes back in tenths, with or without the unit: "6" gives 60.
    EXPECT_DOUBLE_EQ(getTenthsDecibelFromText("6"), 60.0);
    EXPECT_DOUBLE_EQ(getTenthsDecibelFromText("-3.5 db"), -35.0);
}

using EqualizerPanel = PanelTest;

TEST_F(EqualizerPanel, RegistersEachBandsDestinationsAndFeedsItsFrequencyItself) {
    for (const int group : {0, 3, mainFxGroup})
        for (int b = 0; b < numEqBands; ++b) {
            auto& panel = show<GUI_FX_Equalizer>(OSHelpers::FX::eqIds[size_t(b)], group);
            EXPECT_EQ(panel.getComponentID(), "eq");
            // Each band takes four numbers and each group 901, so the gain of the third band (b =
            // 2) in group 3 is 6559 + 8 + 2703 = 9270.
            EXPECT_EQ(registered("Gain"), 6559 + 4 * b + 901 * group);
            EXPECT_EQ(registered("Q"), 6560 + 4 * b + 901 * group);
            const int frequency = 6558 + 4 * b + 901 * group;
            EXPECT_EQ(registered("Freq"), frequency) << "a drop on the dial modulates the band";
            // Being listed once among the off targets leaves the dial's live value to the panel;
            // the next test checks the value it shows.
            EXPECT_EQ(std::ranges::count(context.offTargets, frequency), 1)
                << "the editor hands it no live value";
        }
}

TEST_F(EqualizerPanel, TheFrequencyDialShowsTheModulationOfBothItsDestinations) {
    auto& panel = show<GUI_FX_Equalizer>(FXId::eq2, 3);
    auto& preset = engine().image();
    preset.fxGroups[3].properties.enabled = 1;
    // Every slot is emptied first, so that the two rows written below are the only modulation in
    // the sum.
    for (auto& slot : preset.modSlots)
        slot = MODMATRIX_SLOT{};
    // The band's frequency of older presets and its own, both from the first macro.
    const int legacy = destIndex(3, forUnit(GroupDest::eq1LegacyFrequency, 1));
    const int current = destIndex(3, forUnit(GroupDest::eq1Frequency, 1));
    for (const auto [slot, index, amount] : {std::tuple{0, legacy, 40}, {1, current, 20}}) {
        auto& row = preset.modSlots[size_t(slot)];
        // A row names its destination twice, as text and as a number, and both have to agree on
        // the same index.
        row.destination.assign(*modDestId(index));
        row.destinationIndex = uint16_t(index);
        row.source = int8_t(GlobalSource::macro1);
        row.amount = int8_t(amount);
    }
    // The macro stands at its full value, so both rows yield something other than zero.
    preset.macros[0].value = 1.0f;
    engine().update();
    play(0.05, 0.05);
    // The live values are read only once modulation has settled; otherwise the sum taken here and
    // the one the panel shows could differ.
    ASSERT_TRUE(engine().isModulationSettled());
    const auto live = engine().getLiveModulation();
    const float both = getModValue(live, legacy) + getModValue(live, current);
    // Both parts must be non-zero, or a dial showing just one of them would still match the sum.
    ASSERT_GT(std::abs(getModValue(live, legacy)), 0.0f);
    ASSERT_GT(std::abs(getModValue(live, current)), 0.0f);
    panel.updateDisplay();
    EXPECT_FLOAT_EQ(panel.frequency.getModulationValue(), both);
}

TEST_F(EqualizerPanel, TheShapeIsStoredAndTheSpectrumIsFedOnlyWhileTicking) {
    auto& panel = show<GUI_FX_Equalizer>(FXId::eq2, mainFxGroup);
    auto& record = chain(mainFxGroup).eq[1];
    for (int i = 0; i < panel.shape.getNumItems(); ++i)
        if (panel.shape.getItemText(i) == "Notch")
            panel.shape.setSelectedId(panel.shape.getItemId(i), juce::sendNotificationSync);
    // The menu's choice reaches the record after the commit delay, so messages are pumped for
    // three times that long before it is read.
    pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    EXPECT_EQ(record.shape, EQ_BAND::Shape::notch);

    // The effect belongs to the engine and not to the panel, which is why its tap can still be
    // read after the frame is gone.
    auto* band = engine().getFxGroupForDisplay(mainFxGroup).effect<fx::Equalizer>(FXId::eq2);
    ASSERT_NE(band, nullptr);
    panel.updateDisplay();
    EXPECT_TRUE(band->tapEnabled);
    EXPECT_TRUE(panel.analyser.isVisible());
    panel.updateDisplayLimited();
    EXPECT_FALSE(band->tapEnabled);
    // The tap is switched on again so that the last check sees the panel's destruction turn it
    // off, not the limited update before.
    panel.updateDisplay();
    frame.reset();
    EXPECT_FALSE(band->tapEnabled);
}

TEST_F(EqualizerPanel, ABandSwitchedOffDrawsWhatItsStoredSettingsWouldPlay) {
    constexpr int group = 3; // never played, so the engine has never set the band up
    auto& record = chain(group).eq[0];
    record.shape = EQ_BAND::Shape::peak;
    auto& panel = show<GUI_FX_Equalizer>(FXId::eq1, group);
    record.enabled = 0;
    engine().update();
    context.binder.refreshAll();
    // The curve is recomputed by updateDisplay, so each reading ticks the panel first. The height
    // of the path's bounds is near nothing for a flat line and grows with the peak.
    const auto height = [&] {
        panel.updateDisplay();
        return panel.visualizer.getLinePath().getBounds().getHeight();
    };
    move(panel.gain, 0);
    const float flat = height();
    EXPECT_FALSE(panel.visualizer.getLinePath().isEmpty());
    // An edit while the band is off moves the curve, though the band itself does not change.
    move(panel.gain, 120);
    const float raised = height();
    EXPECT_GT(raised - flat, 5.0f);

    // Switched on, the running band is drawn: the same curve once the group has played.
    record.enabled = 1;
    // The engine takes up the switch here, but the band gets its settings only as the group plays,
    // hence the short stretch without notes that follows.
    engine().update();
    juce::MidiBuffer none;
    playLeft(*processor, 0.05, none);
    EXPECT_NEAR(height(), raised, 0.5f);
}

TEST_F(EqualizerPanel, TheGainIsHeardAtTheBandsFrequency) {
    auto& panel = show<GUI_FX_Equalizer>(FXId::eq1, mainFxGroup);
    chain(mainFxGroup).eq[0].shape = EQ_BAND::Shape::peak;
    context.binder.refreshAll();
    engine().update();
    move(panel.frequency, 262); // the held note's fundamental
    move(panel.q, 200);
    // Each measurement restarts the engine so that no earlier sound leaks in, and skips the first
    // 0.2 s to leave out the note's onset.
    const auto levelAt = [&] {
        restart();
        return amplitudeAt(slice(play(0.6, 0.6), 0.2, 0.6), noteHertz(60));
    };
    move(panel.gain, -120);
    const double cut = levelAt();
    move(panel.gain, 120);
    EXPECT_EQ(chain(mainFxGroup).eq[0].gain, 120);
    // From -12 dB to +12 dB the band spans 24 dB at its centre; 15 leaves room for the note not
    // lying exactly on it.
    EXPECT_GT(toDecibels(levelAt()) - toDecibels(cut), 15.0);
}

TEST_F(EqualizerPanel, TheHandleMovesTheBandWhichTheDialsShowAndTheSoundFollows) {
    auto& panel = show<GUI_FX_Equalizer>(FXId::eq1, mainFxGroup);
    auto& record = chain(mainFxGroup).eq[0];
    record.shape = EQ_BAND::Shape::peak;
    context.binder.refreshAll();
    move(panel.frequency, 262);
    move(panel.q, 200);
    ASSERT_GT(panel.handle.getWidth(), 100) << "laid over the curve";
    const auto levelAt = [&] {
        // An edit by dial or handle must be committed before the engine restarts, or the old gain
        // would be measured.
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
        restart();
        return amplitudeAt(slice(play(0.6, 0.6), 0.2, 0.6), noteHertz(60));
    };
    const double flat = levelAt();
    const auto dot = panel.handle.getDot().getBounds().getCentre();
    // Upwards is negative y. The height spans 480 tenths, so a quarter of it raises the gain from
    // 0 to about 120, which is +12 dB.
    skin.window.drag({panel.handle, dot}, {0, -panel.handle.getHeight() / 4});
    EXPECT_NEAR(record.gain, 120, 15);
    EXPECT_NEAR(record.frequency, 262, 15) << "the frequency stays where the dot was";
    EXPECT_EQ(panel.gain.getValue(), record.gain) << "the dial shows the handle's edit";
    EXPECT_GT(toDecibels(levelAt()) - toDecibels(flat), 8.0);

    move(panel.gain, -60);
    // Zero lies at half the height and -60 is an eighth of the 480 tenths below it: 0.5 + 60 / 480
    // = 0.625.
    EXPECT_NEAR(panel.handle.getDot().getBounds().getCentreY(), panel.handle.getHeight() * 0.625,
                1.0)
        << "-6 dB: the handle follows the dial";
}

} // namespace
} // namespace Kivo::test
