/*
 * Gathers usage statistics over the presets of some packs and writes them to one text file on the
 * desktop. `generateXpStats` has the batch runner load each preset, and a fresh `Collector` adds
 * what it finds to an `XpStatsState` shared by the whole run. Two kinds of result grow side by
 * side there: tables and min/median/max figures, and a raw dump with one line per preset.
 * `formatXpStats` turns both into text once the packs are done or the run is stopped.
 */
#include "tools/XpStats.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/product/Product.h"
#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/EffectUnits.h"
#include "model/preset/Queries.h"
#include "model/tables/OscillatorNames.h"
#include "modulation/Sources.h"
#include "tools/PresetProcessor.h"

#include <cmath>
#include <regex>
#include <unordered_set>

namespace Kivo {
namespace {

/// Texts of the image read a character per byte.
juce::String textOf(std::string_view bytes) {
    juce::String text;
    text.preallocateBytes(bytes.size());
    // The cast keeps bytes above 127 from turning negative where char is signed: byte 0xE9 becomes
    // character 233.
    for (const char c : bytes)
        text += juce::juce_wchar(static_cast<unsigned char>(c));
    return text;
}

// The three spellings in which modulation rows name an envelope: "l2env3d" for its depth seen from
// the global matrix, "env3d" for its depth within a layer, and "env3" for the envelope as a
// source.
struct Patterns {
    std::regex globalEnvelopeDepth{R"(l(\d+)env(\d)d)"};
    std::regex layerEnvelopeDepth{R"(env(\d)d)"};
    std::regex envelope{R"(env(\d))"};
};

// Compiled on the first call and then kept, since building a regex for every row would be costly.
const Patterns& patterns() {
    static const Patterns compiled;
    return compiled;
}

// Brings the spellings to one key, so that sets filled from different matrices can be compared.
// The global "l2env3d" gives "l2e3", and so does "env3d" with the layer part "l2". The whole text
// has to match, so "env12" gives nothing.
std::optional<std::string> matchKey(const std::regex& pattern, const std::string& text,
                                    const juce::String& layerPart) {
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    // The match counts the full text as well as the groups, so 3 means that the text named its
    // layer itself.
    if (match.size() == 3)
        return "l" + match[1].str() + "e" + match[2].str();
    return (layerPart + "e").toStdString() + match[1].str();
}

juce::String markOf(bool bipolar) {
    return bipolar ? "<bi>" : "<uni>";
}

void count(UseTable& table, const juce::String& key) {
    ++table[key];
}

// A source without a name is listed under its number, so its rows still show up in the table.
juce::String globalSourceName(int source) {
    if (const auto name = globalModSourceName(source); name && source >= 0)
        return textOf(*name);
    return juce::String(source);
}

// An insert is keyed by its effect type, so the same effect in different insert slots adds to one
// count. Other effects are keyed by their slot. An insert whose type is not valid appears as "i."
// and the number.
juce::String effectKeyOf(const FX_GROUP_PRESET& group, OSHelpers::FX::FXId id) {
    if (!OSHelpers::FX::isInsert(id))
        return OSHelpers::FX::getSlotId(id);
    const auto type =
        group.chain.inserts[size_t(OSHelpers::FX::getInsertIndex(id))].properties.type;
    return isValid(type) ? juce::String("i.") + OSHelpers::FX::getFXName(type)
                         : "i." + juce::String(int(type));
}

// Serves a single preset: the counters and sets start empty and are not reset, so `run` may be
// called once per object. It holds references to the state and the preset, and both must outlive
// it.
class Collector {
public:
    Collector(XpStatsState& state, const OS_PRESET& preset) : state(state), preset(preset) {}

