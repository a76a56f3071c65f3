/*
 * Plays a step pattern as two channel gains that follow the tempo. Each tick asks the clock for
 * the pattern's place and runs down the delay and fade-in; each block looks up the gains of that
 * place and glides towards them at a slope set by the contour. While blocks are skipped, the
 * glides are worked out from tick counts instead, so that a rest can be made up in one go. Ticks,
 * blocks and catch-up all share the same gains, so whatever moves them has to agree on the slope
 * and on the place looked up.
 */
#include "dsp/effects/units/gate/TranceGate.h"

#include "dsp/core/Gain.h"
#include "model/tables/TempoSync.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kivo {
namespace {

/// The delay and fade-in lengths from "off", 1/16 to 4/1, in seconds at one beat a minute.
constexpr std::array delayLengths{1.0f,   15.0f,  30.0f,  60.0f, 120.0f,
                                  240.0f, 480.0f, 720.0f, 960.0f};

constexpr int highestSpeed = int(arpStepLengths.size()) - 1;
constexpr int highestDelay = int(delayLengths.size()) - 1;
constexpr float shuffleThreshold = 0.001f;
constexpr float tailSeconds = 0.002f;

/// A swing of a contour of 0 takes about 26,667 samples from closed to open, one of 127 about 133.
constexpr float slowestSlope = 0.0000375f;
constexpr float contourSlope = 0.0074625f;

float amount(int stored, float modulation) {
    return clamp01(fromMidi(stored) + modulation);
}

/// Moves `gain` towards `target` by at most `step`.
float approach(float gain, float target, float step) {
    // The bounds land exactly on the target, which `keepsTimeInClosedForm` relies on when it
    // compares gains for equality. A NaN gain comes out as NaN, hence the tests for it in the
    // glides below.
    return gain > target ? std::max(gain - step, target) : std::min(gain + step, target);
}

/// Multiplies each sample by the gain before the gain moves on.
float applyGate(std::span<float> channel, float gain, float target, float step) {
    if (std::abs(target - gain) < gainTolerance) {
        applyGain(channel, target);
        return target;
    }
    for (float& sample : channel) {
        sample *= gain;
        gain = approach(gain, target, step);
    }
    return gain;
}

} // namespace

// The record can change between two calls, so callers take one copy and index the tables with
// that. A loop start equal to the length is let through and means an empty loop.
TranceGate::Pattern TranceGate::pattern() const {
    const TG_PRESET& stored = *record.get();
    const int length = std::clamp<int>(stored.length, 1, TG_PRESET::maxSteps);
    return {.speed = std::clamp<int>(stored.speed, 0, highestSpeed),
            .length = length,
            .loopStart = std::clamp<int>(stored.loopStart, 0, length),
            .delay = std::clamp<int>(stored.delay, 0, highestDelay),
            .fadeIn = std::clamp<int>(stored.fadeIn, 0, highestDelay)};
}

// Only the record's address is kept, so the record has to outlive its use here.
void TranceGate::restart(const TG_PRESET& stored, float controlRate) {
    record = &stored;
    tickRate = controlRate;
    const auto p = pattern();
    constexpr float ticksAhead = 4.0f;
    // The place starts as far in as four ticks without speed modulation would carry it.
    position = prevPosition = tempo * ticksAhead / (tickRate * arpStepLengths[size_t(p.speed)]);
    shownPosition = prevPosition;
    clock.restart(position, clock.currentTick(*ticks));
    clockPattern = p;
    // Index 0 stands for "off", so the counter starts at 0 and its stage is skipped.
    delayLeft = p.delay != 0 ? 1.0f : 0.0f;
    fadeLeft = p.fadeIn != 0 ? 1.0f : 0.0f;
}

void TranceGate::tick(float speedMod, float shuffle, float width, float mix, float contour) {
    // The modulation is kept even without a record, because gains, slope and catch-up read it
    // between ticks.
    shuffleMod = shuffle;
    widthMod = width;
    mixMod = mix;
    contourMod = contour;
    if (record == nullptr)
        return;

    // The place is a function of the ticks since the clock last started, changed its speed or met
    // another loop, so that ticks that the engine rested through are caught up here at once.
    const auto p = pattern();
    const auto folded = [&p](double unfolded) { return fold(unfolded, p); };
    const double step =
        speedModulationFactor(speedMod) * tempo / (arpStepLengths[size_t(p.speed)] * tickRate);
    stepPerTick = step;
    const uint64_t now = clock.nextTick(*ticks);
    const bool refolds = p.length != clockPattern.length || p.loopStart != clockPattern.loopStart;
    clockPattern = p;
    position = float(folded(clock.advance(now, step, position, *ticks, folded, refolds)));
    // The gains are looked up one tick behind `position`; `placeAt` has to use the same offset.
    prevPosition = float(folded(clock.at(now - 1)));
    shownPosition = prevPosition;

    // Length 120 at 120 beats a minute takes one second. The entry for "off" is 1 rather than 0,
    // so a delay switched off while it runs divides by no zero and ends within 1/120 second at
    // that tempo.
    if (delayLeft > 0.0f)
        delayLeft = std::max(0.0f, delayLeft - tempo / (delayLengths[size_t(p.delay)] * tickRate));
    if (delayLeft <= 0.0f && fadeLeft > 0.0f)
        fadeLeft = std::max(0.0f, fadeLeft - tempo / (tickRate * delayLengths[size_t(p.fadeIn)]));
}

