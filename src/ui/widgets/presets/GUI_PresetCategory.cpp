/*
 * Ties a drop-down to a fixed-size character field in memory, in both directions. The constructor
 * derives a code from each item; `loadFromMemory` looks the stored code up among them, and
 * `storeToMemory` writes the start of the selected text.
 */
#include "ui/widgets/presets/GUI_PresetCategory.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/LookAndFeel.h"

#include <algorithm>
#include <cstring>

namespace Kivo {
namespace {

constexpr float corner = 3.0f; // pixels

} // namespace

GUI_PresetCategory::GUI_PresetCategory(const juce::StringArray& items) : GUI_DropdownMenu({}) {
    for (int i = 0; i < items.size(); ++i) {
        codes.add(items[i].substring(0, int(codeLength)));
        // Ids start at 1 because a combo box takes id 0 as no selection.
        addItem(items[i], i + 1);
    }
    // `paint` draws the text itself, so the combo box's own must not show as well.
    setColour(juce::ComboBox::textColourId, juce::Colours::transparentBlack);
}

void GUI_PresetCategory::storeToMemory(void* address, size_t size) {
    if (getSelectedItemIndex() < 0)
        return;
    const auto text = getText().toStdString();
    // Zero-filled, so a text shorter than the code is padded with zeros.
    std::array<char, codeLength> stored{};
    std::copy_n(text.begin(), std::min(text.size(), codeLength), stored.begin());
    std::memcpy(address, stored.data(), std::min(size, codeLength));
}

void GUI_PresetCategory::loadFromMemory(const void* address, size_t size) {
    // The array has one byte more than a code, and that stays zero to end the string.
    code.fill('\0');
    std::memcpy(code.data(), address, std::min(size, codeLength));
    const int found = codes.indexOf(juce::String::fromUTF8(code.data()));
    if (found >= 0)
        setSelectedItemIndex(found, juce::dontSendNotification);
    else
        setSelectedId(0, juce::dontSendNotification);
}

void GUI_PresetCategory::paint(juce::Graphics& g) {
    // Disabled, it greys like the kit's other controls that draw themselves.
    const bool enabled = isEnabled();
    g.setColour(greyedUnless(enabled, findColour(Colour::headerTextPrimary)));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), corner);
    g.setColour(greyedUnless(enabled, findColour(Colour::headerSecondary)));
    if (auto* look = dynamic_cast<LookAndFeel*>(&getLookAndFeel()))
        g.setFont(look->getFont(FontStyle::headerCategorySelector));
    g.drawText(getText(), getLocalBounds(), juce::Justification::centred, false);
}

} // namespace Kivo
