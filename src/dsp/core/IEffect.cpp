/*
 * Snaps or rescales the smoothers that a derived effect has listed, through pointers it does not
 * own.
 */
#include "dsp/core/IEffect.h"

namespace Kivo {

void IEffect::reset() {
    for (auto* parameter : smoothed)
        parameter->snap();
}

void IEffect::setSampleRate(float rate) {
    sampleRate = rate;
    rateFactor = referenceRate / rate;
    for (auto* parameter : smoothed)
        parameter->setRateFactor(rateFactor);
}

} // namespace Kivo