    void run(const juce::String& pack, const juce::File& file) {
        ++state.presets;
        dump(pack.toStdString() + ".");
        dump(std::string(preset.properties.name.view()) + "; ");

        const auto fileName = file.getFileName();
        const int dot = fileName.lastIndexOfChar('.');
        // Only the last extension is cut, so "Pad 1.2.fxp" is compared as "Pad 1.2". A name whose
        // only dot comes first is kept whole.
        const auto stem = dot > 0 ? fileName.substring(0, dot) : fileName;
        if (stem != textOf(preset.properties.name.view())) {
            ++state.nameMismatches;
            item("nameMismatch(" + stem + ")");
        }
        collectOscillators();
        // Has to come before the layers, whose envelope check looks up the depths that the global
        // rows modulate.
        collectGlobalRows();
        collectLayers();
        collectGroups();
        if (preset.arp.enabled)
            arps = 1;

        // The figures are added once per preset, zeros included, so a preset without an effect
        // group still pulls that minimum down to 0.
        state.oscsPerPreset.add(oscs);
        state.layersPerPreset.add(layers);
        state.fxGroupsPerPreset.add(fxGroups);
        state.arpsPerPreset.add(arps);
        // Counts the preset once, however many of its envelopes qualify.
        if (biEnv)
            ++state.biEnvPresets;
        item("oscs=" + juce::String(int(oscs)));
        item("layers=" + juce::String(int(layers)));
        item("layeroscs=" + juce::String(int(maxLayerOscs)));
        item("fxgroups=" + juce::String(int(fxGroups)));
        item("arps=" + juce::String(int(arps)));
        dump("\n");
    }

private:
    void dump(const std::string& text) { state.rawDump += text; }
    // Each item ends in "; " and the line break comes only at the end of `run`, which keeps a
    // preset on one line.
    void item(const juce::String& text) { dump((text + "; ").toStdString()); }

    void collectOscillators() {
        for (const int slot : OSHelpers::OSC::getUsedOscillators(preset)) {
            const auto& oscillator = preset.oscillators[size_t(slot)];
            ++oscs;
            const auto type = OSHelpers::OSC::getTypeName(oscillator);
            count(state.usedGenerators, type);
            // The table counts the oscillator type, while the dump gives a virtual analog
            // oscillator the more telling name from its path. Slots are shown from 1.
            const auto generator = oscillator.type == OscillatorType::virtualAnalog
                                       ? textOf(preset.oscillatorNames[size_t(slot)].path.view())
                                       : type;
            item("o" + juce::String(slot + 1) + "." + generator +
                 (oscillator.hardSync > 0 ? "<sync>" : ""));
        }
    }

    void collectGlobalRows() {
        for (const auto& row : preset.modSlots) {
            if (namesNothing(row.destination))
                continue;
            // The text before the comma fills the "type" column of the report and the rest the
            // "name" column, as in "global, 7<bi>" for an unnamed source 7.
            const auto source = "global, " + globalSourceName(row.source) + markOf(row.bipolar);
            const auto destination = "global, " + textOf(row.destination.view());
            count(state.usedModSources, source);
            item(source);
            count(state.usedModDests, destination);
            item(destination);
            // No layer part is needed, because a global destination carries its layer number.
            if (const auto key = matchKey(patterns().globalEnvelopeDepth,
                                          std::string(row.destination.view()), {}))
                globalDepths.insert(*key);
        }
    }

    /// Counts the rows of a layer or group under the prefix; for a layer, notes its envelopes.
    void collectRows(std::span<const MODMATRIX2_SLOT> rows, const juce::String& prefix,
                     const juce::String& layerPart) {
        for (const auto& row : rows) {
            if (namesNothing(row.destination))
                continue;
            const auto sourceName = textOf(row.source.view());
            const auto source = prefix + sourceName + markOf(row.bipolar);
            const auto destination = prefix + textOf(row.destination.view());
            count(state.usedModSources, source);
            item(source);
            count(state.usedModDests, destination);
            item(destination);
            // An empty layer part marks an effect group. Its rows are counted, but they take no
            // part in the envelope check.
            if (layerPart.isEmpty())
                continue;
            if (const auto key = matchKey(patterns().layerEnvelopeDepth,
                                          std::string(row.destination.view()), layerPart))
                layerDepths.insert(*key);
            // Only a bipolar row makes its source envelope a candidate, and the source has to be
            // the envelope itself.
            if (row.bipolar)
                if (const auto key =
                        matchKey(patterns().envelope, std::string(row.source.view()), layerPart))
                    bipolarEnvelopes.insert(*key);
        }
    }

