#pragma once
/// The small stored records that belong to the preset as a whole. Edited on the message thread and
/// by host automation, read by the audio thread.

#include "model/FixedText.h"
#include "model/Record.h"

namespace Kivo {

constexpr uint32_t packFormatVersion(uint32_t major, uint32_t minor, uint32_t patch) {
    return major << 16 | minor << 8 | patch;
}

/// The format that this build writes. Formats before 4.5 count in decimal: 2000, 3000 and so on.
inline constexpr uint32_t currentFormatVersion = packFormatVersion(5, 1, 6);

inline constexpr const char* initPresetName = "LD Saw Init";
inline constexpr int16_t defaultPolyphony = 32;
inline constexpr int16_t maxPolyphony = 100;

/// What controls the depth of the vibrato.
enum class VibratoSource : int8_t {
    modWheel,
    aftertouch,
    modWheelAndAftertouch,
    macro1,
    macro2,
    macro3,
    macro4,
};

} // namespace Kivo

struct ENDIAN_PRESET {
    uint8_t bigEndian = 0; ///< only in files of old machines; the upgrade swaps their fields
};
static_assert(Kivo::isStoredAs<ENDIAN_PRESET>(1));

struct VERSION_PRESET {
    uint32_t value = Kivo::currentFormatVersion;
};
static_assert(Kivo::isStoredAs<VERSION_PRESET>(4));

struct PROPERTIES_PRESET {
    Kivo::FixedText<28> legacyName; ///< the upgrade moves it into `name`
    uint32_t version = Kivo::currentFormatVersion;
    int8_t volumeBoost = 64;
    int8_t outputLevel = 64;
    int8_t velocityToVolume = 0; ///< bipolar
    Kivo::FixedText<16> author{"Lumar"};
    Kivo::Reserved<1> reservedAfterAuthor{};
    int16_t polyphony = Kivo::defaultPolyphony;
    Kivo::FixedText<64> name{Kivo::initPresetName};
    Kivo::FixedText<64> folder;
    Kivo::FixedText<64> initialName; ///< what it was called when it was first loaded from a file
    Kivo::Reserved<2> reserved{};
    uint32_t layerSoloMask = 0; ///< bit n is layer n; the upper half is carried unchanged
};
static_assert(Kivo::isStoredAs<PROPERTIES_PRESET>(252));
static_assert(offsetof(PROPERTIES_PRESET, polyphony) == 52);
static_assert(offsetof(PROPERTIES_PRESET, layerSoloMask) == 248);

/// The output limiter of format 3. The upgrade turns it into an insert effect.
struct VER3_LIMITER_PRESET {
    uint8_t enabled = 1;
    std::array<uint8_t, 4> settings{45, 90, 1, 25};
};
static_assert(Kivo::isStoredAs<VER3_LIMITER_PRESET>(5));

/// Bipolar offsets that push the filters of all layers towards their limits.
struct FILTER_MOD_PRESET {
    uint8_t enabled = 1;
    int8_t envelope = 0;
    int8_t cutoff = 0;
    int8_t resonance = 0;
    int8_t attack = 0;
    int8_t decay = 0;
    int8_t sustain = 0;
    int8_t release = 0;
    int8_t velocity = 0;
};
static_assert(Kivo::isStoredAs<FILTER_MOD_PRESET>(9));

/// Bipolar offsets that push the amplifiers of all layers towards their limits.
struct AMP_MOD_PRESET {
    uint8_t enabled = 1;
    int8_t pan = 0;
    int8_t spike = 0;
    int8_t spread = 0;
    int8_t attack = 0;
    int8_t decay = 0;
    int8_t sustain = 0;
    int8_t release = 0;
    int8_t drive = 0;
};
static_assert(Kivo::isStoredAs<AMP_MOD_PRESET>(9));

struct VIBRATO_PRESET {
    Kivo::VibratoSource source = Kivo::VibratoSource::modWheel;
    int8_t speed = 64;
    int8_t depth = 32; ///< 127 is three semitones
    uint8_t enabled = 0;
};
static_assert(Kivo::isStoredAs<VIBRATO_PRESET>(4));

struct PITCHBEND_PRESET {
    int8_t rangeUp = 2;    ///< semitones
    int8_t rangeDown = -2; ///< semitones, negative
    int8_t speed = 0;      ///< how fast the pitch follows the wheel
    uint8_t enabled = 1;
};
static_assert(Kivo::isStoredAs<PITCHBEND_PRESET>(4));

/// Switches that take a layer, or a part of it, out of the sound without changing its settings.
struct FEATURE_MATRIX_LINE {
    uint8_t layerOff = 0;            ///< notes start no voices
    uint8_t legacyPortamentoOff = 0; ///< the upgrade folds it into the layer's own switch
    uint8_t arpeggiatorOff = 0;
    Kivo::Reserved<5> reserved{};
};
static_assert(Kivo::isStoredAs<FEATURE_MATRIX_LINE>(8));

struct MACROS_PRESET {
    float value = 0.0f; ///< 0..1
    Kivo::FixedText<32> name;
};
static_assert(Kivo::isStoredAs<MACROS_PRESET>(36));

struct KEYZONE_ZONE {
    uint8_t enabled = 1;
    int8_t low = 0;
    int8_t high = 127;
};

/// The ranges of keys that layers choose from.
struct KEYZONE_PRESET {
    static constexpr int maxZones = 16;

    int8_t count = 1;
    std::array<KEYZONE_ZONE, maxZones> zones{};
};
static_assert(Kivo::isStoredAs<KEYZONE_PRESET>(49));
