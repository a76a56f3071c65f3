/// The live spectrum of the effect analysers and the routing page: a filled curve that holds each
/// bin's peak and lets it fall by 1 dB per frame. Updated from a spectrum tap on the message
/// thread.
#pragma once

#include "dsp/core/taps/SpectrumFifo.h"
#include "ui/widgets/scopes/GUI_AudioVisualization.h"

#include <span>
#include <vector>

namespace Kivo {

class GUI_Spectrum : public GUI_AudioVisualization {
public:
    static constexpr int numBins = SpectrumFifo::numBins;
    static constexpr float silentDecibels = -100.0f;
    static constexpr float fallPerFrame = 1.0f; ///< dB

    GUI_Spectrum();

    /// Takes every frame that the tap has ready.
    void update(SpectrumFifo& tap);
    /// One frame of bin levels in dB.
    void setMagnitudes(std::span<const float, numBins> decibels);
    /// 0: the curve alone; else also the grid and its labels.
    void setDisplayMode(int mode);
    void reset() override;

    std::span<const float> getMagnitudes() const { return magnitudes; }
    const juce::Path& getCurve() const { return curve; }

    void paint(juce::Graphics& g) override;
    void resized() override { rebuildCurve(); }

private:
    void hold(std::span<const float, numBins> decibels);
    void rebuildCurve();
    void paintGrid(juce::Graphics& g) const;
    float xOf(float hertz) const;

    std::vector<float> magnitudes; ///< dB; empty until the first frame
    juce::Path curve;
    int displayMode = 0;
};

} // namespace Kivo
