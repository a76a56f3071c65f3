/// The inserts "chorus", "flanger" and "ensemble": modulated delay voices on each side, mixed with
/// the dry signal. Threads as `InsertEffect`; memory comes and goes under the engine lock.
#pragma once

#include "dsp/core/stages/DelayLine.h"
#include "dsp/effects/inserts/InsertEffect.h"

#include <array>

namespace Kivo::fx {

/// `layout` is fixed by the type that the effect plays; the other controls come from the slot.
enum class ChorusParam { dry, wet, mix, layout, time, speed, depth, feedback, width, count };

/// The number is the value of `ChorusParam::layout`.
enum class ChorusLayout { chorus, ensemble, flanger };

/// The memory of each of its voices.
using ChorusLines = std::array<DelayLine<float>, 6>;

class Chorus final : public DelayingInsertEffect<ChorusParam, ChorusLines> {
public:
    using Layout = ChorusLayout;

    explicit Chorus(Layout layout = Layout::chorus);

    void reset() override;
    /// One second, for the feedback to die away.
    int getTailSamples() const override { return int(sampleRate); }

private:
    /// How a layout places its voices.
    struct Shape {
        int voicesPerSide;
        float rateFactor;     ///< times the speed law, in Hz
        float depthFactor;    ///< share of the memory that the sweep spans at full depth
        float timeFactor;     ///< share of the memory that the time control adds to the centre
        float timeOffset;     ///< share of the memory that the centre never goes below
        float feedbackFactor; ///< negative: the flanger's comb has its notches at the harmonics
        float phaseSpread; ///< cycles between neighbouring voices, and left to right at full width
    };

    struct Voice {
        /// Reads the voice's tap for this sample and writes the input into its memory.
        float next(float input, float longestDelay);
        float delayTarget(float longestDelay) const;

        DelayLine<float> memory;
        float phase = 0.0f;     ///< of the sweep, in cycles
        float increment = 0.0f; ///< cycles per sample
        float depth = 0.0f;     ///< samples
        float centre = 0.0f;    ///< samples
        SmoothedParam delay;    ///< samples
        SmoothedParam feedback;
    };

    bool makeLines(ChorusLines& lines) const override;
    void swapLines(ChorusLines& other) override;
    void tookLines() override;
    void update() override;
    void render(StereoBlock block) override;
    template <int voicesPerSide, bool sumInputs>
    void renderVoices(StereoBlock block);

    Layout layout() const;
    const Shape& shape() const;
    Voice& leftVoice(int k) { return voices[size_t(2 * k)]; }
    Voice& rightVoice(int k) { return voices[size_t(2 * k + 1)]; }
    void spreadPhases();
    float longestDelay() const { return float(memoryLength - 1); }

    std::array<Voice, 6> voices; ///< left 1, right 1, left 2, right 2, left 3, right 3
    int memoryLength = 0;        ///< samples, fixed at activation
    bool snapping = true;        ///< the next update starts every glide at its target
    float spreadLayout = -1.0f, spreadWidth = -1.0f; ///< what the phases were spread for
    DryWetGains gains{.dry = SmoothedParam(0.3f), .wet = SmoothedParam(0.0f)};
};

} // namespace Kivo::fx
