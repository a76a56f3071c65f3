/// The units that need more from their record than a table of bindings. Threads as `GroupUnit`.
///
/// Each takes its effect's class as a parameter, so that a test can put a spy in its place.
#pragma once

#include "engine/effects/units/GroupUnit.h"
#include "engine/effects/units/ImpulseLoader.h"
#include "engine/effects/units/NoiseLoops.h"

#include <optional>
#include <utility>

namespace Kivo {

/// Remembers the settings last applied, so that a commit that leaves them alone takes no lock.
template <class Settings>
class Applied {
public:
    bool changeTo(const Settings& settings) { return std::exchange(last, settings) != settings; }

private:
    std::optional<Settings> last;
};

inline float preDelaySeconds(int milliseconds) {
    return clamp01(float(milliseconds) * 0.001f);
}

template <class Equalizer>
class EqualizerUnit final : public UnitOf<Equalizer, EQ_BAND> {
public:
    EqualizerUnit(const FXGroupSetup& setup, int band)
        : UnitOf<Equalizer, EQ_BAND>(setup, setup.preset.chain.eq[size_t(band)]), band(band) {}

    void push() override { pushParameters(this->fx, this->record, this->modulation, band); }

private:
    const int band;
};

template <class Delay>
class DelayUnit final : public BoundUnit<Delay, DELAY_PRESET> {
public:
    using BoundUnit<Delay, DELAY_PRESET>::BoundUnit;

    void update(float) override {
        const auto& stored = this->record;
        if (applied.changeTo({stored.mode, stored.time})) {
            const auto held = this->setup.criticalRegion.scopedEnter();
            this->fx.setModeByName(stored.mode.view());
            this->fx.setParameter(Delay::Param::time, clamp01(fromMidi(stored.time)));
        }
        this->updateActivation();
    }

private:
    Applied<std::pair<FixedText<16>, int>> applied;
};

template <class Reverb>
class ReverbUnit final : public BoundUnit<Reverb, REVERB_PRESET> {
public:
    using BoundUnit<Reverb, REVERB_PRESET>::BoundUnit;

    void update(float) override {
        const auto& stored = this->record;
        if (applied.changeTo({stored.model, stored.preDelay})) {
            const auto held = this->setup.criticalRegion.scopedEnter();
            this->fx.setModel(stored.model.view());
            this->fx.setParameter(Reverb::Param::preDelay, preDelaySeconds(stored.preDelay));
        }
        this->updateActivation(); // a change of model may have deactivated the effect
    }

private:
    Applied<std::pair<FixedText<16>, int>> applied;
};

template <class Impulse>
class ImpulseUnit final : public BoundUnit<Impulse, IMPULSE_PRESET> {
public:
    ImpulseUnit(const FXGroupSetup& setup, ImpulseLoader& loader)
        : BoundUnit<Impulse, IMPULSE_PRESET>(setup, setup.preset.chain.impulse), loader(loader) {}

    /// The file is read and shaped in `finishUpdate`, outside the engine lock; until then the sound
    /// passes dry.
    void update(float) override {
        const auto& stored = this->record;
        if (applied.changeTo(stored.preDelay)) {
            const auto held = this->setup.criticalRegion.scopedEnter();
            this->fx.setParameter(Impulse::Param::preDelay, preDelaySeconds(stored.preDelay));
        }

        const bool activated = this->updateActivation();
        if (!stored.enabled) {
            loader.release();
            pending = false;
        } else {
            pending = pending || activated || isReshaped() || loader.isRenamed();
        }
    }

    void finishUpdate() override {
        if (!std::exchange(pending, false))
            return;
        loader.loadIfRenamed();
        reload();
    }

    void reload() override {
        if (!this->fx.isActive())
            return;
        shaped = this->record;
        const auto response = loader.shapedResponse();
        this->fx.setImpulse(response.left, response.right);
    }

private:
    bool isReshaped() const {
        const auto& stored = this->record;
        return stored.pitch != shaped.pitch || stored.envelopeOn != shaped.envelopeOn ||
               !sameBytes(stored.envelope, shaped.envelope);
    }

    ImpulseLoader& loader;
    Applied<int> applied;
    bool pending = false;  ///< an update left the response to be read or shaped again
    IMPULSE_PRESET shaped; ///< the record as it was when the response was last handed over
};

template <class Glitch>
class GlitchUnit final : public BoundUnit<Glitch, GLITCH_PRESET> {
public:
    using BoundUnit<Glitch, GLITCH_PRESET>::BoundUnit;

    void push() override {
        BoundUnit<Glitch, GLITCH_PRESET>::push();
        this->fx.setKeyMode(this->record.midiTrigger != 0);
        this->fx.selectPattern(this->record.selectedPattern);
    }

    void update(float) override {
        if (this->updateActivation())
            reload();
    }

    /// The curves of a glitch that is off are drawn when it is switched on.
    void reload() override {
        if (this->fx.isActive())
            for (int i = 0; i < GLITCH_PRESET::numPatterns; ++i)
                this->fx.setPattern(i, this->record.patterns[size_t(i)].nodes());
    }
};

/// The gate reads its record itself.
template <class Gate>
class TranceGateUnit final : public UnitOf<Gate, TG_PRESET> {
public:
    TranceGateUnit(const FXGroupSetup& setup, const TG_PRESET& record)
        : UnitOf<Gate, TG_PRESET>(setup, record) {
        rewind();
    }

    void rewind() override { this->fx.restart(this->record, this->setup.controlRate); }

    void advance(float tempo) override {
        using enum ArpGateDest;
        const auto& values = this->setup.modulation;
        this->fx.setTempo(tempo);
        this->fx.tick(values[gateSpeed], values[gateShift], values[gateWidth], values[gateMix],
                      values[gateContour]);
    }
};

template <class Ducker>
class DuckerUnit final : public BoundUnit<Ducker, DUCKER_PRESET> {
public:
    using BoundUnit<Ducker, DUCKER_PRESET>::BoundUnit;

    void advance(float tempo) override {
        this->fx.setTempo(tempo);
        this->fx.tick(this->setup.controlRate);
    }
};

template <class Vinylizer>
class VinylizerUnit final : public BoundUnit<Vinylizer, VINYLIZER_PRESET> {
public:
    using BoundUnit<Vinylizer, VINYLIZER_PRESET>::BoundUnit;

    /// The loops are fetched when they are first needed, while the effect is still inactive.
    void update(float) override {
        if (this->record.enabled && !std::exchange(hasLoops, true))
            for (const auto& loop : findNoiseLoops(this->setup))
                this->fx.setNoiseSample(loop.slot, loop.left, loop.right);
        this->updateActivation();
    }

private:
    bool hasLoops = false;
};

} // namespace Kivo
