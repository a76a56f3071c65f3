/// An effect together with the stored record that it plays from.
#pragma once

#include "engine/effects/FXGroupSetup.h"
#include "engine/effects/units/UnitBindings.h"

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

/// A unit that is active while its record is enabled.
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
    /// Switching off frees the memory of an effect that has one: the chain cannot glide out of
    /// what is gone.
    bool switchesEffect() const override {
        return fx.needsActivation() && record.enabled == 0 && fx.isActive();
    }

protected:
    /// True when the effect has just been switched on.
    bool updateActivation() {
        const bool wanted = record.enabled != 0;
        if (wanted == (fx.needsActivation() ? fx.isActive() : switchedOn))
            return false;

        const auto held = setup.criticalRegion.scopedEnter();
        switchedOn = wanted;
        if (wanted) {
            push();
            fx.activate();
        } else {
            fx.deactivate();
        }
        return wanted;
    }

    const FXGroupSetup& setup;
    const Record& record;
    const GroupValues modulation;
    Effect fx;

private:
    bool switchedOn = false;
};

/// One whose controls are a table of bindings.
template <class Effect, class Record>
class BoundUnit : public UnitOf<Effect, Record> {
public:
    using UnitOf<Effect, Record>::UnitOf;

    void push() override { pushParameters(this->fx, this->record, this->modulation); }
};

} // namespace Kivo
