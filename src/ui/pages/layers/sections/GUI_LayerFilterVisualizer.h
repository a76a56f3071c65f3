/// The small response picture of a layer filter: the filter's measured gain over 20 Hz to 20 kHz
/// for its type, cutoff, resonance and drive, 0 dB across the middle and ±30 dB at the edges. It
/// measures a private copy of the filter the voices play, and only when one of those four values
/// changed. For the message thread.
#pragma once

#include "ui/widgets/visuals/FilterResponseModel.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <array>

struct FILTER_PRESET;

class GUI_LayerFilterVisualizer : public Kivo::GUI_FX_Visualization {
public:
    explicit GUI_LayerFilterVisualizer(const FILTER_PRESET& record);
    ~GUI_LayerFilterVisualizer() override;

    /// Measures again when the type, cutoff, resonance or drive moved since the last time.
    void refresh() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /// The gain of each bin, in dB; empty until the first measurement.
    const std::vector<float>& getPoints() const { return points; }
    const juce::Path& getPath() const { return path; }
    /// How many measurements were taken, for tests and the benchmark.
    int getNumMeasurements() const { return measurements; }

    /// The response of the record's filter into `gains` (numPoints bins). A type that no filter
    /// plays gives 0 dB everywhere.
    static void measure(const FILTER_PRESET& record, Kivo::FilterResponseModel& model,
                        std::span<float> gains);
    /// The outline over `gains` in a plot of `width` by `height` with `inset` pixels of margin,
    /// closed below the bottom edge for filling.
    static juce::Path buildPath(std::span<const float> gains, float sampleRate, float width,
                                float height, float inset);

    static constexpr float defaultInset = 5.0f;
    static constexpr float cornerSize = 3.0f;
    static constexpr float lineThickness = 2.0f;
    static constexpr float fillAlpha = 0.37f;

private:
    struct Drawn {
        int type = -1;
        float cutoff = -1.0f, resonance = -1.0f, drive = -1.0f;
        bool operator==(const Drawn&) const = default;
    };
    float inset() const;

    const FILTER_PRESET& record;
    Kivo::FilterResponseModel model{44100.0f};
    std::vector<float> points;
    juce::Path path;
    Drawn drawn;
    int measurements = 0;
};
