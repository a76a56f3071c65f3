// Every kind of value text that a control reads back from what the user types: a decimal comma,
// blanks, a negative comma, an exponent and a unit read as the same number written plainly, and a
// text without a number leaves the value as it was. Through the slider's reading and through the
// fields that the number box and the dial open.

#include "engine/Readouts.h"
#include "services/DisplayTexts.h"
#include "support/MessageLoop.h"
#include "ui/parts/effects/ValueTexts.h"
#include "ui/parts/oscillators/sections/OscSection.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kivo::test {
namespace {

/// One kind of value text: the function that reads it back (none for the slider's own number),
/// the range, and a unit that the function takes with the number.
struct Kind {
    const char* name;
    std::function<double(const juce::String&)> fromText;
    double lowest, highest, interval;
    const char* unit = "";
};

std::vector<Kind> kinds() {
    return {
        {"plain number", {}, -1000.0, 1000.0, 0.0},
        {"whole number", {}, -24.0, 24.0, 1.0},
        {"pan", getPanValueFromText, 0.0, 127.0, 1.0},
        {"tenths of a decibel", getTenthsDecibelFromText, -240.0, 240.0, 1.0, "dB"},
        {"envelope time", [](const juce::String& t) { return OSHelpers::parseTimeText(t); }, 0.0,
         127.0, 1.0, "s"},
        {"delay time", [](const juce::String& t) { return getTimeValueFromText(t, false); }, 0.0,
         127.0, 0.0, "s"},
        {"bucket delay time",
         [](const juce::String& t) { return getBucketDelayTimeFromText(t, false); }, 0.0, 127.0,
         0.0, "s"},
        {"follower time", getFollowerTimeFromText, 0.0, 127.0, 0.0, "s"},
        {"unison voices", OscTexts::voicesFromText, 0.0, 15.0, 1.0},
        {"speed", OscTexts::speedFromText, 0.0, 127.0, 0.0},
        {"chance", OscTexts::chanceFromText, 0.0, 127.0, 0.0, "%"},
        {"operator ratio", OSHelpers::OSC::fmRatioFromText, 0.0, 6400.0, 1.0},
        {"operator offset", OSHelpers::OSC::fmOffsetFromText, -10000.0, 10000.0, 1.0, "Hz"},
        {"operator stage time", OSHelpers::OSC::fmStageTimeFromText, 0.0, 127.0, 1.0, "s"},
    };
}

/// What is typed, and the plain text that it must read as.
struct Typing {
    juce::String typed, plain;
};

std::vector<Typing> typings(const Kind& kind) {
    const juce::String unit(kind.unit);
    return {
        {"1,5", "1.5"},
        {" 1.5 ", "1.5"},
        {"-0,5", "-0.5"},
        {"+2,25", "2.25"},
        {"1e3", "1000"},
        {"2.5e-1", "0.25"},
        {"0,75 " + unit, "0.75 " + unit},
        {"3" + unit, "3 " + unit},
    };
}

const char* const garbage[] = {"", "abc", "-", "--1", ",", "e3", "inf", "nan", "x12"};

template <typename Control>
void configure(Control& control, const Kind& kind) {
    control.valueFromTextFunction = kind.fromText;
    control.setRange(kind.lowest, kind.highest, kind.interval);
}

/// The value that the control takes for a text, read as a field of it would commit it.
double committed(SliderEx& control, const juce::String& text) {
    const double before = control.getValue();
    control.setValue(control.getValueFromText(text), juce::dontSendNotification);
    const double taken = control.getValue();
    control.setValue(before, juce::dontSendNotification);
    return taken;
}

} // namespace

TEST(TypedValues, EveryKindReadsCommasBlanksExponentsAndUnitsAsThePlainNumber) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        SliderEx slider("value");
        configure(slider, kind);
        for (const auto& [typed, plain] : typings(kind)) {
            const double expected = slider.getValueFromText(plain);
            ASSERT_TRUE(std::isfinite(expected)) << plain;
            EXPECT_DOUBLE_EQ(slider.getValueFromText(typed), expected) << "'" << typed << "'";
        }
        // And the plain number is the number, where nothing scales it.
        if (!kind.fromText)
            EXPECT_DOUBLE_EQ(slider.getValueFromText("-0,5"), -0.5);
    }
}

TEST(TypedValues, ATextWithoutANumberLeavesEveryKindAsItWas) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        SliderEx slider("value");
        configure(slider, kind);
        const double kept = kind.lowest + (kind.highest - kind.lowest) * 0.25;
        slider.setValue(kept, juce::dontSendNotification);
        for (const auto* text : garbage)
            EXPECT_DOUBLE_EQ(slider.getValueFromText(text), slider.getValue())
                << "'" << text << "'";
    }
}

TEST(TypedValues, TimesTakeMillisecondsAndSecondsAlike) {
    for (const auto& kind : kinds()) {
        if (juce::String(kind.unit) != "s")
            continue;
        SCOPED_TRACE(kind.name);
        SliderEx slider("value");
        configure(slider, kind);
        EXPECT_DOUBLE_EQ(slider.getValueFromText("250 ms"), slider.getValueFromText("0.25 s"));
        EXPECT_DOUBLE_EQ(slider.getValueFromText("250ms"), slider.getValueFromText("0,25"));
        EXPECT_DOUBLE_EQ(slider.getValueFromText("1,5 s"), slider.getValueFromText("1500 ms"));
    }
}

struct TypedIntoFields : testing::Test {
    SkinnedWindow skin;
};

TEST_F(TypedIntoFields, TheNumberBoxAndTheDialCommitWhatTheSliderReads) {
    GUI_NumberSlider number{"Transpose"};
    GUI_Dial dial{"Amount", "editor"};
    skin.add(number, {100, 100, 36, 18});
    skin.add(dial, {200, 200, 38, 38});
    dial.setNameAndLabel("Amount", "Amt");

    const auto typeInto = [&](SliderEx& control, const juce::String& text) {
        if (&control == &number) {
            skin.window.doubleClick(number);
            EXPECT_TRUE(number.isEditing());
        } else {
            const auto& background = dial.getBackground();
            skin.window.doubleClick(
                {background, juce::Point(background.getLabelArea().getCentre().toInt())});
            EXPECT_TRUE(pumpUntil([&] { return background.isEditingValue(); }));
        }
        skin.window.type(text);
        skin.window.press(juce::KeyPress::returnKey);
        pumpMessages(20);
        return control.getValue();
    };

    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        for (SliderEx* control : {static_cast<SliderEx*>(&number), static_cast<SliderEx*>(&dial)}) {
            configure(*control, kind);
            for (const auto& [typed, plain] : typings(kind)) {
                control->setValue(kind.lowest, juce::dontSendNotification);
                EXPECT_DOUBLE_EQ(typeInto(*control, typed), committed(*control, plain))
                    << control->getName() << " '" << typed << "'";
            }
            const double kept = (kind.lowest + kind.highest) / 2;
            control->setValue(kept, juce::dontSendNotification);
            const double shown = control->getValue();
            EXPECT_DOUBLE_EQ(typeInto(*control, "abc"), shown) << control->getName();
        }
    }
}

} // namespace Kivo::test
