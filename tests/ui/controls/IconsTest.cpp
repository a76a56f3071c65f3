/*
 * Checks that icons resolve to outlines: the inline ones from their own list, embedded files by
 * name, and unknown names to an empty outline.
 */
#include "ui/graphics/Icons.h"
#include "ui/graphics/InlineIcons.h"

#include <gtest/gtest.h>

#include <set>

namespace Kivo::test {
namespace {

// Cuts the name out between the prefix and the first slash: "inline:nothing/<svg" gives "nothing".
juce::String nameOf(const juce::String& icon) {
    return icon.fromFirstOccurrenceOf("inline:", false, false)
        .upToFirstOccurrenceOf("/", false, false);
}

TEST(Icons, EveryInlineIconHasAnOutlineAndANameOfItsOwn) {
    std::set<juce::String> names;
    for (const char* icon : Icons::getInlineIcons()) {
        const auto& outline = getIconImage(icon, 0, {0.0f, 0.0f, 16.0f, 16.0f});
        EXPECT_FALSE(outline.isEmpty()) << nameOf(icon);
        EXPECT_TRUE(names.insert(nameOf(icon)).second) << nameOf(icon) << " is there twice";
    }
    // Without a lower bound an empty list would pass, as the loop would check nothing.
    EXPECT_GE(names.size(), 19u);
}

TEST(Icons, FitTheAreaTheyAreAskedFor) {
    // The second area is off the origin and twice as wide as high, so an icon drawn at the origin
    // or left-aligned would miss its centre.
    for (const auto& area :
         {juce::Rectangle(0.0f, 0.0f, 16.0f, 16.0f), {10.0f, 20.0f, 64.0f, 32.0f}}) {
        const auto bounds = getIconImage(Icons::folder, 0, area).getBounds();
        EXPECT_TRUE(area.expanded(0.5f).contains(bounds)) << area.toString();
        EXPECT_NEAR(bounds.getCentreX(), area.getCentreX(), 1.0f);
    }
}

TEST(Icons, NamesOfEmbeddedFilesResolveWithOrWithoutFolders) {
    for (const char* name : {"solid_play.svg", "icons/solid_play.svg", "solid_times-circle.svg"})
        EXPECT_FALSE(getIconImage(name, 0, {0.0f, 0.0f, 16.0f, 16.0f}).isEmpty()) << name;
    for (const char* name : {"", "no_such_icon.svg", "inline:nothing/<svg"})
        EXPECT_TRUE(getIconImage(name, 0, {0.0f, 0.0f, 16.0f, 16.0f}).isEmpty()) << name;
}

} // namespace
} // namespace Kivo::test
