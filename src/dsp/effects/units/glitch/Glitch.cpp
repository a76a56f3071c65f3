/*
 * Records the input into a circular memory and plays it back through a read head whose distance
 * behind the input is drawn by a pattern table. A trigger, or a note in key mode, picks the table
 * and restarts it. Each block is recorded first, then played through the pattern, scaled as dry
 * sound or passed on with a plain delay, and only then do the write position and the place in the
 * bar move on. Envelope values wait in a small ring for one sample less than the fade, which lets
 * the output fade out before a jump of the head is heard.
 */
#include "dsp/effects/units/glitch/Glitch.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace Kivo::fx {
namespace {

// clang-format off
/// In bars, by the index that the length parameter carries.
constexpr std::array lengthBarsByIndex{
    0.125f, 0.25f, 0.5f, 1.0f, 2.0f,
    1.0f / 12, 1.0f / 6, 1.0f / 3, 2.0f / 3, 4.0f / 3,
    0.1875f, 0.375f, 0.75f, 1.5f, 3.0f,
};
// clang-format on

constexpr float lengthSteps = 15.0f;
constexpr float memorySeconds = 12.0f;
constexpr unsigned memoryReserve = 1024; ///< samples of the memory that a pattern never reaches
constexpr double barSecondsAtOneBpm = 239.99998;
constexpr double positionWrap = 192.0; ///< bars, a whole number of every pattern length
constexpr float silentWet = 0.001f;
constexpr float lowestTempo = 1.0f, highestTempo = 10000.0f;

/// Read-head speeds, in samples per sample, that count as a jump or as steady play.
constexpr float jumpSpeed = 6.0f, steadySpeed = 4.0f;
/// Below this speed the head counts as stopped; the fade follows the speed up to `movingSpeed`.
constexpr float stoppedSpeed = 0.01f, movingSpeed = 0.1f;

/// The pattern tables are drawn on the message thread while the audio thread reads them: each
/// value crosses whole, as its old or its new form.
float loadValue(const float& value) {
    // The cast is there because `atomic_ref` takes a non-const float; the value is only loaded.
    // Relaxed order says nothing about neighbouring values, so a reader can meet old and new ones
    // side by side.
    return std::atomic_ref<float>(const_cast<float&>(value)).load(std::memory_order_relaxed);
}

void storeValue(float& value, float v) {
    std::atomic_ref<float>(value).store(v, std::memory_order_relaxed);
}

/// The guard values around a table, which the interpolation reads past its ends.
void wrapTable(float* values, int size) {
    storeValue(values[-1], loadValue(values[size - 1]));
    storeValue(values[size], loadValue(values[0]));
    storeValue(values[size + 1], loadValue(values[1]));
}

float smootherStep(float x) {
    return x * x * x * (x * (6.0f * x - 15.0f) + 10.0f);
}

/// Moves `value` towards `target` by at most `step`, within 0..1.
float fadeTowards(float value, float target, float step) {
    return clamp01(value + limit(target - value, -step, step));
}

} // namespace

Glitch::Glitch() {
    setSmoothedParameters({&shift, &depth});
    setParameters({{Param::mix, 0.0f},
                   {Param::dry, 0.0f},
                   {Param::wet, 1.0f},
                   {Param::length, 3.0f / lengthSteps},
                   {Param::depth, 1.0f},
                   {Param::shift, 0.0f},
                   {Param::fade, 1.0f}});
}

void Glitch::parameterChanged(Param name, float value) {
    switch (name) {
    case Param::mix:
        setDryAndWet(value);
        break;
    case Param::length: {
        // The index arrives divided by 15; a little headroom keeps it whole.
        constexpr float headroom = 0.001f;
        // An index of 3 that arrives as 2.9999 would be cut to 2 without the headroom. The limit
        // keeps 14.001 on the last entry.
        const auto index =
            limit(value * lengthSteps + headroom, 0.0f, float(lengthBarsByIndex.size() - 1));
        lengthBars = lengthBarsByIndex[size_t(index)];
        break;
    }
    default:
        break;
    }
    // The fade sets how many values the ring has to hold, so a change of it must refill or trim
    // the ring. While the constructor sets its defaults there are no tables and the call does
    // nothing.
    topUpRing();
}

