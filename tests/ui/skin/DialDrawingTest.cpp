#include "ui/graphics/Colours.h"
#include "ui/graphics/Dial.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo::test {
namespace {

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float startAngle = 1.25f * pi, endAngle = 2.75f * pi;
constexpr int diameter = 60;
constexpr float centre = 0.5f * diameter;

// One colour per part, so that a pixel tells which part painted it.
const juce::Colour valueRing(0xffff0000), modRing(0xffff00ff), body(0xff0000ff),
    pointer(0xff00ff00), outline(0xffffff00), none = juce::Colours::transparentBlack;

struct TestDial final : juce::Slider, Dial {
    TestDial() {
        setRange(0.0, 1.0);
        for (const auto& [id, colour] : {std::pair(Colour::dialValue, valueRing),
                                         {Colour::dialModulated, modRing},
                                         {Colour::dialTop, body},
                                         {Colour::dialBottom, body},
                                         {Colour::dialLine, pointer},
                                         {Colour::dialOutline, outline},
                                         {Colour::dialTopHighlight, none},
                                         {Colour::dialTopMiddle, none},
                                         {Colour::dialTopShadow, none}})
            setColour(id, colour);
    }
    Appearance getDialAppearance() const override { return appearance; }

    Appearance appearance{.styleName = "test"};
};

enum class Seen { nothing, valueRing, modRing, body, pointer, outline, other };

std::ostream& operator<<(std::ostream& out, Seen seen) {
    constexpr const char* names[] = {"nothing", "value ring", "modulation ring", "body",
                                     "pointer", "outline",    "something else"};
    return out << names[static_cast<int>(seen)];
}

Seen classify(juce::Colour pixel) {
    if (pixel.getFloatAlpha() < 0.1f)
        return Seen::nothing;
    constexpr int tolerance = 64;
    const auto near = [&](juce::Colour expected) {
        return pixel.getFloatAlpha() > 0.6f &&
               std::abs(pixel.getRed() - expected.getRed()) < tolerance &&
               std::abs(pixel.getGreen() - expected.getGreen()) < tolerance &&
               std::abs(pixel.getBlue() - expected.getBlue()) < tolerance;
    };
    for (const auto& [colour, seen] : {std::pair(valueRing, Seen::valueRing),
                                       {modRing, Seen::modRing},
                                       {body, Seen::body},
                                       {pointer, Seen::pointer},
                                       {outline, Seen::outline}})
        if (near(colour))
            return seen;
    return Seen::other;
}

struct DialPicture : testing::Test {
    DialPicture() { look.setDialStyle("test", style); }

    void paint(float position) {
        look.setDialStyle("test", style);
        image = paintImage(diameter, diameter, [&](juce::Graphics& g) {
            look.drawRotarySlider(g, 0, 0, diameter, diameter, position, startAngle, endAngle,
                                  dial);
        });
    }

    /// The pixel nearest to the point at `share` of the travel, `radius` pixels from the centre.
    juce::Colour pixelAt(float share, float radius) const {
        const float angle = std::lerp(startAngle, endAngle, share);
        return image.getPixelAt(juce::roundToInt(centre + radius * std::sin(angle) - 0.5f),
                                juce::roundToInt(centre - radius * std::cos(angle) - 0.5f));
    }
    Seen at(float share, float radius) const { return classify(pixelAt(share, radius)); }

    /// Leaves only the two rings, the modulation ring 5 pixels inside the value ring.
    void ringsOnly() {
        for (const int id : {Colour::dialTop, Colour::dialBottom, Colour::dialLine})
            dial.setColour(id, none);
        style.outline = 0.0f;
        style.modRingSpace = 5.0f;
    }

