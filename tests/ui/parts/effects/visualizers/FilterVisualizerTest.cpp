// The group filter's picture: its corner and bump follow cutoff and resonance, each family keeps
// its far end outside the picture, an unnamed code draws no shape, and the panel's picture takes
// the filter's modulated values.

#include "dsp/filters/ButterworthFilter.h"
#include "ui/parts/effects/visualizers/GUI_FilterVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kivo::test {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(FilterVisualizer, TheCornerFollowsCutoffAndResonance) {
    const struct {
        float cutoff, resonance, x, y;
    } cases[] = {
        {0, 0, 0.26f, 0.5f},  {1, 1, 1.11f, 0.9f},     {0.5f, 0.5f, 0.685f, 0.7f},
        {-2, 7, 0.26f, 0.9f}, {nan, nan, 0.26f, 0.5f},
    };
    for (const auto& c : cases) {
        const auto corner = visuals::filterCorner(c.cutoff, c.resonance);
        EXPECT_FLOAT_EQ(corner.x, c.x) << c.cutoff;
        EXPECT_FLOAT_EQ(corner.y, c.y) << c.resonance;
    }
    // y = 1 is four pixels below the top, y = 0 the bottom edge.
    const auto through = visuals::filterShapeTransform(200, 104);
    EXPECT_EQ(juce::Point<float>(0.5f, 1.0f).transformedBy(through), juce::Point<float>(100, 4));
    EXPECT_EQ(juce::Point<float>(1.0f, 0.0f).transformedBy(through), juce::Point<float>(200, 104));
}

TEST(FilterVisualizer, EachFamilyHasItsShapeAndUnnamedCodesNone) {
    for (int type = -1; type <= 17; ++type) {
        SCOPED_TRACE(type);
        const auto shape = visuals::buildFilterShape(type, 0.4f, 0.6f);
        const bool named = type >= 0 && type < CFilter_Butterworth::numTypes && (type & 3) != 2;
        ASSERT_EQ(shape.has_value(), named);
        if (!named)
            continue;
        const auto bounds = shape->getBounds();
        const auto corner = visuals::filterCorner(0.4f, 0.6f);
        EXPECT_NEAR(bounds.getY(), -0.3f, 1e-5f); // the stop band
        EXPECT_GE(bounds.getBottom(), corner.y - 1e-5f);
        EXPECT_TRUE(shape->contains(corner.x, 0.3f) != ((type >> 2) == 3)) << "notch is open";
        switch (type >> 2) {
        case 0: // low-pass: pass band from far left
            EXPECT_LE(bounds.getX(), -0.3f);
            break;
        case 1: // high-pass: pass band to far right, starting outside the picture
            EXPECT_GE(bounds.getRight(), 1.3f);
            break;
        case 2: // band-pass: within a skirt either side
            EXPECT_GT(bounds.getX(), corner.x - 0.5f);
            EXPECT_LT(bounds.getRight(), corner.x + 0.5f);
            break;
        default: // notch: both ends far out
            EXPECT_LE(bounds.getX(), -0.3f);
            EXPECT_GE(bounds.getRight(), 1.3f);
        }
    }
    // A steeper slope narrows the skirt.
    EXPECT_LT(visuals::buildFilterShape(3, 0.4f, 0)->getBounds().getRight(),
              visuals::buildFilterShape(0, 0.4f, 0)->getBounds().getRight());
}

TEST(FilterVisualizer, TakesTheModulatedValuesAndPaintsEverySizeAndCode) {
    CFilter_Butterworth filter;
    filter.setParameter(FilterModule::Param::cutoff, 0.3f);
    filter.setParameter(FilterModule::Param::resonance, 0.8f);
    filter.setType(CFilter_Butterworth::getTypeByName("hp12"));
    GUI_FilterVisualizer picture(&filter);
    EXPECT_EQ(picture.getType(), 0); // nothing is seen before the first tick
    picture.refresh();
    EXPECT_FLOAT_EQ(picture.getCutoff(), 0.3f);
    EXPECT_FLOAT_EQ(picture.getResonance(), 0.8f);
    EXPECT_EQ(picture.getType(), 5);
    filter.setVoiceParameter(FilterModule::Param::cutoff, 0, 0.2f); // an offset of voice 0
    picture.refresh();
    EXPECT_FLOAT_EQ(picture.getCutoff(), 0.5f);

    for (int type = 0; type < CFilter_Butterworth::numTypes; ++type)
        for (const int w : {0, 1, 4, 5, 200}) {
            filter.setType(type);
            picture.refresh();
            picture.setSize(w, w / 2 + 1);
            juce::Image image(juce::Image::ARGB, std::max(w, 1), w / 2 + 2, true);
            juce::Graphics g(image);
            picture.paintEntireComponent(g, false);
        }
}

} // namespace
} // namespace Kivo::test
