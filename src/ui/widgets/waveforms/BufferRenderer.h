/// Shows audio as one filled envelope per channel, with a loop region, play positions or grains.
/// For the message thread.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Kivo {

class BufferRenderer : public juce::Component {
public:
    struct Dot {
        float samplePosition;
        float level;    ///< 0 to 1
        float vertical; ///< -1 at the top to 1 at the bottom

        bool operator==(const Dot&) const = default;
    };

    static constexpr int noRegion = -1;

    BufferRenderer() { updateOpacity(); }

    /// Keeps only the envelopes, made for the present size: after a resize, set the buffer again.
    void setBuffer(const juce::AudioBuffer<float>& buffer);
    void clear();
    int getNumSamples() const { return numSamples; }

    /// The sample from which on the second colour and a tint show, such as the start of a loop.
    void setDisplayMode(int newRegionStart);

    /// Lines at sample positions, and dots. Each replaces the other.
    void setData(const std::vector<int>& newMarkers) { setMarks(newMarkers, {}); }
    void copyData(const std::vector<Dot>& newDots) { setMarks({}, newDots); }
    const std::vector<int>& getMarkers() const { return markers; }
    const std::vector<Dot>& getDots() const { return dots; }

    void setColours(juce::Colour first, juce::Colour second, juce::Colour background);
    void setThirdColour(juce::Colour background);
    void setCornerMask(int newCornerMask);

    void paint(juce::Graphics& g) override;

    std::function<void()> beforePaint; ///< lets the owner set a buffer only once it is to be seen
    bool normalise = false;            ///< takes effect with the next buffer

private:
    void setMarks(const std::vector<int>& newMarkers, const std::vector<Dot>& newDots);
    void updateOpacity();
    juce::Path traceEnvelope(const float* samples, float gain) const;

    void paintEnvelopes(juce::Graphics& g, juce::Rectangle<int> clip, juce::Colour colour) const;
    void paintRegion(juce::Graphics& g, juce::Rectangle<float> region) const;
    void paintMarks(juce::Graphics& g) const;

    std::vector<juce::Path> envelopes; ///< x in pixels, y in amplitude
    int numSamples = 0;
    float samplesPerPixel = 1.0f;

    int regionStart = noRegion;
    std::vector<int> markers;
    std::vector<Dot> dots;

    juce::Colour firstColour{0xff0065ca}, secondColour{0xff008477}, backgroundColour{0xff23272a};
    int cornerMask = 0;
};

} // namespace Kivo
