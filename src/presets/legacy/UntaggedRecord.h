/// The layout of the earliest presets and banks: one record without a tag, for four oscillators
/// and four layers. The fields mean what their namesakes in the current records mean. Any thread.
#pragma once

#include "base/codec/Bytes.h"
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "presets/formats/StateFormats.h"
#include "presets/legacy/EarlyRecords.h"

namespace Kivo::legacy {

/// The first bytes of a record that has since grown.
template <typename Record, size_t Size>
struct StartOf {
    // Sized to what the old record stored, not to `sizeof(Record)`: the offsets of the fields
    // behind it depend on this.
    std::array<uint8_t, Size> bytes;

    // Overwrites only the first `Size` bytes. Later fields keep what the target already holds, so
    // the target must be prepared beforehand.
    void copyInto(Record& record) const { overlay(record, bytes); }
};

// Read as raw bytes, so the order and width of the fields are the file format. The start phase
// source and the direction of an oscillator are not here but in arrays of `UntaggedPreset`.
struct UntaggedOscillator {
    int8_t randomPitch;
    int8_t keyTracking;
    uint8_t mute;
    uint8_t solo;
    FixedText<30> name;
    int8_t delay;
    int8_t pulseWidth;
    int8_t level;
    int8_t pan;
    int8_t transpose;
    int8_t detune;
    UnisonMode unisonMode;
    int8_t unisonVoices;
    int8_t unisonDetune;
    int8_t unisonWidth;
    FadedRange keyRange;
    FadedRange velocityRange;
    int8_t startPhaseMin;
    int8_t startPhaseMax;
    uint8_t octaveUp;
    int8_t octaveUpLevel;
};
// Four of these take 224 bytes behind the 28 of the name, which puts the first layer at byte 252.
static_assert(isStoredAs<UntaggedOscillator>(56));

struct UntaggedInsert {
    INSERT_FX_PROP properties;
    // In the control order of the time; `convert` rearranges them for three effect types.
    std::array<int8_t, 6> settings;
};

/// Portamento and arpeggiator.
struct UntaggedPlayMode {
    PortamentoMode portamentoMode;
    // Belongs to the arpeggiator, although it lies between two portamento fields.
    int8_t strum;
    int8_t portamentoSpeed;
    ArpKeyFilter keyFilter;
    uint8_t arpEnabled;
    ArpMode arpMode;
    int8_t speed;
    int8_t extraOctaves;
    int8_t gate;
    int8_t length;
};

/// A layer's two LFOs are interleaved.
template <typename Value>
using PerLfo = std::array<Value, LAY_PRESET::numLfos>;

// Grouped by field first and by LFO second: fourteen pairs, in which `speed[1]` lies directly
// behind `speed[0]`. `convertLfo` picks one index out of every pair.
struct UntaggedLfos {
    PerLfo<LfoShape> shape;
    PerLfo<int8_t> speed;
    PerLfo<uint8_t> tempoSync;
    PerLfo<LfoTrigger> trigger;
    PerLfo<int8_t> toCutoff, toResonance, toPitch, toVolume, toPan, toPulseWidth;
    PerLfo<int8_t> startPhase, granularity, smoothing, depth;
};

struct UntaggedLfoEnvelopes {
    PerLfo<int8_t> delay, attack, level;
};

struct UntaggedLayer {
    uint8_t enabled;
    uint8_t active;
    Reserved<2> reservedAfterSwitches;
    StartOf<LAY_SOURCE_OSC, 4> sources;
    StartOf<FILTER_PRESET, 15> filter;
    // Lies directly behind the 15 filter bytes. `convert` assigns it to the filter after copying
    // those, and an upgrade step may have zeroed it by then.
    int8_t filterVelocityToEnvelope;
    StartOf<AMP_PRESET, 12> amp;
    uint8_t boostEnabled;
    Reserved<1> reservedAfterBoost;
    // Each LFO reaches one insert only: LFO 0 the first, LFO 1 the second.
    int8_t firstLfoToInsert1;
    int8_t secondLfoToInsert2;
    int8_t boostLow, boostMid, boostFrequency, boostHigh;
    UntaggedInsert insert;
    EarlyTranceGate tranceGate;
    StartOf<DELAY_PRESET, 8> delay;
    UntaggedLfos lfos;
    UntaggedPlayMode playMode;
    KEYRANGE_PRESET keyRange;
    EarlyPattern pattern;
    UntaggedLfoEnvelopes speedEnvelopes;
    UntaggedLfoEnvelopes depthEnvelopes;
    int8_t spike;
    int8_t ampKeyTracking;
    OscillatorMode oscillatorMode;
    Reserved<1> reservedTail;
};
static_assert(isStoredAs<UntaggedLayer>(164));
// The bytes before `insert` are 2 + 2 + 4 + 15 + 1 + 12 + 1 + 1 + 2 + 4 = 44. Checking offsets
// inside the record catches two mistakes that cancel out in the total size.
static_assert(offsetof(UntaggedLayer, insert) == 44 && offsetof(UntaggedLayer, pattern) == 116);

struct UntaggedModSlot {
    int8_t source;
    int8_t amount;
    int8_t destination; ///< in the numbering of the time
    Reserved<1> reserved;
};

struct UntaggedFeatureLine {
    uint8_t portamentoOff;
    uint8_t arpeggiatorOff;
    // Kept by the conversion, but the last two move up by one place in the current line.
    Reserved<3> reserved;
};

/// Two shelves and a peak.
struct UntaggedEqualiser {
    // Also the probe for the byte order: outside 30 to 400, the reader swaps the bytes of this
    // field and of `midGain`.
    int16_t lowFrequency; ///< hertz
    int8_t lowGain;
    int8_t midFrequency;  ///< hundreds of hertz
    int8_t highFrequency; ///< hundreds of hertz
    int8_t highGain;
    int16_t midGain;
};

struct UntaggedPreset {
    // Index i means the same part in each array of this length, so oscillator i, layer i and
    // feature line i are converted together.
    static constexpr size_t numParts = 4; ///< oscillators, and layers

