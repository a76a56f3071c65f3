#include "ui/graphics/LookAndFeel.h"

namespace Kivo {

LookAndFeel::LookAndFeel() {
    // Text that does not fit is cut off, never squeezed.
    juce::Font::setDefaultMinimumHorizontalScaleFactor(1.0f);
    loadDefaults();
}

float getCornerSizeFor(const juce::Component& component, Corner corner) {
    const auto* look = dynamic_cast<const LookAndFeel*>(&component.getLookAndFeel());
    return look != nullptr ? look->getCornerSize(corner) : 0.0f;
}

} // namespace Kivo
