// The "Export MIDI" panel: each number field and its slider share one setting of the set, and the
// panel lays itself out without a complaint.

#include "support/LogCapture.h"
#include "ui/parts/sampleeditor/display/WidgetFixture.h"
#include "ui/parts/sampleeditor/midi/GUI_MIDI.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::IsEmpty;

TEST_F(SampleWidgetTest, TheMidiPanelsFieldsAndSlidersShareTheirSetting) {
    // The capture starts before the panel is built, so the two checks below cover its construction
    // as well as its first layout in the window.
    const LogCapture log;
    UserSamples::GUI_MIDI panel(context, set());
    window.add(panel, {0, 0, 400, 200});
    EXPECT_THAT(log.errors(), IsEmpty());
    EXPECT_THAT(log.warnings(), IsEmpty());

    auto& run = settings().midiExport;
    struct Pair {
        const char *field, *slider;
        // A pointer to member lets one loop reach four different bytes of the same settings; being
        // uint8_t, each can hold only 0 to 255.
        uint8_t MIDIEXPORT_PRESET::* setting;
        double value;
    };
    for (const auto& [field, slider, setting, value] :
         {Pair{"step", "step-slider", &MIDIEXPORT_PRESET::step, 12},
          Pair{"len", "len-slider", &MIDIEXPORT_PRESET::length, 3},
          Pair{"gap", "gap-slider", &MIDIEXPORT_PRESET::gap, 64},
          Pair{"vel", "vel-slider", &MIDIEXPORT_PRESET::velocity, 100}}) {
        // The cast gives null for a control that is missing or no slider, and the asserts then end
        // the test before it is used.
        auto* number = dynamic_cast<juce::Slider*>(panel.findControl(field));
        auto* bar = dynamic_cast<juce::Slider*>(panel.findControl(slider));
        ASSERT_NE(number, nullptr) << field;
        ASSERT_NE(bar, nullptr) << slider;
        // Only the slider is moved. The synchronous notification runs its listeners before
        // setValue returns, so with "step" both the setting and the field must read 12 at once,
        // with no messages pumped.
        bar->setValue(value, juce::sendNotificationSync);
        EXPECT_EQ(run.*setting, value) << field;
        EXPECT_EQ(number->getValue(), value) << field;
    }
}

} // namespace
} // namespace Kivo::test
