/// Plays a row of up to 32 values in time with the host, round and round. Threads as `ShapePlayer`.
#pragma once

#include "dsp/modulators/ShapePlayer.h"
#include "model/Modulators.h"

namespace Kivo {

/// The speed sets the length of one pass over all steps. Each step travels from the value before it
/// to its own: at once with a contour of 1, evenly at 0, and at the last moment at -1.
class CModSource_StepSequencer final : public ShapePlayer<STEPSEQUENCER_PRESET> {
public:
    void tick(int voice) override;

private:
    /// The record's pattern, brought into range: what the place folds into.
    struct Loop {
        int numSteps, loopStart;
        bool operator==(const Loop&) const = default;
    };
    Loop loop() const;
    static double fold(double unfolded, const Loop& loop);
    void advance(Voice& voice, bool refolds, const Loop& loop);
    float valueOf(const Voice& voice, int numSteps) const;

    /// The loop that each voice's clock folds into, as of its last tick.
    std::array<Loop, numVoiceStates> clockLoops{};
};

} // namespace Kivo
