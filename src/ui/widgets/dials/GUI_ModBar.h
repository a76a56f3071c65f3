/// A horizontal bar that shows a value and the span its modulation adds. For the message thread.
#pragma once

#include "ui/widgets/binding/MoraNumericComponent.h"
#include "ui/widgets/modulation/GUI_ModulationValue.h"

namespace Kivo {

class GUI_ModBar : public MoraNumericComponent, public GUI_ModulationValue {
public:
    GUI_ModBar();

    void setRange(float newMinimum, float newMaximum);
    void setValue(double value) override;
    double getValue() const override { return value; }

    void paint(juce::Graphics& g) override;

    /// From 0 to 1 across the bar: the value's bar and the modulated span.
    struct Spans {
        juce::Range<float> value, modulation;
        bool isModulated;
    };
    Spans getSpans() const;

private:
    float minimum = 0.0f, maximum = 1.0f;
    float value = 0.0f;
};

} // namespace Kivo
