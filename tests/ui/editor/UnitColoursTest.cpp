// The colours of layers and oscillator slots, and the look-up of the component under the mouse.

#include "ui/editor/UnitColours.h"
#include "model/preset/Preset.h"
#include "ui/editor/ComponentLookup.h"
#include "ui/graphics/Colours.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Checks the colour pairs that getLayerColours and getOscillatorColours return, and the child that
// findComponentAt picks for a screen point. The colour tests share a fixture that pairs a fresh
// preset with a component carrying known colours. Each changes a few preset fields, asks for a
// pair and compares it with one worked out here from the container colour by plain linear mixing.
// The look-up test builds a small tree of overlapping components in a window instead.
const juce::Colour container(0xFF202830), mutedText(0x80A0A0A0);

/// Mixes as the definition says, apart from JUCE's own blending: each channel moves by `p`.
juce::Colour towards(juce::Colour from, juce::Colour to, float p) {
    // The bytes are promoted to int, so `b - a` may be negative, and clamping `p` keeps the result
    // within 0 to 255 before the cast. From 32 to 117 by 0.6 gives 32 + 51 = 83.
    const auto mix = [p](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * std::clamp(p, 0.0f, 1.0f)));
    };
    return juce::Colour(mix(from.getRed(), to.getRed()), mix(from.getGreen(), to.getGreen()),
                        mix(from.getBlue(), to.getBlue()), mix(from.getAlpha(), to.getAlpha()));
}

/// Over an opaque background.
juce::Colour over(juce::Colour background, juce::Colour colour, float alpha) {
    // With the colour made opaque, `alpha` acts only as the mixing weight, and the result stays as
    // opaque as the background.
    return towards(background, colour.withAlpha(1.0f), alpha);
}

// A difference of 1 per channel is allowed, since two ways of blending may round differently.
void expectNear(juce::Colour actual, juce::Colour expected, const std::string& what) {
    for (const auto& [a, e] : {std::pair{actual.getRed(), expected.getRed()},
                               {actual.getGreen(), expected.getGreen()},
                               {actual.getBlue(), expected.getBlue()},
                               {actual.getAlpha(), expected.getAlpha()}})
        EXPECT_NEAR(a, e, 1) << what << ": " << actual.toDisplayString(true) << " for "
                             << expected.toDisplayString(true);
}

struct UnitColours : testing::Test {
    UnitColours() {
        // The body runs after every member is initialised, so the two colours declared below
        // `skinned` already have their values here.
        skinned.setColour(Colour::containerFG, container);
        skinned.setColour(Colour::textMuted, mutedText);
        skinned.setColour(Colour::oscSample, sampleColour);
        skinned.setColour(Colour::oscFM, fmColour);
    }

    std::unique_ptr<OS_PRESET> preset = std::make_unique<OS_PRESET>();
    juce::Component skinned;
    const juce::Colour sampleColour{0xFF3366CC}, fmColour{0xFFCC6633};
};

TEST_F(UnitColours, IntensityBrightensTheFillUpToALimitAndTheAccentTowardsWhite) {
    preset->layers[4].keyZone = 9; // the eight colours wrap: palette entry 1
    const juce::Colour own(0xFF7594FF);
    // From 1 to 2 the fill stays at 0.6 while the accent goes on whitening. Intensity -1 expects
    // the values of 1, not those of 0.
    const struct {
        float intensity, fillAlpha, whitening;
    } cases[] = {{0.0f, 0.3f, 0.0f}, {1.0f, 0.6f, 0.2f}, {2.0f, 0.6f, 0.8f}, {-1.0f, 0.6f, 0.2f}};
    for (const auto& [intensity, fillAlpha, whitening] : cases) {
        const auto what = "intensity " + std::to_string(intensity);
        const auto [accent, fill] = getLayerColours(*preset, 4, false, false, intensity, skinned);
        expectNear(fill, over(container, own, fillAlpha), what + ", fill");
        expectNear(accent, towards(own, juce::Colours::white, whitening), what + ", accent");
    }
}

