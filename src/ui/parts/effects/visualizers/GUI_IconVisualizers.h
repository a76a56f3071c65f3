/// The delay's mode and the reverb's model as a large icon that lights up with the unit's output:
/// its fill turns from the text colour to white and a coloured glow grows behind it, then both
/// fade by a fiftieth on every paint. For the message thread.
#pragma once

#include "ui/graphics/Shadows.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <optional>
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
    /// On the panel's tick: raises the glow, and repaints only when the picture would change; a
    /// glow that stands, as in silence, is not drawn again.
    void refresh() override;

protected:
    /// What the picture shows.
    struct Look {
        juce::String icon;
        float margin = 0.0f;
        float hueShift = 0.0f;
        float activity = 0.0f;
        bool enabled = true;
        juce::Colour glow, text; ///< the skin's, before the glow mixes them
        /// Whether both draw the same pixels: glows apart by less than half a step of a colour
        /// channel look alike.
        bool looksLike(const Look& other) const;
    };
    /// The look of the picture as it would be drawn now.
    virtual Look lookNow() const = 0;
    void paint(juce::Graphics& g) override;

    FXUnitTaps* taps;
    float activity = 0.0f;

private:
    PathShadow shadow;
    std::optional<Look> drawn;
};

class GUI_DelayVisualizer : public GUI_GlowingIconVisualizer {
public:
    GUI_DelayVisualizer(IEffect* effect, const DELAY_PRESET& block, FXUnitTaps* taps);

    /// On the idle tick: puts the glow out at once.
    void reset();

private:
    Look lookNow() const override;
    const DELAY_PRESET& block;
};

class GUI_ReverbVisualizer : public GUI_GlowingIconVisualizer {
public:
    GUI_ReverbVisualizer(IEffect* effect, const REVERB_PRESET& block, FXUnitTaps* taps);

private:
    Look lookNow() const override;
    const REVERB_PRESET& block;
};

} // namespace Kivo
