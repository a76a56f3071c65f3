// The depth bar of a matrix row drawn from its value and its live value, the shape chooser's
// inverted curves drawn upside down, the rows' grip, and the rows as assistive technology sees
// them.

#include "ui/widgets/matrix/MatrixRows.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/layers/sections/GUI_FuncMatrix.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

const juce::Colour track{0xFF202020}, bar{0xFFFF0000}, live{0xFF0000FF};

/// The bar 104 wide, so that its inner area is 100 pixels from x 2 and the live line's 96 from x 4.
juce::Image paintDepth(double value, float liveValue, bool enabled = true) {
    GUI_mod_DepthSlider slider;
    slider.setColour(Colour::textbox, track);
    slider.setColour(Colour::text, bar);
    slider.setColour(Colour::blue, live);
    slider.setBounds(0, 0, 104, 24);
    slider.setValue(value, juce::dontSendNotification);
    slider.setModulatedValue(liveValue);
    slider.setEnabled(enabled);
    juce::Image image(juce::Image::ARGB, 104, 24, true);
    juce::Graphics g(image);
    slider.paint(g);
    return image;
}

constexpr int barRow = 12, liveRow = 4; // through the middle of each

TEST(DepthSlider, DrawsTheDepthFromZeroAndTheLiveValueAboveIt) {
    // Zero lies at x 52 for both; the bar spans 100 pixels from x 2, the line 96 from x 4.
    const struct {
        const char* what;
        double value;
        float liveValue;
        float barFrom, barTo, liveFrom, liveTo; ///< equal for none
    } cases[] = {
        {"nothing", 0.0, 0.0f, 52, 52, 52, 52},
        {"full down", -127.0, 0.0f, 2, 52, 52, 52},
        {"full up, live up", 127.0, 1.0f, 52, 102, 52, 100},
        {"three quarters, live down", 63.5, -1.0f, 52, 77, 4, 52},
    };
    // Columns within two pixels of an end are the corners' and the edges' business.
    const auto expect = [](const juce::Image& image, int row, float from, float to,
                           juce::Colour inside, juce::Colour outside, const juce::String& what) {
        for (int x = 2; x < image.getWidth() - 2; ++x) { // the track's own rounded ends aside
            const bool in = float(x) >= from + 2.0f && float(x) <= to - 3.0f;
            const bool out = float(x) < from - 2.0f || float(x) > to + 2.0f;
            if (in || out)
                EXPECT_EQ(image.getPixelAt(x, row).getARGB(), (in ? inside : outside).getARGB())
                    << what << ", x " << x;
        }
    };
    for (const auto& c : cases) {
        const auto image = paintDepth(c.value, c.liveValue);
        expect(image, barRow, c.barFrom, c.barTo, bar, track, juce::String(c.what) + ", bar");
        expect(image, liveRow, c.liveFrom, c.liveTo, live, juce::Colours::transparentBlack,
               juce::String(c.what) + ", live line");
    }
}

TEST(DepthSlider, IsGreyWhileDisabled) {
    const auto image = paintDepth(-127.0, -1.0f, false);
    EXPECT_EQ(image.getPixelAt(30, barRow), greyed(bar));
    EXPECT_EQ(image.getPixelAt(30, liveRow), greyed(live));
}

TEST(ShapeChooser, DrawsAnInvertedCurveUpsideDown) {
    constexpr float side = 24.0f;
    for (int curve = 0; curve < 5; ++curve) {
        const auto upright = GUI_mod_MatrixShapeDropBox::curveIcon(curve, side);
        const auto inverted = GUI_mod_MatrixShapeDropBox::curveIcon(curve + 5, side);
        const auto start = upright.getPointAlongPath(0.0f), end = upright.getPointAlongPath(1e6f);
        EXPECT_GT(start.y, end.y) << curve << " rises";
        EXPECT_NEAR(inverted.getPointAlongPath(0.0f).y, side - start.y, 1e-3f) << curve;
        EXPECT_NEAR(inverted.getPointAlongPath(1e6f).y, side - end.y, 1e-3f) << curve << " falls";
    }
    EXPECT_TRUE(GUI_mod_MatrixShapeDropBox::curveIcon(10, side).isEmpty());
}

TEST(MatrixRowGrip, DrawsTheGripIconInTheSecondaryTextColour) {
    const juce::Colour ink{0xFFFF0000};
    GUI_Grip grip;
    grip.setColour(Colour::textSecondary, ink);
    grip.setBounds(0, 0, 16, 16);
    juce::Image image(juce::Image::ARGB, 16, 16, true);
    juce::Graphics g(image);
    grip.paint(g);
    // The icon's two columns of three dots, fitted to the height: dots of radius 1.6 at x 4.8 and
    // 11.2, y 1.6, 8 and 14.4.
    for (const auto dot : {juce::Point{4, 1}, juce::Point{11, 7}, juce::Point{4, 14}})
        EXPECT_EQ(image.getPixelAt(dot.x, dot.y).getARGB(), ink.getARGB())
            << "dot at " << dot.x << ", " << dot.y;
    for (const auto gap : {juce::Point{8, 8}, juce::Point{4, 5}, juce::Point{1, 1}})
        EXPECT_EQ(image.getPixelAt(gap.x, gap.y).getAlpha(), 0)
            << "gap at " << gap.x << ", " << gap.y;
}

TEST(MatrixRowAccessibility, PresentsTheControlsOfBothMatricesDirectlyInTheirRow) {
    SkinnedWindow skin;
    GUI_mod_MatrixEntry routeRow;
    GUI_FuncMatrixEntry functionRow;
    skin.add(routeRow, {0, 0, 500, 24});
    skin.add(functionRow, {0, 40, 500, 24});
    const struct {
        const char* what;
        juce::Component& row;
        juce::Component& wrapper;
        juce::Component& control;
    } rows[] = {
        {"route row", routeRow, routeRow.wrapper, routeRow.src},
        {"function row", functionRow, functionRow.wrapper, functionRow.src1},
    };
    for (const auto& r : rows) {
        // As the layout documents place them: the frame beside the switch, a control inside it.
        r.wrapper.setBounds(27, 0, 473, 24);
        r.control.setBounds(0, 0, 120, 24);
        auto* frame = r.wrapper.getAccessibilityHandler();
        ASSERT_NE(frame, nullptr) << r.what;
        EXPECT_EQ(frame->getRole(), juce::AccessibilityRole::ignored) << r.what;
        auto* control = r.control.getAccessibilityHandler();
        ASSERT_NE(control, nullptr) << r.what;
        EXPECT_EQ(control->getParent(), r.row.getAccessibilityHandler())
            << r.what << ": the source menu is the row's own child";
    }
}

} // namespace
} // namespace Kivo::test
