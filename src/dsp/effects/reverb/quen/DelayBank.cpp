/*
 * Runs a block through delay lines that feed one another, one stage at a time: all lines are read,
 * then mixed, damped and written back. Nothing of the current block is in the lines while they are
 * read, so each delay has to exceed the block and the sweep together. The block leaves holding
 * only what came out of the lines; its own input is heard once it has passed through one.
 */
#include "dsp/effects/reverb/quen/DelayBank.h"

#include "dsp/core/Lanes.h"
#include "dsp/core/stages/EffectLfo.h"
#include "dsp/effects/reverb/Hadamard.h"

namespace Kivo::fx {
namespace {

constexpr float sweepCyclesPerSample = 0.00005f; ///< 2.2 Hz
constexpr float sweepGlide = 0.01f;
// Scales new input and feedback alike. The unscaled Hadamard matrix of eight rows raises the level
// by sqrt(8) = 2.83, which this brings down to 1.41 per pass, before the feedback gain.
constexpr float lineInputGain = 0.5f;

/// What remains, after each frame of a block, of a line's distance from its new sweep position.
constexpr auto glideRemainders = [] {
    std::array<float, maxSubBlock> remainders{};
    float remainder = 1.0f;
    for (float& value : remainders)
        value = remainder *= 1.0f - sweepGlide;
    return remainders;
}();

enum Side { L, R };

/// The channel that feeds each line.
constexpr Side inputSides[DelayBank::numLines] = {L, R, L, R, L, R, R, L, R, L, L, R, R, L, R, L};

} // namespace

DelayBank::DelayBank(int longestDelay) {
    for (auto& line : lines)
        line.memory = DelayLine<>(longestDelay);
}

void DelayBank::setDelays(const std::array<int, numLines>& samples) {
    for (size_t k = 0; k < numLines; ++k)
        lines[k].delay = samples[k];
}

void DelayBank::clear() {
    for (auto& line : lines) {
        line.memory.clear();
        line.damped = 0.0f;
    }
}

void DelayBank::process(StereoBlock block) {
    const auto numFrames = size_t(block.size());
    // `read` ends by looking up the remainder at `numFrames - 1`, which an empty block does not
    // have.
    if (numFrames == 0)
        return;

    // Zeroed because `mix` works in whole groups of lanes and so loads past `numFrames` when the
    // block is not a multiple of `numLanes`.
    Signals signals{};
    read(signals, numFrames);
    mix(signals, block);
    damp(signals, numFrames);
    for (size_t k = 0; k < numLines; ++k)
        for (size_t i = 0; i < numFrames; ++i)
            lines[k].memory.write(signals[k][i] * lineInputGain);
}

void DelayBank::read(Signals& signals, size_t numFrames) {
    std::array<float, linesPerBank> sweeps;
    for (size_t k = 0; k < linesPerBank; ++k)
        sweeps[k] = sweepDepth * fastSinf(twoPi * (sweepPhase + float(k) / linesPerBank));
    sweepPhase = wrapPhase(sweepPhase + float(numFrames) * sweepCyclesPerSample);

    for (size_t k = 0; k < numLines; ++k) {
        // The right bank sweeps one line ahead of the left.
        const float target = sweeps[(k + k / linesPerBank) % linesPerBank];
        auto& line = lines[k];
        // The target moves once per block, and the line closes 1% of the distance per frame to
        // avoid a jump. No frame is written meanwhile, so the age to read falls by one per frame:
        // a delay of 1543 is read at 1533 in frame 10, plus the sweep.
        const float distance = line.sweep - target, arrived = float(line.delay) + target;
        for (int i = 0; i < int(numFrames); ++i)
            signals[k][size_t(i)] =
                line.memory.readLinear(arrived - float(i) + distance * glideRemainders[size_t(i)]);
        line.sweep = target + distance * glideRemainders[numFrames - 1];
    }
}

/// Turns the lines' outputs into their inputs, and the block into the sum of each bank.
void DelayBank::mix(Signals& signals, StereoBlock inputAndOutput) {
    std::array<float, maxSubBlock> gains{};
    std::array<std::array<float, maxSubBlock>, 2> sides{};
    const auto numFrames = size_t(inputAndOutput.size());
    std::generate_n(gains.begin(), numFrames, [&] { return feedback.next(); });
    std::ranges::copy(inputAndOutput.left, sides[L].begin());
    std::ranges::copy(inputAndOutput.right, sides[R].begin());

    for (size_t i = 0; i < numFrames; i += numLanes) {
        const Lanes gain = loadLanes(&gains[i]);
        // Loaded before the loop below stores the outputs over the same cells of `sides`.
        const Lanes inputs[] = {loadLanes(&sides[L][i]), loadLanes(&sides[R][i])};

        std::array<std::array<Lanes, linesPerBank>, 2> mixed;
        for (const size_t bank : {L, R}) {
            for (size_t row = 0; row < linesPerBank; ++row)
                mixed[bank][row] = loadLanes(&signals[bank * linesPerBank + row][i]);
            mixed[bank] = hadamard(mixed[bank]);
            storeLanes(&sides[bank][i], mixed[bank][0]); // the first row is the plain sum
        }

        for (size_t k = 0; k < numLines; ++k) {
            const size_t row = k % linesPerBank, source = (k / linesPerBank + row) % 2;
            storeLanes(&signals[k][i], mixed[source][row] * gain + inputs[inputSides[k]]);
        }
    }

    std::copy_n(sides[L].begin(), numFrames, inputAndOutput.left.begin());
    std::copy_n(sides[R].begin(), numFrames, inputAndOutput.right.begin());
}

void DelayBank::damp(Signals& signals, size_t numFrames) {
    for (size_t i = 0; i < numFrames; ++i) {
        // Stepped once per frame, outside the loop over the lines, so that all damped lines share
        // one pole. A pole of 0 leaves the signal as it is.
        const float pole = damping.next();
        for (const size_t first : {size_t(0), linesPerBank})
            for (size_t k = first; k < first + dampedPerBank; ++k)
                signals[k][i] = lines[k].damped =
                    lines[k].damped * pole + signals[k][i] * (1.0f - pole);
    }
}

} // namespace Kivo::fx
