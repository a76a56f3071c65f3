/// The three-band compressor's picture: a column per band whose lines grow with the band's gain
/// change and whose bars stand at its threshold. A click on a column switches that band on or off
/// through a hidden switch that the panel binds like its other controls, so that it is heard,
/// stored and undone like any other edit; a band that is off is grey. For the message thread.
#pragma once

#include "ui/widgets/visuals/TickedPicture.h"

#include <algorithm>
#include <array>

struct OTTER_PRESET;

namespace Kivo {

namespace fx {
class OttMeters;
}

class GUI_OttVisualizer : public TickedPicture {
public:
    /// `meters` are those of the group's compressor, from its `GroupMeters`; with none, the
    /// columns show no gain change.
    GUI_OttVisualizer(IEffect* effect, OTTER_PRESET& block, fx::OttMeters* meters = nullptr);

    void draw(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;

    /// Switches a band 0..2 as a click on its column does.
    void toggleBand(int band);
    bool isBandOn(int band) const;
    /// The hidden switch of a band 0..2, and the field that it stands for.
    juce::ToggleButton& getSwitch(int band) { return switches[size_t(std::clamp(band, 0, 2))]; }
    int8_t& switchOf(int band) const;

    /// One column: lines of the gain change `meter` (0..1), bars at `threshold`, weighted by
    /// `ratio`.
    static void drawBand(juce::Graphics& g, juce::Rectangle<float> column, juce::Colour colour,
                         float ratio, float threshold, float meter);

private:
    OTTER_PRESET& block;
    fx::OttMeters* const meters;
    /// Hidden controls of the three switches, through which a click edits them.
    std::array<juce::ToggleButton, 3> switches;
};

} // namespace Kivo
