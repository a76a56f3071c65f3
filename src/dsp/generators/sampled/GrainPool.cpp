/*
 * Holds a voice's grains in fixed slots, with one bit per slot telling which are sounding, so that
 * nothing is allocated while playing. `add` fills a slot, and `render` reads, shapes and sums the
 * grains, frees those that have reached the end of their age, then publishes a copy for displays.
 * `getPositions` reads that copy and leaves the grains themselves alone.
 */
#include "dsp/generators/sampled/GrainPool.h"

#include "dsp/core/Gain.h"
#include "dsp/generators/sampled/SampleReader.h"

#include <bit>

namespace Kivo {
namespace {

using namespace FramePhase;

/// A parabola through the two middle points, bent by the outer ones.
constexpr auto interpolateParabolic = [](auto before, auto from, auto to, auto after, auto t) {
    // The bend is 0 on a straight line, and its term vanishes at t = 0 and t = 1, so the curve
    // meets both middle points. For 0, 1, 1, 0 it is -1, which lifts the midpoint to 1.25.
    const auto bend = 0.5f * (before + after - from - to);
    return from + t * (to - from + (t - 1.0f) * bend);
};

void readAndWrap(std::span<float> output, Grain& grain) {
    const int64_t end = grain.numFrames * one;
    while (!output.empty()) {
        // Backwards, phase 0 itself may still be read, hence the extra unit.
        const int64_t distance = grain.step > 0 ? end - grain.phase : grain.phase + 1;
        const size_t count = stepsWithin(distance, std::abs(grain.step), output.size());
        readFrames(output.first(count), grain.frames, grain.phase, grain.step,
                   interpolateParabolic);
        output = output.subspan(count);

        grain.phase += grain.step * int64_t(count);
        // The remainder of a negative number is negative in C++, so `end` is added before the
        // second one: -3 with an end of 10 becomes 7.
        if (grain.phase < 0 || grain.phase >= end)
            grain.phase = (grain.phase % end + end) % end;
    }
}

void applyEnvelope(std::span<float> samples, Grain& grain) {
    const float rise = 1.0f / grain.peak, fall = 1.0f / (1.0f - grain.peak);
    const float start = grain.age, step = grain.ageStep;
    const auto count = int(samples.size());
    for (int i = 0; i < count; ++i) {
        // Working from the starting age avoids summing up rounding errors. The limit of 1 makes
        // the fall 0, so a grain that ends inside the block is silent for the rest of it.
        const float age = std::min(start + step * float(i), 1.0f);
        samples[size_t(i)] *= std::min(age * rise, (1.0f - age) * fall);
    }
    grain.age = std::min(start + step * float(count), 1.0f);
    // Taken after the envelope, as this is the level a steal has to fade from. The block must not
    // be empty.
    grain.lastValue = samples.back();
}

} // namespace

template <typename Function>
void GrainPool::forEachActiveSlot(Function function) const {
    // The inner loop uses up a copy of each word, so the function may clear the bit of its own
    // slot, as `render` does.
    for (size_t word = 0; word < activeMasks.size(); ++word)
        for (uint64_t bits = activeMasks[word]; bits != 0; bits &= bits - 1)
            function(word * slotsPerMask + size_t(std::countr_zero(bits)));
}

void GrainPool::add(const Grain& grain) {
    grains[takeSlot()] = grain;
}

size_t GrainPool::takeSlot() {
    for (size_t word = 0; word < activeMasks.size(); ++word) {
        // The run of ones from the bottom gives the lowest free slot: 0111 gives 3. A full word
        // gives 64 and is passed over.
        if (const auto free = size_t(std::countr_one(activeMasks[word])); free < slotsPerMask) {
            activeMasks[word] |= uint64_t(1) << free;
            return word * slotsPerMask + free;
        }
    }

    // A xorshift of its own, so that stealing does not disturb the shared random sequence.
    constexpr uint32_t scrambler = 0x5f356495;
    stealSeed ^= stealSeed << 13;
    stealSeed ^= stealSeed >> 17;
    stealSeed ^= stealSeed << 5;
    const size_t slot = stealSeed * scrambler % capacity;
    // The stolen grain's bit is already set. A grain that has not been rendered yet adds nothing
    // here, as its `lastValue` is still 0.
    declick += grains[slot].gains * grains[slot].lastValue;
    return slot;
}

void GrainPool::render(StereoBlock block) {
    constexpr float declickDecay = 0.99f;
    constexpr float inaudible = 1e-9f;

    block.clear();
    // The tail loses 1 % per sample, falling to about 37 % after 100. It is written first, and the
    // grains are added on top.
    if (declick.peak() > inaudible) {
        for (int i = 0; i < block.size(); ++i, declick *= declickDecay)
            block.setFrame(i, declick);
    }

    float buffer[maxSubBlock];
    const std::span samples(buffer, block.left.size());
    forEachActiveSlot([&](size_t slot) {
        Grain& grain = grains[slot];
        readAndWrap(samples, grain);
        applyEnvelope(samples, grain);
        addWithGain(block.left, samples, grain.gains.left);
        addWithGain(block.right, samples, grain.gains.right);
        if (grain.age >= 1.0f)
            activeMasks[slot / slotsPerMask] &= ~(uint64_t(1) << slot % slotsPerMask);
    });
    publish();
}

void GrainPool::publish() {
    forEachActiveSlot([&](size_t slot) {
        const Grain& grain = grains[slot];
        shown[slot].frame = float(grain.phase) / one;
        shown[slot].envelope = grain.envelopeAt(grain.age);
        shown[slot].pan = grain.pan;
    });
    // A reader may pair a slot with what it held a block earlier: a display can live with that.
    for (size_t word = 0; word < activeMasks.size(); ++word)
        shownMasks[word] = activeMasks[word];
}

std::vector<GrainPosition> GrainPool::getPositions() const {
    std::vector<GrainPosition> positions;
    for (size_t word = 0; word < shownMasks.size(); ++word) {
        for (uint64_t bits = shownMasks[word]; bits != 0; bits &= bits - 1) {
            const ShownGrain& grain = shown[word * slotsPerMask + size_t(std::countr_zero(bits))];
            positions.push_back({grain.frame, grain.envelope, grain.pan});
        }
    }
    return positions;
}

} // namespace Kivo