float TranceGate::getPlayPosition() const {
    if (record == nullptr)
        return shownPosition;
    const auto p = pattern();
    const auto folded = [&p](double unfolded) { return fold(unfolded, p); };
    return float(clock.shownPlace(shownPosition, *ticks, folded, 1));
}

void TranceGate::catchUp() {
    if (record == nullptr)
        return;
    const auto p = pattern();
    const auto folded = [&p](double unfolded) { return fold(unfolded, p); };
    if (const auto place = clock.catchUp(*ticks, folded)) {
        position = float(*place);
        prevPosition = float(folded(clock.at(ticks->restTo - 1)));
        shownPosition = prevPosition;
        catchUpGlides();
    }
}

void TranceGate::catchUpGlides() {
    // The gains stood at their targets when the rest began, and every glide ends within its step,
    // so each gain glides from the target before the last change of its own, if that came late
    // enough to be still under way, to where the ticks since have brought it.
    const uint64_t from = ticks->restFrom, to = ticks->restTo;
    const auto reach = glideReach();
    // One tick more than the longest glide is searched; a change further back has already been
    // glided out. Without a reach the search does not walk back at all.
    const auto window = reach ? uint64_t(reach->glideTicks) + 1 : 0;
    const auto targetAt = [this](uint64_t tick, size_t channel) {
        const auto there = gainsAt(placeAt(tick));
        return channel == 0 ? there.left : there.right;
    };
    for (size_t channel = 0; channel < glides.size(); ++channel) {
        float& value = channel == 0 ? gain.left : gain.right;
        const float target = targetAt(to, channel);
        uint64_t change = to;
        // Walks back to the tick on which this channel's target last changed: if ticks 98 to 100
        // share a target and 97 does not, `change` ends at 98.
        while (change > from + 1 && to - change < window && targetAt(change - 1, channel) == target)
            --change;
        // The loop also stops at the window or at the start of the rest, so whether a change was
        // really found is tested again.
        const bool underWay = change > from && targetAt(change - 1, channel) != target;
        glides[channel] = {.from = underWay ? targetAt(change - 1, channel) : target,
                           .target = target,
                           .since = underWay ? change : to,
                           .running = true};
        // The glide is already marked as running with this target, so the call evaluates it
        // without starting it afresh.
        glideAt(glides[channel], value, target, to);
    }
}

// With a length of 16 and a loop start of 4, place 17.5 becomes 16 - 12 + 1.5 = 5.5, and place 30
// becomes 4 + 2 = 6. Rounding through float gives ticks and catch-up the same place.
double TranceGate::fold(double unfolded, const Pattern& p) {
    // A loop shorter than one tick's advance wraps more than once; an empty one rests at the end.
    const auto length = double(p.length);
    const auto loopLength = double(p.length - p.loopStart);
    if (unfolded < length)
        return double(float(unfolded));
    return double(float(loopLength > 0.0
                            ? length - loopLength + std::fmod(unfolded - length, loopLength)
                            : length));
}

bool TranceGate::keepsTimeInClosedForm() const {
    if (delayLeft > 0.0f || fadeLeft > 0.0f)
        return false;
    // Without a record the gains are constant. This has to come before `glideReach`, which reads
    // the record.
    if (record == nullptr)
        return true;
    const auto standing = computeGains();
    if (gain.left != standing.left || gain.right != standing.right)
        return false;
    if (const auto reach = glideReach())
        return reach->glideTicks == 0.0 || reach->glideTicks + 1.0 < reach->stepTicks;
    return false;
}

// Takes the widest gap between any two step gains of either channel as the longest glide, so the
// result is an upper bound, whatever the order of the steps. The slope and step length are those
// of the last tick.
std::optional<TranceGate::GlideReach> TranceGate::glideReach() const {
    const auto& stored = *record.get();
    const auto p = pattern();
    float lowest = 2.0f, highest = -1.0f;
    for (int step = 0; step < p.length; ++step) {
        const auto there = gainsAt(float(step));
        lowest = std::min({lowest, there.left, there.right});
        highest = std::max({highest, there.left, there.right});
    }
    // Comes before the shuffle test, since moving steps about changes nothing when they all share
    // one gain.
    if (highest <= lowest)
        return GlideReach{.glideTicks = 0.0, .stepTicks = 0.0};
    if (amount(stored.shuffle, shuffleMod) >= shuffleThreshold && arpSwingGroup(p.speed) != 0)
        return std::nullopt;
    // At a `rateFactor` of 1, full contour moves 0.0075 a sample; with 64 samples a tick that is
    // 0.48, so a swing from 0 to 1 takes 3 ticks.
    const double perTick = double(slope()) * ticks->samplesPerTick;
    return GlideReach{.glideTicks = std::ceil(double(highest - lowest) / perTick),
                      .stepTicks = std::floor(1.0 / stepPerTick)};
}