    FixedText<28> name; ///< two letters for the category, a blank and the name
    std::array<UntaggedOscillator, numParts> oscillators;
    std::array<UntaggedLayer, numParts> layers;
    int8_t volumeBoost;
    // Chooses the upgrade steps: 14 to 17 are known, and any other value runs none.
    uint8_t revision;
    StartOf<DELAY_PRESET, 8> delay;
    StartOf<REVERB_PRESET, 8> reverb;
    StartOf<MAIN_FILTER_PRESET, 4> filter;
    int8_t outputLevel;
    Reserved<3> reservedAfterOutput;
    StartOf<FILTER_MOD_PRESET, 8> filterMod;
    StartOf<AMP_MOD_PRESET, 8> ampMod;
    int8_t vibratoSpeed;
    int8_t vibratoDepth;
    VibratoSource vibratoSource;
    int8_t velocityToVolume;
    std::array<StartPhaseSource, numParts> startPhaseSources;
    StartOf<PITCHBEND_PRESET, 2> pitchBend;
    Reserved<2> reservedAfterPitchBend;
    std::array<UntaggedModSlot, 10> modSlots;
    UntaggedPlayMode playMode;
    Reserved<2> reservedAfterPlayMode;
    EarlyPattern pattern;
    UntaggedInsert insert;
    std::array<UntaggedFeatureLine, numParts> featureLines;
    EarlyTranceGate tranceGate;
    Reserved<2> reservedAfterTranceGate;
    UntaggedEqualiser equaliser;
    FixedText<32> arpName;
    FixedText<32> tranceGateName;
    FixedText<16> author;
    std::array<StartOf<USER_LFO_PRESET, 5>, 2> lfos;
    std::array<SampleDirection, numParts> directions;
    // Pads the record up to the key at byte 1352. These bytes pass through the mask like the rest.
    Reserved<158> reservedTail;
    std::array<uint8_t, 4> scrambleKey; ///< big-endian; 0 when all before it is plain
};
// This size is also the offset at which a bank's own settings begin, so a change here would
// misplace them too.
static_assert(isStoredAs<UntaggedPreset>(1356));
static_assert(offsetof(UntaggedPreset, modSlots) == 962);
static_assert(offsetof(UntaggedPreset, equaliser) == 1092);
static_assert(offsetof(UntaggedPreset, author) == 1164);

/// What a bank adds behind its preset.
struct UntaggedBankSettings {
    // In hertz, and the probe for the byte order: 440 in the wrong order reads as -18431, and then
    // `polyphony` is swapped as well.
    int16_t masterTuning;
    int16_t polyphony;
    int8_t transpose;
    int8_t velocityCurve;
    OutputGain outputGain;
    Reserved<1> reservedAfterGain;
    ArpVelocitySource arpVelocitySource;
    Reserved<199> reservedBeforeLocks;
    SectionLock mainFilterLock, mainDelayLock, mainReverbLock, filterModLock;
    Reserved<196> reservedAfterLocks;
    uint8_t firstSpareSwitch;
    Reserved<1> reservedBetweenSwitches;
    uint8_t secondSpareSwitch;
    uint8_t arpLock;
    Reserved<1> reservedAfterArpLock;
    Reserved<2> reservedLocks;
    SectionLock ampModLock;
};
static_assert(isStoredAs<UntaggedBankSettings>(416));
// The fields before the locks take 9 bytes and the reserved block 199, which makes 208.
static_assert(offsetof(UntaggedBankSettings, mainFilterLock) == 208);

// Gives 1356 bytes for a preset and 1356 + 416 = 1772 for a bank.
constexpr size_t untaggedSize(StateKind kind) {
    return sizeof(UntaggedPreset) + (kind == StateKind::bank ? sizeof(UntaggedBankSettings) : 0);
}

/// The two halves of an untagged state, unscrambled. Whatever the state lacks is zero.
UntaggedPreset readUntaggedPreset(ByteSpan state);
// Takes the whole state, not its second half, and skips the preset itself. A state that holds only
// a preset gives zeros.
UntaggedBankSettings readUntaggedBankSettings(ByteSpan state);

} // namespace Kivo::legacy
