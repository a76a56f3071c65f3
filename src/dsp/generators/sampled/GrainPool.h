/// The grains that one voice of a cloud is playing. Audio thread; a display may list them.
#pragma once

#include "dsp/core/Relaxed.h"
#include "dsp/core/StereoBlock.h"

#include <cstdint>
#include <vector>

namespace Kivo {

/// A stretch of one channel under a triangular envelope.
struct Grain {
    float envelopeAt(float at) const { return std::min(at / peak, (1.0f - at) / (1.0f - peak)); }

    const int16_t* frames = nullptr; ///< with guards
    int64_t phase = 0;               ///< see `FramePhase`; from 0 to below `numFrames`
    int64_t step = 0;                ///< negative plays backwards; never 0
    int numFrames = 0;               ///< it wraps around at both ends
    float age = 0.0f;                ///< 0..1
    float ageStep = 0.0f;
    float peak = 0.5f; ///< the age at which it is loudest
    float pan = 0.0f;  ///< -1..1, for the display
    Stereo gains = {};
    float lastValue = 0.0f;
};

/// What the editor draws of a grain.
struct GrainPosition {
    float frame;
    float envelope; ///< 0..1
    float pan;      ///< -1..1
};

class GrainPool {
public:
    void clear() {
        activeMasks = {};
        publish();
    }
    void noteOn() {
        clear();
        declick = {};
    }

    /// When all slots are busy it takes one at random, and fades out what that was playing.
    void add(const Grain& grain);

    /// Overwrites the block with the sum of all grains.
    void render(StereoBlock block);

    /// What the last block left sounding; any thread may ask while the audio thread plays.
    std::vector<GrainPosition> getPositions() const;

private:
    /// A grain as a display sees it, written after each block.
    struct ShownGrain {
        Relaxed<float> frame, envelope, pan;
    };

    static constexpr size_t capacity = 128;
    static constexpr size_t slotsPerMask = 64;

    size_t takeSlot();
    template <typename Function>
    void forEachActiveSlot(Function function) const;
    void publish();

    std::array<uint64_t, capacity / slotsPerMask> activeMasks{};
    Stereo declick;
    uint32_t stealSeed = 0x92657456;
    std::array<Grain, capacity> grains;
    std::array<ShownGrain, capacity> shown;
    std::array<Relaxed<uint64_t>, capacity / slotsPerMask> shownMasks{};
};

} // namespace Kivo
