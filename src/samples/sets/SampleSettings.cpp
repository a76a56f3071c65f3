/*
 * Forces records read from outside into the ranges that the rest of the program relies on. The
 * call for a whole set passes through its parts down to each stored zone, used or not. Values are
 * changed in place and nothing is rejected. Zone positions are left alone, because their limits
 * depend on the length of the audio.
 */
#include "samples/sets/SampleSettings.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr int highestMidiValue = 127;

// Clamps as `int` and then narrows, so the bounds must fit the field's own type. A byte of 200
// limited to 0..127 becomes 127.
template <std::integral T>
void limitField(T& field, int low, int high) {
    field = T(std::clamp<int>(field, low, high));
}

/// What is no number at all takes the record's default.
template <typename Record, std::floating_point T>
void limitField(Record& record, T Record::* field, double low, double high) {
    // A clamp alone would let NaN through, since each comparison with it is false. A
    // `startViewLength` of NaN becomes the default 1000, while one of 5 becomes 10.
    record.*field =
        std::isfinite(record.*field) ? std::clamp(record.*field, T(low), T(high)) : Record().*field;
}

void limitToRanges(PROP_PRESET& prop) {
    limitField(prop.numVariations, 0, SAMPLE_SETTINGS::maxVariations);
    // Limited by the size of the array and not by `numVariations`, so the index can be used on the
    // array but may point at an unused variation.
    limitField(prop.currentVariation, 0, SAMPLE_SETTINGS::maxVariations - 1);
    limitField(prop.currentZone, 0, SAMPLE_SETTINGS::maxZones - 1);
    // The upper bound is the type's own maximum, so only values below -1 change; -1 still means
    // that no file is selected.
    limitField(prop.currentAudioFile, -1, INT16_MAX);
    for (const auto edge : {&PROP_PRESET::viewStart, &PROP_PRESET::viewEnd})
        limitField(prop, edge, 0, INT32_MAX);
    for (const auto length : {&PROP_PRESET::startViewLength, &PROP_PRESET::loopViewLength})
        limitField(prop, length, 10, 1000);
    for (const auto gain : {&PROP_PRESET::startViewGain, &PROP_PRESET::loopViewGain})
        limitField(prop, gain, 1, 50);
    prop.exportDestination.terminate();
}

void limitToRanges(MIDIEXPORT_PRESET& midi) {
    limitField(midi.lowNote, 0, highestMidiValue);
    limitField(midi.highNote, 0, highestMidiValue);
    limitField(midi.length, 1, 12);
    limitField(midi.gap, 1, 64);
    limitField(midi.step, 1, 12);
    limitField(midi.velocity, 1, highestMidiValue);
}

void limitToRanges(SAMPLE_PRESET& zone) {
    // Ends the text inside its fixed field, so that later reads of the path stop there.
    zone.path.terminate();
    zone.displayName.terminate();
    limitField(zone.rootKey, 0, highestMidiValue);
    for (auto* bound : {&zone.keyLow, &zone.keyHigh, &zone.velLow, &zone.velHigh})
        limitField(*bound, 0, highestMidiValue);
    // Leaves out -128, so that the curve reaches equally far both ways; a stored -128 becomes
    // -127.
    limitField(zone.fadeCurve, -INT8_MAX, INT8_MAX);
}

} // namespace

void limitToRanges(IMPORT_SETTINGS& options) {
    for (auto* toggle : {&options.loop, &options.slice, &options.normalize, &options.xfade,
                         &options.detectRoot, &options.isSet})
        limitField(*toggle, 0, 1);
    limitField(options.firstRoot, 0, highestMidiValue);
    limitField(options.rootStep, 0, 11);
    limitField(options.xfadeLen, 1, 99);
    limitField(options, &IMPORT_SETTINGS::loopAttack, 1, 99);
    limitField(options, &IMPORT_SETTINGS::startSensitivity, 0, 100);
    limitField(options, &IMPORT_SETTINGS::endSensitivity, 0, 100);
}

void limitToRanges(SAMPLE_SETTINGS& settings) {
    limitToRanges(settings.prop);
    limitToRanges(settings.importOptions);
    limitToRanges(settings.midiExport);
    for (auto& variation : settings.variations) {
        // Zones past this count are still limited below, because other code, such as the search
        // for normalise flags, walks the whole array.
        limitField(variation.prop.numZones, 0, SAMPLE_SETTINGS::maxZones);
        for (auto& zone : variation.zones)
            limitToRanges(zone);
    }
}

} // namespace Kivo
