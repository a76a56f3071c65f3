/// The steps from one stored format to the next. `upgradePreset` knows which of them an image
/// needs; a step that is called directly converts without asking. For the thread that loads.
#pragma once

#include "model/preset/Instance.h"
#include "model/preset/Preset.h"

#include <optional>

namespace Kivo {

/// Versions compare as signed numbers. All packed ones are above the decimal ones of early formats.
constexpr int32_t formatVersion(uint32_t major, uint32_t minor, uint32_t patch) {
    return static_cast<int32_t>(packFormatVersion(major, minor, patch));
}

/// Writes the chains that early formats had built in: the main group runs those of its units that
/// are on, and every other group runs a fixed list. The init preset starts from them too:
/// FixedChains.cpp
void rebuildFxChainFromFlags(OS_PRESET& image);

// Formats 1 to 3: FormatsBefore4.cpp
void moveOscillatorNames(OS_PRESET&);
void upgradeTo2000(OS_PRESET&);
void upgradeTo2200(OS_PRESET&);
void upgradeTo2500(OS_PRESET&);
void upgradeTo3000(OS_PRESET&);
void upgradeCompressorCurves(OS_PRESET&);
void upgradeTo3400(OS_PRESET&);
void upgradeTo3450(OS_PRESET&);

// Format 4 brought effect chains and the layers' matrices: Format4.cpp
void upgradeLfoDepthsToModMatrix(OS_PRESET&);
void upgradeLfoPanAndInsertTargets(OS_PRESET&);

/// The insert slot that a layer row of format 4 aims at ("i2Par1"), if any.
std::optional<size_t> legacyInsertTargetOf(const MODMATRIX2_SLOT&);

// Format 4.5 moved the layers' effects into groups: Format45.cpp
void upgradeEnvelopeRevisions(OS_PRESET&);
/// One envelope, as a file of an earlier revision holds it.
void upgradeEnvelopeRevision(MULTISTAGE_ENV_PRESET&);
void upgradeToFxGroups(OS_PRESET&);
void resetStretchStartPhases(OS_PRESET&);
void upgradeModSourceCodes(OS_PRESET&);
void removeInsertDryWetTargets(OS_PRESET&);

// The routes that had to follow those effects, called by `upgradeToFxGroups`: Format45Routes.cpp
void moveInsertRoutesToGroups(OS_PRESET&);
void renameEffectTargets(OS_PRESET&);
void renameLayerTargets(OS_PRESET&);
void retargetMovedLfos(OS_PRESET&);
void foldConstantGroupLfos(OS_PRESET&);

// Format 5.0 made "bipolar" a switch of the route: Format5.cpp
void upgradeToVersion5(OS_PRESET&);

/// Turns "biLFO1" and its kind into the plain name; false for any other name.
bool renameBipolarSource(RouteName& source);

// The revisions of format 5: Format5Revisions.cpp
void upgradeGroupNamesAndLayerTargets(OS_PRESET&);
void upgradeFxGroupTargetPrefixes(OS_PRESET&);
void upgradeOtterAndAmpBytes(OS_PRESET&);
void upgradeGlitchTailAndVolTargets(OS_PRESET&);
void upgradeDelayTimes(OS_PRESET&);
void upgradeMacroNames(OS_PRESET&);
void rescaleAnalogInsertDepths(OS_PRESET&);

// Single records, which effect presets from before format 5 need too.
void upgradeLimiter(LimiterSettings&);
void upgradeOtter(OTTER_PRESET&);
void upgradeDelayTime(DELAY_PRESET&);
void restoreGlitchGrid(GLITCH_PRESET&);

/// All changes to the settings that a bank stores beside the image: InstanceSettings.cpp
void upgradeInstanceRecords(OS_PRESET&, InstanceRecords&, int32_t storedVersion, bool isPreset);

} // namespace Kivo