    void collectLayers() {
        for (int l = 0; l < numLayers; ++l) {
            const auto& layer = preset.layers[size_t(l)];
            if (!layer.properties.enabled)
                continue;
            if (layer.arp.enabled)
                ++arps;
            ++layers;
            const auto layerPart = "l" + juce::String(l + 1);
            // Fills the depth and bipolar sets for this layer, so it must run before the envelope
            // loop below. Keys of earlier layers stay in the sets but cannot be confused, as each
            // holds its layer number.
            collectRows(layer.modSlots, "layer, ", layerPart);

            double used = 0;
            for (const auto plays : layer.sources.plays)
                used += plays;
            state.oscsPerLayer.add(used);
            maxLayerOscs = std::max(maxLayerOscs, used);

            // Looks for an envelope that is a bipolar source while its depth is not fixed at 127.
            // With "env3" as a bipolar source in layer 2, the key is "l2e3": a depth of 100
            // qualifies at once, and a depth of 127 qualifies only if a global row or a row of the
            // layer modulates it.
            for (int k = 1; k <= LAY_PRESET::numEnvelopes; ++k) {
                const auto key = (layerPart + "e" + juce::String(k)).toStdString();
                const bool fullDepth = layer.envelopes[size_t(k - 1)].depth == 127;
                if (bipolarEnvelopes.contains(key) &&
                    (globalDepths.contains(key) || layerDepths.contains(key) || !fullDepth))
                    biEnv = true;
            }
        }
    }

    void collectGroups() {
        for (const auto& group : preset.fxGroups) {
            if (!group.properties.enabled)
                continue;
            ++fxGroups;
            for (const auto id : OSHelpers::FX::getAllFXIds())
                if (OSHelpers::FX::isInChain(group.chain, id)) {
                    const auto key = effectKeyOf(group, id);
                    count(state.usedFx, key);
                    item(key);
                }
            collectRows(group.modSlots, "fxgroup, ", {});
        }
    }

