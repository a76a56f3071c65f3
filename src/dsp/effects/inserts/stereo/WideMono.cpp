/*
 * Splits the sound into three bands and folds the middle one to mono, with a delayed copy added on
 * the left and subtracted on the right. `update` places the crossovers, and `tookLines` sets the
 * echo length that `render` reads.
 */
#include "dsp/effects/inserts/stereo/WideMono.h"

namespace Kivo::fx {
namespace {

constexpr float echoSeconds = 0.010123f;

float cutToHz(float value) {
    // The cube leaves more of the travel to low frequencies: 0.5 gives about 2531 Hz.
    return interpolateLinear(35.0f, 20000.0f, cubed(value));
}

} // namespace

WideMono::WideMono() {
    setParameters({{Param::width, fromMidi(100)},
                   {Param::inputBalance, 0.0f},
                   {Param::lowCut, 0.0f},
                   {Param::highCut, 1.0f}});
    // Sized here, where the member is built, so that switching on under the engine lock only
    // tunes them and forgets the signal.
    crossovers.prepare(sampleRate);
}

void WideMono::setParameter(ParamIndex index, float value) {
    const bool isBipolar = index == Param::width || index == Param::inputBalance;
    InsertEffect::setParameter(index, limit(value, isBipolar ? -1.0f : 0.0f, 1.0f));
}

bool WideMono::makeLines(DelayLine<float>& line) const {
    // Rounded up because the echo is rarely whole: at 48000 Hz it lasts 485.904 samples and the
    // line gets 486.
    return line.allocate(int(std::ceil(echoSeconds * sampleRate)));
}

void WideMono::tookLines() {
    crossovers.prepare(sampleRate);
    echoDelay = echoSeconds * sampleRate;
}

void WideMono::reset() {
    InsertEffect::reset();
    crossovers.reset();
    echo.clear();
}

void WideMono::update() {
    const float oneCut = cutToHz(param(Param::lowCut)), otherCut = cutToHz(param(Param::highCut));
    // The two controls may cross, so they are sorted to hand over the lower frequency first.
    crossovers.setCrossovers(std::min(oneCut, otherCut), std::max(oneCut, otherCut));
}

void WideMono::render(StereoBlock block) {
    const float width = param(Param::width);
    // A balance of -1 gives 0, the left input alone; 0 gives 0.5, an equal mix.
    const float rightShare = 0.5f + 0.5f * param(Param::inputBalance);

    for (int i = 0; i < block.size(); ++i) {
        const auto [below, band, above] = crossovers.split(block.frame(i));
        const float mono = interpolateLinear(band.left, band.right, rightShare);
        const float side = width * echo.process(mono, echoDelay);
        block.setFrame(i, below + above + Stereo(mono + side, mono - side));
    }
}

} // namespace Kivo::fx
