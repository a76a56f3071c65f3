/// The base of every panel that opens over the editor: a blurred, darkened picture of what lies
/// behind, a soft shadow, a centred panel that keeps the keyboard, and a row of buttons along its
/// bottom. For the message thread.
#pragma once

#include "ui/graphics/PanelDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class Modal : public juce::Component, private juce::ComponentListener {
public:
    /// What a look-and-feel draws of a modal; Kivo::LookAndFeel does.
    using LookAndFeelMethods = ModalLookAndFeelMethods;

    /// The overlay that covers the whole parent and holds the panel.
    class ModalWrapper final : public juce::Component {
    public:
        explicit ModalWrapper(Modal& modal);

        void paint(juce::Graphics& g) override;

        /// Takes the picture of the parent that the overlay shows, blurred and tinted.
        void updateSnapshot(juce::Component& parent);
        /// Lets the pictures go while the overlay is not shown.
        void releaseSnapshot();

        juce::Image snapshot;
        juce::Colour overlayColour = juce::Colours::black.withAlpha(0.5f);
        int blurRadius = 20;
        juce::Point<int> shadowOffset{0, 10};
        int shadowRadius = 30;
        juce::Colour shadowColour = juce::Colours::black;
        float cornerSize = 6.0f;

    private:
        /// A picture made once at the scale of the pixels it is drawn on (an editor at 200 %
        /// scales the parent), so that a paint copies it pixel for pixel and never stretches it.
        struct ScaledPicture {
            juce::Image image;
            float scale = 0.0f;
        };

        Modal& owner;
        ScaledPicture backdrop; ///< the snapshot at the scale shown
        ScaledPicture shadow;   ///< coloured, for a panel of `shadowSize`
        juce::Rectangle<int> shadowSize;
        juce::Colour shadowMadeIn;
    };

    static constexpr juce::uint32 defaultBackground = 0xff303038, defaultAccent = 0xffff8040;
    static constexpr float defaultCornerSize = 6.0f;

    Modal();
    ~Modal() override;

    /// Whether any modal of the process is open.
    static bool isAnyOpen();
    /// Takes again the picture behind every open modal, for a change beneath that would otherwise
    /// stay in it, such as a sign of work that has ended.
    static void refreshBackdrops();
    /// The tint over the picture of what a modal covers.
    static juce::Colour getOverlayTint();

    /// Between `showIn` and `close`, and only while the parent lives.
    bool isOpen() const { return parent != nullptr; }

    /// The caller keeps the button and makes it a child itself.
    void addButton(juce::Component* button) { buttons.push_back(button); }

    virtual void showIn(juce::Component& parentToCover);
    virtual void close();

    ModalWrapper& getWrapper() { return wrapper; }
    juce::Component* getParentToCover() const { return parent.getComponent(); }

    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress&) override { return true; }
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    juce::Colour backgroundColour{defaultBackground};
    juce::Colour accentColour{defaultAccent};

protected:
    void componentMovedOrResized(juce::Component& component, bool wasMoved,
                                 bool wasResized) override;
    void componentBeingDeleted(juce::Component& component) override;

    /// Lets a subclass measure the parent before `showIn`.
    void setParentToCover(juce::Component& parentToCover) { parent = &parentToCover; }

    /// Gives the focus back to a component that still shows.
    static void refocus(const juce::WeakReference<juce::Component>& component);

    std::vector<juce::Component*> buttons;

private:
    void centreInWrapper();
    void layOutButtons();
    void forget();

    ModalWrapper wrapper{*this};
    juce::Component::SafePointer<juce::Component> parent;
    juce::WeakReference<juce::Component> previousFocus;
};

} // namespace Kivo