    XpStatsState& state;
    const OS_PRESET& preset;
    double oscs = 0, layers = 0, arps = 0, fxGroups = 0, maxLayerOscs = 0;
    bool biEnv = false;
    // Keys of the form "l2e3", with layer and envelope counted from 1.
    std::unordered_set<std::string> globalDepths, layerDepths, bipolarEnvelopes;
};

// The caller joins the lines with line breaks, so the extra ones around the header become blank
// lines in the report.
void appendTable(juce::StringArray& lines, const char* header, const char* columns,
                 const UseTable& table) {
    lines.add(juce::String("\n") + header + "\n");
    lines.add(columns);
    for (const auto& [key, number] : table)
        lines.add(key + ", " + juce::String(number));
}

} // namespace

void MinMedMax::add(double value) {
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
    median.add(value);
    ++count;
}

// Without values the result is all zeros, not the limits that the minimum and maximum started
// from. Halves round away from zero, so a median of 2.5 is shown as 3.
juce::String formatMinMedMax(const MinMedMax& statistic) {
    if (statistic.count == 0)
        return "0, 0, 0";
    const auto rounded = [](double value) { return juce::String(int64_t(std::round(value))); };
    // A single value is its own median.
    const double median = statistic.count == 1 ? statistic.minimum : statistic.median.getQuantile();
    return rounded(statistic.minimum) + ", " + rounded(median) + ", " + rounded(statistic.maximum);
}

void collectXpPresetStats(OS& engine, const juce::String& pack, XpStatsState& state,
                          const juce::File& file, const OS_PRESET& preset) {
    engine.update();
    Collector(state, preset).run(pack, file);
}

std::string formatXpStats(const XpStatsState& state, int numPacks, const juce::Time& time) {
    juce::StringArray lines;
    lines.add("[About]\n");
    lines.add("DateTime=" + time.formatted("%Y-%m-%d %H:%M:%S"));
    lines.add(juce::String("AppVersion=") + Product::version);
    lines.add("XPs=" + juce::String(numPacks));
    lines.add("Presets=" + juce::String(state.presets));
    lines.add("\n[Basics]\n");
    lines.add("OscsPerPreset(min/med/max)=" + formatMinMedMax(state.oscsPerPreset));
    lines.add("OscsPerLayer(min/med/max)=" + formatMinMedMax(state.oscsPerLayer));
    lines.add("LayersPerPreset(min/med/max)=" + formatMinMedMax(state.layersPerPreset));
    lines.add("FxGroupsPerPreset(min/med/max)=" + formatMinMedMax(state.fxGroupsPerPreset));
    lines.add("ArpsPerPreset(min/med/max)=" + formatMinMedMax(state.arpsPerPreset));
    lines.add("PresetNameMismatches=" + juce::String(state.nameMismatches));
    lines.add("biEnvWithNon127Depth=" + juce::String(state.biEnvPresets));
    appendTable(lines, "[Used Mod Sources]", "type, name, count", state.usedModSources);
    appendTable(lines, "[Used Mod Dests]", "type, name, count", state.usedModDests);
    appendTable(lines, "[Used FX]", "type, count", state.usedFx);
    appendTable(lines, "[Used Generators]", "type, count", state.usedGenerators);
    lines.add("\n[Raw Info Dump]\n");
    // The dump is appended as it stands, outside the line list, and starts on a line of its own
    // below its header.
    return lines.joinIntoString("\n").toStdString() + "\n" + state.rawDump;
}

juce::File xpStatsFile() {
    return juce::File::getSpecialLocation(juce::File::userDesktopDirectory)
        .getChildFile(xpStatsFileName);
}

// Stopping ends the loop over the packs but not the function: what was gathered so far is still
// written and the end still reported. With no packs the report consists of zeros and empty tables.
// `shouldStop` may be empty.
void generateXpStats(OS& engine, const juce::StringArray& packs, ToolProgress& progress,
                     const std::function<bool()>& shouldStop) {
    progress.start();
    XpStatsState state;
    for (int i = 0; i < packs.size(); ++i) {
        if (shouldStop && shouldStop())
            break;
        const auto& pack = packs[i];
        Preset_Processor(engine, shouldStop)
            .batchProcess(
                pack, [](const juce::File&, const juce::File&) { return true; },
                [&](const juce::File& file, OS_PRESET& preset) {
                    collectXpPresetStats(engine, pack, state, file, preset);
                    // The presets are only read, and this result tells the runner so.
                    return Preset_Processor::ProcessResult::NoChange;
                },
                {}, [&](float done) { progress.item(done); });
        // After 1 of 4 packs this reports 0.25. After the last it reports 0.999, because 1 is left
        // to `finish` once the file has been dealt with.
        progress.step(ToolProgress::fractionOf(i + 1, packs.size()));
    }

    const auto target = xpStatsFile();
    const auto text = formatXpStats(state, packs.size(), juce::Time::getCurrentTime());
    const auto desktop = target.getParentDirectory();
    // The writer is called only if the desktop folder exists or can be made. Both branches must
    // have the same type, hence the spelled-out result around the error.
    const auto written = desktop.createDirectory()
                             ? writeFileSafely(target, text)
                             : Result<>(Error{"Cannot write " + target.getFullPathName() +
                                              ": its folder cannot be made"});
    if (!written)
        Logging::log(written.error(), LogLevel::error);
    // Reached after a failed write as well, so the caller gets its closing report either way.
    progress.finish();
}

} // namespace Kivo
