/// The hardware controls of the retro panel: a push button with a lit plastic cap, a knob and a
/// screw that show frames of a film strip, an invisible click area over a printed caption, and
/// the container of a section, which opens its menu on a right click. None draws a caption: the
/// faceplate carries them. For the message thread.
#pragma once

#include "ui/pages/retro/widgets/RetroPictures.h"
#include "ui/widgets/buttons/PrimaryClickOnly.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <functional>
#include <memory>

class GUI_RetroButton : public juce::Button {
public:
    /// The cap's brightness: the modifiers' power buttons 0, the main effects' buttons 1, the
    /// filter's type 2 and slope 3.
    enum Style { bright, main, filterType, filterSlope };

    explicit GUI_RetroButton(const juce::String& name = {}, int style = bright);

    int style;

    static float brightnessOf(int style);

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
};

/// Draws nothing; lies over a printed caption, and takes only the plain click.
class BlankButton : public Kivo::PrimaryClickOnly<juce::Button> {
public:
    explicit BlankButton(const juce::String& name = {}) : PrimaryClickOnly(name) {}
    void paintButton(juce::Graphics&, bool, bool) override {}
};

class GUI_RetroDial : public Kivo::GUI_Dial {
public:
    GUI_RetroDial();

    void paint(juce::Graphics& g) override;
    int getFrameIndex() const;

    juce::String variant = "white";

private:
    std::shared_ptr<const retro::FrameStrip> frames; ///< on the first paint
};

/// The LCD's contrast, 0..100 over 65 frames, turned by dragging up and down.
class GUI_RetroScrew : public juce::Slider {
public:
    explicit GUI_RetroScrew(const juce::String& name);

    void paint(juce::Graphics& g) override;
    /// -1 when the value shows no frame.
    int getFrameIndex() const;

private:
    std::shared_ptr<const retro::FrameStrip> frames;
};

/// A section: a right click or control-click that is not a drag runs `onPopupMenu`.
class GUI_RetroGroup : public juce::Component {
public:
    explicit GUI_RetroGroup(const juce::String& name) : Component(name) {}

    void mouseUp(const juce::MouseEvent& event) override;

    std::function<void()> onPopupMenu;
};
