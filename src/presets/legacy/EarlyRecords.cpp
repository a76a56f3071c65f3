/*
 * Turns the trance gate and the 16-step pattern of the earliest format into the current records,
 * field by field.
 */
#include "presets/legacy/EarlyRecords.h"

namespace Kivo::legacy {

void EarlyTranceGate::convertInto(TG_PRESET& gate) const {
    gate.enabled = enabled;
    gate.stereo = stereo;
    gate.mix = mix;
    gate.speed = speed;
    gate.contour = contour;
    // Counts from one block of eight: 0 gives 8 steps, 3 gives 32.
    gate.length = static_cast<int8_t>((extraEights + 1) * 8);
    gate.width = width;
    gate.stepBits = stepBits;
    // The early gate stored none of these, so they are cleared rather than left over from the
    // target.
    gate.shuffle = gate.delay = gate.fadeIn = gate.loopStart = 0;
}

void EarlyPattern::convertInto(ARP_PATTERN_PRESET& pattern) const {
    // A third, a half, two thirds and the whole of a step, after none to three whole steps.
    constexpr std::array<uint16_t, 16> lengths{11, 16, 21, 32, 43,  48,  53,  64,
                                               75, 80, 85, 96, 107, 112, 117, 128};
    constexpr uint8_t soundsBit = 0x80;
    constexpr int lowestOctave = -2;

    for (size_t i = 0; i < numSteps; ++i) {
        auto& step = pattern.steps[i];
        step.velocity = velocities[i];
        if (notes[i] & soundsBit) {
            // For 0xA7 the low bits hold 7 and pick 64, two whole steps of 32; bits 4 to 6 hold 2,
            // which gives octave 0.
            step.length = lengths[notes[i] & 0x0F];
            step.octave = static_cast<int8_t>(lowestOctave + (notes[i] >> 4 & 0x07));
        }
    }
}

} // namespace Kivo::legacy
