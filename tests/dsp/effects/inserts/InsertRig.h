/// Plays signals through an insert effect the way a group does: activated, in sub-blocks.
#pragma once

#include "support/SubBlocks.h"

#include <initializer_list>
#include <utility>

namespace Kivo::test {

template <typename Effect>
struct InsertRig {
    using Settings = std::initializer_list<std::pair<typename Effect::Param, float>>;

    /// The settings are in force from the first sample; the arguments are the effect's own.
    template <typename... Arguments>
    InsertRig(Settings settings = {}, Arguments... arguments) : effect(arguments...) {
        set(settings);
        effect.activate();
        effect.reset();
    }

    void set(Settings settings) {
        for (const auto& [name, value] : settings)
            effect.setParameter(name, value);
    }

    StereoSignal play(StereoSignal signal) {
        forEachSubBlock(signal, [&](StereoBlock block, int) { effect.process(block); });
        return signal;
    }

    StereoSignal playBoth(const Signal& mono) { return play(StereoSignal{mono, mono}); }
    Signal play(const Signal& mono) { return playBoth(mono).left; }

    /// The amplitude of a harmonic of a sine, once the effect has settled on it.
    double harmonic(int number, double hertz, double amplitude) {
        return amplitudeAt(slice(play(sine(hertz, 0.4, amplitude)), 0.2, 0.4), number * hertz);
    }

    double gainAt(double hertz, double amplitude) {
        return harmonic(1, hertz, amplitude) / amplitude;
    }

    Effect effect;
};

inline Signal constant(float value, double seconds) {
    return Signal(silence(seconds).size(), value);
}

inline float valueAt(const Signal& signal, double seconds) {
    return signal.at(size_t(seconds * defaultRate));
}

} // namespace Kivo::test
