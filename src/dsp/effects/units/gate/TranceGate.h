/// The trance gate of an effect group: a pattern of up to 32 steps that opens and closes the sound
/// in time with the tempo. Audio thread; the editor writes the record's bytes while it plays.
#pragma once

#include "dsp/core/IEffect.h"
#include "dsp/core/Relaxed.h"
#include "dsp/core/TickClock.h"
#include "model/effects/UnitPresets.h"

namespace Kivo {

/// It has no parameters of its own: it reads its record afresh on every tick and block.
class TranceGate final : public IEffect {
public:
    struct Gains {
        float left, right;
    };

    /// Binds the record and rewinds the pattern, leaving the gains to glide on. Needed before the
    /// first tick.
    void restart(const TG_PRESET& record, float controlRate);
    using IEffect::restart;
    /// The engine's count of ticks, which the pattern's place follows; without one the place moves
    /// once per tick call.
    void followTicksOf(const MoraHostSync& sync) { ticks = &sync; }

    /// Once per control tick, with the modulation of speed, shuffle, width, mix and contour.
    void tick(float speedMod, float shuffleMod, float widthMod, float mixMod, float contourMod);

    /// The gains that the step under the play position asks for.
    Gains computeGains() const;
    /// Where the gains are looked up, in steps, through a rest of the engine as well; for displays
    /// on any thread.
    float getPlayPosition() const;
    /// Whether all that ticks and skipped blocks change is the pattern's place and the gains'
    /// glide from step to step, which the engine can then rest through and catch up at once: no
    /// delay or fade-in after a restart runs, the gains stand at their step's targets, and either
    /// every step shares them or, with no shuffle, each glide ends within the step it begins.
    bool keepsTimeInClosedForm() const;
    /// After a rest of the engine that the gate kept time through: moves it to the rest's last
    /// tick, as ticks would have left it.
    void catchUp();

    void setParameter(ParamIndex, float) override {}
    float getParameter(ParamIndex) const override { return 0.0f; }
    void process(StereoBlock block) override;
    void restart(int numSamples) override;
    /// One pass of the pattern and 2 ms.
    int getTailSamples() const override;

private:
    /// The record's settings, brought into the ranges that index the tables.
    struct Pattern {
        int speed, length, loopStart, delay, fadeIn;
    };
    Pattern pattern() const;
    /// The gains that the step at `at` asks for.
    Gains gainsAt(float at) const;

    /// How far the gain moves per sample.
    float slope() const;
    /// The ticks that the longest glide between two steps of the pattern takes while the group
    /// sleeps, and the ticks of the shortest step; none with a shuffle, which shortens steps.
    struct GlideReach {
        double glideTicks, stepTicks;
    };
    std::optional<GlideReach> glideReach() const;
    /// The place at which the gains are looked up on tick `tick`.
    float placeAt(uint64_t tick) const;
    /// A place past the pattern's end, brought back into its loop, at the precision it is kept.
    static double fold(double unfolded, const Pattern& p);

    static constexpr MoraHostSync noEngine{};

    /// Bound by the audio thread at each restart; the panel reads the pattern through it.
    Relaxed<const TG_PRESET*> record = nullptr;
    float tickRate = 0.001f; ///< ticks per second; the first restart sets it

    const MoraHostSync* ticks = &noEngine;
    TickClock clock;
    Pattern clockPattern{};    ///< the pattern that the clock folds into, as of its last tick
    double stepPerTick = 0.0;  ///< of the place, as of the last tick
    float position = 0.0f;     ///< in steps
    float prevPosition = 0.0f; ///< at the start of the tick: the gains are looked up here
    Relaxed<float> shownPosition = 0.0f; ///< a copy of `prevPosition` for displays
    float delayLeft = 0.0f;              ///< 1 after a restart with a delay, counting down to 0
    float fadeLeft = 0.0f;               ///< likewise for the fade-in, once the delay is over
    float shuffleMod = 0.0f, widthMod = 0.0f, mixMod = 0.0f, contourMod = 0.0f;
    Gains gain{0.0f, 0.0f};

    /// While the group sleeps each gain glides as a function of the ticks since its target last
    /// changed, from where it stood then, so that a rest can be caught up exactly.
    struct Glide {
        float from = 0.0f, target = 0.0f;
        uint64_t since = 0; ///< the tick on which the target changed
        bool running = false;
    };
    std::array<Glide, 2> glides{};
    float glideAt(Glide& glide, float& value, float target, uint64_t now) const;
    void catchUpGlides();
};

} // namespace Kivo
