/// The insert "gate": a noise gate for each channel, with hysteresis and a hold time. Threads as
/// `InsertEffect`.
#pragma once

#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/inserts/InsertEffect.h"
#include "dsp/effects/inserts/dynamics/Dynamics.h"

namespace Kivo::fx {

/// `close` is the closing threshold relative to the opening one.
enum class GateParam { open = 3, close, hold, floor, attack, release, invert, gain, count };

/// It always plays; activation only sizes the meters.
class Gate final : public MeteredInsertEffect<GateParam> {
public:
    Gate();

    void reset() override;
    int getTailSamples() const override;

private:
    struct Settings {
        float openThreshold, closeThreshold, floor;
        float hold, attack, release; ///< per-sample factors
        bool invert;
    };

    struct Channel {
        /// Returns the gate's gain for this sample.
        float next(float x, const Settings& settings);

        PeakFollower envelope{.attack = 0.5f, .release = 0.999f};
        float holdTimer = 0.0f; ///< decays from 1 when the gate opens
        float gain = 0.0f;
        bool open = false;
    };

    void update() override;
    void render(StereoBlock block) override;

    Settings settings{};
    Channel left, right;
    SmoothedParam outputGain{1.0f};
};

} // namespace Kivo::fx
