/*
 * Converts the combined arpeggiator record into separate settings and pattern records. Stored
 * bytes are laid over a default `OldArpRecord`; if that uses the short steps, they are moved into
 * the long pattern, and the result is then split in two. `addOldArpChunk` hooks this conversion
 * into a chunk list.
 */
#include "presets/legacy/OldArpRecord.h"

#include "presets/legacy/EarlyRecords.h"

namespace Kivo::legacy {
namespace {

/// It began with 32 short steps. The long pattern was appended later, and `shortLength` tells which
/// of the two holds.
struct OldArpRecord {
    static constexpr int8_t usesLongPattern = -1;

    struct ShortStep {
        uint8_t length = 0;
        int8_t octave = 0;
        int8_t semitone = 0;
        int8_t velocity = 0;
    };

    FixedText<32> name{"Init"};
    uint8_t enabled = 0;
    ArpMode mode = ArpMode::up;
    ArpKeyFilter keyFilter = ArpKeyFilter::all;
    int8_t speed = 3;
    int8_t extraOctaves = 0;
    int8_t gate = 127;
    int8_t shortLength = usesLongPattern;
    int8_t strum = 0;
    int8_t shuffle = 0;
    uint8_t reservedBeforeSteps = 2;
    std::array<ShortStep, 32> shortSteps{};
    uint8_t reservedAfterSteps = 0;
    int8_t shortLoopStart = -1;
    int16_t length = 16;
    int16_t loopStart = 0;
    ARP_PATTERN_PRESET pattern;
};
// The bytes are copied in as they are, so no field may move: the short steps fill 42 to 169, and
// the six bytes up to 176 hold the fields behind them.
static_assert(isStoredAs<OldArpRecord>(1712));
static_assert(offsetof(OldArpRecord, shortSteps) == 42 && offsetof(OldArpRecord, pattern) == 176);

void widenShortPattern(OldArpRecord& old) {
    old.length = old.shortLength;
    old.loopStart = old.shortLoopStart;
    // Clears whatever the long pattern held, so the steps behind the short ones are defaults.
    old.pattern = {};

    // `cmp_less` compares by value, so a negative length such as -2 copies nothing instead of
    // turning into a huge unsigned number. A length of 40 stops at the 32 steps there are.
    for (size_t i = 0; i < old.shortSteps.size() && std::cmp_less(i, old.length); ++i) {
        const auto& step = old.shortSteps[i];
        old.pattern.steps[i] = {step.length, step.octave, step.semitone, step.velocity};
    }
}

} // namespace

void upgradeChunkRecord(ByteSpan stored, ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern) {
    OldArpRecord old;
    overlay(old, stored);
    if (old.shortLength != OldArpRecord::usesLongPattern)
        widenShortPattern(old);

    arp = {.name = old.name,
           .enabled = old.enabled,
           .mode = old.mode,
           .keyFilter = old.keyFilter,
           .speed = old.speed,
           .extraOctaves = old.extraOctaves,
           .gate = old.gate,
           .strum = old.strum,
           .shuffle = old.shuffle,
           .reserved = {old.reservedBeforeSteps, old.reservedAfterSteps},
           .length = old.length,
           .loopStart = old.loopStart};
    pattern = old.pattern;
}

void addOldArpChunk(MoraChunkList& list, ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern,
                    std::string_view id) {
    // Holds references, so both targets must outlive the list's use of the converter.
    list.addConverter(
        [&arp, &pattern](ByteSpan stored) { upgradeChunkRecord(stored, arp, pattern); }, id);
}

} // namespace Kivo::legacy
