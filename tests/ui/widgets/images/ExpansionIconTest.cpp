/*
 * Tests which file names an expansion icon accepts and what it then paints. A temporary folder
 * stands in as the base folder, with one picture in cache/images and a copy outside it. Painted
 * results are read back from snapshots.
 */
#include "support/TempFolder.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/images/GUI_ExpansionIcon.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(ExpansionIcon, ShowsOnlyPicturesOfTheCacheFolder) {
    TempFolder folder;
    const auto images = folder.file("cache/images");
    ASSERT_TRUE(images.createDirectory());
    const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                      R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
    ASSERT_TRUE(images.getChildFile("logo.svg").replaceWithText(svg));
    ASSERT_TRUE(folder.file("outside.svg").replaceWithText(svg));

    GUI_ExpansionIcon icon;
    icon.baseFolder = folder.file();
    icon.setSize(40, 40);
    icon.setExpansion("logo.svg");
    ASSERT_TRUE(icon.hasImage());
    const auto picture = snapshot(icon);
    EXPECT_EQ(picture.getPixelAt(20, 20), juce::Colours::red);
    EXPECT_EQ(picture.getPixelAt(20, 0), juce::Colours::black) << "the outline";

    // The name ../../outside.svg leads from cache/images to a picture that does exist, so it is
    // refused for its place and not for being missing.
    for (const char* name : {"", "missing.svg", "../../outside.svg", "../outside.svg",
                             "/etc/passwd", "..", ".", "sub/logo.svg", "a\\b.svg"}) {
        // A good picture is loaded first, so the check also proves that a refused name drops the
        // picture shown before.
        icon.setExpansion("logo.svg");
        icon.setExpansion(name);
        EXPECT_FALSE(icon.hasImage()) << name;
    }
    icon.setExpansion("logo.svg");
    icon.clearImage();
    EXPECT_FALSE(icon.hasImage());
    EXPECT_TRUE(snapshot(icon).getPixelAt(20, 20).isTransparent());
}

} // namespace
} // namespace Kivo::test
