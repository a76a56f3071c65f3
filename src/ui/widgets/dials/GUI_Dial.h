/// The knob of every editor page: a modulation target with its background (ring, ticks, label,
/// shadow, typed values), the value shown while hovered, and MIDI learn on a right click. For the
/// message thread.
#pragma once

#include "ui/widgets/dials/GUI_DialBackground.h"
#include "ui/widgets/dials/GUI_ModSlider.h"

#include <cstdint>

namespace Kivo {

class Mora;

class GUI_Dial : public GUI_ModSlider, private juce::Timer {
public:
    GUI_Dial() : GUI_Dial({}, {}) {}
    /// `styleName` names the skin's dial style: "editor", "editorNonMod" or a page's own.
    GUI_Dial(const juce::String& name, const juce::String& styleName);

    /// The engine (null: not assignable) and its controller-assignment byte.
    void setMidiLearnTarget(Mora* engine, uint8_t* controllerByte);
    const uint8_t* getMidiLearnByte() const { return midiLearnByte; }

    /// The label is the name when `label` is empty.
    void setNameAndLabel(const juce::String& name, const juce::String& label);

    void setStyleName(const juce::String& name);
    const juce::String& getStyleName() const { return styleName; }

    GUI_DialBackground& getBackground() { return background; }

    Appearance getDialAppearance() const override;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void valueChanged() override;

    static constexpr int hoverRateHz = 60;

private:
    void timerCallback() override;
    void showValueCaption();

    juce::String styleName;
    Mora* midiLearnEngine = nullptr;
    uint8_t* midiLearnByte = nullptr;
    GUI_DialBackground background{*this};
};

} // namespace Kivo
