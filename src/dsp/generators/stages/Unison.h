/// How the copies of one voice spread out in pitch, pan and phase. Any thread.
#pragma once

#include "dsp/core/Random.h"
#include "dsp/generators/Generator.h"

namespace Kivo {

struct Unison {
    static constexpr int maxCopies = 5;
    template <typename T>
    using PerCopy = std::array<T, maxCopies>;

    static Unison from(const OSC_PRESET& preset) {
        const int copies = std::clamp(2 + preset.unisonVoices, 2, maxCopies);
        return {.copies = preset.unisonEnabled ? copies : 1,
                .randomStart = preset.unisonMode == UnisonMode::random};
    }

    /// The copies pair up around the voice from the last one down; an odd one stays in the middle.
    float offset(int copy) const {
        constexpr std::array offsets{-1.0f, 1.0f, -2.0f, 2.0f};
        return copy == 0 && copies % 2 == 1 ? 0.0f : offsets[size_t(copies - 1 - copy)];
    }

    float detuneFactor(int copy, const VoiceControls& controls) const {
        constexpr float fullDetune = 0.05f;
        return 1.0f + fullDetune * offset(copy) * controls.unisonDetune;
    }

    float pan(int copy, const VoiceControls& controls) const {
        return controls.pan + offset(copy) * controls.unisonWidth;
    }

    /// Where each copy begins, not yet wrapped: at random within the range, or `stagger` apart.
    /// All five are placed, because more copies may be switched on during the note.
    PerCopy<double> startPositions(const VoiceStart& start, double stagger) const {
        PerCopy<double> positions;
        SharedRandom random;
        for (int copy = 0; double& position : positions)
            position = start.position +
                       (randomStart ? start.randomRange * random.nextUnipolar() : stagger * copy++);
        return positions;
    }

    /// The same for a waveform, in cycles.
    PerCopy<double> startPhases(const VoiceStart& start) const {
        constexpr double staggerCycles = 0.1;
        return startPositions(start, staggerCycles);
    }

    int copies = 1; ///< 1 while unison is off
    bool randomStart = false;
};

} // namespace Kivo
