/// Measures the level at its place in the chain, as a modulation source, and leaves the sound
/// alone. Threads as `IEffect`.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/core/stages/DelayLine.h"
#include "dsp/core/taps/ScopeFifo.h"
#include "dsp/core/taps/TapRoom.h"

#include <array>

namespace Kivo::fx {

enum class FollowerParam {
    gain,    ///< 0.25 is unity, 1 is a factor of 64
    attack,  ///< 1 ms to 2 s
    release, ///< 1 ms to 2 s
    count
};

class Follower final : public Effect<FollowerParam> {
public:
    Follower();

    /// The level, which a loud input or a high gain takes above 1.
    float getEnvelope() const { return envelope; }

    /// The line that makes the envelope trail the sound by `samples`, made outside the engine
    /// lock; none for no delay, or when memory is short.
    static DelayLine<> makeDelay(int samples);
    /// Under the engine lock: the envelope trails the sound by `samples`, which `line` was made
    /// for, starting from silence. Hands back the line that it trailed by before, to be freed
    /// outside the lock.
    DelayLine<> takeDelay(DelayLine<> line, int samples);
    int getDelay() const { return delaySamples; }

    void process(StereoBlock block) override;
    void restart(int numSamples) override;
    /// The room that the taps grow into for a view; the follower has no delay memory of its own.
    EffectMemoryPtr makeMemory() const override { return tapRoom::makeMemory(taps()); }
    /// Sizes the taps for a view, with the room that `makeMemory` made.
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override;
    EffectMemoryPtr releaseMemory() override;
    void setSampleRate(float rate) override;

    ScopeFifo inputTap, envelopeTap;
    Relaxed<bool> display = false; ///< set while an editor reads the taps

private:
    static constexpr int windowSize = 1024;
    static constexpr int displayInterval = 512; ///< samples to a point of the display

    std::array<ScopeFifo*, 2> taps() { return {&inputTap, &envelopeTap}; }
    std::array<const ScopeFifo*, 2> taps() const { return {&inputTap, &envelopeTap}; }
    void parameterChanged(Param name, float value) override;
    float coefficientOf(Param time) const;
    void follow(std::span<const float> levels);
    float average(float level);
    float delay(float level);
    void show(float level, float followed);

    float gain = 0.0f;
    float attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
    Relaxed<float> envelope = 0.0f;

    std::array<float, windowSize> window{};
    size_t windowPosition = 0;
    double windowSum = 0.0;

    DelayLine<> delayLine;
    int delaySamples = 0;

    struct {
        float input = 0.0f, envelope = 0.0f;
        int count = 0;
    } shownSums;
};

} // namespace Kivo::fx
