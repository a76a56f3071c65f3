/// The insert "phaser": each channel is shifted in frequency by a slow sine, the left one up and
/// the right one down, with a low-passed feedback loop. Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/inserts/InsertEffect.h"

#include <array>

namespace Kivo::fx {

/// `retired` is stored and read back, and no longer heard.
enum class PhaserParam { dry, wet, retired, rate, depth, feedback, count };

class Phaser final : public InsertEffect<PhaserParam> {
public:
    Phaser();

    void reset() override;

private:
    /// y[n] = c (y[n-2] - u[n]) + u[n-2]: an all-pass in the square of the delay.
    struct AllPass {
        float process(float u);

        float coefficient;
        float u1 = 0.0f, u2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };

    /// Two chains whose outputs lie a quarter of a cycle apart over most of the audio band.
    struct Channel {
        /// The input shifted by the sweep's frequency; `direction` +1 shifts up, -1 down.
        float shift(float x, float depth, float direction);
        /// One sample of the whole loop; returns the wet signal.
        float next(float input, float feedbackGain, float depth, float increment, float direction);

        std::array<AllPass, 3> inPhase{{{0.232829f}, {0.843573f}, {0.980351f}}};
        std::array<AllPass, 3> inQuadrature{{{0.612779f}, {0.942636f}, {0.995302f}}};
        float quadratureLate = 0.0f; ///< the second chain's previous output
        OnePole<float> loopFilter;
        float feedback = 0.0f;
        float offset = 0.0f; ///< the feedback's slow average
        float phase = 0.0f;  ///< of the sweep, in cycles
    };

    void update() override;
    void render(StereoBlock block) override;

    Channel left, right;
    float increment = 0.0f; ///< cycles of the sweep per sample
    SmoothedParam feedback{0.56f}, depth{0.72f};
    DryWetGains gains{.dry = SmoothedParam(0.0f), .wet = SmoothedParam(1.0f)};
};

} // namespace Kivo::fx
