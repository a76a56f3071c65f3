/// A button laid over a card, a row or a title that draws itself, taking only the plain click that
/// it is there for. A right click, a ctrl click or a middle click on it reaches what it lies over,
/// as though the button were not there, so that the card's or the row's own menu opens rather
/// than the button firing. The keyboard and accessibility still trigger it. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace Kivo {

/// Whether a press is the plain click of a click area: the left button, without ctrl.
[[nodiscard]] inline bool isPlainClick(const juce::ModifierKeys& mods) {
    return mods.isLeftButtonDown() && !mods.isCtrlDown();
}

template <typename ButtonType>
class PrimaryClickOnly : public ButtonType {
public:
    using ButtonType::ButtonType;

    void mouseDown(const juce::MouseEvent& event) override {
        passing = !isPlainClick(event.mods);
        if (passing)
            pass(event, &juce::Component::mouseDown);
        else
            ButtonType::mouseDown(event);
    }
    void mouseDrag(const juce::MouseEvent& event) override {
        if (passing)
            pass(event, &juce::Component::mouseDrag);
        else
            ButtonType::mouseDrag(event);
    }
    void mouseUp(const juce::MouseEvent& event) override {
        if (std::exchange(passing, false))
            pass(event, &juce::Component::mouseUp);
        else
            ButtonType::mouseUp(event);
    }

private:
    void pass(const juce::MouseEvent& event,
              void (juce::Component::*handler)(const juce::MouseEvent&)) {
        if (auto* beneath = this->getParentComponent())
            (beneath->*handler)(event.getEventRelativeTo(beneath));
    }

    bool passing = false;
};

} // namespace Kivo
