/// The echo of an effect group: two long lines with filtered feedback, a short modulated line for
/// movement, five ways to route them, free or tempo-synchronised times. Threads as `IEffect`.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/core/stages/DelayLine.h"

#include <string_view>

namespace Kivo::fx {

enum class DelayParam {
    dry,
    wet,
    mix,
    mode,   ///< `Delay::Mode`, as a float
    time,   ///< 1 ms to 5 s, or a note value while in sync
    spread, ///< lengthens the right side of the widener by up to as much again
    unused, ///< kept for editors that store something there
    feedback,
    highCut, ///< 1 leaves the echoes bright
    lowCut,  ///< 0 leaves their lows
    modulation,
    count
};

/// Holds its lines only while active.
class Delay final : public Effect<DelayParam> {
public:
    enum class Mode { mono, stereo, cross, pingPong, widener };

    explicit Delay(float maxSeconds = 5.0f);

    /// "mono", "stereo", "cross", "pingpong" or "widener"; any other name is mono.
    void setModeByName(std::string_view name);

    bool needsActivation() const override { return true; }
    /// The lines for the rate: ten seconds of sound, emptied.
    EffectMemoryPtr makeMemory() const override;
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override;
    EffectMemoryPtr releaseMemory() override;
    void reset() override;
    void restart(int numSamples) override;
    int getTailSamples() const override;

    void setSampleRate(float rate) override;
    void setSync(bool on) override;
    void setTempo(float bpm) override;
    void process(StereoBlock block) override;

private:
    /// A long line with its filters in the feedback path.
    struct Line {
        /// Moves the delay on and returns the filtered output.
        float tap();
        /// The output without filters.
        float read() { return buffer.readLinear(delay.next()); }
        void snap();

        DelayLine<> buffer;
        Smoother delay;
        float lowState = 0.0f, highState = 0.0f;
        SmoothedParam feedback, lowCut, highCut;
    };

    /// The short line whose read position a 4 Hz triangle moves.
    struct Wobble {
        float process(float x, float sampleRate);

        DelayLine<> buffer;
        int length = 0; ///< samples, fixed at the first allocation
        double phase = 0.0;
        float depth = 0.0f;
        SmoothedParam offset{0.0f, 0.001f};
    };

    /// What the lines hold while the delay is on.
    struct Buffers {
        std::array<DelayLine<>, 2> lines, wobbles;
        int maxLength = 0;    ///< of the long lines, in samples
        int wobbleLength = 0; ///< of the short ones
    };

    void parameterChanged(Param name, float value) override;
    int wobbleSamples() const;
    /// Swaps the memory of the lines with `other`'s.
    void swapBuffers(Buffers& other);
    Mode mode() const;
    void updateTimes();
    int lineSamples(bool right) const;

    template <Mode mode>
    void render(StereoBlock block);

    const float maxSeconds;
    int maxLength = 0;
    EffectMemoryPtr shell;
    std::array<Line, 2> lines;
    std::array<Wobble, 2> wobbles;
    SmoothedParam dry, wet;
};

} // namespace Kivo::fx
