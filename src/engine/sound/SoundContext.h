/// What all members of the sound engine share. Audio thread, and holders of the engine lock.
#pragma once

#include "engine/sound/ActivityLights.h"
#include "framework/Mora.h"
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "modulation/ModulationTable.h"

namespace Kivo {

/// With soft sync, the quarter second after the last key came up: patterns keep time in silence,
/// and a key that comes soon enough continues the phrase instead of restarting it.
class LegatoWindow {
public:
    void open() { secondsLeft = windowSeconds; }
    void close() { secondsLeft = -1.0f; }
    bool isOpen() const { return secondsLeft >= 0.0f; }

    void pass(float seconds) {
        if (isOpen())
            secondsLeft -= seconds;
    }

private:
    static constexpr float windowSeconds = 0.25f;

    float secondsLeft = -1.0f;
};

struct SoundContext {
    /// The control ticks in a note length that is given in seconds at one beat a minute.
    double ticksIn(double length) const {
        return length * framework.getTickRate() / framework.getTempo();
    }

    Mora& framework;
    OS_PRESET& preset;
    const InstanceRecords& instance;
    ModulationTable modulation{};
    ActivityLights activity{};
    LegatoWindow legatoWindow{};
};

/// A modulation value in the whole steps of a stored control, rounded towards zero.
inline int wholeSteps(float modulation, float stepsPerUnit = 127.0f) {
    constexpr float beyondAnyControl = 1e4f;
    return int(limit(modulation * stepsPerUnit, -beyondAnyControl, beyondAnyControl));
}

/// The scale at which a modulation of exactly 1 is 127 steps and every step is equally wide.
inline constexpr float fullRangeSteps = 127.99f;

} // namespace Kivo
