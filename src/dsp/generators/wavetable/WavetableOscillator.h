/// One unison copy of a wavetable voice: its phase, its place in the table and its sync overlay.
/// Audio thread.
#pragma once

#include "dsp/generators/wavetable/PhaseWarp.h"
#include "dsp/generators/wavetable/WavetablePreset.h"

namespace Kivo {

class WavetableOscillator {
public:
    /// What the copies of a voice have in common for one block.
    struct Shared {
        const WavetablePreset& table; ///< with at least one frame
        PhaseWarp warp;
        float position;      ///< where the voice wants to be, in frames
        float syncSemitones; ///< of the overlay above the note
        float syncRatio;     ///< the same interval as a factor
        float sampleRate;
    };

    /// Builds the tables that all instances share; not on the audio thread.
    static void prepare();

    void start(double startPhase);

    /// Once per block, before `render`. The note lies in 0..`highestWavetableNote`.
    void setNote(const Shared& shared, float note, float increment);

    /// Writes at most `maxSubBlock` samples. A steady copy keeps to the band of its note; any
    /// other is warped, and picks a band for every sample from how fast its phase then moves.
    void render(std::span<float> output, const Shared& shared, bool steady);

    float getPosition() const { return position; }

private:
    void beginCycle(const Shared& shared);
    void renderWithinCycle(std::span<float> output, const Shared& shared, bool steady);
    void addSyncOverlay(std::span<float> output, const float* phases, const WavetablePreset& table);

    int phase = 0, step = 1; ///< see `FixedPhase`
    int note = 0;
    float position = 0.0f;  ///< in frames
    float lastPhase = 0.0f; ///< as it was read, warped or not
    bool started = false;

    /// Held for a cycle, so that the overlay never jumps in the middle of one.
    struct Overlay {
        float ratio = 1.0f; ///< 1 is off
        float gain = 0.0f;
        float position = 0.0f;
        int note = 0;
        int phase = 0;
    } overlay;
};

} // namespace Kivo
