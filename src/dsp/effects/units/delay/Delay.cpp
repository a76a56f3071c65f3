/*
 * Echoes a stereo block through two long delay lines with filtered feedback and a short modulated
 * line for movement; in widener mode it merely delays the right side. Changes of time, mode,
 * spread, sync or tempo end in `updateTimes`, which gets whole sample counts from `lineSamples`.
 * Memory is built apart by `makeMemory`, swapped in by `activateWith` and swapped out by
 * `releaseMemory`; while inactive, `process` leaves the block as it is. For each block `process`
 * sets the modulation depth and runs the `render` of the current mode, which reads a line before
 * writing to it.
 */
#include "dsp/effects/units/delay/Delay.h"

#include "dsp/effects/units/delay/NoteValues.h"

#include <algorithm>
#include <cstdint>

namespace Kivo::fx {
namespace {

constexpr float wobbleSeconds = 0.015f;
constexpr float wobbleHz = 4.0f;
// At depth 1 the read position reaches 0.49 + 0.35 = 0.84 of the line, so it stays inside the
// buffer.
constexpr float wobbleCentre = 0.49f; ///< of the wobble line's length, behind the input
constexpr float wobbleRange = 0.35f;  ///< of its length, at full depth
constexpr float shortestSeconds = 0.001f;
constexpr float freeRangeSeconds = 4.999f;
constexpr double widenerScale = 0.01; ///< the widener's times are a hundredth of the others
constexpr float mostFeedback = 0.95f;
// At a full 1 the high-cut state in `Line::tap` would never move again, and the low cut would
// cancel the whole signal.
constexpr float mostCut = 0.99f;

/// How far the modulation moves the wobble line in each mode; the widener has none.
constexpr std::array<float, 5> depthOfMode{0.33f, 0.33f, 0.33f, 1.0f, 0.0f};

struct ModeName {
    std::string_view name;
    Delay::Mode mode;
};
constexpr ModeName modeNames[] = {
    {"mono", Delay::Mode::mono},       {"stereo", Delay::Mode::stereo},
    {"cross", Delay::Mode::cross},     {"pingpong", Delay::Mode::pingPong},
    {"widener", Delay::Mode::widener},
};

/// A triangle from 0.5 up to 1, down to 0 and back, in parabolic pieces.
float wobbleShape(double phase) {
    // At p = 0.25 the first piece gives 0.5 - 0.5 + 1 = 1. At 0.5 it is back at 0.5, where the
    // second piece takes over and reaches 0 at p = 0.75. The pieces hold only for a phase in 0..1,
    // hence the wrap in `Wobble::process`.
    const auto p = float(phase);
    if (p < 0.5f)
        return 0.5f - 8.0f * p * p + 4.0f * p;
    const float q = p - 0.5f;
    return 0.5f - 4.0f * q + 8.0f * q * q;
}

} // namespace

Delay::Delay(float maxSeconds) : maxSeconds(maxSeconds) {
    for (auto& line : lines)
        for (auto* glide : {&line.feedback, &line.lowCut, &line.highCut})
            addSmoothedParameter(*glide);
    for (auto& wobble : wobbles)
        addSmoothedParameter(wobble.offset);
    addSmoothedParameter(dry);
    addSmoothedParameter(wet);

    setParameters({{Param::dry, 0.7f},
                   {Param::wet, 0.3f},
                   {Param::mode, float(Mode::stereo)},
                   {Param::time, 0.0f},
                   {Param::spread, 0.0f},
                   {Param::unused, 0.0f},
                   {Param::feedback, 0.3f},
                   {Param::highCut, 1.0f},
                   {Param::lowCut, 0.0f},
                   {Param::modulation, 0.0f}});
}

// The match is exact, so "Stereo" with a capital gives mono. The result goes through
// `setParameter` because `mode()` reads the parameter back and the line times depend on it.
void Delay::setModeByName(std::string_view name) {
    auto mode = Mode::mono;
    for (const auto& entry : modeNames)
        if (entry.name == name)
            mode = entry.mode;
    setParameter(Param::mode, float(mode));
}

void Delay::parameterChanged(Param name, float value) {
    switch (name) {
    case Param::dry:
        dry.target = value;
        break;
    case Param::wet:
        wet.target = value;
        break;
    case Param::mix:
        setDryAndWet(value);
        break;
    case Param::mode:
    case Param::time:
    case Param::spread:
        updateTimes();
        break;
    case Param::feedback:
        for (auto& line : lines)
            line.feedback.target = mostFeedback * value;
        break;
    // The target is a one-pole coefficient, where 0 passes everything: a control at 1 gives 0, one
    // at 0.5 gives 0.75 * `rateFactor`. The low cut runs the other way.
    case Param::highCut:
        for (auto& line : lines)
            line.highCut.target = limit((1.0f - value * value) * rateFactor, 0.0f, mostCut);
        break;
    case Param::lowCut:
        for (auto& line : lines)
            line.lowCut.target = limit(value * value * rateFactor, 0.0f, mostCut);
        break;
    default:
        break;
    }
}

// Clamping before the cast keeps the result a real mode, which `process` relies on when it indexes
// `depthOfMode`. Fractions are cut off: 2.7 is cross.
Delay::Mode Delay::mode() const {
    return Mode(int(limit(param(Param::mode), 0.0f, float(Mode::widener))));
}

// Gives the delay of one side in samples, never more than `maxLength`. In sync at 60 bpm a dotted
// whole note lasts 6 s, or 288000 samples at 48 kHz; with lines of 240000 it is halved to 144000.
int Delay::lineSamples(bool right) const {
    const bool widener = mode() == Mode::widener;
    const float value = clamp01(param(Param::time));
    double samples = 0.0;
    if (sync) {
        samples = std::trunc(syncedSeconds(value, tempo) * sampleRate);
        if (samples == 0.0)
            samples = maxLength / 2;
    } else {
        // Only the right side of a free-running widener is scaled down: the longest time there is
        // about 50 ms instead of 5 s. At the shortest, 0.01 ms truncates to 0 samples, and the
        // fallback below makes it 1 ms.
        const double scale = right && widener ? widenerScale : 1.0;
        samples = std::trunc((double(freeRangeSeconds) * value + double(shortestSeconds)) * scale *
                             sampleRate);
        if (samples == 0.0)
            samples = std::trunc(shortestSeconds * sampleRate);
    }
    if (right && widener)
        samples += std::trunc(samples * clamp01(param(Param::spread)));

    // At a tempo near 0 the note is endless: it is halved like any other, from the longest.
    constexpr double longestHalved = 0x1p40;
    // Converting a double that does not fit an `int64_t` is undefined, so infinite and huge
    // lengths are caught before the cast.
    auto whole = samples < longestHalved ? int64_t(samples) : int64_t(maxLength);
    while (whole > maxLength)
        whole >>= 1;
    return int(whole);
}

/// A new time takes effect at once, without a glide.
void Delay::updateTimes() {
    for (bool right : {false, true})
        lines[size_t(right)].delay.snapTo(float(lineSamples(right)));
}

void Delay::setSync(bool on) {
    if (on == sync)
        return;
    // The base takes the new value first, since `lineSamples` reads `sync`.
    IEffect::setSync(on);
    updateTimes();
}

void Delay::setTempo(float bpm) {
    if (bpm == tempo)
        return;
    IEffect::setTempo(bpm);
    // Free times do not depend on the tempo; a later `setSync(true)` picks up the tempo stored
    // meanwhile.
    if (sync)
        updateTimes();
}

/// A delay that is on takes new lines for the new rate, before the audio thread plays at it.
void Delay::setSampleRate(float rate) {
    // Compared before the base call replaces the old rate. `releaseMemory` must then come before
    // `activateWith`, which refuses memory while the delay is active.
    const bool changed = rate != sampleRate;
    Effect::setSampleRate(rate);
    if (changed && active) {
        auto old = releaseMemory();
        old = activateWith(makeMemory());
    }
}

int Delay::wobbleSamples() const {
    // Fixed at the first allocation.
    return wobbles[0].length != 0 ? wobbles[0].length : int(wobbleSeconds * sampleRate);
}

// Builds everything in a local object, so a failed allocation returns null without touching the
// lines in use. `maxSeconds` of 5 at 48 kHz makes long lines of 240000 samples.
EffectMemoryPtr Delay::makeMemory() const {
    Buffers made{.maxLength = int(maxSeconds * sampleRate), .wobbleLength = wobbleSamples()};
    for (auto& line : made.lines)
        if (!line.allocate(made.maxLength))
            return nullptr;
    for (auto& wobble : made.wobbles)
        if (!wobble.allocate(made.wobbleLength))
            return nullptr;
    return MemoryOf<Buffers>::wrap(std::move(made));
}

void Delay::swapBuffers(Buffers& other) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::swap(lines[i].buffer, other.lines[i]);
        std::swap(wobbles[i].buffer, other.wobbles[i]);
    }
}

