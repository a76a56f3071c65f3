/// An effect together with the stored record that it plays from.
#pragma once

#include "engine/effects/FXGroupSetup.h"
#include "engine/effects/units/UnitBindings.h"

#include <utility>

namespace Kivo {

class GroupUnit {
public:
    virtual ~GroupUnit() = default;

    virtual IEffect& effect() = 0;

    // Audio thread.

    /// Every tick while the unit is on: hands the effect its controls and their modulation.
    virtual void push() {}
    /// Every tick, for a unit that keeps time.
    virtual void advance(float /*tempo*/) {}
    /// Takes such a unit back to its start.
    virtual void rewind() {}

    // Any other thread, one at a time.

    /// After an edit: applies what a running effect cannot take, such as its memory or its model.
    /// Takes the engine lock only when there is something to apply.
    virtual void update(float /*tempo*/) {}
    /// Works out again what the effect plays from: the glitch's curves, the impulse response.
    virtual void reload() {}
    /// Whether the next update puts another effect in the place of the one that plays, so that a
    /// playing chain lets the unit glide out first.
    virtual bool switchesEffect() const { return false; }
    /// The slow part of the last update, such as reading a file, which may wait until the caller
    /// has left the engine's critical region; the effect plays on meanwhile.
    virtual void finishUpdate() {}
};

/// A unit that is active while its record is enabled. An effect with delay memory is switched on
/// in `finishUpdate`, with memory made outside the engine lock and taken up under it; meanwhile the
/// chain passes the unit by, and it glides in once it has it. Switched off, it hands its memory
/// back, and that is freed once the caller has left the lock.
template <class Effect, class Record>
class UnitOf : public GroupUnit {
public:
    UnitOf(const FXGroupSetup& setup, const Record& record)
        : setup(setup), record(record), modulation(setup.modulation.group(setup.group)) {
        fx.setSampleRate(setup.sampleRate);
        fx.setMaxBlockSize(maxSubBlock);
    }

    IEffect& effect() final { return fx; }
    void update(float) override { updateActivation(); }
    void finishUpdate() override { finishActivation(); }
    /// Switching off frees the memory of an effect that has one: the chain cannot glide out of
    /// what is gone.
    bool switchesEffect() const override {
        return fx.needsActivation() && record.enabled == 0 && fx.isActive();
    }

protected:
    /// True when the effect has just been switched on, or, for one with delay memory, is to be
    /// switched on by `finishActivation`.
    bool updateActivation() {
        const bool wanted = record.enabled != 0;
        if (fx.needsActivation()) {
            if (wanted)
                return pending = pending || !fx.isActive();
            pending = false;
            if (fx.isActive()) {
                const auto held = setup.criticalRegion.scopedEnter();
                freed = fx.releaseMemory();
            }
            return false;
        }
        if (wanted == switchedOn)
            return false;
        const auto held = setup.criticalRegion.scopedEnter();
        switchedOn = wanted;
        // One without delay memory plays at once; the room for its meters follows.
        pending = wanted;
        if (wanted) {
            push();
            fx.activateWith({});
        } else {
            fx.releaseMemory();
        }
        return wanted;
    }

    /// Outside the engine lock: frees what was handed back, and makes the memory of an effect
    /// that waits to be switched on, or the room for the meters of one just switched on, which
    /// then takes it up under the lock.
    void finishActivation() {
        freed = {};
        if (!std::exchange(pending, false))
            return;
        auto memory = fx.makeMemory();
        if (!memory && !fx.needsActivation())
            return;
        EffectMemoryPtr unused;
        const auto held = setup.criticalRegion.scopedEnter();
        push();
        unused = fx.activateWith(std::move(memory));
    }

    /// Whether `finishActivation` has an effect to switch on.
    bool activationPending() const { return pending; }

    const FXGroupSetup& setup;
    const Record& record;
    const GroupValues modulation;
    Effect fx;

private:
    bool switchedOn = false;
    bool pending = false; ///< an update left the memory, or the meters' room, to be made
    /// The memory of an effect switched off, freed once the caller has left the engine lock.
    EffectMemoryPtr freed;
};

/// One whose controls are a table of bindings.
template <class Effect, class Record>
class BoundUnit : public UnitOf<Effect, Record> {
public:
    using UnitOf<Effect, Record>::UnitOf;

    void push() override { pushParameters(this->fx, this->record, this->modulation); }
};

} // namespace Kivo