int Glitch::fadeLength() const {
    // The fade is in samples. Its upper limit keeps the look-ahead from overrunning the ring.
    return int(limit(param(Param::fade), 1.0f, float(ringSize)));
}

double Glitch::samplesPerBar() const {
    // The limit keeps a tempo of 0 from dividing. At 120 beats a minute and 48 kHz a bar is just
    // under 96,000 samples.
    return barSecondsAtOneBpm / double(limit(tempo, lowestTempo, highestTempo)) *
           double(sampleRate);
}

float* Glitch::tableIn(const Recording& recording, int pattern) {
    return recording.tables.get() + size_t(pattern) * tableStride + 1;
}

double Glitch::patternPhase() const {
    return std::fmod(double(position), double(lengthBars)) / double(lengthBars);
}

float Glitch::envelopeAt(double phase) const {
    const float* values = table(playingPattern);
    const double at = wrapCycles(phase) * tableSize;
    // Rounding can bring the product up to the table's size; the last index then reads at most the
    // first guard value.
    const auto index = std::min(int(at), tableSize - 1);
    const float value = interpolateLinear(loadValue(values[index]), loadValue(values[index + 1]),
                                          float(at - index));
    // The result stays within 0..1, so the head cannot reach further back than `playPattern`
    // allows.
    return clamp01((value + shift.current) * depth.current);
}

void Glitch::setKeyMode(bool on) {
    if (on == keyMode)
        return;
    // Playback stops on a change of mode and waits for the next trigger or note, while
    // `playStraight` glides over from the last output.
    playing = false;
    switchFade = 1.0f;
    keyMode = on;
}

void Glitch::selectPattern(int index) {
    // Takes effect at the next trigger; a pattern that is playing keeps its table.
    selected = std::clamp(index, 0, numPatterns - 1);
}

void Glitch::setPattern(int index, std::span<const EnvelopeNode> nodes) {
    drawPattern(memory, index, nodes);
}

void Glitch::drawPattern(Recording& into, int index, std::span<const EnvelopeNode> nodes) {
    if (!into.tables || index < 0 || index >= numPatterns)
        return;
    // The curve is finished in a buffer of its own before any value is published. This allocates,
    // so it does not belong on the audio thread.
    std::vector<float> drawn(tableSize);
    drawEnvelope(nodes, drawn);

    // Value by value, as the audio thread may be reading.
    float* values = tableIn(into, index);
    for (int i = 0; i < tableSize; ++i)
        storeValue(values[i], finiteOrZero(drawn[size_t(i)]));
    wrapTable(values, tableSize);
}

Glitch::Recording Glitch::makeRecording(float rate) {
    // A power of two lets a bit mask wrap every index: at 48 kHz, 576,000 samples become
    // 1,048,576. A failed allocation gives null instead of an exception, and an incomplete
    // recording comes back empty.
    const auto length = std::bit_ceil(unsigned(rate * memorySeconds));
    const auto allocate = [](size_t size) { return new (std::nothrow) float[size](); };
    Recording fresh{.left{allocate(length)},
                    .right{allocate(length)},
                    .tables{allocate(size_t(numPatterns) * tableStride)},
                    .mask = length - 1};
    return fresh ? std::move(fresh) : Recording{};
}

// An empty recording leaves the present one in place. The trigger comes last because restarting a
// pattern needs the new tables.
void Glitch::takeRecording(Recording recording) {
    if (!recording)
        return;
    memory = std::move(recording);
    IEffect::reset();
    active = true;
    trigger();
}

// The buffers pass to the caller. The empty memory left behind makes `process` return at once.
Glitch::Recording Glitch::releaseRecording() {
    active = false;
    taps.playing = false;
    return std::exchange(memory, {});
}

void Glitch::activate() {
    takeRecording(makeRecording(sampleRate));
}

void Glitch::deactivate() {
    releaseRecording();
}

void Glitch::reset() {
    IEffect::reset();
    if (!memory.left)
        return;
    // Only the sound is cleared; the drawn patterns stay.
    std::fill_n(memory.left.get(), memory.mask + 1, 0.0f);
    std::fill_n(memory.right.get(), memory.mask + 1, 0.0f);
    trigger();
}

