/// The way from a generator's raw signal to the output: drive, waveshaper, level and pan.
/// Audio thread.
#pragma once

#include "dsp/core/Gain.h"
#include "dsp/core/MixLaws.h"
#include "dsp/core/Smoother.h"
#include "dsp/core/stages/DriveStage.h"
#include "dsp/generators/Generator.h"
#include "dsp/generators/stages/OscPost.h"

#include <utility>

namespace Kivo {

/// Drive and post stage of one voice; its unison copies pass through it in turn.
struct VoiceShaper {
    void noteOn(float sampleRate) {
        drive.reset();
        post.noteOn(sampleRate);
    }

    /// In place; accepts mono.
    void process(StereoBlock block, const VoiceControls& controls) {
        drive.process(block, controls.drive);
        post.process(block, controls.asymmetry, controls.fold);
    }

    DriveStage drive;
    CFilter_OscPost post;
};

/// Adds a signal to the output at a level and an equal-power pan, and glides when they change.
class PannedMix {
public:
    /// The first block starts on its gains at once.
    PannedMix() = default;

    /// The first block rises from silence.
    static PannedMix fadingIn() {
        PannedMix mix;
        mix.started = true;
        return mix;
    }

    /// A mono source feeds both sides. `rateScale` is the reference rate over the sample rate.
    void add(StereoBlock output, StereoBlock source, float level, float pan, float rateScale) {
        const Stereo target = equalPowerPan(clamp01(pan)) * level;
        if (!std::exchange(started, true))
            gains = target;

        const float step = defaultGlideStep * rateScale;
        const auto right = source.isMono() ? source.left : source.right;
        gains.left = renderVoiceToOutput(output.left, source.left, gains.left, step, target.left);
        gains.right = renderVoiceToOutput(output.right, right, gains.right, step, target.right);
    }

private:
    Stereo gains;
    bool started = false;
};

} // namespace Kivo
