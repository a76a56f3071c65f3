/*
 * Checks a drop shadow that takes its bounds, visibility and lifetime from its target, and a
 * spinner with the cover that holds it. The shadow is attached inside a real parent, then read
 * back as bounds and alpha values. The spinner's arc gets its millisecond counter as an argument,
 * so no test has to wait.
 */
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/Shadows.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/panels/Spinner.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kivo::test {
namespace {

TEST(DropShadow, FollowsItsTargetAndGoesWithIt) {
    LookAndFeel look;
    juce::Component parent;
    parent.setLookAndFeel(&look);
    parent.setSize(400, 300);
    auto target = std::make_unique<juce::Component>();
    parent.addAndMakeVisible(*target);
    target->setBounds(50, 60, 200, 100);

    DesktopDropshadow::attachTo(*target);
    ASSERT_EQ(parent.getNumChildComponents(), 2);
    auto* shadow = parent.getChildComponent(0);
    EXPECT_EQ(parent.getChildComponent(1), target.get()) << "directly behind";
    // The shadow reaches 11 pixels past each side of its target: 50 - 11 = 39, 60 - 11 = 49, 200 +
    // 2 * 11 = 222.
    EXPECT_EQ(shadow->getBounds(), juce::Rectangle(39, 49, 222, 122));
    bool clicksOnIt = true, clicksOnChildren = true;
    shadow->getInterceptsMouseClicks(clicksOnIt, clicksOnChildren);
    EXPECT_FALSE(clicksOnIt || clicksOnChildren);

    // Soft at the rim, half dark under the target.
    const auto picture = snapshot(*shadow);
    EXPECT_GT(picture.getPixelAt(6, 61).getAlpha(), 0);
    EXPECT_LT(picture.getPixelAt(6, 61).getAlpha(), 64);
    EXPECT_NEAR(picture.getPixelAt(111, 61).getAlpha(), 128, 8);
    EXPECT_EQ(picture.getPixelAt(0, 0).getAlpha(), 0);

    target->setBounds(10, 20, 100, 50);
    EXPECT_EQ(shadow->getBounds(), juce::Rectangle(-1, 9, 122, 72));
    target->setVisible(false);
    EXPECT_FALSE(shadow->isVisible());
    target->setVisible(true);
    EXPECT_TRUE(shadow->isVisible());

    // Deleting a component takes it out of its parent, so a count of 0 shows that the shadow has
    // gone as well.
    target.reset();
    EXPECT_EQ(parent.getNumChildComponents(), 0);
    parent.setLookAndFeel(nullptr);
}

TEST(Spinner, ItsArcGrowsAndShrinksOverACycleOf3600Milliseconds) {
    // Arc lengths in degrees, from the millisecond counter.
    const std::pair<juce::uint32, float> cases[] = {
        {0, 22.5f},     {900, 22.5f},   {1350, 180.0f}, {1800, 337.5f},
        {2700, 180.0f}, {3599, 24.25f}, {3600, 22.5f},  {7200 + 1350, 180.0f},
    };
    // Length is radius times angle, so 180 degrees at radius 100 give about 314. The tolerance of
    // 1 is about 0.6 degrees, which still tells 24.25 from 22.5.
    for (const auto& [milliseconds, degrees] : cases)
        EXPECT_NEAR(makeSpinnerArc({0.0f, 0.0f, 200.0f, 200.0f}, milliseconds).getLength(),
                    100.0f * juce::degreesToRadians(degrees), 1.0f)
            << milliseconds;
}

TEST(Spinner, SitsAboveTheMiddleOfACoverAndNeedsRoomAroundIt) {
    // The side is the cover's smaller side less 240, centred across and 40 above the middle. For
    // 400 by 300 that is 60, with x = 200 - 30 and y = 150 - 40 - 30; a width of 239 leaves no
    // room.
    for (const auto& [size, spinner] :
         {std::pair(juce::Point(400, 300), juce::Rectangle(170, 80, 60, 60)),
          {{239, 600}, {}},
          {{600, 600}, {120, 80, 360, 360}}}) {
        Cover cover;
        cover.setSize(size.x, size.y);
        ASSERT_EQ(cover.getNumChildComponents(), 1);
        const auto bounds = cover.getChildComponent(0)->getBounds();
        if (spinner.isEmpty())
            EXPECT_TRUE(bounds.isEmpty()) << size.toString();
        else
            EXPECT_EQ(bounds, spinner) << size.toString();
    }
}

} // namespace
} // namespace Kivo::test
