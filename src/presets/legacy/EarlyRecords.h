/// Pieces of the earliest format, which several of the older readers share. For
/// any thread that owns the target.
#pragma once

#include "base/codec/Bytes.h"
#include "model/effects/UnitPresets.h"
#include "model/preset/Arpeggiator.h"
#include "model/preset/Instance.h"

#include <algorithm>

namespace Kivo::legacy {

/// Lays stored bytes over a record. What they do not reach keeps its value.
template <typename Record>
void overlay(Record& record, ByteSpan stored) {
    std::ranges::copy(stored.first(std::min(stored.size(), sizeof record)),
                      mutableBytesOf(record).begin());
}

struct EarlyTranceGate {
    uint8_t enabled;
    uint8_t stereo;
    int8_t mix;
    int8_t speed;
    int8_t contour;
    uint8_t extraEights; ///< the length is eight steps and this many times eight more
    int8_t width;
    Reserved<1> reserved;
    decltype(TG_PRESET::stepBits) stepBits;

    /// Leaves the name and the step levels alone.
    void convertInto(TG_PRESET& gate) const;
};
static_assert(isStoredAs<EarlyTranceGate>(16));

struct EarlyPattern {
    static constexpr size_t numSteps = 16;

    std::array<uint8_t, numSteps> notes; ///< bit 7: sounds; bits 4-6: octave; bits 0-3: length
    std::array<int8_t, numSteps> velocities;

    /// Sets the first steps. A rest takes the velocity and keeps the rest of what it had.
    void convertInto(ARP_PATTERN_PRESET& pattern) const;
};
static_assert(isStoredAs<EarlyPattern>(32));

/// The settings that banks have had from the start, from either old layout.
void convertEarlySoundSettings(const auto& old, INSTANCE_SOUND_PRESET& sound) {
    sound.masterTuning = old.masterTuning;
    sound.polyphony = old.polyphony;
    sound.transpose = old.transpose;
    sound.velocityCurve = old.velocityCurve;
    sound.outputGain = old.outputGain;
    sound.arpVelocitySource = old.arpVelocitySource;
    sound.reservedBeforeLocks = {old.firstSpareSwitch, old.secondSpareSwitch};
    sound.arpLock = old.arpLock;
    sound.reservedLocks = old.reservedLocks;
    sound.ampModLock = old.ampModLock;
    sound.mainFilterLock = old.mainFilterLock;
    sound.mainDelayLock = old.mainDelayLock;
    sound.mainReverbLock = old.mainReverbLock;
    sound.filterModLock = old.filterModLock;
}

} // namespace Kivo::legacy
