#include "dsp/effects/inserts/colour/Talkbox.h"

namespace Kivo::fx {
namespace {

/// A parabola over the swing, which runs from 0 ("ee") to 1 ("oo").
struct Curve {
    float start, slope, bend;

    Stereo at(Stereo swing) const { return start + (slope + bend * swing) * swing; }
};

struct Formant {
    Curve hz, level;
};

constexpr std::array<Formant, 3> formants{{
    {.hz = {2250.0f, -1400.0f, 0.0f}, .level = {1.0f, 0.0f, -0.3f}},
    {.hz = {2900.0f, -700.0f, 0.0f}, .level = {0.9f, 0.0f, 0.0f}},
    {.hz = {270.0f, 1513.0f, -1468.0f}, .level = {0.2f, 1.8f, -1.8f}},
}};

constexpr float fastestHz = 2.205f;
constexpr float damping = 0.05f;
constexpr float makeUp = 8.0f;
constexpr float tuningPerCycle = 6.0f; ///< a little under 2 pi, which keeps the top formant in tune

} // namespace

Talkbox::Talkbox() {
    setSmoothedParameters({&gains.dry, &gains.wet, &formantScale, &rightOffset});
    setParameters({{Param::dry, 0.0f},
                   {Param::wet, 1.0f},
                   {Param::speed, 0.1f},
                   {Param::offset, 0.0f},
                   {Param::formant, 0.5f}});
    reset();
}

void Talkbox::update() {
    lfo.setRate(fastestHz * param(Param::speed), sampleRate);
    rightOffset.target = param(Param::offset);
    formantScale.target = 0.5f + 1.5f * param(Param::formant);
    gains.dry.target = param(Param::dry);
    gains.wet.target = param(Param::wet);
}

void Talkbox::render(StereoBlock block) {
    const float tuningPerHz = tuningPerCycle / sampleRate;
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        const Stereo swing{triangleShape(lfo.phase), triangleShape(lfo.ahead(rightOffset.next()))};
        const float scale = formantScale.next() * tuningPerHz;

        Stereo voice;
        for (size_t k = 0; k < formants.size(); ++k) {
            resonators[k].process(damping * x, formants[k].hz.at(swing) * scale, damping);
            voice += resonators[k].band * formants[k].level.at(swing);
        }
        block.setFrame(i, gains.mix(x, makeUp * voice));
        lfo.advance();
    }
}

} // namespace Kivo::fx