    GUI_LumarLookAndFeel look;
    TestDial dial;
    DialStyle style;
    juce::Image image;
    // The default style puts the value ring's middle here, and a modulation ring 5 inside it.
    static constexpr float valueRadius = centre - 1.25f, modRadius = valueRadius - 5.0f;
    // Where the travel points left, up and right, and where the gap at the bottom is. Pixels on
    // these lines at a radius of n + 0.5 are sampled at their centres.
    static constexpr float left = 1.0f / 6.0f, top = 0.5f, right = 5.0f / 6.0f,
                           bottom = -1.0f / 6.0f;
};

TEST_F(DialPicture, ADefaultStyleHasTheSpecifiedGeometry) {
    paint(top);
    // The value ring is 2.5 wide at the edge: 27.5 to 30 pixels from the centre.
    EXPECT_EQ(at(left, 28.5f), Seen::valueRing);
    EXPECT_EQ(at(left, 26.5f), Seen::nothing);
    EXPECT_EQ(at(right, 28.5f), Seen::nothing);
    // The body is inset by ring-space + ring-width = 7; its outline, 2 wide, lies 23 to 25.
    EXPECT_EQ(at(bottom, 26.5f), Seen::nothing);
    EXPECT_EQ(at(bottom, 24.5f), Seen::outline);
    EXPECT_EQ(at(bottom, 22.5f), Seen::body);
    // The pointer starts 10 pixels inside the edge and is 0.75 of 20 pixels long.
    EXPECT_EQ(at(top, 19.5f), Seen::pointer);
    EXPECT_EQ(at(top, 5.5f), Seen::pointer);
    EXPECT_EQ(at(top, 3.5f), Seen::body);
    EXPECT_EQ(at(top, 21.5f), Seen::body);

    // A style that was never set draws the same.
    const auto defaults = image;
    dial.appearance.styleName = "never set";
    paint(0.5f);
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x)
            ASSERT_EQ(image.getPixelAt(x, y), defaults.getPixelAt(x, y)) << x << ", " << y;
}

TEST_F(DialPicture, WithoutAValueRingTheBodyTakesItsRoom) {
    style.ringWidth = 0.0f;
    paint(top);
    EXPECT_EQ(at(left, 28.5f), Seen::nothing);
    EXPECT_EQ(at(bottom, 24.5f), Seen::body) << "inset by ring-space alone";
    EXPECT_EQ(at(bottom, 26.5f), Seen::outline);
}

TEST_F(DialPicture, TheModulationRingCoversWhatItSpans) {
    ringsOnly();
    struct Case {
        double minimum, centreValue;
        float position, modulation;
        std::vector<std::tuple<float, float, Seen>> expected; // share, radius, part
    };
    const Case cases[] = {
        // Bipolar: 0.4 of modulation spans 0.2 of the travel; the value ring starts at the centre.
        {-1.0,
         0.0,
         0.5f,
         0.4f,
         {{0.6f, modRadius, Seen::modRing},
          {0.75f, modRadius, Seen::nothing},
          {0.4f, valueRadius, Seen::nothing}}},
        // The modulation ends at the end of the travel.
        {0.0,
         0.0,
         0.9f,
         0.5f,
         {{0.98f, modRadius, Seen::modRing}, {0.5f, valueRadius, Seen::valueRing}}},
        // A value span wholly inside the modulation span draws no value ring.
        {0.0,
         0.0,
         0.3f,
         -0.5f,
         {{0.15f, valueRadius, Seen::nothing}, {0.15f, modRadius, Seen::modRing}}},
        // The upper part is covered...
        {0.0,
         0.0,
         0.3f,
         -0.1f,
         {{0.1f, valueRadius, Seen::valueRing},
          {0.27f, valueRadius, Seen::nothing},
          {0.27f, modRadius, Seen::modRing}}},
        // ... or the lower part, below a centre value.
        {0.0,
         0.5,
         0.2f,
         0.1f,
         {{0.23f, valueRadius, Seen::nothing},
          {0.4f, valueRadius, Seen::valueRing},
          {0.1f, valueRadius, Seen::nothing}}},
        // Less than a thousandth counts as none.
        {0.0, 0.0, 0.5f, 0.0005f, {{0.52f, modRadius, Seen::nothing}}},
    };
    for (const auto& c : cases) {
        dial.setRange(c.minimum, 1.0);
        dial.appearance.centreValue = c.centreValue;
        dial.appearance.modulation = c.modulation;
        paint(c.position);
        for (const auto& [share, radius, part] : c.expected)
            EXPECT_EQ(at(share, radius), part)
                << "minimum " << c.minimum << " position " << c.position << " modulation "
                << c.modulation << " at " << share << ", " << radius;
    }
}

