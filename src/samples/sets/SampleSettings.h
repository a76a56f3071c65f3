/// The stored records of a user's sample set: variations of zones that point into audio files
/// beside the set, and the state of its editor. Edited on the message thread; a loader reads a copy
/// of its own.
#pragma once

#include "model/preset/Instance.h"

/// The set as a whole, and how the editor shows it.
struct PROP_PRESET {
    uint32_t version = Kivo::currentFormatVersion;
    uint8_t numVariations = 0;
    uint8_t currentVariation = 0;
    Kivo::Reserved<1> reservedAfterVariation{};
    uint8_t fullKeyboard = 0; ///< the editor's keyboard shows all 128 keys
    uint8_t follow = 1;       ///< the view follows the playhead
    Kivo::Reserved<1> reservedAfterFollow{};
    uint16_t currentZone = 0;
    int16_t currentAudioFile = -1; ///< selected instead of a zone; -1 for none
    Kivo::Reserved<2> reservedAfterSelection{};
    double viewStart = 0.0, viewEnd = 0.0; ///< frames
    Kivo::FixedText<64> exportDestination{"User Samples"};
    Kivo::Reserved<4> reservedAfterDestination{64};
    float startViewLength = 1000.0f; ///< frames
    float startViewGain = 1.0f;
    float loopViewLength = 1000.0f; ///< frames
    float loopViewGain = 1.0f;
    Kivo::Reserved<4> reservedTail{};
};
static_assert(Kivo::isStoredAs<PROP_PRESET>(120));
static_assert(offsetof(PROP_PRESET, viewStart) == 16);
static_assert(offsetof(PROP_PRESET, startViewLength) == 100);

/// The run of notes that the editor writes as a MIDI file, for recording another instrument.
struct MIDIEXPORT_PRESET {
    uint8_t lowNote = 36;
    uint8_t highNote = 96;
    uint8_t length = 4; ///< quarter notes, 1..12
    uint8_t gap = 4;    ///< quarter notes, 1..64
    uint8_t step = 6;   ///< semitones, 1..12
    uint8_t velocity = 64;
};
static_assert(Kivo::isStoredAs<MIDIEXPORT_PRESET>(6));

struct VARIATION_PROP_PRESET {
    uint16_t numZones = 0;
    Kivo::Reserved<2> reserved{};
};
static_assert(Kivo::isStoredAs<VARIATION_PROP_PRESET>(4));

/// A zone. Its positions count frames of the audio file, which may have changed since.
struct SAMPLE_PRESET {
    Kivo::FixedText<260> path; ///< relative to the set's folder
    Kivo::FixedText<64> displayName;
    int32_t start = 0;
    int32_t end = 0; ///< the frame after the last one played
    int32_t loopStart = 0;
    int32_t crossfade = 0;   ///< frames
    uint32_t sampleRate = 0; ///< Hz
    int32_t rootKey = 0;
    uint8_t keyHigh = 127, keyLow = 0;
    uint8_t velHigh = 127, velLow = 0;
    uint8_t loopOn = 0;
    uint8_t normalize = 0; ///< the whole file, as the last zone that uses it says
    uint8_t power = 1;
    uint8_t crossfadeOn = 0;
    int8_t fadeCurve = 0; ///< bipolar; 0 is straight
    Kivo::Reserved<3> reserved{};
};
static_assert(Kivo::isStoredAs<SAMPLE_PRESET>(360));
static_assert(offsetof(SAMPLE_PRESET, keyHigh) == 348);

/// Over a megabyte: keep it on the heap.
struct SAMPLE_SETTINGS {
    static constexpr int maxVariations = 16;
    /// An import may leave this many; a variation plays only while it has no more than 128.
    static constexpr int maxZones = 192;

    struct Variation {
        std::span<const SAMPLE_PRESET> usedZones() const {
            return std::span(zones).first(std::min<size_t>(prop.numZones, maxZones));
        }

        VARIATION_PROP_PRESET prop;
        std::array<SAMPLE_PRESET, maxZones> zones;
    };

    std::span<const Variation> usedVariations() const {
        return std::span(variations).first(std::min<size_t>(prop.numVariations, maxVariations));
    }

    PROP_PRESET prop;
    IMPORT_SETTINGS importOptions;
    MIDIEXPORT_PRESET midiExport;
    std::array<Variation, maxVariations> variations;
};

namespace Kivo {

// For records from outside: every count, index and option gets a value that its control can show,
// and every text an end.
void limitToRanges(SAMPLE_SETTINGS& settings);
void limitToRanges(IMPORT_SETTINGS& options);

} // namespace Kivo
