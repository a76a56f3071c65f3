/// The units that need more from their record than a table of bindings. Threads as `GroupUnit`.
///
/// Each takes its effect's class as a parameter, so that a test can put a spy in its place.
#pragma once

#include "engine/effects/units/GroupUnit.h"
#include "engine/effects/units/ImpulseLoader.h"
#include "engine/effects/units/NoiseLoops.h"

#include <chrono>
#include <optional>
#include <thread>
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

/// Waits for the audio thread to finish a fade of `seconds`: until `done`, or until the fade would
/// have ended twice over at the pace that the host's blocks come, as it never does while the group
/// sleeps or the host has stopped.
inline void waitForFade(const AudioPace& pace, float seconds, const auto& done) {
    using Clock = AudioPace::Clock;
    constexpr auto longestWait = std::chrono::milliseconds(250);
    const auto start = Clock::now();
    const auto fade =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    while (!done()) {
        const auto waited = Clock::now() - start;
        if (waited >= std::min<Clock::duration>(longestWait, 2 * (fade + pace.longestGap())))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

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

/// A model is played by an engine that is built outside the engine lock and swapped in under it,
/// fading over from the one that played before.
template <class Reverb>
class ReverbUnit final : public BoundUnit<Reverb, REVERB_PRESET> {
public:
    using BoundUnit<Reverb, REVERB_PRESET>::BoundUnit;

    void update(float) override {
        const auto& stored = this->record;
        if (applied.changeTo(stored.preDelay)) {
            const auto held = this->setup.criticalRegion.scopedEnter();
            this->fx.setParameter(Reverb::Param::preDelay, preDelaySeconds(stored.preDelay));
        }
        if (!stored.enabled) {
            switchOff();
            pending = false;
        } else {
            pending = pending || !built || *built != stored.model;
        }
    }

    /// Builds the engine, which empties some hundred thousand samples of memory, while the old one
    /// plays on; then lets the old one fade out and frees it.
    void finishUpdate() override {
        freed = {};
        if (!std::exchange(pending, false))
            return;
        const auto model = this->record.model;
        auto engine = Reverb::buildEngine(model.view());
        {
            const auto held = this->setup.criticalRegion.scopedEnter();
            this->push();
            engine = this->fx.install(model.view(), std::move(engine));
        }
        built = model;
        engine.reset();
        if (this->setup.silenced()) {
            // A long holder keeps the audio thread out: nothing would play the fade, and nothing
            // is heard that needs one.
            const auto held = this->setup.criticalRegion.scopedEnter();
            engine = this->fx.endFade();
            return;
        }
        waitForFade(this->setup.pace, Reverb::fadeSeconds, [this] { return !this->fx.isFading(); });
        const auto held = this->setup.criticalRegion.scopedEnter();
        engine = this->fx.takeFaded();
    }

private:
    void switchOff() {
        built.reset();
        if (!this->fx.isActive())
            return;
        const auto held = this->setup.criticalRegion.scopedEnter();
        freed = this->fx.releaseEngines();
    }

    Applied<int> applied;
    /// The engines of a reverb switched off, freed once the caller has left the engine lock.
    std::pair<typename Reverb::Engine, typename Reverb::Engine> freed;
    bool pending = false;               ///< an update left an engine to be built
    std::optional<FixedText<16>> built; ///< the model of the engine last installed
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
        this->finishActivation();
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

/// Its memory and curves are made outside the engine lock, and taken up under it; meanwhile the
/// chain passes the unit by, and it glides in once it has them.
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
        if (!this->record.enabled) {
            pending = false;
            if (this->fx.isActive()) {
                const auto held = this->setup.criticalRegion.scopedEnter();
                freed = this->fx.releaseRecording();
            }
        } else {
            pending = pending || !this->fx.isActive();
        }
    }

    void finishUpdate() override {
        freed = {};
        if (!std::exchange(pending, false))
            return;
        auto recording = Glitch::makeRecording(this->setup.sampleRate);
        for (int i = 0; i < GLITCH_PRESET::numPatterns; ++i)
            Glitch::drawPattern(recording, i, this->record.patterns[size_t(i)].nodes());
        const auto held = this->setup.criticalRegion.scopedEnter();
        this->push();
        this->fx.takeRecording(std::move(recording));
    }

    /// The curves of a glitch that is off are drawn when it is switched on.
    void reload() override {
        if (this->fx.isActive())
            for (int i = 0; i < GLITCH_PRESET::numPatterns; ++i)
                this->fx.setPattern(i, this->record.patterns[size_t(i)].nodes());
    }

private:
    bool pending = false; ///< an update left the memory to be made
    /// The memory of a glitch switched off, freed once the caller has left the engine lock.
    typename Glitch::Recording freed;
};

/// The gate reads its record itself.
template <class Gate>
class TranceGateUnit final : public UnitOf<Gate, TG_PRESET> {
public:
    TranceGateUnit(const FXGroupSetup& setup, const TG_PRESET& record)
        : UnitOf<Gate, TG_PRESET>(setup, record) {
        if (setup.ticks != nullptr)
            this->fx.followTicksOf(*setup.ticks);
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

/// The recordings are looked up when they are first needed, outside the engine lock; the unit is
/// switched on once it has them and its memory, and glides in.
template <class Vinylizer>
class VinylizerUnit final : public BoundUnit<Vinylizer, VINYLIZER_PRESET> {
public:
    using BoundUnit<Vinylizer, VINYLIZER_PRESET>::BoundUnit;

    void finishUpdate() override {
        if (this->activationPending() && !hasLoops) {
            const auto loops = findNoiseLoops(this->setup);
            const auto held = this->setup.criticalRegion.scopedEnter();
            for (const auto& loop : loops)
                this->fx.setNoiseSample(loop.slot, loop.left, loop.right);
            hasLoops = true;
        }
        this->finishActivation();
    }

private:
    bool hasLoops = false;
};

} // namespace Kivo
