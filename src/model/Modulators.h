#pragma once
/// The stored settings of LFOs, multi-stage envelopes and step modulators. Edited on the message
/// thread, read by the audio thread.

#include "model/Record.h"

namespace Kivo {

enum class LfoShape : int8_t {
    sine,
    triangle,
    fallingSaw,
    risingSaw,
    square,
    constant,
    random,
    positionLockedRandom,
    user,
    pulse,
    variableTriangle,
    roundedVariableTriangle,
};

/// What restarts an LFO.
enum class LfoTrigger : int8_t { none, noteOn, arpeggiator };

/// The preset's own LFOs offer fewer shapes, and number the random one differently.
enum class PresetLfoShape : int8_t { sine, triangle, fallingSaw, risingSaw, square, random };

constexpr LfoShape toLfoShape(PresetLfoShape shape) {
    return shape < PresetLfoShape::random ? static_cast<LfoShape>(shape) : LfoShape::random;
}

/// Fades an amount in after a note starts.
struct LfoEnvelope {
    int8_t delay = 0;
    int8_t attack = 0;
    int8_t level = 0; ///< bipolar
};

struct EnvelopePoint {
    float time = 0.0f;  ///< 0..1, rising from point to point
    float level = 0.0f; ///< 0..1
    float curve = 0.0f; ///< the bend towards the next point, -30..30
};

enum class EnvelopeTimeMode : uint8_t { free, tempoSync };

struct ModulatorStep {
    int8_t value = 0; ///< bipolar
    Reserved<1> reserved{};
};

/// Selects a cycle of one bar when synced.
inline constexpr float defaultModulatorSpeed = 0.175f;

} // namespace Kivo

/// One of a layer's two LFOs. The `legacy` depths are fixed routes of early formats, which the
/// upgrade turns into matrix rows.
struct LFO_PRESET {
    Kivo::LfoShape shape = Kivo::LfoShape::sine;
    int8_t speed = 23;
    uint8_t tempoSync = 1;
    Kivo::LfoTrigger trigger = Kivo::LfoTrigger::none;
    int8_t startPhase = 0;
    int8_t granularity = 0;
    int8_t smoothing = 127;
    int8_t depth = 127;
    Kivo::LfoEnvelope speedEnvelope;
    Kivo::LfoEnvelope depthEnvelope;
    int8_t legacyToCutoff = 0;
    int8_t legacyToResonance = 0;
    int8_t legacyToPitch = 0;
    int8_t toVolume = 0;
    int8_t toPan = 0;
    int8_t legacyToPulseWidth = 0;
    int8_t legacyToInsert1 = 0;
    int8_t legacyToInsert2 = 0;
    std::array<int8_t, 16> userWave{}; ///< bipolar steps of `LfoShape::user`
};
static_assert(Kivo::isStoredAs<LFO_PRESET>(38));
static_assert(offsetof(LFO_PRESET, depthEnvelope) == 11);
static_assert(offsetof(LFO_PRESET, toVolume) == 17);

/// One of the preset's four LFOs, shared by all voices.
struct USER_LFO_PRESET {
    Kivo::PresetLfoShape shape = Kivo::PresetLfoShape::sine;
    int8_t speed = 0;
    uint8_t tempoSync = 0;
    int8_t granularity = 0;
    int8_t syncedSpeed = 0; ///< index into `lfoSyncLengths`
    int8_t depth = 127;
    Kivo::Reserved<1> reserved{1};
    int8_t smoothing = 127;
    uint8_t retrigger = 0;
    int8_t startPhase = 0;
    Kivo::Reserved<2> reservedTail{};
};
static_assert(Kivo::isStoredAs<USER_LFO_PRESET>(12));
static_assert(offsetof(USER_LFO_PRESET, retrigger) == 8);

struct MULTISTAGE_ENV_PRESET {
    static constexpr int maxPoints = 128;

    uint8_t numPoints = 3;
    int8_t loopStart = 0; ///< a point's index
    int8_t loopEnd = 2;   ///< a point's index
    Kivo::EnvelopeTimeMode timeMode = Kivo::EnvelopeTimeMode::tempoSync;
    float speed = Kivo::defaultModulatorSpeed; ///< 0..1
    int8_t gridX = 8;                          ///< the editor's divisions, 1..32
    uint8_t retrigger = 1;
    uint8_t revision = 2; ///< of this record; the upgrade converts 0 and 1
    uint8_t looped = 0;
    std::array<Kivo::EnvelopePoint, maxPoints> points{{{0, 0, 0}, {0.5f, 1, 0}, {1, 0, 0}}};
    int8_t depth = 127;
    int8_t gridY = 8; ///< the editor's divisions, 1..24
    uint8_t releaseLeavesLoop = 0;
    uint8_t legacyScaling = 0; ///< the depth shrinks the bipolar output towards -1, not 0
    Kivo::Reserved<4> reservedTail{};
};
static_assert(Kivo::isStoredAs<MULTISTAGE_ENV_PRESET>(1556));
static_assert(offsetof(MULTISTAGE_ENV_PRESET, points) == 12);
static_assert(offsetof(MULTISTAGE_ENV_PRESET, depth) == 1548);

struct STEPSEQUENCER_PRESET {
    static constexpr int maxSteps = 32;

    uint8_t numSteps = 8;
    int8_t loopStart = 0;
    uint8_t retrigger = 1;
    int8_t contour = 127;                      ///< bipolar: the glide from step to step
    float speed = Kivo::defaultModulatorSpeed; ///< 0..1
    std::array<Kivo::ModulatorStep, maxSteps> steps{{{127}, {0}, {127}, {0}, {127}, {127}, {127}}};
    int8_t depth = 127;
    Kivo::Reserved<3> reserved{};
};
static_assert(Kivo::isStoredAs<STEPSEQUENCER_PRESET>(76));
static_assert(offsetof(STEPSEQUENCER_PRESET, depth) == 72);

/// What the step modulator and the envelope play and the editors show of a record, whatever its
/// bytes: the engine reads its records through these, and every file read is put through
/// `keepInLimits` before it becomes a record, so that the two never disagree.
namespace Kivo::modulators {

inline constexpr int fewestSteps = 2;
inline constexpr int fewestPoints = 2;
inline constexpr float steepestBend = 30.0f; ///< of an envelope point's curve, either way

int stepCountOf(const STEPSEQUENCER_PRESET& step);
int loopStartOf(const STEPSEQUENCER_PRESET& step); ///< 0..count - 1

int pointCountOf(const MULTISTAGE_ENV_PRESET& envelope);
int loopStartOf(const MULTISTAGE_ENV_PRESET& envelope); ///< 0..count - 1
int loopEndOf(const MULTISTAGE_ENV_PRESET& envelope);   ///< 0..count - 1

/// Every field into the range that its control offers; floats that are not finite take the
/// default record's value. A record in range is left as it is.
void keepInLimits(STEPSEQUENCER_PRESET& step);
void keepInLimits(MULTISTAGE_ENV_PRESET& envelope);

} // namespace Kivo::modulators
