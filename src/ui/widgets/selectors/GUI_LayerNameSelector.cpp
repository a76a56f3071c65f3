/*
 * Shows and edits one layer's name directly in the preset, which is read anew for each paint and
 * each menu, so no copy can go stale. A mouse press builds the menu from the layer's category
 * list, and the action of the picked item leads to choose, which writes the key and refreshes what
 * is bound to it. The preset and the context are held by reference and must outlive the button.
 */
#include "ui/widgets/selectors/GUI_LayerNameSelector.h"

#include "model/tables/DisplayNames.h"
#include "services/DisplayTexts.h"
#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace Kivo {
namespace {

constexpr float iconInset = 2.0f;             // pixels
// The menu replaces exactly this colour in an icon; parts drawn in another colour keep it.
const juce::Colour iconInkColour{0xFFACBDD5}; // the colour that the icon files are drawn in

// The name has no root folder or extension: the menu adds both for its drawable, while the button
// passes the name on as it is.
juce::String iconAsset(const juce::String& key) {
    return "layer-icons/" + getScopeIconName(key);
}

} // namespace

GUI_LayerNameSelector::GUI_LayerNameSelector(const juce::String& name, WidgetContext& widgets,
                                             OS_PRESET& image, int layerIndex)
    : Button(name), context(widgets), preset(image), layer(layerIndex) {
    setWantsKeyboardFocus(false);
}

juce::String GUI_LayerNameSelector::getStoredKey() const {
    return preset.layers[size_t(layer)].properties.name.toString();
}

juce::StringArray GUI_LayerNameSelector::getMenuKeys() const {
    // The list depends on the layer's default name, not on the stored one, so a choice does not
    // change which menu opens next. A text such as "a|-|b" gives three entries.
    return juce::StringArray::fromTokens(getLayerCategoryMenu(getDefaultLayerName(layer)), "|", "");
}

juce::PopupMenu GUI_LayerNameSelector::makeMenu() {
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    const auto stored = getStoredKey();
    const auto keys = getMenuKeys();
    const auto layerColour = layerColourOf(preset.layers[size_t(layer)].keyZone);
    const auto textColour = findColour(juce::PopupMenu::textColourId, true);
    for (int i = 0; i < keys.size(); ++i) {
        const auto& key = keys[i];
        if (key == "-") {
            menu.addSeparator();
            continue;
        }
        if (key == "^") {
            menu.addColumnBreak();
            continue;
        }
        juce::PopupMenu::Item item(getLayerIconName(key));
        // Separators and column breaks use up numbers too: the keys a, -, b give the ids 1 and 3.
        // Counting starts at 1 because JUCE keeps 0 for a menu closed without a choice.
        item.itemID = i + 1;
        item.isTicked = key == stored;
        // A key without a drawable still gets its item, with text only.
        if (auto image = createAssetDrawable("svg/" + iconAsset(key) + ".svg")) {
            image->replaceColour(iconInkColour, item.isTicked ? layerColour : textColour);
            item.image = std::move(image);
        }
        // The menu is shown asynchronously, so the button may be gone when an item is picked; the
        // pointer is then null. The key is captured by value because the list of keys ends with
        // this function.
        juce::Component::SafePointer<GUI_LayerNameSelector> self(this);
        item.action = [self, key] {
            if (self != nullptr)
                self->choose(key);
        };
        menu.addItem(std::move(item));
    }
    return menu;
}

void GUI_LayerNameSelector::choose(const juce::String& key) {
    // This must be a reference to the field itself: its address is what the refresh below is
    // given.
    auto& name = preset.layers[size_t(layer)].properties.name;
    name.assign(key);
    repaint();
    context.getDirectMemory().refresh(&name);
}

void GUI_LayerNameSelector::mouseDown(const juce::MouseEvent& event) {
    Button::mouseDown(event);
    // With the editor as its parent, the menu opens inside the plugin's window. The deletion check
    // closes it if the button is deleted meanwhile.
    makeMenu().showMenuAsync(
        juce::PopupMenu::Options()
            .withParentComponent(findParentComponentOfClass<juce::AudioProcessorEditor>())
            .withTargetComponent(this)
            .withDeletionCheck(*this));
}

void GUI_LayerNameSelector::paintButton(juce::Graphics& g, bool, bool) {
    const auto b = getLocalBounds().toFloat();
    g.setColour(greyedUnless(isEnabled(), findColour(Colour::text)));

    // The parts are laid out from the left, each taking at most what is left, so a narrow button
    // loses the arrow first and then the name. At a width of 120 the arrow starts at 21 + 4 + 78 +
    // 4 = 107 and is 13 wide.
    const float iconSpace = std::min(b.getWidth(), float(iconWidth));
    const juce::Rectangle iconArea(b.getX() + iconInset, b.getY() + iconInset,
                                   std::max(iconSpace - 2 * iconInset, 0.0f),
                                   std::max(b.getHeight() - 2 * iconInset, 0.0f));
    // Without an icon its space stays empty, so the name keeps its place.
    if (const auto key = getStoredKey(); hasLayerIcon(key))
        g.fillPath(getAssetSvgIcon(iconAsset(key), juce::RectanglePlacement::centred, iconArea));

    float left = b.getX() + iconSpace;
    float remaining = b.getWidth() - iconSpace;
    const float before = std::min(remaining, float(spacing));
    left += before;
    remaining -= before;
    const float nameSpace = std::min(remaining, float(nameWidth));
    g.setFont(getFontFor(*this, FontStyle::normal));
    // The text is the layer's display name, which is looked up separately from the stored key.
    g.drawText(OSHelpers::Layer::getLayerName(preset, layer),
               juce::Rectangle(left, b.getY(), nameSpace, b.getHeight()),
               juce::Justification::centredLeft, false);
    left += nameSpace;
    remaining -= nameSpace;
    const float after = std::min(remaining, float(spacing));
    left += after;

    const float arrow = b.getRight() - left;
    if (arrow <= 0.0f)
        return;
    // The arrow is half as high as it is wide, and centred vertically.
    const float top = b.getY() + (b.getHeight() - arrow / 2) / 2;
    juce::Path triangle;
    triangle.addTriangle(left, top, b.getRight(), top, left + arrow / 2, top + arrow / 2);
    g.fillPath(triangle);
}

} // namespace Kivo
