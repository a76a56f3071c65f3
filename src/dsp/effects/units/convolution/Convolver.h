/// The signal path of the convolution reverb. The effect sets its fields from the control tick
/// and runs it on the audio thread; a new response arrives from another thread under its region.
#pragma once

#include "dsp/core/CriticalRegion.h"
#include "dsp/core/stages/Biquad.h"
#include "dsp/effects/units/convolution/Impulse.h"
#include "dsp/effects/units/convolution/PartitionedConvolution.h"

#include <array>
#include <atomic>
#include <vector>

namespace Kivo::fx {

class Impulse::Convolver {
public:
    /// One boost band, for both channels.
    struct EqBand {
        enum class Type { peak, lowShelf };

        /// Cookbook designs; a peak in bandwidth mode reads its width in octaves.
        void design(float sampleRate);

        Type type = Type::peak;
        float hz = 0.0f, width = 0.0f, decibels = 0.0f;
        bool bandwidthMode = true;
        Biquad<Stereo> section;
    };

    struct Filters {
        std::unique_ptr<PartitionedConvolution> left, right;
    };

    /// Throws `std::bad_alloc` when there is no memory for its buffers.
    explicit Convolver(int maxBlock);

    void setMaxBlock(int frames);
    /// Forgets all sound, waiting for the region.
    void clear();
    /// Under the region; the filters that it gives back are freed by the caller, outside it. A
    /// response that comes after blocks have passed without one fades in: its room fills from
    /// silence, and the output turns from the passed sound to the mixed one.
    Filters swapFilters(Filters next);

    /// Passes the block as it is while there is no response or a new one is arriving.
    void process(StereoBlock block);

    void setPreDelay(float seconds);
    void snapGlides();

    static constexpr float internalRate = referenceRate;
    static constexpr float arrivalSeconds = 0.01f;

    // Set by the effect.
    float dryTarget = 0.2f, wetTarget = 0.8f;
    float inputWidth = 0.5f;
    float sideTarget = 1.0f;
    float outputGain = 1.1220185f; ///< linear, of the wet path
    float highCutTarget = 1.0f, lowCutTarget = 0.0f;
    EqBand low{.type = EqBand::Type::lowShelf, .hz = 500.0f, .width = 1.34f};
    EqBand high{.type = EqBand::Type::peak, .hz = 10000.0f, .width = 2.62f};
    float lowDecibels = 0.0f, highDecibels = 0.0f;

private:
    void processChunk(StereoBlock block);
    void fadeInFeed(StereoBlock block);
    void delayInput(StereoBlock block);
    void widenInput(int n);
    void applyWetGain(int n);
    void applyBandLimit(int n);
    void applyEqualizer(int n);
    void applyWidth(int n);
    void mix(StereoBlock block);

    CriticalRegion region;
    Filters filters;
    /// The audio thread's word that a block passed without a response since the last clear.
    std::atomic<bool> passedWithout = false;
    /// Of a response that came late: how much of the input feeds the room, and how much of the
    /// output is the mixed sound rather than the passed one; 1 once it has faded in.
    float feed = 1.0f, arrival = 1.0f;

    struct Buffer {
        std::vector<float> left, right;
        StereoBlock first(int n) {
            return {std::span(left).first(size_t(n)), std::span(right).first(size_t(n))};
        }
    };
    Buffer preDelayRing, preDelayed, wet, dry;
    int preDelayLength = 0, preDelayPosition = 0;

    float dryCurrent = 0.7f, wetCurrent = 0.3f;
    float sideCurrent = 1.0f, midCurrent = 1.0f, midTarget = 1.0f;
    float highCutCurrent = 1.0f, lowCutCurrent = 0.0f;
    std::array<Stereo, 2> bandLimitStates{};
    float designedLow = -1.0f, designedHigh = -1.0f; ///< decibels of the current designs
    EqBand::Type designedLowType = EqBand::Type::peak;
};

} // namespace Kivo::fx