int Glitch::getTailSamples() const {
    const double samples = double(lengthBars) * samplesPerBar();
    return samples < double(std::numeric_limits<int>::max()) ? int(samples) : 0;
}

void Glitch::trigger() {
    if (keyMode)
        return;
    playingPattern = selected;
    restartPattern();
}

void Glitch::noteOn(int note, int) {
    // The note number is the pattern's index, so notes beyond the patterns are ignored.
    if (!keyMode || note < 0 || note >= numPatterns)
        return;
    switchFade = 1.0f;
    playingPattern = note;
    taps.requested = note;
    restartPattern();
}

void Glitch::noteOff(int note) {
    // Releasing an earlier note does not stop the pattern of a later one.
    if (keyMode && note == playingPattern) {
        playing = false;
        switchFade = 1.0f;
    }
}

void Glitch::restartPattern() {
    if (!memory.tables)
        return;
    wrapTable(table(playingPattern), tableSize);

    // The smoothed values are snapped before the envelope is read, or the ring would be filled
    // from a glide still under way.
    shift.snapTo(param(Param::shift));
    depth.snapTo(param(Param::depth));
    position = 0.0;
    ringWrite = ringRead = 0;
    newest = delayed = envelopeAt(0.0);
    // A fade of 4 puts three copies of the first value ahead, so a value written on one sample is
    // read three samples later.
    for (int i = 1; i < fadeLength(); ++i)
        ring[ringWrite++ % ringSize] = newest;
    jumpFade = jumpTarget = 1.0f;
    playing = true;
}

/// After a change, the look-ahead holds one value less than the fade is long.
void Glitch::topUpRing() {
    if (!memory.tables)
        return;
    const auto ahead = unsigned(fadeLength() - 1);
    // A shorter fade drops the oldest values; a longer one is filled up with the envelope's
    // present value.
    if (ringWrite - ringRead > ahead)
        ringRead = ringWrite - ahead;
    while (ringWrite - ringRead < ahead)
        ring[ringWrite++ % ringSize] = envelopeAt(patternPhase());
}

Stereo Glitch::recorded(unsigned index) const {
    // Masking also wraps an index that ran below 0, so callers may subtract freely.
    index &= memory.mask;
    return {memory.left[index], memory.right[index]};
}

void Glitch::process(StereoBlock block) {
    if (!memory.left)
        return;

    const auto n = unsigned(block.size());
    for (unsigned i = 0; i < n; ++i) {
        const unsigned at = (memory.write + i) & memory.mask;
        memory.left[at] = block.left[i];
        memory.right[at] = block.right[i];
    }
    // The two slots after the newest sample repeat it, for the interpolation.
    const Stereo last = recorded(memory.write + n - 1);
    for (const unsigned after : {n, n + 1}) {
        const unsigned at = (memory.write + after) & memory.mask;
        memory.left[at] = last.left;
        memory.right[at] = last.right;
    }

    if (playing && param(Param::wet) > silentWet) {
        playPattern(block);
    } else {
        // The smoothed values follow their parameters while no pattern is rendered, so that
        // playback does not resume with a stale glide.
        shift.snapTo(param(Param::shift));
        depth.snapTo(param(Param::depth));
        if (playing)
            applyDry(block);
        else
            playStraight(block);
    }

    position = std::fmod(double(position) + double(n) / samplesPerBar(), positionWrap);
    // Moves on only after rendering, which counts its read positions from the start of the block.
    memory.write = (memory.write + n) & memory.mask;
    taps.playing = playing;
    taps.pattern = playingPattern;
    taps.phase = float(patternPhase());
}

void Glitch::applyDry(StereoBlock block) {
    const float dry = param(Param::dry);
    for (auto channel : block.channels())
        for (float& sample : channel)
            sample *= dry;
}

