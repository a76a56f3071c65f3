/*
 * Resolves a widget's colours through its own list of ids, and passes skin changes on only under a
 * GUI_LookAndFeel.
 */
#include "ui/skin/SkinnedComponent.h"

#include "ui/graphics/GUI_LookAndFeel.h"

namespace Kivo {

juce::Colour SkinnedComponent::findColour(int colourIndex, bool inheritFromParent) const {
    // With two entries in the list, 0 and 1 are positions, while 2 is taken as a colour id.
    const bool isPosition = juce::isPositiveAndBelow(colourIndex, colourIds.size());
    const int id = isPosition ? colourIds[static_cast<size_t>(colourIndex)] : colourIndex;
    return Component::findColour(id, inheritFromParent);
}

void SkinnedComponent::followSkin() {
    if (dynamic_cast<GUI_LookAndFeel*>(&getLookAndFeel()) == nullptr)
        return;
    if (onSkinChanged)
        onSkinChanged();
    skinChanged();
}

} // namespace Kivo
