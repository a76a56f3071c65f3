/// A dial of the wavetable viewer that draws nothing and reports a click that was not a drag. For
/// the message thread.
#pragma once

#include "ui/widgets/sliders/SliderEx.h"

#include <functional>

namespace Kivo {

class GUI_InvisibleDial : public SliderEx {
public:
    using SliderEx::SliderEx;

    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics&) override {}

    std::function<void()> onClick;
};

} // namespace Kivo
