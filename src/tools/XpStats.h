/// "Generate XP Stats": how the presets of some content packs use the instrument, written to
/// "Lumar XP Stats.txt" on the desktop with one line of raw facts per preset. Reads no preset
/// back into its file. Runs on a tool's own thread.
#pragma once

#include "base/PSquareQuantile.h"
#include "tools/ToolProgress.h"

#include <juce_core/juce_core.h>

#include <limits>
#include <map>
#include <string>

class OS;
struct OS_PRESET;

namespace Kivo {

inline constexpr const char* xpStatsFileName = "Lumar XP Stats.txt";

/// One statistic: its least and largest value and an estimate of its median.
struct MinMedMax {
    void add(double value);

    double minimum = std::numeric_limits<double>::max();
    PSquareQuantile median{0.5};
    double maximum = 0.0;
    int count = 0;
};

/// "min, med, max", rounded; "0, 0, 0" without any value.
juce::String formatMinMedMax(const MinMedMax& statistic);

/// Counts by key, in the order of the keys' code points.
using UseTable = std::map<juce::String, int>;

struct XpStatsState {
    XpStatsState() { rawDump.reserve(rawDumpReserve); }

    static constexpr size_t rawDumpReserve = 33'554'432;

    int presets = 0, nameMismatches = 0, biEnvPresets = 0;
    UseTable usedGenerators, usedModSources, usedModDests, usedFx;
    MinMedMax oscsPerPreset, oscsPerLayer, layersPerPreset, fxGroupsPerPreset, arpsPerPreset;
    std::string rawDump; ///< UTF-8, a line per preset
};

/// Adds one preset, whose image the engine holds, to the state.
void collectXpPresetStats(OS& engine, const juce::String& pack, XpStatsState& state,
                          const juce::File& file, const OS_PRESET& preset);

/// The report's text for `numPacks` packs, stamped with `time`.
std::string formatXpStats(const XpStatsState& state, int numPacks, const juce::Time& time);

/// The whole run; the report replaces an earlier one on the desktop.
void generateXpStats(OS& engine, const juce::StringArray& packs, ToolProgress& progress,
                     const std::function<bool()>& shouldStop);

/// Where the report goes.
juce::File xpStatsFile();

} // namespace Kivo
