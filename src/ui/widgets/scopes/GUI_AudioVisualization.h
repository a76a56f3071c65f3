/// The common base of the live audio displays (spectrum, spectrogram, oscilloscope, vector scope):
/// their colours, rounded clip and frame rate. The editor's timers update them on the message
/// thread from taps that the audio thread fills.
#pragma once

#include "ui/skin/SkinnedComponent.h"

#include <functional>
#include <optional>

namespace Kivo {

class GUI_AudioVisualization : public SkinnedComponent {
public:
    /// Set by the owner; a disabled display uses the id + disabledOffset.
    enum ColourIds {
        backgroundColourId = 0x2000200,
        drawColour1Id = 0x2000201,
        drawColour2Id = 0x2000202,
    };
    static constexpr int disabledOffset = 3;

    /// Shown in place of the owner's colours while an enabled display is in alert.
    static constexpr juce::uint32 alertColour1 = 0xFFAA0000, alertColour2 = 0xFFFF0000;

    using SkinnedComponent::SkinnedComponent;

    virtual void reset() = 0;
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    void setDisplayRange(int cornerMask, float cornerSize);
    void setActive(bool alert);

    float getSampleRate() const { return sampleRate; }
    /// Samples between two analysis frames: at least 1.
    int getHop() const;

    void mouseDown(const juce::MouseEvent& event) override;

    std::function<void(const juce::MouseEvent&)> onMouseDown;
    float frameRate = 60.0f;           ///< frames per second
    float lowestFrequency = 20.0f;     ///< Hz, at the left or bottom edge
    float highestFrequency = 20000.0f; ///< Hz

protected:
    /// Clips, picks the draw colours and fills the background. Every display paints this first.
    void paintBase(juce::Graphics& g);

    /// Where a frequency lies between the lowest (0) and the highest (1) displayed one, on a
    /// logarithmic scale.
    float frequencyPosition(float hertz) const;
    /// The frequency of a bin of a spectrum of `numBins` bins up to half the sample rate, in Hz.
    float binFrequency(int bin, int numBins) const {
        return float(bin) * (sampleRate / 2) / float(numBins);
    }

    juce::Colour drawColour1, drawColour2;

private:
    /// The colour set on this component or on one of its parents.
    std::optional<juce::Colour> findSpecifiedColour(int colourId) const;

    bool alert = false;
    float sampleRate = 44100.0f;
    float clipCornerSize = 0.0f;
    int clipCornerMask = 15;
};

} // namespace Kivo
