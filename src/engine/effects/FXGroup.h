/// One of the engine's 17 effect groups: its units, and the two LFOs that can modulate them. The
/// audio thread calls while it holds the engine lock; other threads update it, one at a time.
#pragma once

#include "dsp/modulators/LFO.h"
#include "dsp/modulators/ParamBuffer1.h"
#include "engine/effects/FXGroupEffects.h"
#include "framework/routes/RouteLists.h"

#include <array>

class FXGroup {
public:
    explicit FXGroup(const FXGroupSetup& setup);

    // Audio thread.

    /// The group's share of a control tick, after the global routes. A bypassed group stands still.
    /// `nothingPlays`: no voice sounds and no key is down. Then the next key begins a phrase, which
    /// starts the ducker and the LFOs afresh, so they rest while what they feed is not heard: the
    /// ducker while it or the group is off, the LFOs while the group is off or has no route; a
    /// resting LFO moves only its phase and fade on, for an edit that ends its rest without a
    /// note. The trance gate keeps time, since a phrase does not always restart it, and so do LFOs
    /// of the random shapes, which remember their glide and draw from the generator that all
    /// share.
    void tick(float tempo, double renderedSamples, bool nothingPlays);
    /// A key went down while no other was held.
    void trigger();
    /// Whether the last tick moved something that a display shows moving with no note: an LFO
    /// that ran. A trance gate that keeps time is not such, since its panel shows no place while
    /// nothing sounds.
    bool runsFreely() const { return freeRunning; }
    /// Whether the last tick moved nothing but clocks that the engine can rest through and catch
    /// up at once: the group sleeps, the ducker rests, and the LFOs and the trance gate keep time
    /// in closed form, or the group is bypassed and stands still.
    bool restsWholly() const;
    /// After the engine rested through ticks: brings the clocks to where its last tick would have
    /// left them. `renderedSamples` is what that tick would have been handed.
    void catchUpRest(double renderedSamples);

    // Other threads, under the engine lock.

    /// After an edit of an LFO's record.
    void updateLfos();
    /// After an edit of a modulation slot. A slot that names something unknown is emptied.
    void rebuildModulation();

    FXGroupEffects effects;
    /// The engine registers these as modules, so that they follow its clock.
    std::array<Kivo::CModSource_LFO, FX_GROUP_PRESET::numLfos> lfos;
    Kivo::MoraModMatrix routes;

private:
    /// The stored speed with its modulation.
    float lfoRate(int index) const;
    /// The time and the rate, which a note-on reads.
    void setLfoClock(int index, double renderedSamples, float rate);
    void tickLfo(int index);

    const int group;
    FX_GROUP_PRESET& preset;
    Kivo::ModulationTable& modulation;
    std::array<ParamBuffer1, FX_GROUP_PRESET::numLfos> sources;
    Kivo::Relaxed<bool> freeRunning = false;
    bool duckerRested = false; ///< at the last tick
    /// The clock and the rates of the last tick, and which LFOs rest without them: a note-on
    /// sets theirs first.
    double lastClock = 0.0;
    std::array<float, FX_GROUP_PRESET::numLfos> restingRate{};
    std::array<bool, FX_GROUP_PRESET::numLfos> clockPending{};
    /// Of each LFO's shape, as its last update set it: read here so that a resting tick need not
    /// reach into the LFOs themselves.
    std::array<bool, FX_GROUP_PRESET::numLfos> startsAfresh{};
};
