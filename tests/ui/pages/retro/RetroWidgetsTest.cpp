// The retro panel's widgets on their own: the meter's scale and fall, the frames that knobs and
// the screw show, the disk lamp's light over time, the frame that the wrapper draws around the
// panel, the lamps' pictures and the reverb types' plates.

#include "services/Assets.h"
#include "ui/pages/retro/GUI_Retro.h"
#include "ui/pages/retro/widgets/GUI_RetroLED.h"
#include "ui/pages/retro/widgets/RetroControls.h"
#include "ui/pages/retro/widgets/RetroPictures.h"
#include "ui/pages/retro/widgets/RetroPlates.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// The meter's lit value is spread over eight LEDs, numbered from 1 at the bottom of the scale. For
// gain 0.1 the curve gives 0.556, and 0.556 * 8 = 4.444, so four LEDs are full and the fifth is
// lit by 0.444. Gain 2.0 must stop at the top, 0.001 is exactly -60 dB and thus the bottom, and 0
// has no finite decibel value yet must still read as dark.
TEST(RetroMeter, LightsItsEightLedsOverSixtyDecibels) {
    struct Case {
        float gain;
        float lit[GUI_RetroMeter::numLeds]; ///< "1" first
    };
    const Case cases[] = {
        {1.0f, {1, 1, 1, 1, 1, 1, 1, 1}},
        {2.0f, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0.001f, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0.0f, {0, 0, 0, 0, 0, 0, 0, 0}},
        // -20 dB: two thirds of the scale, 0.556 after the curve.
        {0.1f, {1, 1, 1, 1, 0.444f, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        GUI_RetroMeter meter("meterL");
        // A clock that stands still keeps the fall over time out of the result, and a new meter
        // for each case keeps an earlier level from being held.
        meter.clock = [] { return 0.0; };
        meter.setLevel(c.gain);
        // An LED's raw value may lie outside 0 to 1, so it is clamped before it is compared.
        for (int number = 1; number <= GUI_RetroMeter::numLeds; ++number)
            EXPECT_NEAR(juce::jlimit(0.0f, 1.0f, meter.getLed(number).lit), c.lit[number - 1],
                        0.01f)
                << "gain " << c.gain << ", LED " << number;
    }
}

TEST(RetroMeter, RisesAtOnceAndFallsByTheWholeScaleInASecond) {
    GUI_RetroMeter meter("meterR");
    double now = 10.0;
    // The clock captures now by reference, so adding to now is what moves the meter's time.
    meter.clock = [&] { return now; };
    meter.setLevel(1.0f);
    EXPECT_FLOAT_EQ(meter.getLevel(), 1.0f);
    // Thirty ticks add up to half a second, so half the scale must be gone.
    for (int tick = 0; tick < 30; ++tick) {
        now += 0.5 / 30;
        meter.setLevel(0.0f);
    }
    EXPECT_NEAR(meter.getLevel(), 0.5f, 1e-3f);
    // The other half second passes in a single step and must fall just as far: the fall follows
    // the elapsed time, not the number of calls.
    now += 0.5;
    meter.setLevel(0.0f);
    EXPECT_NEAR(meter.getLevel(), 0.0f, 1e-4f);
    EXPECT_NEAR(meter.getLed(1).lit, 0.0f, 1e-3f);
    // The same level again changes no LED, so nothing is repainted.
    EXPECT_FALSE(meter.getLed(1).setLit(meter.getLed(1).lit + 0.0005f));
}

TEST(RetroFrames, KnobsAndTheScrewShowTheirValueAndNothingOutside) {
    struct Case {
        double value, minimum, maximum;
        int frame;
    };
    // The 65 frames run from 0 to 64. For 0 in -64..63 the position is 64 / 127 * 64 = 32.25,
    // which gives frame 32. Values outside the range stop at the end frames, and the empty range
    // 3..3 gives frame 0 where a plain division would be by zero.
    const Case cases[] = {
        {0, -64, 63, 32},   {-64, -64, 63, 0},    {63, -64, 63, 64}, {-127, -127, 127, 0},
        {0, -127, 127, 32}, {127, -127, 127, 64}, {500, 0, 127, 64}, {-5, 0, 127, 0},
        {5, 3, 3, 0},       {1000, 0, 1000, 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(retro::frameForValue(c.value, c.minimum, c.maximum), c.frame)
            << c.value << " in " << c.minimum << ".." << c.maximum;

    GUI_RetroScrew screw("lcdContrast");
    for (const auto& [value, frame] : {std::pair{0, 0}, {50, 32}, {100, 64}}) {
        screw.setValue(value);
        EXPECT_EQ(screw.getFrameIndex(), frame) << value;
    }
}

TEST(RetroLED, TheLitPicturesDifferFromTheDarkOnesInEveryColour) {
    const auto images = GUI_RetroLEDImages::get();
    EXPECT_EQ(images, GUI_RetroLEDImages::get()) << "one set while any user lives";
    for (int set = 0; set < 3; ++set) {
        const auto& dark = images->off(set).getImage();
        const auto& lit = images->on(set).getImage();
        // Stops here for a missing picture, as the brightness of its pixels would say nothing.
        ASSERT_TRUE(dark.isValid() && lit.isValid()) << set;
        const auto centre = dark.getBounds().getCentre();
        EXPECT_GT(lit.getPixelAt(centre.x, centre.y).getPerceivedBrightness(),
                  dark.getPixelAt(centre.x, centre.y).getPerceivedBrightness() + 0.2f)
            << set;
    }
}

TEST(RetroReverbNames, EveryPanelTintsThePlatesOnceAndLeavesTheSharedPictureAsItIs) {
    const auto differing = [](const juce::Image& a, const juce::Image& b) {
        // Pictures of different sizes give -1, so they can't pass for equal ones with a count of
        // 0.
        if (a.getBounds() != b.getBounds())
            return -1;
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                count += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
        return count;
    };
    // A panel made while another lives, as when the editor is opened again at once, finds the
    // plates' pictures in the asset cache, shared with the first.
    const GUI_RetroReverbNames first;
    // A juce::Image shares its pixels when it is copied, so only createCopy() keeps the state from
    // before the second panel is made. Without it, a second tinting would change these too and the
    // comparison would still find no difference.
    const std::array kept{first.getPlate(0).createCopy(), first.getPlate(1).createCopy()};
    const GUI_RetroReverbNames second;
    for (const auto& [index, file] :
         {std::pair{0, "retro/reverb_names_1.png"}, std::pair{1, "retro/reverb_names_2.png"}}) {
        // Two invalid pictures have equal, empty bounds and would count as the same.
        ASSERT_TRUE(kept[size_t(index)].isValid()) << file;
        EXPECT_EQ(differing(kept[size_t(index)], second.getPlate(index)), 0) << file;
        EXPECT_EQ(differing(kept[size_t(index)], first.getPlate(index)), 0) << file;
        // Decoding the file's bytes here gives a picture that did not come from the asset cache,
        // so a tint left on the cached one shows up as a difference.
        const auto bytes = getAssetData(file);
        const auto decoded = juce::ImageFileFormat::loadFrom(bytes.data(), bytes.size());
        EXPECT_EQ(differing(getAssetImage(file), decoded), 0) << file;
    }
}

TEST(RetroLED, ALampBetweenDarkAndLitDrawsBoth) {
    GUI_RetroLED led;
    led.setBounds(0, 0, 27, 27);
    const auto brightness = [&](float lit) {
        // Set directly rather than through setLit(), so that the drawing alone is tested.
        led.lit = lit;
        // At scale 2 the 27 by 27 lamp becomes a picture of 54 by 54 pixels, whose centre is at
        // 27, 27.
        const auto image = led.createComponentSnapshot(led.getLocalBounds(), true, 2.0f);
        return image.getPixelAt(27, 27).getPerceivedBrightness();
    };
    const float dark = brightness(0.0f), half = brightness(0.5f), full = brightness(1.0f);
    EXPECT_LT(dark, half);
    EXPECT_LT(half, full);
    // A value above 1 is drawn like 1.
    EXPECT_FLOAT_EQ(full, brightness(3.0f));
}

TEST(RetroLED, RepaintsOnlyForAChangeThatShows) {
    GUI_RetroLED led;
    EXPECT_TRUE(led.setLit(0.25f));
    // A step of 0.0005 is too small to show and returns false; going back to dark returns true
    // again.
    EXPECT_FALSE(led.setLit(0.2505f));
    EXPECT_TRUE(led.setLit(0.0f));
}

} // namespace
} // namespace Kivo::test
