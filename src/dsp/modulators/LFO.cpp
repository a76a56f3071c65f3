/*
 * Turns a phase per voice into a control value at each control tick. `noteOn` places the phase and
 * restarts the voice's clock, `advance` moves both on, and `shapeValue` reads the phase as a table
 * lookup, a computed wave or a random glide. Settings are shared by the voices; phase, fade and
 * random state are their own. `advance` raises `cycleBegun` and `randomValue` lowers it after a
 * draw, so the clock can run without a value being made.
 */
#include "dsp/modulators/LFO.h"

#include "dsp/core/Random.h"
#include "dsp/modulators/ModulatorRate.h"
#include "model/tables/TempoSync.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

/// The first shapes of `LfoShape`, in its order.
// clang-format off
constexpr std::array<CModSource_LFO::Table, 6> fixedTables{{
    {   0,   48,   89,  117,  127,  117,   89,   48,   0, -48, -89, -117, -127, -117,  -89,  -48},
    {   0,   31,   63,   95,  127,   95,   63,   31,   0, -31, -63,  -95, -127,  -95,  -63,  -31},
    { 127,  110,   93,   76,   59,   42,   25,    8,  -9, -26, -43,  -60,  -77,  -94, -111, -127},
    {-127, -111,  -94,  -77,  -60,  -43,  -26,   -9,   8,  25,  42,   59,   76,   93,  110,  127},
    {-128, -128, -128, -128, -128, -128, -128, -128, 127, 127, 127,  127,  127,  127,  127,  127},
    { 127,  127,  127,  127,  127,  127,  127,  127, 127, 127, 127,  127,  127,  127,  127,  127},
}};
// clang-format on

} // namespace

void CModSource_LFO::setWaveform(LfoShape newShape, const Table* userTable) {
    const bool isKnown =
        newShape >= LfoShape::sine && newShape <= LfoShape::roundedVariableTriangle;
    shape = isKnown ? newShape : LfoShape::sine;

    // The shape's number is the row in `fixedTables`, so the two orders must match. Computed and
    // random shapes leave the table as it was.
    if (size_t(shape) < fixedTables.size())
        std::ranges::transform(fixedTables[size_t(shape)], table.begin(), fromMidi);
    else if (shape == LfoShape::user && userTable != nullptr)
        std::ranges::transform(*userTable, table.begin(), fromMidi);
}

void CModSource_LFO::setParameter(ParamIndex index, float rawValue) {
    constexpr float fewestSteps = 6.0f;
    constexpr float shortestFadeSeconds = 0.01f, longestFadeSeconds = 4.0f;
    constexpr float narrowestWidth = 0.00001f;
    const float value = clamp01(rawValue);

    switch (index.as<Param>()) {
    case Param::rate:
        rate = value;
        break;
    case Param::tempoSync:
        tempoSync = value >= 0.5f;
        break;
    case Param::retrigger:
        retrigger = value >= 0.5f;
        break;
    case Param::startPhase:
        startPhase = value;
        break;
    case Param::steps:
        // A value of 0 must give exactly `unquantisedSteps`, which `tableValue` compares against;
        // 0.5 gives 6 + 250 x 0.25 = 68.5 steps, and 1 gives 6.
        steps = interpolateLinear(fewestSteps, unquantisedSteps, (1.0f - value) * (1.0f - value));
        break;
    case Param::smoothing:
        smoothing = value;
        break;
    case Param::fadeTime:
        fadeSeconds =
            value > 0.0f ? interpolateLinear(shortestFadeSeconds, longestFadeSeconds, value * value)
                         : 0.0f;
        break;
    case Param::fadeCurve:
        fadeCurve = value;
        break;
    case Param::width:
        // Keeps both divisors in `variableTriangle`, `width` and 1 - `width`, above 0.
        width = limit(value, narrowestWidth, 1.0f - narrowestWidth);
        break;
    }
}

double CModSource_LFO::phaseAtNoteOn() const {
    if (retrigger)
        return isRandom() ? 0.0 : startPhase;
    if (tempoSync)
        return wrapCycles(hostSync->wholeNotes() / syncedLength(lfoSyncLengths, rate));
    // Samples become seconds, then cycles: at a rate of 0.1, which is 1.02475 Hz, 10 seconds make
    // 10.2475 cycles and so a phase of 0.2475.
    return wrapCycles(timeOrigin / sampleRate * freeRateHz(rate));
}

void CModSource_LFO::noteOn(int voiceIndex) {
    Voice& voice = voices[size_t(voiceIndex)];
    voice.phase = phaseAtNoteOn();
    voice.clock.restart(voice.phase, voice.clock.currentTick(*hostSync));
    // Makes a random shape draw at its first tick. `smoothedRandom` is left alone, so the glide
    // goes on from the last value without a jump.
    voice.cycleBegun = true;
    voice.fade = 0.0f;
}

void CModSource_LFO::tick(int voiceIndex) {
    Voice& voice = voices[size_t(voiceIndex)];
    const bool fading = advance(voice);
    voice.value = shapeValue(voice) * (fading ? fadeInGain(voice) : 1.0f);
}

void CModSource_LFO::tickClock(int voiceIndex) {
    advance(voices[size_t(voiceIndex)]);
}

