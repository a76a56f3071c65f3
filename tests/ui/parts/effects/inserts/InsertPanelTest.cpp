// The panel of an insert slot: a page for each type with the destinations, switches and texts of
// its controls, built when first shown and flipped by the type byte from any source, the engine's
// display switches on only while a showing page wants them, and its controls heard.

#include "dsp/effects/inserts/Analyzer.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "engine/effects/FXGroupEffects.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/ValueTexts.h"
#include "ui/parts/effects/inserts/InsertControls.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/selectors/GUI_RadioSelector.h"
#include "ui/widgets/visuals/GUI_Histogram.h"

#include <map>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

// Every test here first calls showInsert, which puts the panel of one slot into `frame`; the
// helpers below then reach it from three sides: its controls by name, the stored record that it
// displays, and the engine's effect object behind the same slot.
struct InsertPanel : PanelTest {
    // The default template argument serves tests that need no more than what every component has,
    // such as isEnabled; the others name the widget class they expect, and a control of another
    // class fails the lookup just as a missing name does.
    template <class Control = juce::Component>
    Control& control(const char* name) {
        auto* found = dynamic_cast<Control*>(insert().findOnPage(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The cast to a reference throws if the frame holds some other kind of panel, so a wrong setup
    // ends the test here and not in a later check.
    GUI_FX_MultiEffect& insert() { return dynamic_cast<GUI_FX_MultiEffect&>(frame->getPanel()); }

    /// Writes the type byte as a load or an undo does, and lets the panel hear of it.
    void setType(int group, int slot, int type) {
        // The number is cast unchecked on purpose of the callers: they also store bytes that name
        // no type, such as 99 or -128. The write goes past the panel's own controls, so the panel
        // learns of it only through refreshAll.
        chain(group).inserts[size_t(slot)].properties.type = InsertType(type);
        context.binder.refreshAll();
    }

    void click(juce::Button& button) {
        // triggerClick only posts a message, so nothing has happened when it returns. Pumping for
        // three commit delays leaves time for the click to arrive and for the binding's delayed
        // commit after it; a test that read the record sooner could still see the old value.
        button.triggerClick();
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    }

    // The effect comes back as the plain interface, and callers cast it down to reach `meters` or
    // `listening`. The object belongs to the engine, which is why tests may still read it after
    // the panel has been destroyed.
    IEffect* member(int group, int slot, InsertType type) {
        return engine().getFxGroupForDisplay(fxGroupIndex(group)).insert(slot).member(type);
    }
};

/// The Part's destination codes of every type's controls, "-" for none.
const std::map<InsertType, const char*> destinationCodes = {
    {InsertType::chorus, "Dry 0, Wet 1, Time -, Speed 2, Depth 3, Width 4"},
    {InsertType::flanger, "Dry 5, Wet 6, Time -, Speed 7, Depth 8, Feedback 9"},
    {InsertType::phaser, "Dry 10, Wet 11, Speed 12, Depth 13, Feedback 14"},
    {InsertType::ensemble, "Dry 15, Wet 16, Time -, Speed 17, Depth 18, Width 19"},
    {InsertType::degrader, "Dry 20, Wet 21, Bits 23, Rate 22, Dist 24, High-Cut 25"},
    {InsertType::distortion, "Dry 26, Wet 27, Freq 28, Drive 29, Gain 30, Low-Split -"},
    {InsertType::analogPhaser, "Dry 31, Wet 32, Pre-Filter 33, Stages -, Lower-Freq 34, "
                               "Upper-Freq 36, Lfo 37, Feedback 35, Phase -"},
    {InsertType::stereoWidener, "Width 38, Gain 39, Low-Cut -, High-Cut -"},
    {InsertType::ringMod, "Depth 40, Freq 41, Width 42, Timbre 43"},
    {InsertType::gate, "Open 44, Close -, Floor 45, Attack 46, Hold -, Release 47, Gain 48"},
    {InsertType::compressor, "Ratio 49, Threshold -, Attack -, Release -, Low-Cut -, Gain 50"},
    {InsertType::talkbox, "Dry 51, Wet 52, Speed 54, Offset 55, Formant 53"},
    {InsertType::limiter, "Gain -, Threshold -, Attack -, Release -, Out-Gain -"},
    {InsertType::overdrive, "Dry 56, Wet 57, In-Gain 58, Out-Gain 61, Drive 59, Modulation 60"},
    {InsertType::noise, "Crackle 69, Cr-Rate 70, Noise 71, Follow -, Tail -, Damping 72"},
    {InsertType::razor, "Dry 73, Wet 74, Selfosc 76, Haas 75, Damping 77"},
    {InsertType::magnetic, "Drops 66, D-Smooth 68, D-Depth 67, Wow 62, W-Depth 63, Flutter 64, "
                           "F-Depth 65"},
    {InsertType::wideMono, "Width 78, Inbal 79, Low-Cut 80, High-Cut 81"},
    {InsertType::fuzzer, "Dry 82, Wet 83, Low-Cut 84, High-Cut 85, Dist 86, Fuzz 87"},
    {InsertType::tube, "Dry 88, Wet 89, Low-Cut 90, High-Cut 91, Drive 92"},
    {InsertType::wahWah, "Depth 93, Speed 94, Pedal 95, Resonance 96, Tracking -, LfoLRPhase -, "
                         "StereoWidth 99, Panning 100, Drywet 97, Hpfreq 98, Minfreq 101, "
                         "Maxfreq 102, Sensitivity 103, Gainin 104, Gainout 105, Drive 106"},
    {InsertType::rotary, "Speed 146, Acceleration -, Drive 147, LoHiMix 148, Crossover 150, "
                         "ResoHorn 151, Boost 152, Width 153, ModFreqMod 154, Mix 149, "
                         "Attenuator 155"},
    {InsertType::analogChorus, "Delay1 -, Amount4 -, Feedback 112, HPFilter 114, LfoRate 115, "
                               "LfoLRPhase -, WetLevel 116, DryWet 113, Panning 117, "
                               "StereoWidth 118"},
    {InsertType::analogEnsemble1, "DepthSlow 119, DepthFast 119, LfoSlow 120, LfoFast 120, "
                                  "AmountSlow 121, AmountFast 121, LfoLRPhase -, StereoWidth 123, "
                                  "Panning 124, DryWet 122"},
    {InsertType::analogEnsemble2, "Depth1 125, Depth3 125, LfoSlow 126, LfoFast 126, Amount2 127, "
                                  "LfoLRPhase -, StereoWidth 129, Panning 130, DryWet 128"},
    {InsertType::analogFlanger, "Depth 131, PreDelay -, Feedback 133, Filter 134, LfoRate 135, "
                                "LfoShape -, LfoLRPhase -, DryWet 132, Panning 137, "
                                "StereoWidth 136"},
    {InsertType::analogPhaser2, "LowerFrequency 140, UpperFrequency 141, Spread -, Feedback 138, "
                                "Resonance 142, ResonanceQ -, LfoRate 143, LfoLRPhase -, "
                                "Panning 144, StereoWidth 145, DryWet 139"},
    {InsertType::analogCompressor, "GainIn 110, Threshold 107, Ratio 108, Knee -, Attack -, "
                                   "Release -, Makeup -, DryWet 109, GainOut 111"},
};

/// The Part's controls of every type in the order they are added, each with the byte of its
/// type's block; "*" marks those whose edit makes the engine apply the inserts again.
const std::map<InsertType, const char*> controlBytes = {
    {InsertType::chorus, "Dry 0, Wet 1, Time 2*, Speed 3, Depth 4*, Width 5*"},
    {InsertType::flanger, "Dry 0, Wet 1, Time 2*, Speed 3, Depth 4, Feedback 5"},
    {InsertType::phaser, "Dry 0, Wet 1, Speed 2, Depth 3*, Feedback 4*"},
    {InsertType::ensemble, "Dry 0, Wet 1, Time 2*, Speed 3*, Depth 4*, Width 5*"},
    {InsertType::degrader, "Dry 0, Wet 1, Bits 3, Rate 2, Dist 4, High-Cut 5*"},
    {InsertType::distortion, "Dry 0, Wet 1, Freq 2, Drive 3, Gain 4, Low-Split outside, "
                             "High-Split outside"},
    {InsertType::analogPhaser, "Dry 0, Wet 1, Pre-Filter 2, Stages 3*, Lower-Freq 4, "
                               "Upper-Freq 5*, Lfo 6*, Feedback 7, Phase 8*"},
    {InsertType::stereoWidener, "Width 2, Gain 3, Low-Cut 4*, High-Cut 5*"},
    {InsertType::ringMod, "Depth 2, Freq 3, Width 4, Timbre 5"},
    {InsertType::gate, "Open 2, Close 3*, Floor 5, Attack 6, Hold 4*, Release 7, Gain 9, "
                       "Invert 8*"},
    {InsertType::compressor, "Ratio 6, Threshold 2*, Attack 3*, Release 4*, Low-Cut 7*, "
                             "High-Cut 8*, Gain 5*"},
    {InsertType::talkbox, "Dry 0, Wet 1, Speed 2*, Offset 3*, Formant 4"},
    {InsertType::limiter, "Gain 2*, Threshold 3*, Attack 4*, Release 5*, Type 6*, Out-Gain 7*"},
    {InsertType::overdrive, "Dry 0, Wet 1, In-Gain 2, Out-Gain 3, Drive 5, Modulation 6, type 4"},
    {InsertType::noise, "Crackle 2, Cr-Rate 7, Noise 3, Follow 4, Tail 5, Damping 6"},
    {InsertType::razor, "Dry 0, Wet 1, Selfosc 3, Haas 4, Damping 5, pattern 2"},
    {InsertType::magnetic, "Drops 3, Stereo 2, D-Smooth 4, D-Depth 5, Wow 6, W-Depth 7, "
                           "Flutter 8, F-Depth 9"},
    {InsertType::wideMono, "Width 2, Inbal 3, Low-Cut 4*, High-Cut 5*"},
    {InsertType::fuzzer, "Dry 0, Wet 1, Low-Cut 2, High-Cut 3, Dist 4, Fuzz 5"},
    {InsertType::tube, "Dry 0, Wet 1, Low-Cut 2, High-Cut 3, Drive 4"},
    {InsertType::wahWah, "Depth 5, Speed 7, Pedal 4, Mode 2, Resonance 9, Tracking 6, "
                         "LfoLRPhase 8, StereoWidth 14, Panning 15, Drywet 16, Hpfreq 10, "
                         "Minfreq 11, Maxfreq 12, Sensitivity 3, Gainin 13, Gainout 17, Drive 18"},
    {InsertType::rotary, "Speed 2, Acceleration 3, Drive 4, LoHiMix 5, Crossover 6, ResoHorn 7, "
                         "Boost 8, Width 9, ModFreqMod 10, Mix 11, Attenuator 12"},
    {InsertType::analogChorus,
     "Delay1 2, Delay2 3, Delay3 4, Delay4 5, Amount1 6, Amount2 7, Amount3 8, Amount4 9, "
     "DelayOn1 10, DelayOn2 11, DelayOn3 12, DelayOn4 13, Feedback 14, HPFilter 15, LfoRate 16, "
     "LfoLRPhase 17, WetLevel 18, DryWet 19, Panning 20, StereoWidth 21"},
    {InsertType::analogEnsemble1, "DepthSlow 2, DepthFast 3, LfoSlow 4, LfoFast 5, AmountSlow 6, "
                                  "AmountFast 7, LfoLRPhase 8, StereoWidth 9, Panning 10, "
                                  "DryWet 11"},
    {InsertType::analogEnsemble2, "Depth1 2, Depth2 3, Depth3 4, LfoSlow 5, LfoFast 6, Amount1 7, "
                                  "Amount2 8, Amount3 9, LfoLRPhase 10, StereoWidth 11, "
                                  "Panning 12, DryWet 13"},
    {InsertType::analogFlanger, "Depth 2, PreDelay 3, Feedback 4, Filter 5, LfoRate 6, "
                                "LfoShape 7, LfoLRPhase 8, DryWet 9, Panning 10, StereoWidth 11"},
    {InsertType::analogPhaser2, "Steepness 2, LowerFrequency 3, UpperFrequency 4, Spread 5, "
                                "Feedback 6, Resonance 7, ResonanceQ 8, LfoRate 9, "
                                "LfoLRPhase 11, Panning 12, StereoWidth 13, DryWet 14"},
    {InsertType::analogCompressor, "GainIn 2, Threshold 3, Ratio 4, Knee 5, Attack 6, Release 7, "
                                   "Makeup 8, DryWet 9, GainOut 10"},
    {InsertType::tool, "Gain 2, Pan 3"},
    {InsertType::puncher, "Intensity 2*, 2Pass 3*"},
};

// Each binding is checked by address, not by value: the distance from the start of the type's
// block to the bound field is the byte number in the table. The rows are joined into one string,
// so a missing, extra or reordered control fails just like a wrong byte, and the message shows the
// whole list.
TEST(InsertControls, EveryTypeBindsTheBytesOfItsBlockInThePartsOrder) {
    INSERT_FX_PRESET record;
    FX_CHAIN_FX_PROP band;
    for (const auto& [type, expected] : controlBytes) {
        // The bindings hold addresses inside `record` and `band`, so both live outside the loop
        // and the subtraction below works on one and the same object. For the chorus, a Time field
        // two bytes into the block whose edit reapplies the inserts gives the row "Time 2*".
        const auto* block = record.block(type).data();
        juce::StringArray rows;
        for (const auto& control : inserts::getInsertControls(type, record, band).controls) {
            const auto* field = static_cast<const int8_t*>(control.row.field.address);
            // A block is 34 bytes long. The range is tested before the distance is used, because a
            // field of another object, such as the distortion's splits in `band`, has no
            // meaningful offset here and is written as "outside".
            const bool inBlock = field >= block && field < block + 34;
            rows.add(control.row.name + " " +
                     (inBlock ? juce::String(int(field - block)) : "outside") +
                     (control.row.reapplies ? "*" : ""));
        }
        EXPECT_EQ(rows.joinIntoString(", "), expected) << infoOf(type).id;
    }
    // The distortion's band split is the chain's record of the slot's place.
    const auto split = inserts::getInsertControls(InsertType::distortion, record, band);
    // This one is an ASSERT because controls 5 and 6 are indexed right after it. The table above
    // could only say that the two splits lie outside the block; the address checks below pin down
    // which field each of them edits.
    ASSERT_GE(split.controls.size(), 7u);
    EXPECT_TRUE(split.hasBandSplit);
    EXPECT_EQ(split.controls[5].row.field.address, &band.lowSplit);
    EXPECT_EQ(split.controls[6].row.field.address, &band.highSplit);
}

TEST_F(InsertPanel, EveryDialRegistersTheDestinationOfItsSlotAndGroup) {
    // A destination is the sum of a base, a step per group, a step per slot and the control's own
    // code. Code 4 in slot 2 of group 3, for example, gives 6620 + 3 * 901 + 2 * 158 + 4 = 9643.
    constexpr int firstInsertDest = 6620, perGroup = 901, perSlot = 158;
    for (const int group : {0, 3, mainFxGroup})
        for (const auto& [type, codes] : destinationCodes) {
            // The slot moves on with both the type's number and the group, so the per-slot step is
            // exercised with many slots without trying every type in every slot. The modulo keeps
            // the result a valid slot index.
            const int slot = (group + int(type)) % numInsertSlots;
            showInsert(group, slot, type);
            juce::StringArray rows;
            // Splitting at the commas leaves a space in front of every token but the first, which
            // the trim below removes. The code is whatever follows the last space, so "Lower-Freq
            // 34" becomes the name "Lower-Freq" and the code 34.
            rows.addTokens(codes, ",", "");
            for (auto row : rows) {
                row = row.trim();
                const auto name = row.upToLastOccurrenceOf(" ", false, false);
                const auto code = row.fromLastOccurrenceOf(" ", false, false);
                // A control marked "-" must report 0, the value for no destination, whatever the
                // group and slot; the base and the steps are added only for controls that have a
                // code.
                const int expected = code == "-" ? 0
                                                 : firstInsertDest + perGroup * group +
                                                       perSlot * slot + code.getIntValue();
                EXPECT_EQ(registered(name), expected)
                    << infoOf(type).id << " " << name << " in group " << group;
            }
        }
}

// The number of built pages is what tells a page that was made on demand from one that was made in
// advance or made twice.
TEST_F(InsertPanel, APageIsBuiltWhenFirstShownAndFollowsTheTypeFromAnySource) {
    auto& panel = showInsert(0, 0, InsertType::overdrive);
    EXPECT_EQ(panel.getNumBuiltPages(), 1);
    EXPECT_TRUE(panel.getPage(InsertType::overdrive)->isVisible());
    EXPECT_EQ(panel.getHeight(), 104);

    // The type changes in the record and not through the panel, as it would on a load. The second
    // page raises the count to 2, while the first one is hidden but kept, and the panel's height
    // and title have to follow along.
    setType(0, 0, int(InsertType::analogChorus));
    EXPECT_EQ(panel.getNumBuiltPages(), 2);
    EXPECT_FALSE(panel.getPage(InsertType::overdrive)->isVisible());
    EXPECT_TRUE(panel.getPage(InsertType::analogChorus)->isVisible());
    EXPECT_EQ(panel.getHeight(), 168);
    EXPECT_EQ(getEffectTitle(panel), "Analog Chorus");

    // Going back to a type that has been shown before must reuse its page: the count stays at 2
    // and only the height returns to 104.
    setType(0, 0, int(InsertType::overdrive));
    EXPECT_EQ(panel.getNumBuiltPages(), 2);
    EXPECT_EQ(panel.getHeight(), 104);
}

TEST_F(InsertPanel, EachPageIsAsHighAsItsTypeAsks) {
    using enum InsertType;
    // Most types share one of these three heights. Two pages need a little more than two rows: 151
    // + 4 = 155 for the wah and 151 + 10 = 161 for the rotary. The analog chorus has a height of
    // its own.
    constexpr int oneRow = 104, twoRows = 151, strip = 30;
    const std::pair<InsertType, int> heights[] = {
        {chorus, oneRow},
        {flanger, oneRow},
        {phaser, oneRow},
        {ensemble, oneRow},
        {degrader, oneRow},
        {distortion, oneRow},
        {analogPhaser, oneRow},
        {stereoWidener, oneRow},
        {ringMod, oneRow},
        {gate, oneRow},
        {compressor, oneRow},
        {talkbox, oneRow},
        {limiter, oneRow},
        {overdrive, oneRow},
        {noise, oneRow},
        {razor, oneRow},
        {magnetic, oneRow},
        {wideMono, oneRow},
        {fuzzer, oneRow},
        {tube, oneRow},
        {analogEnsemble1, oneRow},
        {analogFlanger, oneRow},
        {analogEnsemble2, twoRows},
        {analogPhaser2, twoRows},
        {analogCompressor, twoRows},
        {wahWah, twoRows + 4},
        {rotary, twoRows + 10},
        {analogChorus, 168},
        {tool, strip},
        {puncher, strip},
    };
    // All types go through the same slot, so each height is read after a different page was shown
    // there, and a height left over from the previous type would be caught wherever two neighbours
    // in the list differ.
    for (const auto& [type, height] : heights) {
        auto& panel = showInsert(0, 0, type);
        EXPECT_EQ(panel.getHeight(), height) << infoOf(type).id;
    }
}

TEST_F(InsertPanel, ATypeByteThatNamesNoTypeShowsNothingAndStaysAsStored) {
    // The values cover a small positive number, a larger one and two negative ones, down to the
    // lowest that a signed byte can hold.
    for (const int stored : {31, 99, -1, -128}) {
        // Every round starts from a valid type, so that there is a built and visible page which
        // has to disappear. The check on the chorus page below also relies on that page having
        // been built.
        auto& panel = showInsert(0, 2, InsertType::chorus);
        setType(0, 2, stored);
        EXPECT_FALSE(panel.getShownType().has_value()) << stored;
        EXPECT_FALSE(panel.showsPresetButton());
        EXPECT_TRUE(getEffectTitle(panel).isEmpty());
        EXPECT_TRUE(getEffectLayoutDocument(panel).isEmpty());
        EXPECT_FALSE(panel.getPage(InsertType::chorus)->isVisible());
        // An update with no type shown has to leave the record alone. The byte is compared
        // afterwards to prove that the panel does not replace an unknown number with a type it
        // knows, which would change the user's data merely by displaying it.
        panel.updateDisplay();
        EXPECT_EQ(int(chain(0).inserts[2].properties.type), stored);
        // A panel built on such a byte builds no page at all.
        frame.reset();
        // The first panel is gone by now and the odd byte is still stored, so this one meets it at
        // construction and not through a refresh. FXId::insert3 is the slot with index 2, since
        // the ids count from one and the slots from zero.
        auto built = createEffectPanel(context, PageId::routing, FXId::insert3, 0, 0);
        EXPECT_EQ(dynamic_cast<GUI_FX_MultiEffect&>(*built).getNumBuiltPages(), 0);
    }
}

TEST_F(InsertPanel, ThePresetButtonIsOfferedForAllTypesButTheToolAndThePuncher) {
    // The loop runs over the program's own table of types, so a type added there is covered at
    // once and is expected to offer the button unless it is named as an exception here.
    for (const auto& info : insertTypes) {
        auto& panel = showInsert(mainFxGroup, 4, info.type);
        EXPECT_EQ(panel.showsPresetButton(),
                  info.type != InsertType::tool && info.type != InsertType::puncher)
            << info.id;
    }
}

// The switches live in the engine's effects, so the test reads them there and not in the panel. At
// each step the effect that is shown must be on and the one that was left must be off.
TEST_F(InsertPanel, DisplaySwitchesFollowTheShownTypeAndTheVisibility) {
    auto& panel = showInsert(2, 0, InsertType::gate);
    auto* gate = dynamic_cast<fx::Gate*>(member(2, 0, InsertType::gate));
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->meters.enabled);

    // A change of type has to do two things: switch off the meters of the effect that is left and
    // switch on those of the new one. Checking the gate as well catches a switch that is merely
    // added and never taken back.
    setType(2, 0, int(InsertType::compressor));
    auto* compressor = dynamic_cast<fx::Compressor*>(member(2, 0, InsertType::compressor));
    EXPECT_FALSE(gate->meters.enabled);
    EXPECT_TRUE(compressor->meters.enabled);
    EXPECT_TRUE(panel.showsPresetButton());

    // Hiding the panel releases the switch although the type stays the same. Showing it again must
    // bring back the compressor's meters alone, not those of the gate, whose page was built
    // earlier and still exists.
    panel.setVisible(false);
    EXPECT_FALSE(compressor->meters.enabled);
    panel.setVisible(true);
    EXPECT_TRUE(compressor->meters.enabled);
    EXPECT_FALSE(gate->meters.enabled);

    // Two panels on one slot share the switch: it stays on until both have gone.
    auto second = createEffectPanel(context, PageId::librarian, FXId::insert1, 2, 0);
    // The second panel shows the same slot of group 2 below the first. When the first goes, the
    // meters must stay on for the one that remains; a panel that simply cleared the switch on its
    // way out would leave the other one without data.
    skin.add(*second, {0, 300, 434, 104});
    frame.reset();
    EXPECT_TRUE(compressor->meters.enabled);
    second.reset();
    EXPECT_FALSE(compressor->meters.enabled);
}

// The pads' resting values depend on the type: a closed gate passes nothing, so its gain line lies
// at 0, while the dynamics processors do not reduce a silent signal and stay at 1.
TEST_F(InsertPanel, InSilenceTheLevelHistoryIsEmptyAndTheGainRestsAtItsPad) {
    // The level is the filled trace, the gain the line: the gate rests closed, the others open.
    const std::pair<InsertType, float> rest[] = {{InsertType::gate, 0.0f},
                                                 {InsertType::compressor, 1.0f},
                                                 {InsertType::limiter, 1.0f},
                                                 {InsertType::analogCompressor, 1.0f}};
    for (const auto& [type, gain] : rest) {
        showInsert(2, 0, type);
        // The second argument is how long the note is held, so 0.3 seconds pass in the engine
        // without any note.
        play(0.3, 0.0);
        auto& level = control<GUI_Histogram>("vis1");
        auto& line = control<GUI_Histogram>("vis2");
        // Nothing paints the window in a test, so both traces are drawn by hand into an image
        // before their histories are read.
        juce::Image image(juce::Image::ARGB, 434, 104, true);
        juce::Graphics g(image);
        level.paint(g);
        line.paint(g);
        // Without this check an empty history would pass, since the loops below would then compare
        // nothing. Inside the loops ASSERT ends the test at the first bad value instead of
        // reporting one failure for each entry.
        ASSERT_FALSE(level.getHistory().empty());
        for (const float value : level.getHistory())
            ASSERT_NEAR(value, 0.0f, 1e-3f) << int(type);
        for (const float value : line.getHistory())
            ASSERT_NEAR(value, gain, 1e-3f) << int(type);
    }
}

// The two types get their data by different ways: the widener from the group's taps for its slot,
// of which it needs the output only, the analyzer from its own `listening` flag. Changing from one
// to the other must therefore turn the taps off and the flag on.
TEST_F(InsertPanel, TheStereoWidenerAndTheAnalyzerFeedTheirTapsOnlyWhileShown) {
    showInsert(1, 3, InsertType::stereoWidener);
    auto& meters = engine().getFxGroupForDisplay(1).meters;
    EXPECT_EQ(meters.tapsOf(FXId::insert4)->mode, FXUnitTaps::Mode::outputOnly);
    setType(1, 3, int(InsertType::analyzer));
    EXPECT_EQ(meters.tapsOf(FXId::insert4)->mode, FXUnitTaps::Mode::off);
    auto* analyzer = dynamic_cast<fx::Analyzer*>(member(1, 3, InsertType::analyzer));
    EXPECT_TRUE(analyzer->listening);
    // Destroying the panel counts as no longer showing it, so the flag must fall even though the
    // slot's type is still the analyzer.
    frame.reset();
    EXPECT_FALSE(analyzer->listening);
}

TEST_F(InsertPanel, TheAnalyzersViewsShowWhatItsOwnSlotHears) {
    // Slot 1 of the same group holds an analyzer too, which hears a tone of its own.
    auto* other = dynamic_cast<fx::Analyzer*>(member(1, 0, InsertType::analyzer));
    auto& panel = showInsert(1, 3, InsertType::analyzer);
    auto* own = dynamic_cast<fx::Analyzer*>(member(1, 3, InsertType::analyzer));
    // The test rests on two separate analyzers: if both slots gave the same object, the later
    // comparisons between them would prove nothing.
    ASSERT_TRUE(own != nullptr && other != nullptr && own != other);
    EXPECT_TRUE(own->listening);
    for (auto* analyzer : {own, other})
        analyzer->activate();

    // Two spectrum windows, which the taps' rings take in one block.
    const double seconds = 2.0 * SpectrumFifo::windowSize / defaultRate;
    // The tone goes straight into the analyzer's process, past the rest of the engine. The flag is
    // set here because no panel shows the other analyzer, and its taps are to be filled all the
    // same; it is cleared again once the frames are in.
    const auto feed = [seconds](fx::Analyzer& analyzer, double hertz) {
        auto left = sine(hertz, seconds, 0.5);
        auto right = left;
        analyzer.listening = true;
        analyzer.process(StereoBlock(left, right));
    };
    feed(*own, 440.0);
    feed(*other, 5000.0);
    other->listening = false;
    // The count is noted before the panel updates and must be above 0, or the later check that it
    // has not changed would hold even for an analyzer that had received nothing.
    const int othersFrames = other->spectrumTap.getNumReady();
    ASSERT_GT(othersFrames, 0);

    // More than one window is waiting before the update and less than one after it, which shows
    // that the panel took the frames out. The other analyzer's count stays the same, so they came
    // from the panel's own slot alone.
    ASSERT_GT(own->spectrumTap.getNumReady(), SpectrumFifo::windowSize);
    panel.updateDisplay();
    EXPECT_LT(own->spectrumTap.getNumReady(), SpectrumFifo::windowSize);
    EXPECT_EQ(other->spectrumTap.getNumReady(), othersFrames);
    // The spectrum's loudest bin lies at the own slot's tone, well below the other's.
    const auto magnitudes = control<GUI_Spectrum>("spectrum").getMagnitudes();
    ASSERT_FALSE(magnitudes.empty());
    const auto loudest = std::ranges::max_element(magnitudes) - magnitudes.begin();
    // The bins divide the range from 0 to half the reference rate evenly. At a rate of 48000 with
    // 1024 bins, for instance, one bin would be 23.4 Hz wide, 440 Hz would peak near bin 19, and
    // the allowed three bins would be 70 Hz, far too little to reach the other tone at 5000 Hz.
    const double binHertz = referenceRate / 2.0 / double(magnitudes.size());
    EXPECT_NEAR(double(loudest) * binHertz, 440.0, 3 * binHertz);
}

TEST_F(InsertPanel, TheWahsModeEnablesItsControls) {
    struct Case {
        int mode;
        bool tracking, sensitivity, depth, speed;
    };
    // The mode byte falls into three ranges. 42 and 43 stand on either side of the first boundary,
    // 63 lies in the middle range, where all four controls are disabled, and 85 already belongs to
    // the last, where Depth and Speed are enabled.
    const Case cases[] = {
        {0, true, true, true, false},     {42, true, true, true, false},
        {43, false, false, false, false}, {63, false, false, false, false},
        {85, false, false, true, true},   {127, false, false, true, true},
    };
    for (const auto& c : cases) {
        // The mode is stored before the panel is shown, so the controls have to take their state
        // from the record and not from a move of the selector.
        chain(0).inserts[1].wahWah.mode = int8_t(c.mode);
        showInsert(0, 1, InsertType::wahWah);
        EXPECT_EQ(control("Tracking").isEnabled(), c.tracking) << c.mode;
        EXPECT_EQ(control("Sensitivity").isEnabled(), c.sensitivity) << c.mode;
        EXPECT_EQ(control("Depth").isEnabled(), c.depth) << c.mode;
        EXPECT_EQ(control("Speed").isEnabled(), c.speed) << c.mode;
    }
    // The rule also follows a change that comes from outside.
    chain(0).inserts[1].wahWah.mode = 127;
    context.binder.refreshAll();
    EXPECT_TRUE(control("Speed").isEnabled());
}

TEST(ToolGainText, ReadsTheGainInDecibels) {
    // The four texts fit a gain of (1 + value / 127) squared: 127 gives 4, which is 12.0 dB, -64
    // gives about 0.246, which is -12.2 dB, and -127 gives 0, which has no finite level and needs
    // its own text.
    const std::pair<int, const char*> cases[] = {
        {0, "0.0dB"}, {127, "12.0dB"}, {-127, "-INF dB"}, {-64, "-12.2dB"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(getToolGainText(value), text) << value;
}

TEST_F(InsertPanel, SwitchesSelectorsAndBipolarDialsStoreWhatTheEngineReads) {
    auto& record = chain(0).inserts[0];
    // A negative depth is stored first to show that the dial reads the byte as signed and reaches
    // below zero.
    record.wahWah.depth = -50;
    showInsert(0, 0, InsertType::wahWah);
    EXPECT_EQ(control<GUI_Dial>("Depth").getValue(), -50.0);
    auto& mode = control<GUI_RadioSelector>("Mode");
    // The selector works with fractions and the record with whole bytes: its middle position 63.5
    // is stored as 63, so the fraction is dropped and not rounded up to 64. The synchronous
    // notification lets the record be read at once.
    for (const auto [value, stored] : {std::pair{0.0, 0}, {63.5, 63}, {127.0, 127}}) {
        mode.setValue(value, juce::sendNotificationSync);
        EXPECT_EQ(record.wahWah.mode, stored);
    }

    setType(0, 0, int(InsertType::analogChorus));
    auto& voice = control<juce::Button>("DelayOn2");
    // The voice is switched off first, so that the click is certain to switch it on. The refresh
    // is needed in between, as the button would otherwise toggle from the state it showed before.
    record.analogChorus.voiceOn2 = 0;
    context.binder.refreshAll();
    click(voice);
    EXPECT_EQ(record.analogChorus.voiceOn2, 127);

    setType(0, 0, int(InsertType::gate));
    click(control<juce::Button>("Invert"));
    // The stored value for "on" differs between switches: 1 for the gate's Invert, but 127 for the
    // chorus voice above.
    EXPECT_EQ(record.gate.invert, 1);

    setType(0, 0, int(InsertType::analogPhaser));
    auto& stages = control<GUI_Dial>("Stages");
    EXPECT_EQ(stages.getMinimum(), 1.0);
    EXPECT_EQ(stages.getMaximum(), 16.0);

    setType(0, 0, int(InsertType::tool));
    // The label has no value of its own; it must follow the gain byte when that changes in the
    // record, and show the same text that getToolGainText gives for -127.
    record.tool.gain = -127;
    context.binder.refreshAll();
    EXPECT_EQ(control<GUI_Label>("dBL").getText(), "-INF dB");
}

TEST_F(InsertPanel, AMovedControlIsHeardAtOnce) {
    struct Case {
        InsertType type;
        const char* name;
        double from, to;
    };
    // Each pair starts at a setting that lets sound through and ends at one far away from it, so
    // that the change is large enough to stand out in the output.
    const Case cases[] = {
        {InsertType::chorus, "Wet", 0, 127},
        {InsertType::degrader, "Bits", 127, 10},
        {InsertType::compressor, "Threshold", 127, 0},
        {InsertType::limiter, "Out-Gain", 45, 0},
        {InsertType::overdrive, "Drive", 0, 127},
        {InsertType::fuzzer, "Wet", 127, 0},
        {InsertType::wahWah, "Drywet", 0, 127},
        {InsertType::analogCompressor, "GainOut", 0, -127},
        {InsertType::tool, "Gain", 0, -127},
        {InsertType::puncher, "Intensity", 1, 32},
    };
    for (const auto& c : cases) {
        showInsert(mainFxGroup, 0, c.type);
        auto& slider = control<juce::Slider>(c.name);
        move(slider, c.from);
        // Both takes begin with a restart and play the same 0.3 seconds with the note held
        // throughout, so that the moved control is what sets them apart.
        restart();
        const auto before = play(0.3, 0.3);
        move(slider, c.to);
        restart();
        const auto after = play(0.3, 0.3);
        // The first take must be audible, because the limit below is 5% of its peak and would mean
        // nothing for silence. With a peak of 0.4, some sample has to differ by more than 0.02;
        // the tool's gain at -127 passes easily, since it leaves the second take silent.
        EXPECT_GT(rms(before), 1e-4) << infoOf(c.type).id;
        EXPECT_GT(largestDifference(before, after), 0.05 * peak(before))
            << infoOf(c.type).id << " " << c.name;
    }
}

} // namespace
} // namespace Kivo::test
