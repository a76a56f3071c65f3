/*
 * Delays the lows against the highs with a row of first-order all-passes and mixes the result with
 * the dry sound. update() computes the coefficients and the wanted chain; runFade() moves the wet
 * share and swaps chains, both for render() and, without audio, for restart().
 */
#include "dsp/effects/inserts/dynamics/Puncher.h"

#include <utility>

namespace Kivo::fx {
namespace {

constexpr float fadeSeconds = 0.1f;
constexpr float fadeArrived = 0.001f;

// The corners fall from 481 Hz by about three quarters of a semitone with each section.
constexpr float topCorner = 1511.8f; ///< pi x Hz
constexpr float stepToNext = 0.957f;
constexpr float stepToNextButOne = 0.91584903f;

} // namespace

Puncher::Puncher() {
    setParameters({{Param::intensity, 0.5f}, {Param::twoPass, 0.0f}});
}

void Puncher::reset() {
    fresh = true;
    InsertEffect::reset();
    chain = wanted;
    wetShare = fadeGoal = 1.0f;
}

void Puncher::update() {
    const auto poleAt = [](float corner) { return (1.0f - corner) / (1.0f + corner); };
    float corner = topCorner / sampleRate;
    coefficients[0] = coefficients[1] = corner; // two sections that are little more than delays
    for (size_t i = 2; i < maxSections; i += 2) {
        // Each corner is 0.957 of the one before, so the last section lies near 481 x 0.957^30 =
        // 129 Hz.
        coefficients[i] = poleAt(corner * stepToNext);
        coefficients[i + 1] = poleAt(corner *= stepToNextButOne);
    }

    // An intensity of 0, 0.5 or 1 gives 1, 16 or 32 sections.
    const Chain next{.numSections =
                         int(clamp01(param(Param::intensity)) * (maxSections - 1) + 1.0f),
                     .numPasses = param(Param::twoPass) > 0.0f ? 2 : 1};
    if (fresh)
        chain = next;
    // Repeated updates with unchanged controls must not start the fade over, and a return to the
    // chain now playing needs none.
    if (std::exchange(wanted, next) != next && next != chain)
        fadeGoal = -1.0f;
}

void Puncher::runFade(int numFrames, auto perFrame) {
    const float step = 1.0f / (fadeSeconds * sampleRate);
    const bool wasFadingOut = fadeGoal < 0.0f;
    for (int i = 0; i < numFrames; ++i) {
        fadeGoal = std::min(fadeGoal + step, 1.0f);
        // The share falls from 1 while the goal climbs from -1; they meet at 0 after 0.1 s and
        // rise together.
        wetShare = std::max(0.0f, limit(fadeGoal, wetShare - step, wetShare + step));
        perFrame(i, wetShare);
    }
    if (wasFadingOut && fadeGoal >= 0.0f && std::abs(fadeGoal - wetShare) <= fadeArrived)
        chain = wanted;
}

void Puncher::restart(int numSamples) {
    catchUp();
    if (fadeGoal < 1.0f || wetShare < 1.0f)
        runFade(numSamples, [](int, float) {});
}

Stereo Puncher::disperse(Stereo x) {
    for (auto& states : std::span(passes).first(size_t(chain.numPasses)))
        for (size_t i = 0; i < size_t(chain.numSections); ++i) {
            // An all-pass with one state: levels stay, only phases move. The second pass shares
            // the coefficients but has its own states.
            const Stereo y = states[i] - coefficients[i] * x;
            states[i] = coefficients[i] * y + x;
            x = y;
        }
    return x;
}

void Puncher::render(StereoBlock block) {
    fresh = false;
    runFade(block.size(), [&](int i, float share) {
        const Stereo x = block.frame(i);
        // The chain runs even at a share of 0, so that its states keep up with the sound.
        block.setFrame(i, interpolateLinear(x, disperse(x), share));
    });
}

} // namespace Kivo::fx
