/*
 * Maps cycle phases to warped ones, so a table read at them yields a different waveform. The
 * constructor turns the controls into weights, apply rewrites the phases in place, and fadeCut
 * then works on the samples read at those phases. Amounts within 0.001 of zero skip their step.
 */
#include "dsp/generators/wavetable/PhaseWarp.h"

#include "dsp/core/Maths.h"

#include <algorithm>

namespace Kivo {
namespace {

bool isOn(float amount) {
    return std::abs(amount) > 0.001f;
}

constexpr float eighthPower(float x) {
    x *= x;
    x *= x;
    return x * x;
}

constexpr float withoutWholeCycles(float phase) {
    return phase - float(int(phase));
}

} // namespace

PhaseWarp::PhaseWarp(float bend, float formantShift, float remixAmount, float mirrorAmount)
    : bendWeight(0.99f - 1.98f * clamp01(bend)), formant(limit(formantShift, -1.0f, 1.0f)),
      remix(clamp01(remixAmount)), mirror(clamp01(mirrorAmount)) {
    constexpr float lnOfLargestSpeed = 1.609438f; // five times
    if (isOn(formant))
        formantSpeed = fastExpf(lnOfLargestSpeed * formant);
}

bool PhaseWarp::isActive() const {
    return isOn(bendWeight) || isOn(formant) || isOn(remix) || isOn(mirror);
}

void PhaseWarp::apply(std::span<float> phases) const {
    if (isOn(bendWeight)) {
        // Both curves keep 0 and 1 in place, and the weight stops at 0.99 so that the phase keeps
        // moving forward.
        const float early = std::max(bendWeight, 0.0f), late = std::min(bendWeight, 0.0f);
        for (float& x : phases)
            x = withoutWholeCycles(x + late * (x - eighthPower(x)) +
                                   early * (1.0f - x - eighthPower(1.0f - x)));
    }

    if (isOn(formant)) {
        constexpr float endOfCycle = 0.9999999f;
        for (float& x : phases)
            x = std::min(x * formantSpeed, endOfCycle);
    }

    if (isOn(remix)) {
        // The cycle is cut into 128 pieces, which swap places.
        constexpr int pieceBits = 7;
        // At remix 0.5 this holds 63, so piece 0 trades places with piece 63, and 64 with 127.
        const int swap = int(127.0f * remix) << (FixedPhase::bits - pieceBits);
        for (float& x : phases)
            x = FixedPhase::toCycles(int(x * FixedPhase::one) ^ swap);
    }

    if (isOn(mirror)) {
        // At mirror 0.5 this is 1, and a phase of 0.75 reads at 0.25. The whole cycle added below
        // keeps negative results in range.
        const float twiceTheTurningPoint = 2.0f - 2.0f * mirror;
        for (float& x : phases)
            x = withoutWholeCycles(1.0f + std::min(x, twiceTheTurningPoint - x));
    }
}

void PhaseWarp::fadeCut(std::span<float> samples, std::span<const float> warpedPhases) const {
    if (!isOn(formant))
        return;

    // At formant -1 the speed is 0.2 and the fade runs from 0.18 to 0.2, so phase 0.19 gets half
    // the gain.
    const float fadeStart = formantSpeed * (0.99f + 0.09f * std::min(formant, 0.0f));
    const float perCycle = 1.0f / (formantSpeed - fadeStart);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float u = clamp01((warpedPhases[i] - fadeStart) * perCycle);
        samples[i] *= 1.0f - u * u * (3.0f - 2.0f * u);
    }
}

} // namespace Kivo
