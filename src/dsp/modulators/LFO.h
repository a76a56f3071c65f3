/// The low-frequency oscillator. It steps once per control tick on the audio thread; displays may
/// read its phases and values at any time, or draw with an instance of their own.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "dsp/core/Maths.h"
#include "dsp/core/Relaxed.h"
#include "dsp/core/TickClock.h"
#include "model/Modulators.h"

#include <array>
#include <cstdint>

namespace Kivo {

class CModSource_LFO final : public IDSPModule {
public:
    enum class Param {
        rate,
        tempoSync,
        retrigger,  ///< off: a note joins the cycle wherever it is
        startPhase, ///< with retrigger; it also seeds the position-locked random shape
        steps,      ///< cuts a table shape's cycle into fewer and fewer steps, down to six
        smoothing,  ///< table shapes: from a staircase to a curve; random shapes: the glide
        fadeTime,
        fadeCurve,
        width ///< of the pulse and the variable triangles
    };

    static constexpr size_t tableSize = 16;
    using Table = std::array<int8_t, tableSize>;

    /// An unknown shape is a sine. Only `LfoShape::user` reads the table, and without one it plays
    /// the last table that was in use.
    void setWaveform(LfoShape newShape, const Table* userTable = nullptr);

    /// The samples that the engine has rendered: the clock of a free-running LFO.
    void setTimeOrigin(double samples) { timeOrigin = samples; }

    void reset() override { voices.fill({}); }
    void setParameter(ParamIndex index, float value) override;
    void noteOn(int voice) override;
    void tick(int voice) override;
    /// What `tick` does to the voice apart from its value: the phase and where a cycle begins, the
    /// fade-in and the rate. For a voice whose value nobody reads until a later `tick` or
    /// `noteOn`: that finds it where ticks would have left it.
    void tickClock(int voice);
    /// After a rest of the engine that the voice kept time through: moves it to the rest's last
    /// tick, its value too, as ticks would have left it. Only for a voice that keeps time in
    /// closed form.
    void catchUp(int voice);

    float getOutput(int voice) const override { return getBipolarOutput(voice) * 0.5f + 0.5f; }
    float getBipolarOutput(int voice) const override { return voices[size_t(voice)].value; }

    /// Whether a note-on leaves nothing of what the voice played before: not so for the random
    /// shapes, which glide on from their last value and draw from the shared generator.
    bool startsAfreshAtNoteOn() const { return !isRandom(); }
    /// Whether all that ticks change of the voice is its phase, which the engine can then rest
    /// through and catch up at once: not while it fades in, nor for the random shapes.
    bool keepsTimeInClosedForm(int voice) const {
        return !isRandom() && (fadeSeconds == 0.0f || voices[size_t(voice)].fade >= 1.0f);
    }

    /// Where the voice's cycle stands, 0..1, through a rest of the engine as well.
    float getVoicePhase(int voice) const {
        const Voice& at = voices[size_t(voice)];
        return float(at.clock.shownPlace(at.phase, *hostSync, wrapCycles));
    }
    /// Cycles a second at the last tick, tempo and modulation included: how fast a phase moves.
    float getRateHz() const { return tickedHz; }
    /// The value that a random shape is gliding towards.
    float getVoiceValue(int voice) const { return voices[size_t(voice)].randomTarget; }

private:
    struct Voice {
        Relaxed<double> phase; ///< cycles, 0..1, at the clock's last tick
        TickClock clock;
        Relaxed<float> value;
        Relaxed<float> randomTarget;
        float smoothedRandom = 0.0f;
        float fade = 0.0f;
        bool cycleBegun = true; ///< since a random shape last drew
    };

    static constexpr float unquantisedSteps = 256.0f;

    bool isRandom() const {
        return shape == LfoShape::random || shape == LfoShape::positionLockedRandom;
    }
    double phaseAtNoteOn() const;
    float shapeValue(Voice& voice) const;
    float tableValue(float phase) const;
    float variableTriangle(float phase) const;
    float randomValue(Voice& voice) const;
    float positionLockedDraw() const;
    /// Moves the voice's clock on by a tick; true while it fades in.
    bool advance(Voice& voice);
    /// Of a voice that fades in, once its fade has moved on.
    float fadeInGain(const Voice& voice) const;

    LfoShape shape = LfoShape::roundedVariableTriangle;
    std::array<float, tableSize> table{};
    float rate = 0.1f;
    bool tempoSync = false;
    bool retrigger = true;
    float startPhase = 0.0f;
    float steps = unquantisedSteps; ///< per cycle
    float smoothing = 1.0f;
    float fadeSeconds = 0.0f; ///< 0: no fade
    float fadeCurve = 0.5f;
    float width = 0.5f;
    double timeOrigin = 0.0;
    Relaxed<float> tickedHz;

    std::array<Voice, numVoiceStates> voices;
};

} // namespace Kivo
