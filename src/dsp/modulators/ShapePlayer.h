/// What the multistage envelope and the step sequencer share: both play a shape that lives in the
/// preset. Audio thread; displays may read positions and outputs at any time.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "dsp/core/Relaxed.h"
#include "dsp/core/TickClock.h"

#include <array>

namespace Kivo {

/// The record is edited while it plays and may come from any file, so each tick checks what it
/// reads.
template <typename Record>
class ShapePlayer : public IDSPModule {
public:
    /// Offsets, -1..1, that are added to the record's settings. Only the step sequencer glides.
    enum class VoiceParam { speed, depth, glide, count };

    /// Must come before the first tick, and the record must outlive the ticks that follow.
    void setShape(const Record& record, float beatsPerMinute) {
        shape = &record;
        tempo = beatsPerMinute;
    }

    /// Rewinds the voice, and clears its offsets too.
    void noteOn(int voice) override {
        auto& rewound = voices[size_t(voice)];
        rewound = {};
        rewound.clock.restart(0.0, rewound.clock.currentTick(*hostSync));
    }
    void noteOff(int voice) override { voices[size_t(voice)].released = true; }
    /// Lets a new note join a shape that is already running.
    void copyVoiceState(int from, int to) { voices[size_t(to)] = voices[size_t(from)]; }

    void setVoiceParameter(ParamIndex index, int voice, float value) override {
        if (index.isBelow(VoiceParam::count))
            voices[size_t(voice)].offsets[size_t(index.number)] = value;
    }

    float getOutput(int voice) const override { return voices[size_t(voice)].output; }
    float getBipolarOutput(int voice) const override { return voices[size_t(voice)].bipolarOutput; }
    /// In the envelope's time units, or in steps.
    float getVoicePosition(int voice) const { return float(voices[size_t(voice)].position); }

protected:
    struct Voice {
        Relaxed<double> position; ///< a float would drift against the tempo
        Relaxed<float> output;
        Relaxed<float> bipolarOutput;
        std::array<float, size_t(VoiceParam::count)> offsets{};
        TickClock clock;   ///< of a step sequence: its position follows the ticks
        int nextPoint = 0; ///< of an envelope: the one that the position is heading to
        bool released = false;

        float offset(VoiceParam name) const { return offsets[size_t(name)]; }
    };

    float speedOf(const Voice& voice) const {
        return modulate(finiteOrZero(shape->speed), voice.offset(VoiceParam::speed));
    }
    float depthOf(const Voice& voice) const {
        return modulate(fromMidi(shape->depth), voice.offset(VoiceParam::depth));
    }

    const Record* shape = nullptr;
    float tempo = 120.0f; ///< beats per minute
    std::array<Voice, numVoiceStates> voices;

private:
    static float modulate(float setting, float offset) {
        return clamp01(setting + limit(offset, -1.0f, 1.0f));
    }
};

} // namespace Kivo