// Returns null once the memory is taken up; if the delay is already active or the memory cannot be
// taken, the caller gets it back.
EffectMemoryPtr Delay::activateWith(EffectMemoryPtr memory) {
    const auto takeUp = [this](Buffers& made) {
        swapBuffers(made);
        maxLength = made.maxLength;
        for (auto& wobble : wobbles)
            wobble.length = made.wobbleLength;
    };
    if (active || !MemoryOf<Buffers>::take(memory, shell, takeUp))
        return memory;
    for (auto& line : lines) {
        line.delay.snapTo(float(maxLength));
        // Moving by this fraction of the remaining distance per sample halves the distance 16
        // times a second, or every 3000 samples at 48 kHz.
        line.delay.step = 1.0f - std::exp2(-16.0f / sampleRate);
    }
    active = true;
    // Must follow `takeUp`: the times are limited by the `maxLength` set there.
    reapplyParameters(Param::mix);
    return nullptr;
}

EffectMemoryPtr Delay::releaseMemory() {
    active = false;
    return MemoryOf<Buffers>::giveBack(shell, [this](Buffers& held) { swapBuffers(held); });
}

/// Long enough to reach the next echo: in ping-pong and cross the sound passes both lines before
/// it is heard again, and the wobble line comes after them.
int Delay::getTailSamples() const {
    const float longer = std::max(lines[0].delay.current, lines[1].delay.current);
    return 2 * int(longer) + wobbles[0].length;
}

