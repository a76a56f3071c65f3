/*
 * Puts a stereo input through a pair of filters and mixes the result with the dry sound. Each
 * chunk is copied as the dry signal, then delayed, widened, filtered, scaled, band-limited,
 * equalised and set in width before `mix` writes it back. `region` keeps `process` apart from
 * `swapFilters` and `clear`; when it is taken, or a filter is absent, the block passes unchanged.
 * Filters that arrive after such a gap are faded in.
 */
#include "dsp/effects/units/convolution/Convolver.h"

#include <algorithm>

namespace Kivo::fx {
namespace {

constexpr float settled = 0.0001f;       ///< a glide closer than this to its target stops
constexpr float bandLimitGlide = 0.005f; ///< of the distance, per sample
constexpr float widthGlide = 0.001f;
constexpr float mixGlide = 0.001f;
/// The room sits about 26 dB below the dry sound at a gain of 0 dB.
constexpr float wetScale = 0.049881555f;
constexpr float silentGain = 0.005f, unityTolerance = 0.005f;
constexpr float lowestBandHz = 5.0f, highestBandHz = 22000.0f;

void resize(auto& buffer, size_t frames) {
    buffer.left.assign(frames, 0.0f);
    buffer.right.assign(frames, 0.0f);
}

void zero(auto& buffer) {
    std::ranges::fill(buffer.left, 0.0f);
    std::ranges::fill(buffer.right, 0.0f);
}

void copy(StereoBlock from, StereoBlock to) {
    std::ranges::copy(from.left, to.left.begin());
    std::ranges::copy(from.right, to.right.begin());
}

// Added once per sample, this takes `feed` and `arrival` from 0 to 1 in `arrivalSeconds`.
constexpr float arrivalStep =
    1.0f / (Impulse::Convolver::arrivalSeconds * Impulse::Convolver::internalRate);

/// Level at both ends, so that a fade has no corner.
float sCurve(float x) {
    // Expects 0..1, which the callers ensure with `std::min`; 0.25 gives about 0.16 and 0.5 gives
    // 0.5.
    return x * x * (3.0f - 2.0f * x);
}

/// One step of a glide, and whether it has arrived.
bool glide(float& current, float target, float share) {
    // The distance shrinks by a fixed share, so a glide slows as it nears its target: from 0 to 1
    // at a share of 0.005 it takes about 1840 samples to count as settled.
    current += (target - current) * share;
    return std::abs(current - target) <= settled;
}

} // namespace

void Impulse::Convolver::EqBand::design(float sampleRate) {
    const double amplitude = BiquadDesign::amplitudeOf(decibels);
    const auto at = BiquadDesign::at(limit(hz, lowestBandHz, highestBandHz), sampleRate);
    // The floor keeps a width of 0 from reaching the filter design as a zero Q or bandwidth.
    const double q = std::max(double(width), 0.00001);
    if (type == Type::peak)
        section.coefficients = (bandwidthMode ? at.withBandwidth(q) : at.withQ(q)).peak(amplitude);
    else
        section.coefficients = at.withQ(q).lowShelf(amplitude);
}

Impulse::Convolver::Convolver(int maxBlock) {
    resize(preDelayRing, size_t(internalRate));
    setMaxBlock(maxBlock);
    low.design(internalRate);
    high.design(internalRate);
}

// `frames` must be at least 1, for `process` advances by this length. The buffers are reallocated
// without entering `region`, so this must not run alongside `process`.
void Impulse::Convolver::setMaxBlock(int frames) {
    for (auto* buffer : {&preDelayed, &wet, &dry})
        resize(*buffer, size_t(frames));
}

void Impulse::Convolver::clear() {
    const auto held = region.scopedEnter();
    for (auto* buffer : {&preDelayRing, &preDelayed, &wet, &dry})
        zero(*buffer);
    for (auto* filter : {filters.left.get(), filters.right.get()})
        if (filter)
            filter->reset();
    bandLimitStates = {};
    low.section.reset();
    high.section.reset();
    // With the flag down and both fades at their end, filters loaded before the next block start
    // at full level.
    passedWithout = false;
    feed = arrival = 1.0f;
}

Impulse::Convolver::Filters Impulse::Convolver::swapFilters(Filters next) {
    const auto held = region.scopedEnter();
    // The exchange comes last, so the flag is only used up by a swap that really brings in a first
    // pair of filters.
    const bool late = !filters.left && next.left && next.right && passedWithout.exchange(false);
    std::swap(filters, next);
    // The ring still holds input from before the gap, which would sound as a stray echo.
    if (late) {
        zero(preDelayRing);
        preDelayPosition = 0;
        feed = arrival = 0.0f;
    }
    // Hands the former filters back, so that they are destroyed by the caller after `region` has
    // been left.
    return next;
}

void Impulse::Convolver::setPreDelay(float seconds) {
    // The ring holds one second; a stored value beyond it would read outside.
    preDelayLength = int(clamp01(seconds) * internalRate);
    preDelayPosition = 0;
}

void Impulse::Convolver::snapGlides() {
    dryCurrent = dryTarget;
    wetCurrent = wetTarget;
    midCurrent = midTarget;
    sideCurrent = sideTarget;
    highCutCurrent = highCutTarget;
    lowCutCurrent = lowCutTarget;
    bandLimitStates = {};
}

void Impulse::Convolver::process(StereoBlock block) {
    // Only tries, so that the audio never waits for a swap or a clear to finish.
    const auto held = region.scopedTryEnter();
    if (!held || !filters.left || !filters.right) {
        passedWithout.store(true, std::memory_order_relaxed);
        return;
    }
    // The chunk buffers set the step: with 512 frames, a block of 1200 runs as 512, 512 and 176.
    const int largest = int(dry.left.size());
    for (int start = 0; start < block.size(); start += largest)
        processChunk(block.slice(start, std::min(largest, block.size() - start)));
}

void Impulse::Convolver::processChunk(StereoBlock block) {
    const int n = block.size();
    // Copied first, because `fadeInFeed` scales the block in place while `mix` still needs the
    // untouched input.
    copy(block, dry.first(n));
    if (feed < 1.0f)
        fadeInFeed(block); // the block is the output, mixed from the copy
    delayInput(block);
    widenInput(n);
    const auto input = preDelayed.first(n), output = wet.first(n);
    filters.left->process(input.left, output.left);
    filters.right->process(input.right, output.right);
    applyWetGain(n);
    applyBandLimit(n);
    applyEqualizer(n);
    applyWidth(n);
    mix(block);
}

void Impulse::Convolver::fadeInFeed(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        feed = std::min(1.0f, feed + arrivalStep);
        block.setFrame(i, block.frame(i) * sCurve(feed));
    }
}

