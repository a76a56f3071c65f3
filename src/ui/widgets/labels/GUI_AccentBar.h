/// The coloured strip at the left edge of a layer or oscillator item, in the colour of its layer or
/// its generator. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class WidgetContext;

class GUI_AccentBar : public juce::Component {
public:
    enum class Mode : int { oscillator, layer };

    /// `index` is the oscillator slot or the layer; the context supplies their colours.
    GUI_AccentBar(WidgetContext* context, Mode mode, int index);

    /// The level that brightens a layer's colour. Repaints only on a real change.
    void setValue(float value);
    float getValue() const { return value; }

    void paint(juce::Graphics& g) override;

    /// Equal within float precision; values that are not finite only when identical.
    static bool nearlyEqual(float a, float b);

    Mode mode;
    int index;

    static constexpr float cornerSize = 3.0f;

private:
    WidgetContext* context;
    float value = 0.0f;
};

} // namespace Kivo
