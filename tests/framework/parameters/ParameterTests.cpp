/*
 * Checks how host values between 0 and 1 map to the instrument's own fields and back, and how they
 * appear as text. The model writes into fields bound by index, and MoraAutoParameter wraps one
 * index of it for the host. Listeners hear of changes only once the model announces them.
 */
#include "framework/parameters/HostParameters.h"
#include "framework/parameters/MoraAutoParameter.h"
#include "framework/parameters/MoraAutomation.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using namespace HostParam;

struct Parameters : testing::Test {
    MoraAutomation model{lumarPluginInfo.parameters};
};

TEST_F(Parameters, AreWrittenToAndReadFromTheirFields) {
    int8_t cutoff = 0, modifier = 0;
    float macro = 0.0f;
    // Names are found whatever their case, but only as a whole: plain "cutoff" finds nothing
    // further down.
    model.bindParameter(model.findParameter("MAIN CUTOFF"), &cutoff);
    model.bindParameter(fltModCutoff, &modifier);
    model.bindParameter(macro1, &macro);

    // 0.5 * 127 = 63.5 is cut to 63, and modifiers span -127 to 127 with 0 in the middle. Values
    // outside 0 to 1 are clamped. The NaN row must follow the 0.5 row, since it expects the fields
    // unchanged.
    const struct {
        float given;
        int cutoff, modifier;
        float macro;
    } cases[] = {{0.5f, 63, 0, 0.5f},   {NAN, 63, 0, 0.5f},     {1.0f, 127, 127, 1.0f},
                 {0.0f, 0, -127, 0.0f}, {1.5f, 127, 127, 1.0f}, {-3.0f, 0, -127, 0.0f}};
    for (const auto& expected : cases) {
        // The indices -1 and count lie just outside the parameters and must be ignored.
        for (const int index :
             std::initializer_list<int>{mainCutoff, fltModCutoff, macro1, -1, count})
            model.setParameter(index, expected.given);
        EXPECT_EQ(cutoff, expected.cutoff);
        EXPECT_EQ(modifier, expected.modifier);
        EXPECT_EQ(macro, expected.macro);
    }

    // What the host reads and writes back must not creep.
    for (int value = -127; value <= 127; ++value) {
        modifier = int8_t(value);
        model.setParameter(fltModCutoff, model.getParameter(fltModCutoff));
        ASSERT_EQ(modifier, value);
    }
    EXPECT_EQ(model.getParameter(count), 0.0f);
    EXPECT_EQ(model.findParameter("cutoff"), MoraAutomation::noParameter);
}

TEST_F(Parameters, ShowTheirValuesToTheHost) {
    // The steps follow the field: 128 for 0 to 127, 255 for -127 to 127, and the largest int for
    // floats. As text, 0.999 * 127 = 126.87 shows as 126.
    const struct {
        int index;
        const char *name, *id;
        float value;
        const char* text;
        int steps;
    } cases[] = {
        {mainFilter, "main filter", "0", 0.0f, "bypass", 2},
        {mainFilter, "main filter", "0", 1.0f, "enabled", 2},
        {output, "output", "13", 0.999f, "126", 128},
        {ampModDrive, "amp-mod drive", "41", 0.5f, "0", 255},
        {macro1, "macro 1", "36", 0.5f, "0.50", 0x7fffffff},
        {aftertouch, "aftertouch", "44", 1.0f, "1.00", 0x7fffffff},
    };
    for (const auto& expected : cases) {
        const MoraAutoParameter parameter(model, expected.index);
        EXPECT_EQ(parameter.getName(64), expected.name);
        EXPECT_EQ(parameter.getParameterID(), expected.id);
        EXPECT_EQ(parameter.getText(expected.value, 1), expected.text);
        EXPECT_EQ(parameter.getNumSteps(), expected.steps);
    }
    // Zero is the middle of a modifier: (0 + 127) / 254 = 0.5.
    EXPECT_EQ(MoraAutoParameter(model, ampModPan).getValueForText("0"), 0.5f);
}

TEST_F(Parameters, ReadWhatTheHostsUserTypesAsTheEditorReadsIt) {
    // Differs from both 0 and the typed 0.25, so a text that falls back to the current value can
    // be told from one read as a number.
    float macro = 0.75f;
    model.bindParameter(macro1, &macro);
    const MoraAutoParameter parameter(model, macro1);
    const float plain = parameter.getValueForText("0.25");
    EXPECT_FLOAT_EQ(plain, 0.25f);
    // Compared exactly: comma, spaces, plus sign and exponent must all give the same float as the
    // plain text.
    for (const char* typed : {"0,25", " 0.25 ", "+0,25", "2.5e-1"})
        EXPECT_EQ(parameter.getValueForText(typed), plain) << typed;
    // A text without a number leaves the parameter where it is.
    for (const char* garbage : {"", "abc", "-", "nan"})
        EXPECT_EQ(parameter.getValueForText(garbage), parameter.getValue()) << garbage;
}

TEST_F(Parameters, TellTheirListenersOnceWhenAsked) {
    struct : juce::ChangeListener {
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    } listener;
    // Declared after the listener and so destroyed first, which is why the listener is not
    // removed.
    MoraAutoParameter parameter(model, macro2);
    parameter.addChangeListener(&listener);

    parameter.setValue(0.1f);
    parameter.setValue(0.2f);
    EXPECT_EQ(listener.calls, 0);
    model.announceParameterChanges();
    model.announceParameterChanges();
    // Two changes make one call, and the second announcement has nothing left to tell.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(parameter.getValue(), 0.2f);
}

} // namespace
} // namespace Kivo::test
