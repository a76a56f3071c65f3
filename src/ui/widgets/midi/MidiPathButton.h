/// An icon button that a MIDI controller can press: its right-click menu learns the controller.
/// For the message thread.
#pragma once

#include "ui/widgets/buttons/PathButton.h"

#include <cstdint>

namespace Kivo {

class Mora;

class MidiPathButton : public PathButton {
public:
    using PathButton::PathButton;

    /// Without both, a right-click does nothing at all.
    void setMidiLearnTarget(Mora* newEngine, uint8_t* newControllerByte);

    /// A right-click neither presses nor toggles the button.
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    Mora* engine = nullptr;
    uint8_t* controllerByte = nullptr;
};

} // namespace Kivo
