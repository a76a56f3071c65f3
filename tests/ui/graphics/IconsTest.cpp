/*
 * Asks for icons by file name or as inline SVG text and checks the outline that comes back. Two
 * tests walk the embedded lists to find pictures that yield no outline; the others check how an
 * outline is fitted to an area and how names are resolved. An empty outline is the sign of failure
 * throughout, for an unknown name as well as for an area without room.
 */
#include "ui/graphics/icons/Icons.h"
#include "base/product/Resources.h"
#include "services/images/SvgIcons.h"
#include "ui/graphics/icons/InlineIcons.h"

#include <gtest/gtest.h>

#include <set>

namespace Kivo::test {
namespace {

// Takes the text between the prefix and the first slash; the SVG that follows has slashes of its
// own. Text without the prefix gives an empty name.
juce::String nameOf(const juce::String& icon) {
    return icon.fromFirstOccurrenceOf("inline:", false, false)
        .upToFirstOccurrenceOf("/", false, false);
}

TEST(Icons, EveryInlineIconHasAnOutlineAndANameOfItsOwn) {
    std::set<juce::String> names;
    for (const char* icon : Icons::getInlineIcons()) {
        const auto& outline = getIconImage(icon, 0, {0.0f, 0.0f, 16.0f, 16.0f});
        EXPECT_FALSE(outline.isEmpty()) << nameOf(icon);
        // Outlines are kept by name, so two icons of one name could not both be shown.
        EXPECT_TRUE(names.insert(nameOf(icon)).second) << nameOf(icon) << " is there twice";
    }
    EXPECT_GE(names.size(), 19u);
}

TEST(Icons, EveryEmbeddedPictureHasAnOutline) {
    const auto files = getResourcesWithExtension(".svg");
    EXPECT_FALSE(files.empty());
    for (const auto& file : files)
        EXPECT_FALSE(getIconImage(file.fileName, 0, {0.0f, 0.0f, 16.0f, 16.0f}).isEmpty())
            << file.fileName;

    int assets = 0;
    for (const auto& asset : getEmbeddedAssets()) {
        const juce::String path(asset.fileName);
        if (!path.startsWith("svg/") || !path.endsWith(".svg"))
            continue;
        // Drops the leading folder and the four characters of the extension: svg/a/b.svg becomes
        // a/b.
        const auto name = path.fromFirstOccurrenceOf("svg/", false, false).dropLastCharacters(4);
        EXPECT_FALSE(
            getAssetSvgIcon(name, juce::RectanglePlacement::centred, {0, 0, 16, 16}).isEmpty())
            << path;
        ++assets;
    }
    // Without this the test would pass if no path matched the filter and nothing had been checked.
    EXPECT_GT(assets, 0);
}

TEST(Icons, FitTheAreaTheyAreAskedFor) {
    for (const auto& area :
         {juce::Rectangle(0.0f, 0.0f, 16.0f, 16.0f), {10.0f, 20.0f, 64.0f, 32.0f}}) {
        // The wide area leaves room at the sides, so the centre shows that the icon is placed in
        // the middle, at x 42, and not at the left edge.
        const auto bounds = getIconImage(Icons::folder, 0, area).getBounds();
        EXPECT_TRUE(area.expanded(0.5f).contains(bounds)) << area.toString();
        EXPECT_NEAR(bounds.getCentreX(), area.getCentreX(), 1.0f);
    }
}

TEST(Icons, AreFittedAgainWhereverTheyAreDrawn) {
    // One outline per name, whatever the size, place and inset of the last request.
    const struct {
        juce::Rectangle<float> area;
        float inset;
        juce::Rectangle<float> expected;
    } cases[] = {
        {{0.0f, 0.0f, 16.0f, 16.0f}, 0.0f, {0.0f, 0.0f, 16.0f, 16.0f}},
        {{10.0f, 20.0f, 16.0f, 16.0f}, 0.0f, {10.0f, 20.0f, 16.0f, 16.0f}},
        {{0.0f, 0.0f, 40.0f, 20.0f}, 0.25f, {15.0f, 5.0f, 10.0f, 10.0f}},
        {{0.0f, 0.0f, 16.0f, 16.0f}, 0.0f, {0.0f, 0.0f, 16.0f, 16.0f}},
    };
    // The path fills its view box exactly, so the fitted bounds can be worked out by hand. An
    // inset of 0.25 takes 5 off the top and bottom of a height of 20; the square of 10 that is
    // left is centred on x 20, from 15 to 25.
    constexpr char square[] = R"(inline:testSquare/<svg xmlns="http://www.w3.org/2000/svg" )"
                              R"(viewBox="0 0 8 8"><path d="M0 0H8V8H0Z"/></svg>)";
    for (const auto& c : cases) {
        const auto bounds = getIconImage(square, 0, c.area, c.inset).getBounds();
        // Containment both ways, each with a small margin, is equality within 0.01. The last case
        // repeats the first to show that the fits in between leave no trace.
        EXPECT_TRUE(bounds.expanded(0.01f).contains(c.expected) &&
                    c.expected.expanded(0.01f).contains(bounds))
            << bounds.toString() << " in " << c.area.toString();
    }
    EXPECT_TRUE(getIconImage(square, 0, {4.0f, 4.0f, 0.0f, 10.0f}).isEmpty()) << "no room";
}

TEST(Icons, NamesOfEmbeddedFilesResolveWithOrWithoutFolders) {
    for (const char* name : {"solid_play.svg", "icons/solid_play.svg", "solid_times-circle.svg"})
        EXPECT_FALSE(getIconImage(name, 0, {0.0f, 0.0f, 16.0f, 16.0f}).isEmpty()) << name;
    // Unknown names and broken inline SVG must give an empty outline, not an error.
    for (const char* name : {"", "no_such_icon.svg", "inline:nothing/<svg"})
        EXPECT_TRUE(getIconImage(name, 0, {0.0f, 0.0f, 16.0f, 16.0f}).isEmpty()) << name;
}

} // namespace
} // namespace Kivo::test
