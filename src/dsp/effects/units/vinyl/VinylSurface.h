/// The sounds of a record's surface: hum, rumble, crackle and scratches from recordings, and
/// synthetic noise, with a gate that fades them out while the music is silent. Part of the vinyl
/// simulator; audio thread, with the recordings handed over before it plays.
#pragma once

#include "dsp/effects/units/vinyl/VinylNoise.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>
#include <span>

namespace Kivo::libFX {

class VinylSurface {
public:
    static constexpr int numSlots = 12;

    /// The controls, each 0..1 as the simulator receives them.
    struct Settings {
        float hum, humType, rumble, rumbleType, crackle, crackleType, crackleCut, scratch,
            scratchType, scratchCut, noise, noiseType;
    };

    /// Keeps the crackle and scratch cuts where they had glided to.
    void prepare(float sampleRate);
    void reset();
    /// Empty spans clear the slot.
    void setSlot(int slot, std::span<const int8_t> left, std::span<const int8_t> right);

    /// After a control of the surface changed: sound for at least a second and a half.
    void rearm();
    /// Whether the gate may fade the surface out at all.
    void setAutoGate(bool on) { autoGate = on; }

    /// Watches the input and says whether the surface sounds in this block.
    bool listen(std::span<const Stereo> dry);
    void add(std::span<Stereo> wet, const Settings& settings);
    /// Fades the whole wet block while the gate closes.
    void fade(std::span<Stereo> wet);

private:
    using Crossover = juce::dsp::LinkwitzRileyFilter<float>;

    struct SlotPlayer {
        std::span<const int8_t> left, right;
        size_t position = 0;
        Stereo next();
    };

    /// A high-pass whose corner glides towards its control.
    struct SurfaceCut {
        Crossover filter;
        float hz = 10.0f;
    };

    void addRecording(std::span<Stereo> wet, int slot, float level);
    void addFiltered(std::span<Stereo> wet, int slot, float level, SurfaceCut& cut, float cutHz);

    float rate = referenceRate;
    int hold = 0, holdLength = 22050;
    int fadeLeft = 441, fadeLength = 441, fadeStart = 0;
    bool fading = false;
    bool autoGate = true;

    std::array<SlotPlayer, numSlots> slots;
    SurfaceCut crackleCut, scratchCut;
    VinylNoise noise;
};

} // namespace Kivo::libFX
