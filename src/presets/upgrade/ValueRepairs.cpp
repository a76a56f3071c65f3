/*
 * Repairs the values of an image in place: floats that are not finite get defaults, indexes and
 * counts are brought into range, and rows of the global modulation table lose unknown sources and
 * gain the index of their destination. The functions share no state beyond the image they are
 * handed, apart from the note pitches, which lie in the instance records. Nothing is returned; a
 * bad row is reported in the log.
 */
#include "model/Modulators.h"
#include "modulation/DestIds.h"
#include "modulation/Sources.h"
#include "presets/upgrade/FieldEdits.h"
#include "presets/upgrade/RecordRepairs.h"
#include "presets/upgrade/Repairs.h"

namespace Kivo {
namespace {

void repairFloats(MULTISTAGE_ENV_PRESET& envelope) {
    static constexpr MULTISTAGE_ENV_PRESET defaults;
    replaceNonFinite(envelope.speed, defaults.speed);
    // Each point falls back on the default point of the same index, so a repaired point fits its
    // place in the default shape.
    for (size_t i = 0; i < envelope.points.size(); ++i) {
        replaceNonFinite(envelope.points[i].time, defaults.points[i].time);
        replaceNonFinite(envelope.points[i].level, defaults.points[i].level);
        replaceNonFinite(envelope.points[i].curve, defaults.points[i].curve);
    }
}

} // namespace

void repairNonFiniteValues(OS_PRESET& image, InstanceRecords& instance) {
    for (auto& macro : image.macros)
        replaceNonFinite(macro.value, MACROS_PRESET{}.value);

    for (auto& fm : image.fm)
        for (auto& fmOperator : fm.operators)
            replaceNonFinite(fmOperator.userLevels, FMOperatorPreset{}.userLevels);

    for (auto& layer : image.layers) {
        for (auto& envelope : layer.envelopes)
            repairFloats(envelope);
        for (auto& modulator : layer.stepModulators)
            replaceNonFinite(modulator.speed, defaultModulatorSpeed);
    }

    // A note without a pitch falls back on equal temperament.
    auto& pitches = instance.tuning.pitches;
    // Entry 69, for example, falls back on 69.0.
    for (size_t note = 0; note < pitches.size(); ++note)
        replaceNonFinite(pitches[note], static_cast<float>(note));
}

void repairStructure(OS_PRESET& image) {
    for (auto& group : image.fxGroups)
        repairChainIndexes(group.chain);

    for (auto& layer : image.layers) {
        replaceBadIndex<int8_t>(layer.properties.fxGroup, numFxGroups, mainFxGroup,
                                "LAY_PROPERTIES.fxGroup");
        for (auto& envelope : layer.envelopes)
            limitField(envelope.numPoints, modulators::fewestPoints,
                       MULTISTAGE_ENV_PRESET::maxPoints, "MULTISTAGE_ENV_PRESET.numPoints");
    }
}

void repairGlobalModSources(OS_PRESET& image) {
    for (auto& row : image.modSlots) {
        // A source counts as valid when it has a name.
        if (!globalModSourceName(row.source)) {
            Logging::log(fmt::format("MODMATRIX_SLOT.src is invalid: {}", row.source),
                         LogLevel::error);
            // The whole row is reset, not just its source.
            row = {};
        }
    }
}

void resolveGlobalModDests(OS_PRESET& image) {
    for (auto& row : image.modSlots) {
        // Set before the lookup, so that a row without a route ends at noDest whatever index it
        // held.
        row.destinationIndex = noDest;
        if (row.destination == noRouteName)
            continue;

        row.destinationIndex = static_cast<uint16_t>(findModDest(row.destination.view()));
        // The row keeps the name that was not found; only its index says that it leads nowhere.
        if (row.destinationIndex == noDest)
            Logging::log(fmt::format("mod dest not found for source: {}",
                                     globalModSourceName(row.source).value_or(noRouteName)),
                         LogLevel::warning);
    }
}

} // namespace Kivo
