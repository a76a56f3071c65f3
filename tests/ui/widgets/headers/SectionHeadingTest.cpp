/*
 * Tests a section heading on a skinned page: how its text is cased for display, how a layout
 * property sets its font size, and which mouse gestures count as clicks.
 */
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/headers/GUI_SectionHeading.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(SectionHeading, ShowsItsTextInTitleOrUpperCaseAtTheSizeItsLayoutGives) {
    SkinnedWindow skin;
    GUI_SectionHeading heading("main FILTER");
    skin.add(heading, {10, 10, 200, 24});
    EXPECT_EQ(heading.getTitle(), "main FILTER");
    EXPECT_EQ(heading.getShownText(), "Main Filter");
    // Title case is still on here, so upper case wins when both are set.
    heading.upperCase = true;
    EXPECT_EQ(heading.getShownText(), "MAIN FILTER");
    heading.upperCase = heading.titleCase = false;
    EXPECT_EQ(heading.getShownText(), "main FILTER");

    // Expected heights go through getFontFor as well, so the test holds whatever height the font
    // really gets for 15 or 12.
    const auto fontOf = [&](float height) {
        return getFontFor(heading, FontWeight::medium, height).getHeight();
    };
    EXPECT_FLOAT_EQ(heading.getHeadingFont().getHeight(), fontOf(15.0f));
    heading.getProperties().set("size", 12);
    EXPECT_FLOAT_EQ(heading.getHeadingFont().getHeight(), fontOf(12.0f));

    int clicks = 0;
    heading.onClick = [&] { ++clicks; };
    skin.window.click(heading);
    skin.window.drag(heading, {30, 0});
    EXPECT_EQ(clicks, 1) << "a drag is no click";
}

} // namespace
} // namespace Kivo::test
