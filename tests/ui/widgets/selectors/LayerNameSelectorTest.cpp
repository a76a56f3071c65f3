/*
 * Checks the menu that names a layer: which entry is ticked, how its icons are coloured, and what
 * a choice writes to the preset. The selector reads the preset in place, so a test changes the
 * preset directly and calls makeMenu() again to see the effect. No menu is opened; the tests walk
 * its items and call an item's action themselves. A second test gives it a name field that has no
 * terminator.
 */
#include "model/preset/Preset.h"
#include "support/LogCapture.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/keyboard/LayerColours.h"
#include "ui/widgets/selectors/GUI_LayerNameSelector.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kivo::test {
namespace {

/// Whether the menu item's picture is drawn in that colour anywhere.
bool drawsIn(const juce::PopupMenu::Item& item, juce::Colour colour) {
    if (item.image == nullptr)
        return false;
    constexpr int side = 32; // pixels
    juce::Image picture(juce::Image::ARGB, side, side, true);
    {
        // The inner scope ends the Graphics before the pixels are read, so the drawing is finished
        // by then.
        juce::Graphics g(picture);
        item.image->drawWithin(g, {0.0f, 0.0f, float(side), float(side)},
                               juce::RectanglePlacement::centred, 1.0f);
    }
    // Needs an exact match, which blended edge pixels do not give; one fully covered pixel is
    // enough.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (picture.getPixelAt(x, y) == colour)
                return true;
    return false;
}

TEST(LayerNameSelector, TicksTheStoredNameAndStoresTheChosenOne) {
    TestContext context;
    auto preset = std::make_unique<OS_PRESET>();
    auto& name = preset->layers[2].properties.name;
    // A reference into the preset, so the checks at the end see what the menu's action stored.
    name.assign("layer3");
    GUI_LayerNameSelector selector("name", context, *preset, 2);
    juce::Label shown;
    // A second widget on the same name shows whether a choice also reaches other bound widgets.
    context.binder.add(shown, BoundField(name));
    selector.setSize(120, 24);
    EXPECT_FALSE(snapshot(selector).getPixelAt(10, 12).isTransparent()) << "the layer icon";

    std::vector<juce::String> texts;
    juce::String ticked;
    const auto menu = selector.makeMenu();
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();) {
        const auto& entry = item.getItem();
        if (entry.isSeparator || entry.text.isEmpty())
            continue;
        texts.push_back(entry.text);
        if (entry.isTicked)
            ticked = entry.text;
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Layer3");
    EXPECT_EQ(ticked, "Layer3");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Bass"), texts.end());

    // The stored layer's icon takes the layer's colour, the others the menu's text colour.
    preset->layers[2].keyZone = 3;
    // The colour follows the key zone just set, 3, and not the layer's index, 2.
    const auto layerColour = layerColourOf(3);
    const auto textColour = selector.findColour(juce::PopupMenu::textColourId, true);
    int pictures = 0;
    // A new menu is needed because the first was built before the key zone changed.
    const auto recoloured = selector.makeMenu();
    for (juce::PopupMenu::MenuItemIterator item(recoloured); item.next();) {
        const auto& entry = item.getItem();
        if (entry.isSeparator || entry.text.isEmpty())
            continue;
        const bool stored = entry.text == "Layer3";
        EXPECT_TRUE(drawsIn(entry, stored ? layerColour : textColour)) << entry.text;
        // Checking that the other colour is absent catches an icon drawn partly in each.
        EXPECT_FALSE(drawsIn(entry, stored ? textColour : layerColour)) << entry.text;
        pictures += entry.image != nullptr ? 1 : 0;
    }
    EXPECT_EQ(pictures, int(texts.size())) << "every icon is found";

    // The menu shows Bass, but what gets stored is the lower-case key.
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (item.getItem().text == "Bass")
            item.getItem().action();
    EXPECT_EQ(name.view(), "bass");
    EXPECT_EQ(shown.getText(), "bass") << "what is bound to the name reads it again";
}

TEST(LayerNameSelector, ReadsAFullNameFieldNoFurtherThanItsEnd) {
    TestContext context;
    auto preset = std::make_unique<OS_PRESET>();
    auto& name = preset->layers[0].properties.name;
    name.chars.fill('a');                    // a file ran the name up to the last byte
    preset->layers[0].properties.gain = 'b'; // and the byte after it is no terminator
    GUI_LayerNameSelector selector("name", context, *preset, 0);
    selector.setSize(120, 24);
    // Made after the selector and before the snapshot, so that an error logged while painting is
    // caught.
    const LogCapture log;
    (void)snapshot(selector);
    // All 64 characters belong to the key. A 65th would be the b from the gain, which shows a read
    // past the field.
    EXPECT_EQ(selector.getStoredKey(), juce::String(std::string(64, 'a')));
    EXPECT_TRUE(log.errors().empty()) << "a name with no icon draws none, and says nothing";
    int ticked = 0;
    const auto menu = selector.makeMenu();
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        ticked += item.getItem().isTicked ? 1 : 0;
    EXPECT_EQ(ticked, 0) << "no key is 64 a's long";
}

} // namespace
} // namespace Kivo::test
