/*
 * Places the taps of a pattern in samples and scatters each diffused block into a ring of output
 * frames yet to come. `process` scatters first and only then plays the frames now due, because
 * even the shortest tap may land inside the same block. A new pattern applies to later input only:
 * what is already scattered keeps its old times and gains.
 */
#include "dsp/effects/reverb/classic/EarlyPattern.h"

#include "dsp/core/Maths.h"
#include "dsp/core/ScratchBlock.h"

#include <utility>

namespace Kivo {
namespace {

constexpr float diffuserGain = 0.6f;
constexpr int diffuserLengths[][2] = {{480, 400}, {320, 240}, {160, 80}};
constexpr float directGain = -0.5f;

/// Pulls a pan to the centre below a width of 0.5 and pushes it to its side above.
float widen(float pan, float width) {
    // A width of 0 puts every pan at 0.5, and a width of 1 exactly on its side. At 0.8 a pan of
    // 1.5 becomes 1 + 0.4 * 0.5 = 1.2.
    if (width < 0.5f)
        return 0.5f + std::sqrt(2.0f * width) * (pan - 0.5f);
    const float side = pan < 0.5f ? 0.0f : 1.0f;
    return side + (2.0f - 2.0f * width) * (pan - side);
}

} // namespace

CPattern_32::CPattern_32()
    : diffusers{CAllpass_32(diffuserGain), CAllpass_32(diffuserGain), CAllpass_32(diffuserGain)} {
    for (size_t stage = 0; stage < diffusers.size(); ++stage)
        diffusers[stage].setLengths(diffuserLengths[stage][0], diffuserLengths[stage][1]);
}

void CPattern_32::setPattern(std::span<const Row> rows, const Shape& shape) {
    numRows = rows.size();
    float earliest = rows[0][0].ms, latest = earliest;
    for (const auto& row : rows)
        for (const auto& tap : row) {
            earliest = std::min(earliest, tap.ms);
            latest = std::max(latest, tap.ms);
        }

    // The taps fade exponentially, from about 1 at the first to about `lastLevel` at the last.
    const double lastLevel = 0.2 * shape.density - 0.002;
    // The logarithm needs a density above 0.01. With a density of 0.07, a decay of 1 and taps from
    // 4 to 265 ms, the last one fades to exp(-0.0164 * 261) = 0.014.
    const double fadePerMs = std::log(lastLevel) / (latest + earliest);
    const double timeExponent = 1.2 - 0.2 * shape.decay;
    const double level = 1.8 - 0.8 * std::sqrt(shape.density);
    const float samplesPerMs = referenceRate * 0.001f * (0.05f + 0.95f * shape.size);

    for (size_t row = 0; row < numRows; ++row)
        for (size_t channel = 0; channel < 2; ++channel) {
            const auto& tap = rows[row][channel];
            const double fade = std::exp(fadePerMs * (std::pow(tap.ms, timeExponent) - earliest));
            const float gain = float(tap.gain * level * fade) * (row % 2 == 0 ? 1.0f : -1.0f);
            const float pan = widen(tap.pan, shape.width);
            taps[row][channel] = {unsigned(tap.ms * samplesPerMs), Stereo(1.0f - pan, pan) * gain};
        }
}

void CPattern_32::clear() {
    for (auto& diffuser : diffusers)
        diffuser.clear();
    std::ranges::fill(future, Stereo{});
}

void CPattern_32::process(StereoBlock block) {
    // Each stage feeds a third of the rows, and the last one also those left over.
    ScratchBlock diffused(block);
    size_t row = 0;
    for (auto& diffuser : diffusers) {
        diffuser.process(diffused);
        // Six rows are split 2, 2, 2 and seven 2, 2, 3.
        const size_t end = &diffuser == &diffusers.back() ? numRows : row + numRows / 3;
        for (; row < end; ++row) {
            scatter(diffused.left, taps[row][0]);
            scatter(diffused.right, taps[row][1]);
        }
    }

    // Playing a cell empties it, since `scatter` only adds and the ring returns here after
    // `horizon` frames. `now` may overflow, as 2^32 is a multiple of 32768.
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, block.frame(i) * directGain + std::exchange(future[now++ % horizon], {}));
}

void CPattern_32::scatter(std::span<const float> source, const PlacedTap& tap) {
    const Stereo gains = tap.gains;
    unsigned time = now + tap.delay;
    for (const float x : source)
        future[time++ % horizon] += gains * x;
}

} // namespace Kivo