void Delay::Line::snap() {
    buffer.clear();
    delay.snap();
    lowState = highState = 0.0f;
}

void Delay::reset() {
    Effect::reset();
    if (!isActive())
        return;
    for (auto& line : lines)
        line.snap();
    for (auto& wobble : wobbles)
        wobble.buffer.clear();
}

// Unlike `reset`, this keeps the sound in the lines and only ends the glides of the read
// positions.
void Delay::restart(int) {
    if (!isActive())
        return;
    for (auto& line : lines)
        line.delay.snap();
    for (auto& wobble : wobbles)
        wobble.offset.snap();
}

// Two one-pole low-passes in a row; their difference is the band between the cuts. With both
// coefficients at 0.5, cleared states and y = 1, `highState` becomes 0.5 and `lowState` 0.25, so
// 0.25 comes out. The second filter needs the `highState` just updated.
float Delay::Line::tap() {
    const float y = read();
    const float high = highCut.next(), low = lowCut.next();
    highState = (highState - y) * high + y;
    lowState = (highState - lowState) * low + lowState;
    return highState - lowState;
}

// With a length of 720 samples and a depth of 0.33, the read position moves between about 353 and
// 436 samples behind the input. The target is in samples, and its smoothing softens the step when
// `process` changes the depth between blocks.
float Delay::Wobble::process(float x, float sampleRate) {
    phase = wrapCycles(phase + wobbleHz / sampleRate);
    offset.target = depth * wobbleRange * float(length) * wobbleShape(phase);
    const float y = buffer.readLinear(offset.next() + wobbleCentre * float(length));
    buffer.write(x);
    return y;
}

// The mode is a template argument, so its branches are settled at compile time rather than for
// each sample.
template <Delay::Mode mode>
void Delay::render(StereoBlock block) {
    auto& [left, right] = lines;
    auto& [wobbleLeft, wobbleRight] = wobbles;
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        const float dryGain = dry.next(), wetGain = wet.next();
        // The left side passes untouched and the gains are not applied, though they still advance
        // so that their glides are not held up.
        if constexpr (mode == Mode::widener) {
            const float delayed = right.read();
            right.buffer.write(x.right);
            block.setFrame(i, {x.left, delayed});
            continue;
        }

        // Both lines are tapped and both feedbacks advanced even where a mode uses only one, which
        // keeps their glides going.
        const float fromLeft = left.tap(), fromRight = right.tap();
        const float feedLeft = left.feedback.next(), feedRight = right.feedback.next();
        Stereo echo;
        if constexpr (mode == Mode::mono) {
            // The line holds the sum of both sides and the echo is halved: inputs of 1 and 1 store
            // 2 and return as 1 before the filters.
            left.buffer.write(feedLeft * fromLeft + x.left + x.right);
            echo = 0.5f * wobbleLeft.process(fromLeft, sampleRate);
        } else if constexpr (mode == Mode::stereo) {
            left.buffer.write(feedLeft * fromLeft + x.left);
            right.buffer.write(feedRight * fromRight + x.right);
            echo = {wobbleLeft.process(fromLeft, sampleRate),
                    wobbleRight.process(fromRight, sampleRate)};
        } else if constexpr (mode == Mode::cross) {
            // Each line is fed by the other's output, and the echoes are swapped: a sound on the
            // left is heard first on the right, then on the left.
            left.buffer.write(x.left + feedLeft * fromRight);
            right.buffer.write(x.right + feedRight * fromLeft);
            echo = Stereo(wobbleLeft.process(fromLeft, sampleRate),
                          wobbleRight.process(fromRight, sampleRate))
                       .swapped();
        } else {
            // Only the left line takes input; the right one is fed from it through the wobble
            // line. Feedback applies once per round trip: with a gain of 0.5 and open filters, an
            // input of 1 is heard as 1 left, 1 right, 0.5 left, 0.5 right.
            left.buffer.write(0.5f * (x.left + x.right) + feedLeft * fromRight);
            right.buffer.write(wobbleLeft.process(fromLeft, sampleRate));
            echo = {fromLeft, fromRight};
        }
        block.setFrame(i, x * dryGain + echo * wetGain);
    }
}

void Delay::process(StereoBlock block) {
    if (!isActive())
        return;
    const auto current = mode();
    const float depth = depthOfMode[size_t(current)] * param(Param::modulation);
    for (auto& wobble : wobbles)
        wobble.depth = depth;

    switch (current) {
    case Mode::mono:
        return render<Mode::mono>(block);
    case Mode::stereo:
        return render<Mode::stereo>(block);
    case Mode::cross:
        return render<Mode::cross>(block);
    case Mode::pingPong:
        return render<Mode::pingPong>(block);
    case Mode::widener:
        return render<Mode::widener>(block);
    }
}

} // namespace Kivo::fx
