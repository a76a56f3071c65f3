/*
 * Takes a loaded image of any older format through repair, conversion and final clean-up. Basic
 * repairs come first so that the conversions can rely on counts and names; then the table's steps
 * run, chosen by the version that was stored, and the instance records follow. Only then is the
 * image stamped with the current version, and locks, effects, layers and names are settled on the
 * converted data.
 */
#include "presets/upgrade/Upgrade.h"

#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/RecordRepairs.h"
#include "presets/upgrade/Repairs.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>

namespace Kivo {
namespace {

/// Runs for an image that was stored with a version from `from` up to, but not including, `below`.
struct UpgradeStep {
    // A step without its own start applies to any version under `below`, negative ones included.
    int32_t from = std::numeric_limits<int32_t>::min();
    int32_t below;
    void (*apply)(OS_PRESET&);
};

// In the order of the formats' history: each step expects what the earlier ones leave.
constexpr UpgradeStep upgradeSteps[] = {
    {.from = 0, .below = 1, .apply = upgradeTo2000},
    {.below = 2200, .apply = upgradeTo2200},
    {.below = 2500, .apply = upgradeTo2500},
    {.below = 3000, .apply = upgradeTo3000},
    {.below = 3310, .apply = upgradeCompressorCurves},
    {.below = 3400, .apply = upgradeTo3400},
    {.from = 3260, .below = 3441, .apply = upgradeTo3450},
    {.below = 4000, .apply = upgradeLfoDepthsToModMatrix},
    {.from = 4000, .below = 4080, .apply = upgradeLfoPanAndInsertTargets},
    {.below = formatVersion(4, 5, 1), .apply = upgradeEnvelopeRevisions},
    {.below = formatVersion(4, 5, 0), .apply = upgradeToFxGroups},
    {.below = formatVersion(4, 5, 1), .apply = resetStretchStartPhases},
    {.below = formatVersion(4, 5, 4), .apply = upgradeModSourceCodes},
    {.below = formatVersion(4, 5, 5), .apply = removeInsertDryWetTargets},
    {.below = formatVersion(5, 0, 0), .apply = upgradeToVersion5},
    {.below = formatVersion(5, 0, 2), .apply = upgradeGroupNamesAndLayerTargets},
    {.below = formatVersion(5, 0, 4), .apply = upgradeFxGroupTargetPrefixes},
    {.below = formatVersion(5, 0, 6), .apply = upgradeOtterAndAmpBytes},
    {.below = formatVersion(5, 0, 12), .apply = upgradeGlitchTailAndVolTargets},
    {.below = formatVersion(5, 0, 17), .apply = upgradeDelayTimes},
    {.below = formatVersion(5, 0, 21), .apply = upgradeMacroNames},
    {.below = formatVersion(5, 0, 25), .apply = rescaleAnalogInsertDepths},
};

/// The oscillators' names must be in place before they are repaired, ahead of all other steps.
constexpr int32_t firstVersionWithNameRecords = 4000;

void swapBytes(auto&... values) {
    ((values = juce::ByteOrder::swap(values)), ...);
}

/// These are all the fields of more than one byte that big-endian machines ever stored.
void repairByteOrder(OS_PRESET& image, InstanceRecords& instance, bool isPreset) {
    // The flag is cleared as it is read, so a second pass does not swap the bytes back.
    if (!std::exchange(image.endian.bigEndian, uint8_t{0}))
        return;

    swapBytes(image.version.value, image.properties.version);
    for (auto& group : image.fxGroups)
        for (auto& band : group.chain.eq)
            swapBytes(band.frequency, band.gain, band.q);
    if (!isPreset)
        swapBytes(instance.sound.masterTuning, instance.sound.polyphony);
}

void repairPolyphony(PROPERTIES_PRESET& properties, INSTANCE_SOUND_PRESET& sound) {
    // The instance's value is limited first because it stands in for a stored 0: with 0 in the
    // preset and -3 in the instance, both end at 1.
    sound.polyphony = std::clamp<int16_t>(sound.polyphony, 1, maxPolyphony);
    if (properties.polyphony == 0)
        properties.polyphony = sound.polyphony;
    properties.polyphony = std::clamp<int16_t>(properties.polyphony, 1, maxPolyphony);
}

} // namespace

void upgradePreset(OS_PRESET& image, InstanceRecords& instance, const UpgradeOptions& options) {
    repairByteOrder(image, instance, options.isPreset);
    // Must be read after the byte swap, which can change it, and before the stamp below overwrites
    // it.
    const auto storedVersion = static_cast<int32_t>(image.version.value);

    repairNonFiniteValues(image, instance);
    repairStructure(image);
    repairPolyphony(image.properties, instance.sound);
    if (storedVersion < firstVersionWithNameRecords)
        moveOscillatorNames(image);
    repairOscillators(image);
    const int layersWithOscillators = disableEmptyLayers(image);
    nameUnnamedLayers(image);
    adoptLegacyPresetName(image.properties);

    // All steps are chosen by the stored version, which does not advance. An image of 3300 skips
    // the first four steps, begins with upgradeCompressorCurves and passes over
    // upgradeLfoPanAndInsertTargets, which starts at 4000.
    for (const auto& step : upgradeSteps)
        if (storedVersion >= step.from && storedVersion < step.below)
            step.apply(image);
    upgradeInstanceRecords(image, instance, storedVersion, options.isPreset);
    image.version.value = image.properties.version = currentFormatVersion;

    replaceRetiredNames(image);
    // Locked sections are copied before the repairs below, so they pass through them too.
    if (options.isPreset && options.previousImage != nullptr)
        keepLockedSections(image, *options.previousImage, instance.sound);
    repairEffectGroups(image, storedVersion);
    repairLayers(image);
    repairGlobalModSources(image);
    resolveGlobalModDests(image);
    if (options.origin)
        nameLayersFromOrigin(image, *options.origin);
    // Group names come after layer names, since a group can take the name its layers share.
    nameEffectGroups(image);
    if (layersWithOscillators == 1)
        promoteLayerPortamento(image);
    // The row height is reset on every load, whatever was stored.
    instance.retroLibrarian.resultRowHeight = INSTANCE_LIBRARIAN_PRESET::defaultRowHeight;
}

} // namespace Kivo
