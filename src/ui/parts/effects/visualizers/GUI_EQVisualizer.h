/// The response of one equaliser band in decibels over a note scale, made from the band's own
/// coefficients and kept until the band changes or the picture is resized. For the message thread.
#pragma once

#include "model/effects/UnitPresets.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <optional>

namespace Kivo::fx {
class Equalizer;
}

namespace Kivo {

struct BiquadCoefficients;

namespace visuals {

/// The shape, frequency, gain and Q that the picture draws, read from the band and held within
/// what it uses.
struct EqBandSettings {
    int shape = 5;
    float hz = 1000.0f;
    float decibels = 0.0f;
    float q = 1.0f;
};

EqBandSettings readEqBand(const fx::Equalizer& band);
/// False until the band has been given all of its values.
bool hasEqBandSettings(const fx::Equalizer& band);

/// The response path in pixels for a picture of width x height; a closed path runs down to the
/// 0 dB line at both ends. The rate of the picture is always 44100 Hz.
juce::Path buildEqCurve(const EqBandSettings& settings, float width, float height, bool closed);

/// The band's gain at a frequency, in dB, never below -100, as the picture draws it.
float eqCurveDecibels(const BiquadCoefficients& coefficients, float hz);

} // namespace visuals

class GUI_EQVisualizer : public GUI_FX_Visualization {
public:
    explicit GUI_EQVisualizer(fx::Equalizer* band = nullptr);

    /// The band drawn; none draws nothing.
    void setBand(fx::Equalizer* band);
    /// While its unit is off the engine leaves the band as it was, so the picture draws what the
    /// stored band would play; `band` counts the band within its group, for its modulation.
    void setRecord(const EQ_BAND* stored, int bandIndex);
    /// Whether the picture draws the stored band rather than the running one.
    void showRecord(bool shown);

    /// Rebuilds and repaints when the band has changed since the last look.
    void refresh() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    juce::Path buildCurve(bool closed) const;

    const juce::Path& getFillPath() const { return fill; }
    const juce::Path& getLinePath() const { return line; }

    static constexpr float pictureRate = 44100.0f;

private:
    void rebuild();

    std::optional<visuals::EqBandSettings> drawnSettings() const;

    fx::Equalizer* band = nullptr;
    const EQ_BAND* record = nullptr;
    int recordBand = 0;
    bool fromRecord = false;
    EQ_BAND drawnRecord{};
    juce::Path fill, line;
};

} // namespace Kivo