void Impulse::Convolver::delayInput(StereoBlock block) {
    const auto out = preDelayed.first(block.size());
    // The loop below reads each slot before writing it, so it delays by at least one sample and
    // cannot serve a length of 0.
    if (preDelayLength == 0)
        return copy(block, out);

    for (int i = 0; i < block.size(); ++i) {
        const auto at = size_t(preDelayPosition);
        out.setFrame(i, {preDelayRing.left[at], preDelayRing.right[at]});
        preDelayRing.left[at] = block.left[size_t(i)];
        preDelayRing.right[at] = block.right[size_t(i)];
        if (++preDelayPosition >= preDelayLength)
            preDelayPosition = 0;
    }
}

/// 0 feeds the room the mono sum on both sides, 1 the input as it is, 2 only its difference.
void Impulse::Convolver::widenInput(int n) {
    constexpr float halfPower = 0.70710677f;
    // At a width of 1 both factors are about 0.707, and the left side becomes (2 * l) * 0.707 *
    // 0.707 = l. At 0 only `mid` remains, at 2 only `side`, with opposite signs left and right.
    const float angle = inputWidth * (pi / 4);
    const float c = 0.99999994f * std::cos(angle), s = std::sin(angle);
    const auto block = preDelayed.first(n);
    for (size_t i = 0; i < block.left.size(); ++i) {
        const float l = block.left[i], r = block.right[i];
        const float mid = (l + r) * c, side = (l - r) * s;
        block.left[i] = (mid + side) * halfPower;
        block.right[i] = (mid - side) * halfPower;
    }
}

void Impulse::Convolver::applyWetGain(int n) {
    // The sign of the gain is dropped. Settings below about 0.1 fall under `silentGain` and mute
    // the room, and those near 20 come close enough to 1 to skip the multiplication. The filters
    // have already run, so their history continues through a mute.
    const float g = std::abs(outputGain) * wetScale;
    const auto block = wet.first(n);
    if (g < silentGain)
        block.clear();
    else if (std::abs(g - 1.0f) >= unityTolerance)
        for (int i = 0; i < n; ++i)
            block.setFrame(i, block.frame(i) * g);
}

