/// Icons as components: a passive one and a button. They take icon names
/// (ui/graphics/icons/Icons.h) and inherit their colours from their parents. For the message
/// thread.
#pragma once

#include "ui/graphics/Colours.h"
#include "ui/widgets/Disabler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class PathIcon : public juce::Component {
public:
    enum ColourIds { iconColourId = Colour::pathIcon };

    PathIcon(const juce::String& iconName, float insetShare)
        : Component("icon"), icon(iconName), inset(insetShare) {}

    void paint(juce::Graphics& g) override;

    juce::String icon;
    float inset; ///< on each side, as a share of the smaller one
};

class PathButton : public juce::Button, public FollowsDisabler {
public:
    /// "Over" is under the mouse or pressed.
    enum ColourIds {
        iconOffColourId = Colour::pathButtonIcon,
        iconOffOverColourId = Colour::pathButtonIconHover,
        backgroundOffColourId = Colour::pathButtonBackground,
        backgroundOffOverColourId = Colour::pathButtonBackgroundHover,
        iconOnColourId = Colour::pathButtonIconOn,
        iconOnOverColourId = Colour::pathButtonIconOnHover,
        backgroundOnColourId = Colour::pathButtonBackgroundOn,
        backgroundOnOverColourId = Colour::pathButtonBackgroundOnHover,
    };

    PathButton() : PathButton({}, true, 0.0f) {}
    PathButton(const juce::String& icon, bool isSquare, float insetShare)
        : PathButton({}, icon, isSquare, insetShare) {}
    PathButton(const juce::String& name, const juce::String& icon, bool isSquare, float insetShare)
        : PathButton(name, icon, {}, isSquare, insetShare) {}
    PathButton(const juce::String& name, const juce::String& offIcon, const juce::String& onIcon,
               bool isSquare, float insetShare);

    /// An outline between 0 and 1 on both axes, for a button without icon names.
    void setIcon(const juce::Path& unitPath, bool isStroked, bool isSquare, float thickness,
                 float insetShare);

    /// Sets the background's corners: a share of half the height or, if negative, pixels.
    void setInset(float newCornerFactor);

    /// What is left of both colours while the button is disabled.
    void setScaleFactors(float saturation, float brightness);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;

    std::function<void(const juce::ModifierKeys&)> onClickWithModifiers;

    juce::String iconOff;
    juce::String iconOn; ///< when empty, `iconOff` serves for both states
    float inset;         ///< on each side, as a share of the height
    bool squareArea;     ///< draws in a square at the left edge, not over the whole width
    int placement = 0;   ///< juce::RectanglePlacement flags

protected:
    using Button::clicked;
    void clicked(const juce::ModifierKeys& modifiers) override;

private:
    juce::Colour getStateColour(int colourId) const;
    void paintIcon(juce::Graphics& g, juce::Rectangle<float> area) const;

    juce::Path path;
    bool stroke = false;
    float strokeThickness = 1.0f;
    float cornerFactor = 1.0f;
    float disabledSaturation = 0.0f, disabledBrightness = 0.375f;
};

// Colour schemes for a PathButton, or for all those below a parent.

/// Buttons on a plate, which takes the background colour while they are on.
void setTextEditorAccentColours(juce::Component& component, juce::Colour foreground,
                                juce::Colour background);
void setTextEditorAccentColourIds(juce::Component& component, int foregroundId, int backgroundId);

/// Bare icons.
void setTextEditorColours(juce::Component& component, juce::Colour off, juce::Colour over,
                          juce::Colour on);
void setTextEditorColourIds(juce::Component& component, int offId, int overId, int onId);

} // namespace Kivo
