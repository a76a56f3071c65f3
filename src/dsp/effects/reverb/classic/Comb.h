/// One of the damped stereo combs that make the classic reverb's tail. Built off the audio thread
/// and used on it.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "dsp/core/stages/DelayLine.h"
#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/reverb/DelayLoop.h"

namespace Kivo {

class CComb_32 {
public:
    /// Combs shorter than `threshold` samples ring audibly, and are fed up to `depth` less.
    struct ShortCombs {
        int threshold = 1;
        float depth = 0.0f;
    };

    /// The comb hears its input up to `lag` samples late: a whole number of its own lengths.
    /// Silences it; `setDecay` must follow.
    void setLengths(int leftSamples, int rightSamples, int lag, ShortCombs shortCombs) {
        left.setLength(leftSamples, lag, shortCombs);
        right.setLength(rightSamples, lag, shortCombs);
    }

    /// A late input is fed as if it had been decaying meanwhile.
    void setDecay(double gainPerSample) {
        const auto after = [&](int samples) { return float(std::pow(gainPerSample, samples)); };
        feedback = {-after(left.loop.getLength()), -after(right.loop.getLength())};
        inputGain = {left.weight * after(left.lag), right.weight * after(right.lag)};
    }

    void setDamping(float pole) { damping.pole = pole; }

    void clear() {
        left.loop.clear();
        right.loop.clear();
        damping.reset();
    }

    /// Adds to `sum`. The frames of this block are the latest in `input`.
    void process(const DelayLine<Stereo>& input, StereoBlock sum) {
        const Stereo in = inputGain, back = feedback;
        auto filter = damping;
        for (int i = 0, age = sum.size(); age > 0; ++i, --age) {
            float &leftCell = left.loop.next(), &rightCell = right.loop.next();
            const Stereo delayed{leftCell, rightCell};
            const Stereo x{input.read(age + left.lag).left, input.read(age + right.lag).right};
            const Stereo fed = filter.lowPass(x * in + delayed) * back;
            leftCell = fed.left;
            rightCell = fed.right;
            sum.setFrame(i, sum.frame(i) + delayed);
        }
        damping = filter;
    }

private:
    struct Side {
        void setLength(int samples, int longestLag, ShortCombs shortCombs) {
            loop.setLength(samples);
            const int length = loop.getLength();
            lag = longestLag - longestLag % length;
            const float shortness = 1.0f - float(length) / float(shortCombs.threshold);
            weight = 1.0f - shortCombs.depth * std::max(0.0f, shortness);
        }

        static constexpr int capacity = 15000;

        DelayLoop loop{capacity};
        int lag = 0;
        float weight = 1.0f;
    };

    Side left, right;
    Stereo inputGain, feedback;
    OnePole<Stereo> damping;
};

} // namespace Kivo
