/*
 * Blends two given colours into eight button colours and stores them on the group by colour id.
 * The results are fixed values, so a new background or text colour needs another call.
 */
#include "ui/widgets/panels/GroupButtonColours.h"

#include "ui/graphics/Colours.h"

namespace Kivo {

void setGroupButtonColours(juce::Component& group, juce::Colour background, juce::Colour text) {
    struct Blend {
        int colourId;
        bool fromText;      ///< start from the text colour, else from the background
        float towardsOther; ///< 0 keeps the start colour
    };
    // In the `On` rows the roles swap: the face starts from the text colour and the icon takes the
    // plain background, which inverts a lit button.
    static constexpr Blend blends[] = {
        {Colour::pathButtonIcon, false, 0.33f},
        {Colour::pathButtonIconHover, false, 0.5f},
        {Colour::pathButtonBackground, false, 0.1f},
        {Colour::pathButtonBackgroundHover, false, 0.2f},
        {Colour::pathButtonIconOn, false, 0.0f},
        {Colour::pathButtonIconOnHover, false, 0.0f},
        {Colour::pathButtonBackgroundOn, true, 0.0f},
        {Colour::pathButtonBackgroundOnHover, true, 0.25f},
    };
    for (const auto& [colourId, fromText, towardsOther] : blends) {
        const auto start = fromText ? text : background, other = fromText ? background : text;
        group.setColour(colourId, start.interpolatedWith(other, towardsOther));
    }
}

} // namespace Kivo
