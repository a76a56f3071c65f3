#pragma once
/// The note lengths that stored speed indexes stand for. Any thread.

#include <algorithm>
#include <array>

namespace Kivo {

// clang-format off

/// Cycle lengths in whole notes. Envelopes used this list too before format 5.
inline constexpr std::array<float, 24> lfoSyncLengths{
    4.0f,     3.0f, 2.0f,     1.0f,     1.0f / 2, 1.0f / 4, 1.0f / 8,  1.0f / 16, // straight
    8.0f / 3, 2.0f, 4.0f / 3, 2.0f / 3, 1.0f / 3, 1.0f / 6, 1.0f / 12, 1.0f / 24, // triplet
    6.0f,     4.5f, 3.0f,     1.5f,     0.75f,    0.375f,   0.1875f,   0.09375f,  // dotted
};

/// Cycle lengths in whole notes of multi-stage envelopes and step modulators: straight, triplet
/// and dotted.
inline constexpr std::array<float, 30> envelopeSyncLengths{
    16.0f, 8.0f, 4.0f, 3.0f, 2.0f, 1.0f, 1.0f / 2, 1.0f / 4, 1.0f / 8, 1.0f / 16,
    32.0f / 3, 16.0f / 3, 8.0f / 3, 2.0f, 4.0f / 3, 2.0f / 3, 1.0f / 3, 1.0f / 6, 1.0f / 12, 1.0f / 24,
    24.0f, 12.0f, 6.0f, 4.5f, 3.0f, 1.5f, 0.75f, 0.375f, 0.1875f, 0.09375f,
};

/// Arpeggiator steps from 1/64 to 1/1, in seconds at a tempo of one beat a minute.
inline constexpr std::array<float, 21> arpStepLengths{
    3.75f,  7.5f,   15.0f, 30.0f, 60.0f, 120.0f, 240.0f, // straight
    2.5f,   5.0f,   10.0f, 20.0f, 40.0f, 80.0f,  160.0f, // triplet
    5.625f, 11.25f, 22.5f, 45.0f, 90.0f, 180.0f, 360.0f, // dotted
};

// clang-format on

/// The entry of `arpStepLengths` for a stored speed, which may be out of range.
constexpr float arpStepLength(int speed) {
    const auto last = static_cast<int>(arpStepLengths.size()) - 1;
    return arpStepLengths[static_cast<std::size_t>(std::clamp(speed, 0, last))];
}

constexpr double arpStepBeats(int speed) {
    return arpStepLength(speed) / 60.0;
}

/// The time of a portamento, in the same unit: the arpeggiator's three runs of lengths, each after
/// an entry that is as good as instant.
constexpr float glideLength(int speed) {
    constexpr int runs = 3, perRun = int(arpStepLengths.size()) / runs + 1;
    const int known = std::clamp(speed, 0, runs * perRun - 1);
    return known % perRun == 0 ? 1e-6f : arpStepLength(known - known / perRun - 1);
}

/// How many steps make one swung eighth note; 0 at the speeds that do not swing.
constexpr int arpSwingGroup(int speed) {
    constexpr int thirtySeconds = 1;
    constexpr int sixteenths = 2;
    return speed == thirtySeconds ? 4 : speed == sixteenths ? 2 : 0;
}

/// How much faster a sequence or a gate runs for a speed modulation of -1..1: up to nine times as
/// fast, and down to an eighth.
constexpr float speedModulationFactor(float modulation) {
    constexpr float slowest = 0.125f;
    return modulation >= 0.0f ? 1.0f + 8.0f * modulation * modulation
                              : std::max(1.0f + modulation, slowest);
}

} // namespace Kivo