TEST_F(DialPicture, ADisabledDialIsGreyAndShowsNoDropHint) {
    ringsOnly();
    dial.appearance.acceptsModulationDrag = true;
    paint(0.5f);
    const auto hint = pixelAt(0.8f, modRadius);
    EXPECT_GT(hint.getFloatAlpha(), 0.1f);
    EXPECT_LT(hint.getFloatAlpha(), 0.4f) << "the hint is faint";
    EXPECT_EQ(classify(hint.withAlpha(1.0f)), Seen::modRing);

    dial.setEnabled(false);
    paint(0.5f);
    EXPECT_EQ(at(0.8f, modRadius), Seen::nothing);
    const auto grey = pixelAt(0.25f, valueRadius);
    EXPECT_NEAR(grey.getSaturation(), 0.0f, 0.02f);
    EXPECT_NEAR(grey.getBrightness(), 0.375f, 0.03f);
}

TEST_F(DialPicture, AnUnknownShapeLeavesRingsAndPointer) {
    style.shapeBody = "no such shape";
    paint(top);
    EXPECT_EQ(at(bottom, 20.5f), Seen::nothing);
    EXPECT_EQ(at(bottom, 24.5f), Seen::nothing);
    EXPECT_EQ(at(top, 12.5f), Seen::pointer);
    EXPECT_EQ(at(left, 28.5f), Seen::valueRing);
}

TEST_F(DialPicture, FilmStripsPickTheirFrameByPosition) {
    constexpr int frames = 10;
    std::vector<juce::Image> strip;
    for (int i = 0; i < frames; ++i) {
        juce::Image frame(juce::Image::ARGB, 2 * diameter, 2 * diameter, true);
        frame.clear(frame.getBounds(), juce::Colour(static_cast<juce::uint8>(10 * i), 0, 0));
        strip.push_back(frame);
    }
    look.setDialBitmap("test/strip", std::move(strip));
    style.bitmapName = "strip";
    for (const auto& [position, frame] : {std::pair(0.0f, 0), {0.5f, 4}, {1.0f, 9}}) {
        paint(position);
        EXPECT_EQ(image.getPixelAt(30, 30).getRed(), 10 * frame) << position;
    }

    // A dial that names a strip without frames is drawn.
    dial.getProperties().set("bitmap", "missing");
    paint(top);
    EXPECT_EQ(at(bottom, 20.5f), Seen::body);
}

TEST(DialShapes, HaveUnitRadiusAndTheirProfiles) {
    GUI_LookAndFeel look;
    const auto radii = [&](const std::string& name) {
        std::vector<float> found;
        for (juce::Path::Iterator point(look.getShape(name)); point.next();)
            if (point.elementType != juce::Path::Iterator::closePath)
                found.push_back(juce::Point(point.x1, point.y1).getDistanceFromOrigin());
        return found;
    };
    for (const char* name :
         {"slits-fine", "slits-medium", "slits-coarse", "slits-single", "oblong-round",
          "oblong-square", "triangle-round", "square-round", "spikes-fine", "spikes-medium",
          "spikes-coarse", "tri-grip", "grooves-fine", "grooves-medium", "grooves-coarse"}) {
        const auto shape = radii(name);
        ASSERT_EQ(shape.size(), 200u) << name;
        EXPECT_FLOAT_EQ(*std::ranges::max_element(shape), 1.0f) << name;
    }
    EXPECT_EQ(look.getShape("circle").getBounds(), juce::Rectangle(-1.0f, -1.0f, 2.0f, 2.0f));
    EXPECT_TRUE(look.getShape("unknown").isEmpty());

    // A lobe at the top and a dip a period later; the single slit is a notch at the top.
    const auto square = radii("square-round");
    EXPECT_FLOAT_EQ(square[0], 1.0f);
    EXPECT_NEAR(square[25], 0.9f, 1e-5f);
    EXPECT_NEAR(radii("slits-single")[0], 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(radii("slits-single")[100], 1.0f);
    // A flattened cosine keeps the lower half of its swing: 0.666 against 0.833 at the top.
    const auto grip = radii("tri-grip");
    EXPECT_NEAR(*std::ranges::min_element(grip), 0.666f / 0.833f, 1e-5f);
    // Only every other period of the triangle is shaped.
    const auto triangle = radii("triangle-round");
    EXPECT_FLOAT_EQ(triangle[100], 1.0f);
}

} // namespace
} // namespace Kivo::test
