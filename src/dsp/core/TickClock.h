/// A place that moves by a steady step on each control tick (an LFO's phase, a trance gate's
/// step), kept as a function of the ticks since it last started or changed its step, so that a
/// stretch of ticks that the engine rested through is caught up at once, to the same place that
/// tick after tick would have reached. The audio thread moves it; displays may read it.
#pragma once

#include "dsp/core/MoraHostSync.h"

#include <algorithm>
#include <optional>

namespace Kivo {

class TickClock {
public:
    /// The place, unfolded, at `tick` (not before the origin).
    double at(uint64_t tick) const {
        const uint64_t since = tick - originTick;
        return since == 0 ? origin.get() : origin + double(since) * step;
    }

    /// Starts again from `place` after the tick `tick`.
    void restart(double place, uint64_t tick) {
        origin = place;
        originTick = tick;
        lastTick = tick;
    }

    /// The tick that moves the clock next, by the host's count: one after its last, whatever the
    /// count says, so that a clock that no engine counts for steps once per call.
    uint64_t nextTick(const MoraHostSync& sync) const {
        return std::max<uint64_t>(sync.ticks, lastTick + 1);
    }
    /// The tick that a note-on at this moment starts from.
    uint64_t currentTick(const MoraHostSync& sync) const {
        return std::max<uint64_t>(sync.ticks, lastTick);
    }

    /// Moves the clock to the tick `now` with `newStep` per tick, and returns the unfolded place
    /// there. `place` is where the clock stood after its last tick, as `fold` brought it into
    /// range. Over the ticks since then it stood still, unless the engine rested through them
    /// from that tick on, as long as it rested. A change of step, or of what `fold` does
    /// (`refolds`), starts it again from where it stands.
    template <typename Fold>
    double advance(uint64_t now, double newStep, double place, const MoraHostSync& sync, Fold fold,
                   bool refolds = false) {
        if (now > lastTick + 1) {
            if (lastTick == sync.restFrom)
                place = fold(at(std::min<uint64_t>(sync.restTo, now - 1)));
            restart(place, now - 1);
        }
        if (newStep != step || refolds) {
            restart(place, now - 1);
            step = newStep;
        }
        lastTick = now;
        return at(now);
    }

    /// Brings a clock that ran at the tick where the engine's last rest began to where that rest
    /// ended, and returns the place there, folded; none for a clock that did not keep time
    /// through it.
    template <typename Fold>
    std::optional<double> catchUp(const MoraHostSync& sync, Fold fold) {
        if (lastTick != sync.restFrom || sync.restTo <= lastTick)
            return std::nullopt;
        lastTick = sync.restTo.get();
        return fold(at(lastTick));
    }

    /// Where the clock stands for a display, `place` as of its last tick less `behind`: through
    /// a rest that began at its last tick, where the ticks have brought it since.
    template <typename Fold>
    double shownPlace(double place, const MoraHostSync& sync, Fold fold,
                      uint64_t behind = 0) const {
        const uint64_t restedTo = sync.restTo;
        if (lastTick != sync.restFrom || restedTo <= lastTick)
            return place;
        return fold(at(restedTo - behind));
    }

private:
    Relaxed<double> origin = 0.0;
    Relaxed<uint64_t> originTick = 0;
    Relaxed<double> step = 0.0;
    Relaxed<uint64_t> lastTick = 0;
};

} // namespace Kivo
