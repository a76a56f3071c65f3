#include "ui/widgets/matrix/GUI_Grip.h"

#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"

namespace Kivo {

GUI_Grip::GUI_Grip() : Component("grip") {
    setInterceptsMouseClicks(false, false);
    setTitle("drag to reorder");
}

void GUI_Grip::paint(juce::Graphics& g) {
    g.setColour(findColour(Colour::textSecondary, true));
    g.fillPath(
        getAssetSvgIcon(iconName, juce::RectanglePlacement::centred, getLocalBounds().toFloat()));
}

} // namespace Kivo
