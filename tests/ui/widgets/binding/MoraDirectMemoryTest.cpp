/*
 * Exercises the binder that ties controls to bytes, floats, texts and blocks in memory, in both
 * directions. Adding a control shows the field in it at once; an edit stores in the field,
 * refreshes the other controls bound there and then runs the callbacks. `mapToDisplay` and
 * `mapFromDisplay` carry one direction on demand, and `refresh` or `refreshAll` follow a field
 * that was written elsewhere. The last test joins a host parameter to the same path, so that edits
 * reach the host and automation reaches the controls.
 */
#include "ui/widgets/binding/MoraDirectMemory.h"

#include "framework/parameters/HostParameters.h"
#include "framework/parameters/MoraAutoParameter.h"
#include "framework/parameters/MoraAutomation.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/binding/MoraDirectMemoryCallback.h"
#include "ui/widgets/binding/MoraRadioButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace Kivo::test {
namespace {

using juce::sendNotificationSync;

struct Binder : testing::Test {
    // Outlives the controls and fields local to a test body, so most tests also end with controls
    // deleted while still bound.
    MoraDirectMemory binder;
};

TEST_F(Binder, ToggleStoresItsExtraWhenOn) {
    int8_t field = 0;
    // The four bindings take turns on one field. Each round has its own toggle and leaves the
    // field at 0, so the next one starts switched off.
    for (const auto& [bound, expected] : {std::pair(BoundField(field), 1),
                                          {BoundField::toggleStoring(field, 127), 127},
                                          {BoundField::onOff(field), 1},
                                          {BoundField::toggleStoring(field, 0x7F), 127}}) {
        juce::ToggleButton toggle;
        binder.add(toggle, bound);
        toggle.setToggleState(true, sendNotificationSync);
        EXPECT_EQ(field, expected) << int(bound.kind()) << " " << bound.extra();
        toggle.setToggleState(false, sendNotificationSync);
        EXPECT_EQ(field, 0) << int(bound.kind()) << " " << bound.extra();
    }
    // The binder keeps such a toggle as a byte field of kind int8 whose extra is what it stores.
    const auto stored = BoundField::toggleStoring(field, 0x7F);
    // The word is 0x20000 for the kind plus 0x7F, the 127 to store, in the low bits.
    EXPECT_EQ(TypeWord::make(stored.kind(), stored.extra()), 0x2007Fu);
}

TEST_F(Binder, RadioButtonsShareOneField) {
    int8_t field = 0;
    std::array<MoraRadioButton, 3> radios;
    for (int i = 0; i < 3; ++i) {
        // Set before the button is added, because adding compares it with the field at once: with
        // the field at 0, the first button comes on.
        radios[i].radioValue = i;
        binder.add(radios[i], BoundField(field));
    }
    EXPECT_TRUE(radios[0].getToggleState());

    // Storing 2 refreshes the other two buttons, whose values 0 and 1 no longer match, so they go
    // off.
    radios[2].setToggleState(true, sendNotificationSync);
    EXPECT_EQ(field, 2);
    EXPECT_FALSE(radios[0].getToggleState());
    EXPECT_FALSE(radios[1].getToggleState());

    // Switching one off says nothing of the field.
    radios[2].setToggleState(false, sendNotificationSync);
    EXPECT_EQ(field, 2);
}

TEST_F(Binder, ComboBoxShowsTheItemAfterTheValue) {
    juce::ComboBox box;
    box.addItemList({"a", "b", "c", "d", "e"}, 1);
    int8_t field = 3;
    binder.add(box, BoundField(field));
    EXPECT_EQ(box.getSelectedId(), 4);

    // Value 40 would need id 41. The box keeps showing id 4 instead of going blank.
    field = 40; // no such item
    binder.mapToDisplay(box);
    EXPECT_EQ(box.getSelectedId(), 4);

    box.setSelectedId(1, sendNotificationSync);
    EXPECT_EQ(field, 0);

    // The fraction is cut, not rounded: 2.9 becomes 2 and shows as id 3, where rounding would give
    // id 4.
    float level = 2.9f;
    juce::ComboBox other;
    other.addItemList({"a", "b", "c", "d"}, 1);
    binder.add(other, BoundField(level));
    EXPECT_EQ(other.getSelectedId(), 3);
}

TEST_F(Binder, SliderStoresInTheFieldsWidth) {
    juce::Slider slider;
    // An interval of 0 lets the slider hold 64.7, so the cut to 64 happens on storing and not in
    // the slider.
    slider.setRange(0.0, 127.0, 0.0);
    int8_t byte = 0;
    binder.add(slider, BoundField(byte));
    slider.setValue(64.7, sendNotificationSync);
    EXPECT_EQ(byte, 64);

    uint8_t onOff = 0;
    // Adding a control again replaces its binding rather than giving it a second field.
    binder.add(slider, BoundField::onOff(onOff));
    // An on/off field stores 1 for 0.2, which a plain byte field would have cut to 0.
    slider.setValue(0.2, sendNotificationSync);
    EXPECT_EQ(onOff, 1);
    EXPECT_EQ(byte, 64) << "a rebound slider leaves its old field";
}

TEST_F(Binder, ProportionsSpreadOverTheControlsRange) {
    juce::Slider slider;
    slider.setRange(20.0, 20000.0, 0.0);
    float proportion = 0.5f;
    binder.add(slider, BoundField::proportion(proportion));
    // Halfway through the range: 20 + 0.5 * (20000 - 20) = 10010.
    EXPECT_DOUBLE_EQ(slider.getValue(), 10010.0);
    slider.setValue(20000.0, sendNotificationSync);
    EXPECT_EQ(proportion, 1.0f);
    // A proportion above 1 shows as the top of the range. One that is not a number fails the
    // comparison below and is expected at the bottom, 20.
    for (const float shown : {1.3f, std::numeric_limits<float>::quiet_NaN()}) {
        proportion = shown;
        binder.mapToDisplay(slider);
        EXPECT_DOUBLE_EQ(slider.getValue(), shown > 1.0f ? 20000.0 : 20.0);
    }

    juce::ComboBox box;
    box.addItemList({"a", "b", "c", "d"}, 1);
    // Four items make three steps: 0.5 * 3 = 1.5 is cut to 1, which is id 2, and 1.0 gives 3,
    // which is id 4.
    for (const auto& [shown, id] : {std::pair(0.0f, 1), {1.0f, 4}, {0.5f, 2}}) {
        proportion = shown;
        // Added anew each time, since adding is what shows the changed proportion.
        binder.add(box, BoundField::proportion(proportion));
        EXPECT_EQ(box.getSelectedId(), id) << shown;
    }
    box.setSelectedId(4, sendNotificationSync);
    EXPECT_EQ(proportion, 1.0f);
}

TEST_F(Binder, TextFieldsStayInsideTheirBytes) {
    std::array<char, 16> field{};
    juce::TextEditor editor;
    binder.add(editor, BoundField::text(field.data(), field.size()));
    // A text editor tells of changes later, so the test stores at once.
    editor.setText("A name that is much too long", false);
    binder.mapFromDisplay(editor);
    // Fifteen characters, counting the last space; the sixteenth byte is kept for the terminator.
    EXPECT_EQ(std::string(field.data()), "A name that is ");
    EXPECT_EQ(field[15], '\0');

    // A character of three bytes that would straddle the last byte is left out whole.
    editor.setText(juce::String::fromUTF8("abcdefghijklm\xe2\x82\xac"), false);
    binder.mapFromDisplay(editor);
    EXPECT_EQ(std::string(field.data()), "abcdefghijklm");
    // Thirteen letters and the three bytes would fill all 16. With the character left out, the
    // rest is zeroed, so nothing of the longer text before remains.
    EXPECT_TRUE(std::all_of(field.begin() + 13, field.end(), [](char c) { return c == 0; }));

    // A field that a file filled to the end is shown without reading past it.
    struct Record {
        std::array<char, 16> name;
        // Lies directly behind the name and is not zero, so reading too far would show as extra
        // letters in the label.
        std::array<char, 4> after{'X', 'Y', 'Z', 0};
    } record;
    std::memset(record.name.data(), 'n', record.name.size());
    juce::Label label;
    binder.add(label, BoundField::text(record.name.data(), record.name.size()));
    EXPECT_EQ(label.getText(), juce::String::repeatedString("n", 16));
}

TEST_F(Binder, TextsAreCutBeforeACharacterThatWouldNotFit) {
    // A field of 8 bytes holds 7 and the terminator.
    const std::pair<const char*, const char*> cases[] = {
        {"abcdefg", "abcdefg"},
        {"abcdefgh", "abcdefg"},
        {"abcdef\xC3\xA9", "abcdef"},                    // two bytes, the second would be the 8th
        {"abcd\xE2\x82\xAC", "abcd\xE2\x82\xAC"},        // three bytes that end on the 7th
        {"abcde\xE2\x82\xAC", "abcde"},                  // three bytes, one too many
        {"abc\xF0\x9F\x8E\xB9x", "abc\xF0\x9F\x8E\xB9"}, // four bytes that fit, then one more
        {"abcd\xF0\x9F\x8E\xB9", "abcd"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    FixedText<8> field;
    juce::TextEditor editor;
    binder.add(editor, field);
    for (const auto& [typed, stored] : cases) {
        // Fills all seven usable bytes first, so any that the next store fails to clear are
        // missing from the count of zeros below.
        field.assign("zzzzzzz");
        editor.setText(juce::String::fromUTF8(typed), false);
        binder.mapFromDisplay(editor);
        EXPECT_EQ(field.view(), stored) << typed;
        // Every byte after the text must be zero: "abcdef" leaves 8 - 6 = 2.
        EXPECT_EQ(std::count(field.chars.begin(), field.chars.end(), '\0'),
                  long(field.chars.size() - std::strlen(stored)))
            << typed << ": the rest is zeroed";
    }

    // Eight bytes without a terminator show as eight characters in every kind of text control.
    struct Full {
        FixedText<8> name;
        std::array<char, 4> after{'X', 'Y', 'Z', 0};
    } full;
    full.name.chars.fill('n');
    juce::TextEditor shownIn;
    juce::Label label;
    juce::ComboBox box;
    binder.add(shownIn, full.name);
    binder.add(label, full.name);
    binder.add(box, full.name);
    for (const auto& text : {shownIn.getText(), label.getText(), box.getText()})
        EXPECT_EQ(text, "nnnnnnnn");
}

TEST_F(Binder, DropDownsPassTextsThroughTheirProperties) {
    FixedText<32> field("dark");
    juce::ComboBox box;
    // Both functions are set before the box is added, because adding already passes the field
    // through `mapToDisplay`: "dark" shows as "DARK".
    box.getProperties().set("mapToDisplay", juce::var::NativeFunction([](const auto& arguments) {
                                return juce::var(arguments.arguments[0].toString().toUpperCase());
                            }));
    box.getProperties().set("mapFromDisplay", juce::var::NativeFunction([](const auto& arguments) {
                                return juce::var(arguments.arguments[0].toString() + "!");
                            }));
    binder.add(box, BoundField(field));
    EXPECT_EQ(box.getText(), "DARK");
    // Changed without notification, so the explicit `mapFromDisplay` is what stores it, with the
    // "!" that its function appends.
    box.setText("light", juce::dontSendNotification);
    binder.mapFromDisplay(box);
    EXPECT_EQ(field, "light!");
}

TEST_F(Binder, BlocksAreLeftToTheControl) {
    // For a block the binder passes only address and size; the control does the copying in both
    // directions.
    struct Curve : juce::Component, MoraDirectMemoryCallback {
        void storeToMemory(void* address, size_t size) override { std::memset(address, 7, size); }
        void loadFromMemory(const void* address, size_t size) override {
            loaded = std::string(static_cast<const char*>(address), size);
        }
        std::string loaded;
    } curve;
    std::array<char, 8> record{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    binder.add(curve, BoundField::block(record));
    EXPECT_EQ(curve.loaded, "abcdefgh");
    binder.mapFromDisplay(curve);
    // The last of the eight bytes, so the control was given the full size.
    EXPECT_EQ(record[7], 7);
}

TEST_F(Binder, AnEditRunsTheFieldsCallbacksInOrder) {
    struct Record {
        int8_t values[46];
    } record{};
    juce::Slider first, second;
    first.setRange(-64.0, 63.0);
    second.setRange(-64.0, 63.0);
    binder.add(first, BoundField(record.values[45]));
    binder.add(second, BoundField(record.values[45]));

    std::vector<std::string> calls;
    const int owner = 0;
    // The owner's address serves as a key for removing callbacks later; its value is not used.
    binder.addEditCallback([&] { calls.push_back("edit"); }, &owner, BoundField(record.values[45]),
                           false);
    binder.addRefreshCallback([&] { calls.push_back("refresh"); }, &owner,
                              BoundField(record.values[45]), false);
    // The range covers bytes 0 to 45, so it just includes the edited one.
    binder.addComponentCallback([&] { calls.push_back("record"); }, &owner, &record, 46, false);
    // Starts one byte past the edited field, so "next" must stay out of the list. This guards the
    // end of a range against being counted in.
    binder.addComponentCallback([&] { calls.push_back("next"); }, &owner, &record.values[46], 8,
                                false);
    binder.onFieldChanged = [&](const void* address) {
        calls.push_back(address == &record.values[45] ? "changed" : "?");
    };

    first.setValue(12.0, sendNotificationSync);
    EXPECT_EQ(record.values[45], 12);
    EXPECT_EQ(second.getValue(), 12.0);
    // The order is fixed: the edit callback, the refresh callback, the range that holds the field,
    // and `onFieldChanged` last.
    EXPECT_EQ(calls, (std::vector<std::string>{"edit", "refresh", "record", "changed"}));

    calls.clear();
    binder.removeRefreshCallback(&owner, &record.values[45]);
    binder.removeComponentCallbacks(&owner, &record);
    binder.remove(second);
    binder.refresh(&record.values[45]);
    // The edit callback is still registered but stays silent, since a refresh is not an edit.
    // `onFieldChanged` runs for both.
    EXPECT_EQ(calls, (std::vector<std::string>{"changed"}));
    record.values[45] = 3;
    binder.refreshAll();
    EXPECT_EQ(first.getValue(), 3.0);
    // The removed slider keeps the 12 it last showed, while the bound one follows the field to 3.
    EXPECT_EQ(second.getValue(), 12.0);
}

TEST_F(Binder, RefreshReachesCallbacksWithoutControls) {
    int8_t field = 0;
    int runs = 0;
    binder.addRefreshCallback([&] { ++runs; }, this, BoundField(field), true);
    EXPECT_EQ(runs, 1) << "runs at once when it also runs on refreshAll";
    binder.refresh(&field);
    binder.refreshAll();
    // One run on adding, one for `refresh` and one for `refreshAll`.
    EXPECT_EQ(runs, 3);
}

TEST_F(Binder, ForgetsAControlThatIsDeletedWhileBound) {
    int8_t field = 5;
    auto slider = std::make_unique<juce::Slider>();
    juce::Slider survivor;
    binder.add(*slider, BoundField(field));
    binder.add(survivor, BoundField(field));
    slider.reset();
    // Storing refreshes every control on the field, so a deleted slider still on the binder's list
    // would be touched here.
    survivor.setValue(9.0, sendNotificationSync);
    EXPECT_EQ(field, 9);
}

/// Records what the host hears of one parameter.
struct HostSide : juce::AudioProcessorParameter::Listener {
    void parameterValueChanged(int, float value) override { values.push_back(value); }
    void parameterGestureChanged(int, bool starting) override {
        gestures.push_back(starting ? "begin" : "end");
    }
    std::vector<float> values;
    std::vector<std::string> gestures;
};

TEST(HostBinding, HostParametersHearEditsAndGestures) {
    MoraAutomation model(lumarPluginInfo.parameters);
    int8_t cutoff = 0;
    // The model links the parameter to the byte that the controls bind to; that shared address is
    // how the binder matches edits with the host parameter.
    model.bindParameter(HostParam::mainCutoff, &cutoff);
    MoraAutoParameter parameter(model, HostParam::mainCutoff);
    HostSide host;
    parameter.addListener(&host);
    MoraDirectMemory binder; // goes before the parameters, as the editor before the processor
    binder.addAutoParameter(parameter);

    TestWindow window;
    juce::Slider dial(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox), other;
    // Only this dial needs a window, as it is dragged with the mouse; the other just follows the
    // field.
    window.add(dial, {10, 10, 60, 60});
    dial.setRange(0.0, 127.0, 1.0);
    other.setRange(0.0, 127.0, 1.0);
    binder.add(dial, BoundField(cutoff));
    binder.add(other, BoundField(cutoff));
    binder.remove(other); // ends nothing for the field
    binder.add(other, BoundField(cutoff));
    int changes = 0;
    binder.onFieldChanged = [&](const void*) { ++changes; };

    window.drag(dial, {0, -400});
    EXPECT_EQ(cutoff, 127);
    EXPECT_EQ(host.gestures, (std::vector<std::string>{"begin", "end"}));
    ASSERT_FALSE(host.values.empty());
    EXPECT_FLOAT_EQ(host.values.back(), 1.0f);
    const auto edits = host.values.size();
    // Each value the host heard goes with one call of `onFieldChanged`, so a drag reports no
    // change twice.
    EXPECT_EQ(changes, static_cast<int>(edits));

    // Automation moves every bound control, and is no edit.
    parameter.setValue(0.0f);
    // `setValue` alone is the host's side; announcing the change brings the controls to the new
    // value.
    parameter.announceChange();
    EXPECT_EQ(cutoff, 0);
    EXPECT_EQ(dial.getValue(), 0.0);
    EXPECT_EQ(other.getValue(), 0.0);
    EXPECT_EQ(changes, static_cast<int>(edits));
    // The host is not told of its own change, which would otherwise echo back as an edit.
    EXPECT_EQ(host.values.size(), edits);
    // The listener is destroyed before the parameter, so it has to be taken off first.
    parameter.removeListener(&host);
}

} // namespace
} // namespace Kivo::test