TEST_F(UnitColours, ButtonsSwapOrDarkenThePair) {
    const auto own = juce::Colour(0xFFFC5454); // colour byte 2
    preset->layers[0].keyZone = 2;
    const auto fill = over(container, own, 0.6f);
    const auto accent = towards(own, juce::Colours::white, 0.2f);

    // The flags after the layer's index are button, then selected. A selected button gets the bare
    // container first, not the tinted fill.
    const auto [first, second] = getLayerColours(*preset, 0, true, true, 1.0f, skinned);
    expectNear(first, container, "selected button, first");
    expectNear(second, accent, "selected button, second");
    const auto [idle, dark] = getLayerColours(*preset, 0, true, false, 1.0f, skinned);
    expectNear(idle, accent, "idle button, first");
    // Mixing half way from opaque black halves each colour channel and keeps alpha: green 40
    // becomes 66 in the fill, then 33.
    expectNear(dark, towards(juce::Colours::black, fill, 0.5f), "idle button, second");
}

TEST_F(UnitColours, ALayerSwitchedOffIsMutedByItsOwnEntry) {
    preset->featureMatrix[3].layerOff = 1;
    const auto [accent, fill] = getLayerColours(*preset, 3, false, false, 1.0f, skinned);
    expectNear(fill, container, "fill");
    // The muted text is about half transparent, so it is blended over the container: red comes to
    // about 96, between 32 and 160.
    expectNear(accent, container.overlaidWith(mutedText), "accent");
    const auto [otherAccent, otherFill] = getLayerColours(*preset, 2, false, false, 1.0f, skinned);
    EXPECT_NE(otherFill, container) << "the next layer's entry is its own";
    const auto [noAccent, noFill] = getLayerColours(*preset, 16, false, false, 1.0f, skinned);
    expectNear(noFill, container, "no such layer");
}

TEST_F(UnitColours, OscillatorsThatPlayASampleNeedAFolderAndAFile) {
    // A sample name passes only with one slash and text on both sides. The other known types
    // ignore the name, and an unknown type is muted even with a good one.
    const struct {
        OscillatorType type;
        const char* name;
        bool muted;
    } cases[] = {
        {OscillatorType::sample, "Piano/C3", false}, {OscillatorType::sample, "Piano", true},
        {OscillatorType::sample, "a/b/c", true},     {OscillatorType::sample, "Piano/", true},
        {OscillatorType::sample, "", true},          {OscillatorType::fm, "", false},
        {OscillatorType::virtualAnalog, "x", false}, {OscillatorType(9), "Piano/C3", true},
    };
    for (const auto& [type, name, muted] : cases) {
        // Every row reuses slot 7, so type and name are both overwritten each time.
        preset->oscillators[7].type = type;
        preset->oscillatorNames[7].path.assign(name);
        const auto [accent, fill] = getOscillatorColours(*preset, 7, false, false, 0.0f, skinned);
        const auto what = std::to_string(int(type)) + " \"" + name + "\"";
        if (muted) {
            expectNear(fill, container, what);
        } else if (type == OscillatorType::sample) {
            expectNear(accent, sampleColour, what);
        } else if (type == OscillatorType::fm) {
            expectNear(accent, fmColour, what);
        }
        // An exact comparison, which also covers the virtual analog row, whose accent is not
        // checked.
        EXPECT_EQ(fill == container, muted) << what;
    }
}

TEST(ComponentUnderMouse, TheDeepestFrontmostChildWhoseHitTestTakesThePoint) {
    struct Refusing : juce::Component {
        bool hitTest(int, int) override { return false; }
    };
    TestWindow window;
    juce::Component root, back, inner, hidden;
    Refusing front;
    window.add(root, {0, 0, 400, 300});
    // Later children lie in front, so both `front` and `hidden` cover `back` with the same bounds.
    for (auto* child : {&back, static_cast<juce::Component*>(&front), &hidden}) {
        root.addAndMakeVisible(*child);
        child->setBounds(50, 50, 200, 200);
    }
    // Must follow the loop, which makes each child visible.
    hidden.setVisible(false);
    back.addAndMakeVisible(inner);
    inner.setBounds(10, 10, 50, 50);

    const auto at = [&](juce::Component& c, int x, int y) {
        return c.localPointToGlobal(juce::Point(x, y));
    };
    EXPECT_EQ(findComponentAt(root, at(inner, 5, 5)), &inner)
        << "the refusing sibling in front and the hidden one are passed over";
    // Outside `inner`, which spans 10 to 60 within `back`.
    EXPECT_EQ(findComponentAt(root, at(back, 150, 150)), &back);
    EXPECT_EQ(findComponentAt(root, at(root, 5, 5)), nullptr) << "never the root itself";
}

} // namespace
} // namespace Kivo::test
