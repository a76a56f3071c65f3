#include "dsp/effects/inserts/distortion/Distortion.h"

namespace Kivo::fx {

Distortion::Distortion() {
    setSmoothedParameters({&gains.dry, &gains.wet, &tuning, &drive, &makeUp});
    setParameters({{Param::dry, 0.0f},
                   {Param::wet, 1.0f},
                   {Param::tone, 0.5f},
                   {Param::drive, 0.5f},
                   {Param::output, 1.0f}});
}

void Distortion::update() {
    const float centreHz = 150.0f + 2200.0f * squared(param(Param::tone));
    tuning.target = 2.0f * fastSinf(pi * centreHz / sampleRate);
    drive.target = 0.1f + 40.0f * squared(param(Param::drive));
    makeUp.target = (0.5f + 0.5f * param(Param::output)) * (0.4f + 2.0f / drive.target);
    gains.dry.target = param(Param::dry);
    gains.wet.target = param(Param::wet);
}

void Distortion::render(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        filter.process(drive.next() * x, tuning.next());
        const Stereo folded = filter.band / (squared(filter.band) + 1.0f);
        block.setFrame(i, gains.mix(x, makeUp.next() * folded));
    }
}

} // namespace Kivo::fx
