/*
 * Tests three widgets of the kit: a playback marker, a section heading and an expansion icon. The
 * marker is checked by its position and by which component lies under a point. The heading is
 * checked by its text, font height and clicks, and the icon by the files it accepts and the pixels
 * it paints.
 */
#include "support/TempFolder.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/kit/GUI_ExpansionIcon.h"
#include "ui/widgets/kit/GUI_PlaybackPositionMarker.h"
#include "ui/widgets/kit/GUI_SectionHeading.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(PlaybackMarker, EndsItsLineAtThePositionAndLetsClicksThrough) {
    TestWindow window;
    juce::Component view;
    GUI_PlaybackPositionMarker marker;
    window.add(view, {0, 0, 400, 100});
    view.addAndMakeVisible(marker);
    marker.setBounds(5, 7, 20, 100);
    marker.setPosition(100);
    // Position 100 puts the 20 pixel wide marker at x 78, with its right edge at 98, and moves it
    // from y 7 to the top.
    EXPECT_EQ(marker.getPosition(), juce::Point(78, 0));
    // The point lies within the marker's bounds, 78 to 98, yet the view behind it is found.
    EXPECT_EQ(view.getComponentAt(80, 50), &view) << "the marker takes no clicks";
}

TEST(SectionHeading, ShowsItsTextInTitleOrUpperCaseAtTheSizeItsLayoutGives) {
    SkinnedWindow skin;
    GUI_SectionHeading heading("main FILTER");
    skin.add(heading, {10, 10, 200, 24});
    EXPECT_EQ(heading.getTitle(), "main FILTER");
    EXPECT_EQ(heading.getShownText(), "Main Filter");
    heading.upperCase = true;
    EXPECT_EQ(heading.getShownText(), "MAIN FILTER");
    // Both switches have to be off for the text to appear as it was given, since title case is on
    // from the start.
    heading.upperCase = heading.titleCase = false;
    EXPECT_EQ(heading.getShownText(), "main FILTER");

    const auto fontOf = [&](float height) {
        return getFontFor(heading, FontWeight::medium, height).getHeight();
    };
    EXPECT_FLOAT_EQ(heading.getHeadingFont().getHeight(), fontOf(15.0f));
    // The size is read from the properties when the font is asked for, so no new layout is needed.
    heading.getProperties().set("size", 12);
    EXPECT_FLOAT_EQ(heading.getHeadingFont().getHeight(), fontOf(12.0f));

    int clicks = 0;
    heading.onClick = [&] { ++clicks; };
    skin.window.click(heading);
    skin.window.drag(heading, {30, 0});
    EXPECT_EQ(clicks, 1) << "a drag is no click";
}

TEST(ExpansionIcon, ShowsOnlyPicturesOfTheCacheFolder) {
    TempFolder folder;
    const auto images = folder.file("cache/images");
    ASSERT_TRUE(images.createDirectory());
    const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                      R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
    ASSERT_TRUE(images.getChildFile("logo.svg").replaceWithText(svg));
    ASSERT_TRUE(folder.file("outside.svg").replaceWithText(svg));

    GUI_ExpansionIcon icon;
    // Pictures are looked up in cache/images below this folder, so it is set before the first
    // name.
    icon.baseFolder = folder.file();
    icon.setSize(40, 40);
    icon.setExpansion("logo.svg");
    ASSERT_TRUE(icon.hasImage());
    const auto picture = snapshot(icon);
    EXPECT_EQ(picture.getPixelAt(20, 20), juce::Colours::red);
    EXPECT_EQ(picture.getPixelAt(20, 0), juce::Colours::black) << "the outline";

    for (const char* name : {"", "missing.svg", "../../outside.svg", "../outside.svg",
                             "/etc/passwd", "..", ".", "sub/logo.svg", "a\\b.svg"}) {
        // Reloading the good picture each time means that hasImage is true before the refused
        // name, and must turn false because of it.
        icon.setExpansion("logo.svg");
        icon.setExpansion(name);
        EXPECT_FALSE(icon.hasImage()) << name;
    }
    icon.setExpansion("logo.svg");
    icon.clearImage();
    EXPECT_FALSE(icon.hasImage());
    // Clearing also removes what was painted: the centre, red before, is see-through.
    EXPECT_TRUE(snapshot(icon).getPixelAt(20, 20).isTransparent());
}

} // namespace
} // namespace Kivo::test
