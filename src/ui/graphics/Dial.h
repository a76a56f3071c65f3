/// What the look-and-feel and the focus frame know of a dial. For the message thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// A second base of the rotary sliders that are drawn from a dial style.
struct Dial {
    struct Appearance {
        juce::String styleName;
        double centreValue = 0.0; ///< where the value ring starts, if above the minimum
        float modulation = 0.0f;  ///< of the whole travel; of half of it on a bipolar dial
        bool acceptsModulationDrag = false; ///< a source that it would take is being dragged
    };

    virtual ~Dial() = default;
    virtual Appearance getDialAppearance() const = 0;
};

} // namespace Kivo
