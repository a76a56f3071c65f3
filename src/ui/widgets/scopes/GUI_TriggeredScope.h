/// An oscilloscope trace that stands still for periodic sounds: among the rising zero crossings of
/// the latest window it starts at the one whose waveform best matches the previous trace. Updated
/// from a sample tap on the message thread.
#pragma once

#include "dsp/core/taps/ScopeFifo.h"
#include "ui/widgets/scopes/GUI_AudioVisualization.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kivo {

class GUI_TriggeredScope : public GUI_AudioVisualization {
public:
    static constexpr int ringSize = 8192; ///< samples; a power of two
    static constexpr int minimumWindow = 4;
    static constexpr int holdUpdates = 4; ///< a trace stays this long without any crossing

    GUI_TriggeredScope();

    void update(ScopeFifo& tap);
    void reset() override;
    /// Sets the window to a thirtieth of a second; the base keeps its own rate.
    void setSampleRate(float rate) override;

    int getWindow() const { return window; }
    const juce::Path& getTrace() const { return trace; }

    /// What the ring stores of a sample: hundredths, limited to ±127; 0 for a non-finite one.
    static int8_t quantise(float sample);

    void paint(juce::Graphics& g) override;
    void visibilityChanged() override { reset(); }
    void enablementChanged() override;

private:
    /// Keeps the last `window` samples between `start` and `start + window`.
    template <typename T>
    struct Ring {
        T at(uint32_t index) const { return bytes[index & (ringSize - 1)]; }
        void append(T value) { bytes[write++ & (ringSize - 1)] = value; }

        std::array<T, ringSize> bytes{};
        uint32_t start = 0, write = 0;
    };

    void readFrom(ScopeFifo& tap);
    void findCandidates();
    int pickBest();
    /// True when the trace changed.
    bool buildTrace(int start);

    int window = 0, half = 0, quarter = 0;
    Ring<int8_t> samples;
    Ring<uint8_t> positive;
    std::vector<uint8_t> signPattern; ///< of the previous trace; window + 16 long
    std::vector<int> candidates, scores;
    std::vector<float> readBlock; ///< one window of samples from the tap
    int hold = holdUpdates;
    juce::Path trace;
};

} // namespace Kivo