/// Two one-pole low-passes: the first cuts the highs, and what the second keeps is taken away.
void Impulse::Convolver::applyBandLimit(int n) {
    const auto block = wet.first(n);
    auto [first, second] = bandLimitStates;
    bool gliding = std::abs(highCutCurrent - highCutTarget) > settled ||
                   std::abs(lowCutCurrent - lowCutTarget) > settled;
    // A finished glide may rest up to 0.0001 off its target; this removes the remainder.
    if (!gliding) {
        highCutCurrent = highCutTarget;
        lowCutCurrent = lowCutTarget;
    }
    for (int i = 0; i < n; ++i) {
        if (gliding) {
            // Kept in a variable because `&&` would skip a glide on its right-hand side while the
            // other was still under way. Both have to step on every sample.
            const bool highDone = glide(highCutCurrent, highCutTarget, bandLimitGlide);
            gliding = !(glide(lowCutCurrent, lowCutTarget, bandLimitGlide) && highDone);
        }
        // A high-cut share of 1 passes the input as it is. A low-cut share of 0 leaves `second`
        // where it rests, at 0 after a reset, so nothing is taken away.
        first += (block.frame(i) - first) * highCutCurrent;
        second += (first - second) * lowCutCurrent;
        block.setFrame(i, first - second);
    }
    bandLimitStates = {first, second};
}

void Impulse::Convolver::applyEqualizer(int n) {
    low.decibels = lowDecibels;
    high.decibels = highDecibels;
    // `std::exchange` stores the new value and returns the old, so a band is designed only when a
    // setting has moved. If level and type change together, the `||` skips the second exchange and
    // the next block repeats the same design.
    if (std::exchange(designedLow, low.decibels) != low.decibels ||
        std::exchange(designedLowType, low.type) != low.type)
        low.design(internalRate);
    if (std::exchange(designedHigh, high.decibels) != high.decibels)
        high.design(internalRate);

    const auto block = wet.first(n);
    for (int i = 0; i < n; ++i)
        block.setFrame(i, high.section.process(low.section.process(block.frame(i))));
}

void Impulse::Convolver::applyWidth(int n) {
    const auto block = wet.first(n);
    bool gliding =
        std::abs(sideCurrent - sideTarget) > settled || std::abs(midCurrent - midTarget) > settled;
    for (int i = 0; i < n; ++i) {
        if (gliding) {
            const bool sideDone = glide(sideCurrent, sideTarget, widthGlide);
            gliding = !(glide(midCurrent, midTarget, widthGlide) && sideDone);
        }
        const Stereo x = block.frame(i);
        // Subtracting the average leaves the side signal, opposite in the two channels. For 1 and
        // 0.5 the middle is 0.75 and the sides are 0.25 and -0.25; a side gain of 2 makes 1.25 and
        // 0.25.
        const Stereo mid = (x.left + x.right) * 0.5f;
        block.setFrame(i, (x - mid) * sideCurrent + mid * midCurrent);
    }
}

void Impulse::Convolver::mix(StereoBlock block) {
    const auto input = dry.first(block.size()), room = wet.first(block.size());
    // Until now the block passed at full level whatever `dryCurrent` was, so the fade begins at
    // the plain input and not at the mix. It may end inside a block: the share then stays at 1,
    // which leaves `mixed` alone.
    const bool arriving = arrival < 1.0f;
    for (int i = 0; i < block.size(); ++i) {
        const Stereo mixed = input.frame(i) * dryCurrent + room.frame(i) * wetCurrent;
        if (arriving) {
            arrival = std::min(1.0f, arrival + arrivalStep);
            const float share = sCurve(arrival);
            block.setFrame(i, input.frame(i) * (1.0f - share) + mixed * share);
        } else {
            block.setFrame(i, mixed);
        }
        // The gains move after use and on every sample, so a new target is approached without a
        // step.
        dryCurrent += (dryTarget - dryCurrent) * mixGlide;
        wetCurrent += (wetTarget - wetCurrent) * mixGlide;
    }
}

} // namespace Kivo::fx