void Glitch::playPattern(StereoBlock block) {
    const int fade = fadeLength();
    const float fadeStep = 1.0f / float(fade);
    const double barSamples = samplesPerBar();
    // The distance behind the input at an envelope value of 1: the pattern's length, or as much of
    // the memory as may be used when slow tempos make the pattern longer.
    const double reach =
        std::min(double(memory.mask + 1 - memoryReserve), double(lengthBars) * barSamples);
    const double phaseStep = 1.0 / (double(sampleRate) * double(lengthBars) * 240.0 /
                                    double(limit(tempo, lowestTempo, highestTempo)));
    // The phase runs ahead by the fade because each new value is heard only after waiting in the
    // ring.
    double phase = patternPhase() + fade * phaseStep;
    const float dry = param(Param::dry), wet = param(Param::wet);
    const auto speedOf = [reach](float from, float to) {
        // The input advances one sample at a time, so a level envelope gives speed 1 and a rise of
        // 1/reach per sample gives 0. A fall from 1 to 0 gives reach + 1, a jump.
        return float(std::abs((from - to) * reach + 1.0));
    };

    for (int i = 0; i < block.size(); ++i) {
        shift.target = param(Param::shift);
        depth.target = param(Param::depth);
        shift.next();
        depth.next();

        const float previous = newest;
        newest = envelopeAt(phase);
        phase += phaseStep;
        ring[ringWrite++ % ringSize] = newest;
        const float previousDelayed = delayed;
        delayed = ring[ringRead++ % ringSize];

        // Fade out ahead of a jump of the read head, and in again once it plays steadily.
        const float speed = speedOf(previous, newest);
        // With a fade of 4 an open gate goes 0.75, 0.5, 0.25, 0, and the jump leaves the ring on
        // that fourth sample. The target climbs from -1, which holds the silence one sample more
        // before the rise. Speeds between the two limits leave the target alone.
        if (speed > jumpSpeed)
            jumpTarget = -1.0f;
        else if (speed < steadySpeed)
            jumpTarget = limit(jumpTarget + fadeStep, -1.0f, 1.0f);
        jumpFade = fadeTowards(jumpFade, jumpTarget, fadeStep);

        // A head that stands still plays a held sample: fade that out.
        const float delayedSpeed = speedOf(previousDelayed, delayed);
        constexpr float stopScale = 1.0f / (movingSpeed - stoppedSpeed);
        // Speed 0.01 gives 0, 0.055 gives 0.5, and 0.1 or more gives 1.
        stopTarget = delayedSpeed < stoppedSpeed
                         ? 0.0f
                         : (std::min(delayedSpeed, movingSpeed) - stoppedSpeed) * stopScale;
        stopFade = fadeTowards(stopFade, stopTarget, fadeStep);

        // The constant delay of `fade - 1` matches the wait in the ring. With a fade of 1 and a
        // value of 0 the head is on the newest sample, and the interpolation reads the repeated
        // slots after it.
        const double head = double(memory.write) + i - (fade - 1) - double(delayed) * reach;
        const double whole = std::floor(head);
        // The head can be negative soon after the memory wraps. Going through a signed integer
        // keeps the conversion defined, and the mask then finds the right slot.
        const auto index = unsigned(int64_t(whole));
        const auto t = float(head - whole);
        const Stereo read = interpolateCubic(recorded(index - 1), recorded(index),
                                             recorded(index + 1), recorded(index + 2), t);

        const float gain = smootherStep(jumpFade) * smootherStep(stopFade) * wet;
        lastOutput = read * gain + block.frame(i) * dry;
        block.setFrame(i, lastOutput);
    }
}

/// A plain delay of one sample less than the fade, which glides over from the pattern's output.
void Glitch::playStraight(StereoBlock block) {
    const auto fade = unsigned(fadeLength());
    const float fadeStep = 1.0f / float(fade);
    const float dry = param(Param::dry), wet = param(Param::wet);
    for (int i = 0; i < block.size(); ++i) {
        // The same delay as a pattern at envelope 0, so the timing does not shift when a pattern
        // stops.
        const Stereo delayedInput = recorded(memory.write + unsigned(i) - (fade - 1));
        Stereo out = delayedInput * wet + block.frame(i) * dry;
        // `lastOutput` stays as the pattern left it. With a fade of 4 its share runs 1, 0.75, 0.5,
        // 0.25, 0, so the first sample repeats it and no click is made.
        out += (lastOutput - out) * switchFade;
        switchFade = clamp01(switchFade - fadeStep);
        block.setFrame(i, out);
    }
}

} // namespace Kivo::fx
