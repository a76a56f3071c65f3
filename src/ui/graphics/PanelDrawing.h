/// What a look-and-feel draws of the panels that open over the editor and of their buttons, and
/// what it needs to know of the product's own controls beyond JUCE's state, told through small
/// interfaces so that the drawing depends on none of them. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// The colours and corners of a panel that opens over the editor.
struct ModalPanelLook {
    juce::Colour background, accent;
    float cornerSize = 0.0f;
};

/// What a look-and-feel draws of such a panel; Kivo::LookAndFeel does.
struct ModalLookAndFeelMethods {
    virtual ~ModalLookAndFeelMethods() = default;
    /// The panel's name is its title.
    virtual void drawModalBackground(juce::Graphics& g, juce::Component& panel,
                                     const ModalPanelLook& look) = 0;
    /// `panel` is the look of the panel that holds the button.
    virtual void drawDialogButton(juce::Graphics& g, juce::Button& button,
                                  const ModalPanelLook& panel, bool isHighlighted, bool isDown,
                                  const juce::String& iconName) = 0;
};

/// A toggle whose knob slides: where the knob is now, from 0 (off) to 1 (on).
struct SlidingKnob {
    virtual ~SlidingKnob() = default;
    virtual float getKnobPosition() const = 0;
};

/// A text field inside a container that draws its background and outline.
struct FramedByOwner {
    virtual ~FramedByOwner() = default;
    bool ownerDrawsFrame = false; ///< the container draws background and outline
};

} // namespace Kivo
