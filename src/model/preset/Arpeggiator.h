#pragma once
/// The stored arpeggiator settings, step pattern and note sequence, which the preset and each
/// layer have. Edited on the message thread, read by the commit and the audio thread.

#include "model/FixedText.h"
#include "model/Record.h"

namespace Kivo {

/// Lengths and positions in patterns and sequences count in these fractions of a step.
inline constexpr int arpUnitsPerStep = 32;

enum class ArpMode : int8_t { up, down, upAndDown, asPlayed, random, chord, sequence };

/// Which of the held keys feed the arpeggiator. The editor offers five fixed notes after these.
enum class ArpKeyFilter : int8_t { all, first, last, lowest, highest };

struct ArpStep {
    uint16_t length = 0; ///< in units; 0 is a rest
    int8_t octave = 0;
    int8_t semitone = 0;
    int8_t velocity = 127;
    Reserved<1> reserved{};

    constexpr int pitchOffset() const { return octave * 12 + semitone; }
    bool operator==(const ArpStep&) const = default;
};

struct SequenceNote {
    uint16_t delta = 0;  ///< units since the previous note started
    uint16_t length = 0; ///< in units
    int8_t pitch = 0;    ///< semitones from the held key
    uint8_t velocity = 127;

    bool operator==(const SequenceNote&) const = default;
};

} // namespace Kivo

struct ARP_PRESET {
    Kivo::FixedText<32> name{"Init"};
    uint8_t enabled = 0; ///< the preset's own arpeggiator, when on, replaces those of all layers
    Kivo::ArpMode mode = Kivo::ArpMode::up;
    Kivo::ArpKeyFilter keyFilter = Kivo::ArpKeyFilter::all;
    int8_t speed = 3;        ///< index into `arpStepLengths`
    int8_t extraOctaves = 0; ///< 0..3
    int8_t gate = 127;
    int8_t strum = 0; ///< control ticks between the notes of a chord
    int8_t shuffle = 0;
    Kivo::Reserved<2> reserved{2, 0};
    int16_t length = 16;   ///< steps, 0..256
    int16_t loopStart = 0; ///< a step's index
};
static_assert(Kivo::isStoredAs<ARP_PRESET>(46));
static_assert(offsetof(ARP_PRESET, enabled) == 32);
static_assert(offsetof(ARP_PRESET, length) == 42);

struct ARP_PATTERN_PRESET {
    static constexpr int maxSteps = 256;

    std::array<Kivo::ArpStep, maxSteps> steps{};

    bool operator==(const ARP_PATTERN_PRESET&) const = default;
};
static_assert(Kivo::isStoredAs<ARP_PATTERN_PRESET>(1536));

/// The notes that `ArpMode::sequence` plays, sorted by start and then by pitch.
struct SEQUENCE_PRESET {
    static constexpr int maxNotes = 1024;

    int16_t count = 0;
    int16_t wrap = 0;        ///< units from the `last` note round the loop to `firstLooped`
    int16_t firstLooped = 0; ///< the first note inside the loop, -1 for none
    int16_t last = 0;        ///< the last note that starts inside the pattern, -1 for none
    std::array<Kivo::SequenceNote, maxNotes> notes{};

    bool operator==(const SEQUENCE_PRESET&) const = default;
};
static_assert(Kivo::isStoredAs<SEQUENCE_PRESET>(6152));

/// What the arpeggiator plays of a note sequence, whatever its header says: the engine reads the
/// header through these, and a file read is put through `keepInLimits`.
namespace Kivo::sequences {

int noteCountOf(const SEQUENCE_PRESET& sequence); ///< 0..maxNotes
int lastNoteOf(const SEQUENCE_PRESET& sequence);  ///< -1..count - 1

/// The header into those ranges, a loop that starts after the last note as none, and no negative
/// wrap.
void keepInLimits(SEQUENCE_PRESET& sequence);

} // namespace Kivo::sequences
