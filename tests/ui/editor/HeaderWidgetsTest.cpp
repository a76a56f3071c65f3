/*
 * Tests two parts of the header and the panel on bare components, without an editor or an engine.
 * The logo is put in a skinned window, clicked, recoloured and then judged by counting the pixels
 * of a snapshot. The focus order is checked on a small tree whose places on the screen contradict
 * the order in which its components were added.
 */
#include "ui/editor/FocusOrder.h"
#include "ui/editor/GUI_ProductLogo.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Kivo::test {
namespace {

/// How many pixels of the picture are near the colour.
int pixelsOf(const juce::Image& image, juce::Colour colour) {
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            // Each channel may differ by up to 7, and nearly opaque pixels alone count, which
            // leaves out most blended edges.
            const auto pixel = image.getPixelAt(x, y);
            if (pixel.getAlpha() > 250 && std::abs(pixel.getRed() - colour.getRed()) < 8 &&
                std::abs(pixel.getGreen() - colour.getGreen()) < 8 &&
                std::abs(pixel.getBlue() - colour.getBlue()) < 8)
                ++count;
        }
    return count;
}

TEST(ProductLogo, TakesTheSkinsColoursAndRunsOnClicksOnly) {
    SkinnedWindow skin;
    GUI_ProductLogo logo;
    int clicks = 0;
    logo.onClick = [&] { ++clicks; };
    skin.add(logo, {10, 10, 254, 48});
    ASSERT_TRUE(logo.hasDrawing());

    // The drag starts and ends with the mouse button like a click does, but its 40 pixels of
    // travel must keep onClick from running.
    skin.window.drag(logo, {40, 0});
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    skin.window.click(logo);
    EXPECT_EQ(clicks, 1);

    const auto accent = juce::Colour(0xFF10E020), text = juce::Colour(0xFFE02010);
    skin.look.setColour(Colour::accent, accent);
    skin.look.setColour(Colour::headerTextPrimary, text);
    // Setting colours on the look tells no component; this call passes the change down to the
    // logo, which must then draw with the new ones.
    skin.root.sendLookAndFeelChange();
    const auto picture = snapshot(logo);
    EXPECT_GT(pixelsOf(picture, accent), 100) << "the black parts";
    EXPECT_GT(pixelsOf(picture, text), 100) << "the white parts";
    EXPECT_EQ(pixelsOf(picture, juce::Colours::white), 0);
}

TEST(FocusOrder, FollowsTheOrderOfAddingOnEveryLevel) {
    juce::Component root, first, second, inner1, inner2, leaf;
    assignFocusOrder(root);
    EXPECT_TRUE(collectChildComponents(root).empty());

    // Placed against the order of adding, so that the screen would say otherwise.
    using Placement = std::tuple<juce::Component*, juce::Component*, int>;
    // By position second (x 0) would come before first (x 300), and inner2 before inner1. The
    // lists below expect the order of adding.
    for (const auto& [parent, child, x] : std::initializer_list<Placement>{{&root, &first, 300},
                                                                           {&root, &second, 0},
                                                                           {&second, &inner1, 200},
                                                                           {&second, &inner2, 0},
                                                                           {&inner2, &leaf, 0}}) {
        parent->addAndMakeVisible(child);
        child->setBounds(x, 0, 50, 50);
    }
    EXPECT_EQ(collectChildComponents(root),
              (std::vector<juce::Component*>{&first, &second, &inner1, &inner2, &leaf}));

    assignFocusOrder(root);
    // Numbers start again at 1 among the children of each parent, so inner1 and leaf both have 1.
    // They can't start at 0, which JUCE takes as no explicit order.
    for (auto [component, order] :
         {std::pair{&first, 1}, {&second, 2}, {&inner1, 1}, {&inner2, 2}, {&leaf, 1}})
        EXPECT_EQ(component->getExplicitFocusOrder(), order);
}

} // namespace
} // namespace Kivo::test