void CModSource_LFO::catchUp(int voiceIndex) {
    Voice& voice = voices[size_t(voiceIndex)];
    if (const auto phase = voice.clock.catchUp(*hostSync, wrapCycles)) {
        voice.phase = *phase;
        // No fade gain is needed: a voice that keeps time in closed form has no fade left to run,
        // and its shape depends on the phase alone.
        voice.value = shapeValue(voice);
    }
}

bool CModSource_LFO::advance(Voice& voice) {
    const double hz =
        tempoSync ? syncedRateHz(lfoSyncLengths, rate, hostSync->tempo) : freeRateHz(rate);
    tickedHz = float(hz);
    // The phase is a function of the ticks since the clock last started or changed its rate, so
    // that ticks that the engine rested through are caught up here at once.
    auto& clock = voice.clock;
    const uint64_t now = clock.nextTick(*hostSync);
    const double unwrapped =
        clock.advance(now, hz / controlRate, voice.phase, *hostSync, wrapCycles);
    // A cycle begins when the whole part of the count changes between ticks, as from 2.98 to 3.03.
    // Wrapping first would lose that whole part.
    if (std::floor(unwrapped) != std::floor(clock.at(now - 1)))
        voice.cycleBegun = true;
    voice.phase = wrapCycles(unwrapped);

    // Tested before the fade moves, so the tick that completes it still counts as fading. The test
    // for 0 also prevents a division by zero.
    const bool fading = fadeSeconds != 0.0f && voice.fade < 1.0f;
    if (fading)
        voice.fade += 1.0f / (fadeSeconds * controlRate);
    return fading;
}

float CModSource_LFO::shapeValue(Voice& voice) const {
    const auto phase = float(voice.phase);
    switch (shape) {
    case LfoShape::random:
    case LfoShape::positionLockedRandom:
        return randomValue(voice);
    case LfoShape::pulse:
        return phase > width ? 1.0f : -1.0f;
    case LfoShape::variableTriangle:
        return variableTriangle(phase);
    case LfoShape::roundedVariableTriangle: {
        const float triangle = variableTriangle(phase);
        return (2.0f - std::abs(triangle)) * triangle;
    }
    default:
        return tableValue(phase);
    }
}

float CModSource_LFO::tableValue(float phase) const {
    if (steps != unquantisedSteps)
        phase = float(int(phase * steps)) / steps;

    const float position = phase * tableSize;
    const int index = int(position);
    // At index 0 the offset -1 wraps to a huge unsigned number, whose remainder is 15 only because
    // `tableSize` is a power of two.
    const auto at = [&](int offset) { return table[size_t(index + offset) % tableSize]; };
    const float curve = interpolateCubic(at(-1), at(0), at(1), at(2), position - float(index));
    return interpolateLinear(at(0), curve, smoothing);
}

float CModSource_LFO::variableTriangle(float phase) const {
    // Falls from 1 to -1 at `width`, then climbs back. With a width of 0.25, phases of 0.125 and
    // 0.625 both give 0.
    return 1.0f - 2.0f * (phase < width ? phase / width : (1.0f - phase) / (1.0f - width));
}

float CModSource_LFO::randomValue(Voice& voice) const {
    if (voice.cycleBegun)
        voice.randomTarget =
            shape == LfoShape::random ? SharedRandom().nextBipolar() : positionLockedDraw();
    voice.cycleBegun = false;

    constexpr float slowestGlide = 0.001f; ///< share of the distance per tick
    const float sharpness = 1.0f - smoothing;
    // Without smoothing the value jumps to its target in one tick; at 0.5 it covers about 12.6% of
    // the remaining distance per tick, at 1 only 0.1%.
    const float glide = interpolateLinear(slowestGlide, 1.0f, sharpness * sharpness * sharpness);
    return voice.smoothedRandom += (voice.randomTarget - voice.smoothedRandom) * glide;
}

/// A hash of the song position, 0..1, so that every pass over a bar sounds the same.
float CModSource_LFO::positionLockedDraw() const {
    constexpr double shortestRepeat = 1000.0; ///< whole notes
    const double place = wrapCycles(hostSync->wholeNotes() / (shortestRepeat * (1.0 + startPhase)));
    // The multiplication wraps at 32 bits and the upper 16 are kept. Position 0 hashes to
    // 1013904223, whose upper half, 15470, gives about 0.236 for any start phase.
    const uint32_t hash = uint32_t(uint64_t(place * 0x1p32)) * 1664525u + 1013904223u;
    return float(hash >> 16) / float(UINT16_MAX);
}

float CModSource_LFO::fadeInGain(const Voice& voice) const {
    constexpr float straightBelow = 0.1f;
    if (fadeCurve < straightBelow)
        return voice.fade;

    // The top `doublings` of an exponential rise, shifted to start from 0.
    constexpr float mostDoublings = 30.0f;
    // At least 3 here, so that 1 - `floor` stays well away from 0. A curve of 0.5 gives 15
    // doublings: halfway through the fade the gain is only about 0.0055, and at the end 1.
    const float doublings = mostDoublings * fadeCurve;
    const float floor = std::exp2(-doublings);
    return (std::exp2(doublings * (voice.fade - 1.0f)) - floor) / (1.0f - floor);
}

} // namespace Kivo
