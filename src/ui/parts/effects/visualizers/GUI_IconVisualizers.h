/// The delay's mode and the reverb's model as a large icon that lights up with the unit's output:
/// its fill turns from the text colour to white and a coloured glow grows behind it, then both
/// fade by a fiftieth on every paint. For the message thread.
#pragma once

#include "ui/graphics/Shadows.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <string_view>

struct DELAY_PRESET;
struct REVERB_PRESET;
struct FXUnitTaps;

namespace Kivo {

namespace visuals {
/// "fx/delay-" + the mode, or "fx/reverb-" + the model, for the listed names only; empty for any
/// other name, so that a stored text never chooses a file.
juce::String delayIconName(std::string_view mode);
juce::String reverbIconName(std::string_view model);
} // namespace visuals

/// What both icons share: the glow and its fall. The unit's tap feeds only while its panel asks
/// for it; the picture only reads it.
class GUI_GlowingIconVisualizer : public GUI_FX_Visualization {
public:
    GUI_GlowingIconVisualizer(IEffect* effect, FXUnitTaps* taps);

    float getActivity() const { return activity; }
    /// Raises the glow to the unit's newest output peak.
    void takePeak();

protected:
    void paintIcon(juce::Graphics& g, const juce::String& icon, float margin, float hueShift);

    FXUnitTaps* taps;
    float activity = 0.0f;

private:
    PathShadow shadow;
};

class GUI_DelayVisualizer : public GUI_GlowingIconVisualizer {
public:
    GUI_DelayVisualizer(IEffect* effect, const DELAY_PRESET& block, FXUnitTaps* taps);

    /// On the panel's tick: raises the glow, repaints.
    void refresh() override;
    /// On the idle tick: puts the glow out at once.
    void reset();
    void paint(juce::Graphics& g) override;

private:
    const DELAY_PRESET& block;
};

class GUI_ReverbVisualizer : public GUI_GlowingIconVisualizer {
public:
    GUI_ReverbVisualizer(IEffect* effect, const REVERB_PRESET& block, FXUnitTaps* taps);

    void refresh() override { repaint(); }
    /// Raises the glow itself, from the tail that the tap reports.
    void paint(juce::Graphics& g) override;

private:
    const REVERB_PRESET& block;
};

} // namespace Kivo
