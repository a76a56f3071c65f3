#include "dsp/generators/analog/BreakpointOscillator.h"

#include "dsp/core/StereoBlock.h"

namespace Kivo {
namespace {

constexpr int tailLength = BandLimitedImpulse::numTaps;

/// Cycles per sample. At 2 the integrator would run away.
constexpr double fastestStep = 1.9;

/// A ratio this close to a whole number is in step with the master already.
constexpr double wholeRatioTolerance = 1e-4;

/// An edge steeper than this (level per cycle) is left to finish instead of being reset.
constexpr float steepestResetSlope = 10.0f;

/// The samples it takes to cover a distance, at least 1 and at most `available`.
int samplesToCover(double distance, double step, int available) {
    if (distance >= step * available)
        return available;
    const double exact = distance / step;
    return std::max(1, int(exact) + (exact > int(exact)));
}

} // namespace

/// The making of one block: runs of plain integration, with the corners in between.
class BreakpointOscillator::Block {
public:
    Block(BreakpointOscillator& state, const BreakpointShape& shape, Motion motion)
        : state(state), shape(shape), increment(std::min(motion.increment, fastestStep)),
          nextRatio(std::min(motion.syncRatio, fastestStep / increment)), nextMorph(motion.morph),
          dcCorrection(shape.dcCorrection(state.morph)) {
        if (state.syncRatio == 0.0) {
            state.syncRatio = nextRatio;
            state.masterPhase = state.phase / nextRatio;
        }
        step = std::min(state.syncRatio * increment, fastestStep);
        std::ranges::copy(state.jumpTail, jumps.begin());
        std::ranges::copy(state.slopeTail, slopeResidues.begin());
    }

    void render(std::span<float> output) {
        for (const int size = int(output.size()); now < size;) {
            int run = samplesToCover(1.0 - state.masterPhase, increment, size - now);
            run = samplesToCover(state.line.endPhase - state.phase, step, run);
            integrate(output.data() + now, run);
            now += run;
            state.masterPhase += run * increment;
            state.phase += run * step;
            passCorners();
        }
        std::copy_n(jumps.begin() + now, tailLength, state.jumpTail.begin());
        std::copy_n(slopeResidues.begin() + now, tailLength, state.slopeTail.begin());
    }

private:
    void integrate(float* __restrict output, int count) {
        const float leak = float(step), keep = 1.0f - leak, slope = state.line.slope;
        const auto input = [&](int i) {
            return jumps[size_t(now + i)] + leak * (slope + slopeResidues[size_t(now + i)]);
        };

        // Two samples per step, so that each does not have to wait for the one before.
        float level = state.level;
        int i = 0;
        for (; i + 1 < count; i += 2) {
            output[i] = level * keep + input(i) + dcCorrection;
            level = level * (keep * keep) + (input(i) * keep + input(i + 1));
            output[i + 1] = level + dcCorrection;
        }
        if (i < count) {
            level = level * keep + input(i);
            output[i] = level + dcCorrection;
        }
        state.level = level;
    }

    /// Deals with all that the last sample stepped over, the earliest first.
    void passCorners() {
        while (state.phase >= state.line.endPhase || state.masterPhase >= 1.0) {
            const double cornerAge = (state.phase - state.line.endPhase) / step;
            if (cornerAge < (state.masterPhase - 1.0) / increment)
                wrapMaster();
            else if (state.line.endPhase < 1.0f)
                beginNextSegment(cornerAge);
            else
                wrapWaveform(cornerAge);
        }
    }

    void beginNextSegment(double age) {
        const auto next = shape.line(state.line.segment + 1, state.morph);
        turnTo(next, next.startLevel - state.line.endLevel, age);
    }

    void wrapWaveform(double age) {
        state.phase -= 1.0;
        takeUpMorph();
        const auto first = shape.line(0, nextMorph);
        turnTo(first, first.startLevel - shape.line(state.line.segment, nextMorph).endLevel, age);
    }

    void wrapMaster() {
        state.masterPhase -= 1.0;
        const double restartPhase = state.masterPhase * state.syncRatio;
        state.syncRatio = nextRatio;
        if (std::abs(nextRatio - double(int(nextRatio + 0.5))) < wholeRatioTolerance ||
            std::abs(state.line.slope) > steepestResetSlope)
            return;

        takeUpMorph();
        const float levelReached = shape.line(state.line.segment, nextMorph).levelAt(state.phase);
        const auto restart = shape.lineAt(restartPhase, nextMorph);
        state.phase = restartPhase;
        step = nextRatio * increment;
        turnTo(restart, restart.levelAt(restartPhase) - levelReached, restartPhase / step);
    }

    void takeUpMorph() {
        state.morph = nextMorph;
        dcCorrection = shape.dcCorrection(nextMorph);
    }

    /// Follows another line from a moment `age` samples ago.
    void turnTo(const BreakpointShape::Line& next, float jump, double age) {
        const auto withinSample = float(age - double(int64_t(age)));
        if (jump != 0.0f)
            impulse.addImpulse(&jumps[size_t(now)], jump, withinSample);
        if (const float bend = next.slope - state.line.slope; bend != 0.0f)
            impulse.addStepResidue(&slopeResidues[size_t(now)], bend, withinSample);
        state.line = next;
    }

    BreakpointOscillator& state;
    const BreakpointShape& shape;
    const BandLimitedImpulse& impulse = BandLimitedImpulse::get();
    const double increment, nextRatio;
    const float nextMorph;

    float dcCorrection;
    double step; ///< cycles of the waveform per sample
    int now = 0;
    std::array<float, maxSubBlock + tailLength> jumps{}, slopeResidues{};
};

void BreakpointOscillator::start(const BreakpointShape& shape, double startPhase,
                                 float startMorph) {
    *this = {};
    phase = startPhase;
    morph = startMorph;
    line = shape.lineAt(phase, morph);
    BandLimitedImpulse::get().addImpulse(jumpTail.data(), line.levelAt(phase), 0.0f);
}

void BreakpointOscillator::render(std::span<float> output, const BreakpointShape& shape,
                                  Motion motion) {
    Block(*this, shape, motion).render(output);
}

} // namespace Kivo
