/// Plays signals through a filter the way the engine does: tick, then a sub-block, then the
/// block's end.
#pragma once

#include "dsp/filters/LayerFilter.h"
#include "support/SubBlocks.h"

namespace Kivo::test {

struct FilterRig {
    explicit FilterRig(FilterType type) { filter.setType(type, lock); }

    /// A new note.
    StereoSignal play(StereoSignal signal, FilterSettings settings, int voice = 5) {
        filter.noteOn(voice);
        forEachSubBlock(signal, [&](StereoBlock block, int) {
            filter.tick(voice, settings);
            filter.process(block, voice);
            filter.advance(block.size());
        });
        return signal;
    }

    Signal play(const Signal& mono, FilterSettings settings) {
        return play(StereoSignal{mono, mono}, settings).left;
    }

    CriticalRegion lock;
    LayerFilter filter;
};

/// The gain for signals too small to saturate anything.
struct SmallSignalResponse {
    static constexpr float height = 0.01f;

    SmallSignalResponse(FilterType type, FilterSettings settings) {
        FilterRig rig(type);
        rig.play(silence(0.1), settings); // the vowel's fader arrives where it is meant to be
        impulseResponse = rig.play(impulse(0.3, height), settings);
    }

    double decibelsAt(double hertz) const {
        return toDecibels(responseAt(impulseResponse, hertz) / height);
    }

    Signal impulseResponse;
};

} // namespace Kivo::test