float TranceGate::placeAt(uint64_t tick) const {
    const auto p = pattern();
    return float(fold(clock.at(tick - 1), p));
}

TranceGate::Gains TranceGate::computeGains() const {
    return record == nullptr ? Gains{1.0f, 1.0f} : gainsAt(prevPosition);
}

TranceGate::Gains TranceGate::gainsAt(float at) const {
    const auto& stored = *record.get();
    const auto p = pattern();

    const float shuffle = amount(stored.shuffle, shuffleMod);
    if (const int group = arpSwingGroup(p.speed);
        shuffle >= shuffleThreshold && group != 0 && int(at) % group == group / 2) {
        // The swung step starts late because its first part still looks up the step before. With a
        // group of 2 and full shuffle, place 1.3 reads 0.8, step 0, and step 1 begins at 1.5.
        at -= float(group / 2) * shuffle * 0.5f;
        if (at < 0.0f)
            at += float(p.length);
    }
    // At rest past the end, the gate holds the last step.
    const auto step = int(limit(at, 0.0f, float(p.length - 1)));

    const auto level = [&](TG_PRESET::Channel channel) {
        return stored.isStepOn(channel, step) ? fromMidi(stored.levels[channel][size_t(step)])
                                              : 0.0f;
    };
    const float left = level(TG_PRESET::left);
    const float right = stored.stereo != 0 ? level(TG_PRESET::right) : left;

    const float louder = std::max(left, right);
    const float width = amount(stored.width, widthMod);
    const float mix = amount(stored.mix, mixMod);
    // `base` is the gain that a closed step lets through. A mix of 0.75 leaves 0.25, and a level
    // of 0.5 then gives 0.625. The delay holds it at 1, and the fade-in lowers it from 1 to its
    // resting value.
    float base = 1.0f - mix;
    if (delayLeft > 0.0f)
        base = 1.0f;
    else if (fadeLeft > 0.0f)
        base = fadeLeft * mix + (1.0f - mix);

    const auto gainOf = [&](float value) {
        // Width pulls the quieter channel up to the louder one. Levels of 1 and 0.5 at width 0.5
        // become 1 and 0.75; at width 0 both are 1.
        const float narrowed = width * (value - louder) + louder;
        return narrowed * (1.0f - base) + base;
    };
    return {gainOf(left), gainOf(right)};
}

float TranceGate::slope() const {
    const TG_PRESET* stored = record;
    const float contour = stored != nullptr ? amount(stored->contour, contourMod) : 1.0f;
    // Squaring gives low contours the finer control: 0.5 yields about 0.0019 a sample, some 525
    // samples for a full swing.
    return (contour * contour * contourSlope + slowestSlope) * rateFactor;
}

void TranceGate::process(StereoBlock block) {
    const auto target = computeGains();
    const float step = slope();
    gain.left = applyGate(block.left, gain.left, target.left, step);
    gain.right = applyGate(block.right, gain.right, target.right, step);
    // The block has moved the gains itself, so the stored starting points no longer hold. The next
    // skipped block starts its glides from the current gains.
    for (auto& glide : glides)
        glide.running = false;
}

// Works the gain out from the glide's start rather than from its last value. Several skipped
// blocks within one tick therefore give the same gain, and a rest can be evaluated at its last
// tick alone.
float TranceGate::glideAt(Glide& glide, float& value, float target, uint64_t now) const {
    if (!glide.running || glide.target != target)
        glide = {.from = value, .target = target, .since = now, .running = true};
    // The first stretch after the change moves by a tick's worth.
    const double elapsed = double(now - glide.since + 1);
    value = approach(glide.from, target, float(double(slope()) * ticks->samplesPerTick * elapsed));
    if (std::isnan(value))
        value = target;
    return value;
}

void TranceGate::restart(int numSamples) {
    const auto target = computeGains();
    if (ticks == &noEngine) {
        // Without an engine's ticks to follow, each skipped block moves the gains by its length.
        const float step = slope() * float(numSamples);
        const auto skip = [step](float& value, float wanted) {
            value = approach(value, wanted, step);
            if (std::isnan(value))
                value = wanted;
        };
        skip(gain.left, target.left);
        skip(gain.right, target.right);
        return;
    }
    const uint64_t now = ticks->ticks;
    glideAt(glides[0], gain.left, target.left, now);
    glideAt(glides[1], gain.right, target.right, now);
}

int TranceGate::getTailSamples() const {
    if (record == nullptr)
        return 0;
    const auto p = pattern();
    const double seconds =
        double(p.length) * double(arpStepLengths[size_t(p.speed)]) / double(tempo) + tailSeconds;
    const double samples = seconds * double(sampleRate);
    // A tempo of 0 makes the length infinite or NaN. Both fail the comparison and give 0, where
    // the cast to int would be undefined.
    return samples >= 0.0 && samples < double(std::numeric_limits<int>::max()) ? int(samples) : 0;
}

} // namespace Kivo
