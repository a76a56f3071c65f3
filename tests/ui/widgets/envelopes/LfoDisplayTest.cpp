/*
 * Tests an LFO display in three layers: the functions that compute its curve, the conversion of
 * three kinds of record into common settings, and the widget itself. The curve is a list of
 * heights, one for each pixel column inside a margin. The widget works on the record it was given:
 * clicks write steps into it, and changes made to it directly show up at the next update or
 * painting. The picture tests compare a display that has painted before with a new one in the same
 * state.
 */
#include "dsp/modulators/LFO.h"
#include "model/effects/FxGroupPreset.h"
#include "ui/graphics/Colours.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Kivo::test {
namespace {

constexpr float m = lfo::margin;

TEST(LfoCurve, RunsTheEnginesModuleOneTickPerColumn) {
    // A falling saw at full depth: the module's own output, column by column, from top to bottom
    // over 1.02475 cycles.
    lfo::Settings saw{.shape = LfoShape::fallingSaw, .smoothing = 0};
    const int width = 197;
    const float height = 100.0f;
    const auto columns = lfo::renderColumns(saw, width, height, 1.0f);
    ASSERT_EQ(columns.size(), size_t(width));

    CModSource_LFO reference;
    // One tick makes one column, so the control rate equals the width and 197 columns span one
    // second of the module's time. The reference has to be set up like saw, or the two curves
    // drift apart.
    reference.setControlRate(float(width));
    reference.setWaveform(LfoShape::fallingSaw);
    reference.setParameter(CModSource_LFO::Param::retrigger, 0.0f);
    reference.setParameter(CModSource_LFO::Param::smoothing, 0.0f);
    reference.noteOn(0);
    for (int column = 0; column < width; ++column) {
        reference.tick(0);
        // Output 1 lies at the top and -1 at the bottom: 0.5 - 1 * 0.5 = 0 gives m, and 0.5 + 0.5
        // = 1 gives m + height.
        EXPECT_FLOAT_EQ(columns[size_t(column)],
                        m + (0.5f - reference.getBipolarOutput(0) * 0.5f) * height);
    }
    // The phase after the last column is 1.02475 cycles in: just past the start again.
    EXPECT_NEAR(reference.getVoicePhase(0), 0.02475f, 1e-4f);
    const auto [low, high] = std::minmax_element(columns.begin(), columns.end());
    EXPECT_LT(*low, m + 0.1f * height);
    EXPECT_GT(*high, m + 0.9f * height);

    // Depth 0 is a straight line through the middle; nothing is drawn without a column.
    for (const float y : lfo::renderColumns(saw, width, height, 0.0f))
        EXPECT_FLOAT_EQ(y, m + 0.5f * height);
    EXPECT_TRUE(lfo::renderColumns(saw, 0, height, 1.0f).empty());
}

TEST(LfoCurve, PlacesTheFlatLineTheDotAndTheSteps) {
    EXPECT_FLOAT_EQ(lfo::amountOf({.depth = 127}, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(lfo::amountOf({.depth = 0}, -0.5f), 0.0f);
    // A NaN amount counts as 1, so the curve keeps its full depth and no NaN reaches the drawing.
    EXPECT_FLOAT_EQ(lfo::amountOf({.depth = 127}, std::nanf("")), 1.0f);
    EXPECT_FLOAT_EQ(lfo::flatLineY(100.0f, 1.0f, 1.0f, true), m); // half the value, full depth
    // The value -0.5 lies at 0.5 + 0.25 = 0.75 of the height. With the flag off, as in the next
    // line, the value has no effect and the line stays in the middle.
    EXPECT_FLOAT_EQ(lfo::flatLineY(100.0f, 1.0f, -0.5f, true), m + 0.75f * 100.0f);
    EXPECT_FLOAT_EQ(lfo::flatLineY(100.0f, 1.0f, 1.0f, false), m + 0.5f * 100.0f);

    // On a 203 px display (197 columns) phase 0.5 is column 98; no columns, no dot.
    EXPECT_EQ(lfo::dotColumn(0.5f, 197), 98);
    EXPECT_EQ(lfo::dotColumn(7.0f, 197), 196);
    EXPECT_EQ(lfo::dotColumn(0.5f, 0), std::nullopt);

    // The step is the distance from the margin divided by 10 px, rounded down: 35 gives 3. The
    // value falls from 127 at the top to -127 at the bottom and is cut toward zero: at 99.9 it is
    // 127 * (1 - 1.998) = -126.7, so -126. The last two rows press in the margin and give nothing.
    const juce::Rectangle<float> bounds(0, 0, 166, 106); // inner 160 x 100, 10 px a step
    const struct {
        juce::Point<float> at;
        std::optional<int> step, value;
    } clicks[] = {
        {{m + 35, m}, 3, 127}, {{m + 5, m + 50}, 0, 0}, {{m + 159, m + 99.9f}, 15, -126},
        {{1, 50}, {}, {}},     {{80, 104}, {}, {}},
    };
    for (const auto& click : clicks) {
        const auto edit = lfo::stepAt(click.at, bounds);
        // This has to be an ASSERT: it leaves the test on a mismatch, so the expected step and
        // value are read only when they exist.
        ASSERT_EQ(edit.has_value(), click.step.has_value()) << click.at.toString();
        if (edit) {
            EXPECT_EQ(edit->step, *click.step);
            EXPECT_EQ(edit->value, *click.value);
        }
    }
}

TEST(LfoCurve, ReadsEachRecordKind) {
    LFO_PRESET layer;
    layer.shape = LfoShape::random;
    layer.trigger = LfoTrigger::noteOn;
    layer.startPhase = 32;
    EXPECT_TRUE(lfo::settingsOf(layer).flat);
    EXPECT_TRUE(lfo::settingsOf(layer).markerOn);
    // The settings point into the record's own steps instead of copying them, so the record has to
    // outlive them.
    EXPECT_EQ(lfo::settingsOf(layer).steps, &layer.userWave);

    USER_LFO_PRESET preset;
    preset.shape = PresetLfoShape::random;
    preset.granularity = 9;
    preset.smoothing = 11;
    const auto fromPreset = lfo::settingsOf(preset);
    EXPECT_TRUE(fromPreset.flat);
    // This record has its own shape enumeration, so the shape is translated rather than cast and
    // compared as a number.
    EXPECT_EQ(fromPreset.shape, LfoShape::random);
    EXPECT_EQ(fromPreset.granularity, 9);
    EXPECT_EQ(fromPreset.smoothing, 11);
    EXPECT_FALSE(fromPreset.markerOn);

    FX_GROUP_LFO_PRESET group;
    group.offset = 20;
    group.trigger = 1;
    EXPECT_EQ(lfo::settingsOf(group).startPhase, 20);
    EXPECT_TRUE(lfo::settingsOf(group).markerOn);
}

struct Display : testing::Test {
    Display() { window.add(display, {10, 10, 166, 106}); }
    // The display keeps working on this record, so both it and the context are declared before the
    // display and outlive it.
    LFO_PRESET record;
    TestContext context;
    GUI_LFODisplay display{"lfo1", context, record};
    TestWindow window{300, 200};
};

TEST_F(Display, EditsTheUserStepsOnlyForTheUserShape) {
    int changes = 0;
    display.onChange = [&] { ++changes; };
    window.click({display, {int(m) + 35, int(m)}});
    EXPECT_EQ(record.userWave[3], 0);
    EXPECT_EQ(changes, 0);

    record.shape = LfoShape::user;
    // 35 px is step 3, and the top edge is the value 127.
    window.click({display, {int(m) + 35, int(m)}});
    EXPECT_EQ(record.userWave[3], 127);
    window.click({display, {int(m) + 35, int(m)}});
    EXPECT_EQ(changes, 1); // the same value again is no change
    // From 5 px to 155 px the drag runs from step 0 to step 15. At 99 of 100 px the value is 127 *
    // (1 - 1.98) = -124.5, cut to -124.
    window.drag({display, {int(m) + 5, int(m) + 99}}, {150, 0});
    EXPECT_EQ(record.userWave[0], -124);
    EXPECT_EQ(record.userWave[15], -124);
}

TEST_F(Display, KeepsItsCurveUntilWhatItShowsChanges) {
    display.updateCurve();
    const auto before = display.getColumns();
    ASSERT_EQ(before.size(), 160u);
    record.depth = 0;
    display.updateCurve();
    EXPECT_NE(display.getColumns(), before);
    for (const float y : display.getColumns())
        EXPECT_FLOAT_EQ(y, m + 50.0f);

    display.setLivePhase(0.5f);
    // The step of 0.00005 is too small to count, so the stored phase stays exactly where it was.
    display.setLivePhase(0.50005f); // within the tolerance
    EXPECT_FLOAT_EQ(display.getLivePhase(), 0.5f);
    // The margins alone need 6 px, so a width of 2 leaves less than nothing for the curve; the
    // snapshot then paints that state.
    display.setSize(2, 100); // no column left: neither curve nor dot
    display.updateCurve();
    EXPECT_TRUE(display.getColumns().empty());
    (void)snapshot(display);
}

TEST_F(Display, ADotThatMovesOverTheKeptPictureShowsAsAPictureDrawnAfresh) {
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up: each step starts from the state that the one before it left, and only a
    // new scale resets the record and the display.
    const Step steps[] = {
        {"the dot moved", [&] { display.setLivePhase(0.6f); }},
        {"the curve changed under it", [&] { record.depth = 40; }},
        {"the shape went flat", [&] { record.shape = LfoShape::random; }},
        {"the display was greyed", [&] { display.setEnabled(false); }},
    };
    // Apart, so that the ground, the curve and the dot each show.
    window.setColour(Colour::display, juce::Colours::black);
    window.setColour(Colour::purple, juce::Colours::purple);
    window.setColour(Colour::blue, juce::Colours::cyan);
    for (const float scale : {1.0f, 2.0f}) {
        record = {};
        display.setEnabled(true);
        display.setLivePhase(0.1f);
        (void)snapshot(display, scale); // the ground and the curve are kept
        for (const auto& [what, change] : steps) {
            change();
            // The new display gets a copy of the record and has painted nothing yet, so it can't
            // reuse a picture. Phase and enablement live in the widget, not in the record, and are
            // copied by hand.
            LFO_PRESET copy = record;
            GUI_LFODisplay fresh{"lfo1", context, copy};
            window.add(fresh, display.getBounds());
            fresh.setEnabled(display.isEnabled());
            fresh.setLivePhase(display.getLivePhase());
            const auto kept = snapshot(display, scale), drawn = snapshot(fresh, scale);
            window.removeChildComponent(&fresh);
            // Pixels can be compared one by one only if both images have the same size.
            ASSERT_EQ(kept.getBounds(), drawn.getBounds());
            int differing = 0;
            for (int y = 0; y < kept.getHeight(); ++y)
                for (int x = 0; x < kept.getWidth(); ++x)
                    differing += kept.getPixelAt(x, y) != drawn.getPixelAt(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << what << " at " << scale;
        }
    }
}

TEST(LfoDisplayOthers, PassClicksThrough) {
    TestContext context;
    USER_LFO_PRESET preset;
    FX_GROUP_LFO_PRESET group;
    GUI_LFODisplay a{"a", context, preset}, b{"b", context, group};
    // Both flags start as true, so the first false has to come from the getter, which overwrites
    // them at each call.
    bool allowsClick = true, allowsChildren = true;
    a.getInterceptsMouseClicks(allowsClick, allowsChildren);
    EXPECT_FALSE(allowsClick);
    b.getInterceptsMouseClicks(allowsClick, allowsChildren);
    EXPECT_FALSE(allowsClick);
}

} // namespace
} // namespace Kivo::test
