/*
 * Cleans up one preset at a time for an expansion, logging what it finds and, with Optimize,
 * changing the record to match. checkDestinationFolder has to pass before the first preset,
 * because the reference fixes copy banks into that folder. cleanUpPreset then works in a fixed
 * order, from effect units and rows to oscillators, layers and groups, since a removal can leave
 * something further on without a use. With Optimize it ends on the sample references, where a bank
 * is copied before its reference is renamed. ExpansionCleanupState carries options, known folders,
 * counts and used samples from preset to preset.
 */
#include "tools/ExpansionCleanup.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "base/text/Text.h"
#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/EffectUnits.h"
#include "model/preset/Queries.h"
#include "modulation/RouteQueries.h"

namespace Kivo {
namespace {

using OSHelpers::FX::FXId;
using Outcome = Preset_Processor::ProcessResult;

// Samples in these folders are not copied into the pack. They are compared with what folderOf
// returns, slash included, and without regard to case, so "rom/Kick" counts as known.
constexpr const char* fixedKnownFolders[] = {"OSC/",    "Rom/",           "ROMExt/",
                                             "ROMEx2/", legacyPackFolder, "Rom4WT/"};
constexpr int followerSourceOfGroup0 = 28; ///< the global source number of group 0's follower
// Counted in UTF-8 bytes, not characters: a fixed name of 130 bytes is refused as 3 bytes too
// long.
constexpr size_t maxSampleNameBytes = 127;
// One bit for each layer, the lowest for layer 0; four layers would give 0b1111. The shift needs
// numLayers below 32.
constexpr uint32_t layerMask = (1u << numLayers) - 1;

// The aphaser settings that make it a puncher, and the puncher setting that takes its depth.
constexpr int phaserRate = 0, phaserFeedback = 1, phaserDepth = 3, phaserSpread = 6,
              phaserStereo = 7;
constexpr int punchAmount = 2;

// An impulse envelope that opens at once and never closes.
constexpr float squareAttackEnd = 0.015f, squareDecayEnd = 0.985f, squareLevel = 0.99f;

// Picks the wording for a finding. The change itself is left to the caller, which asks optimize()
// again. It refers to the state and must not outlive it.
struct Lines {
    const ExpansionCleanupState& state;
    bool optimize() const { return state.options.optimize; }
    /// The report alone, or with Optimize the change's own line.
    void finding(const juce::String& report, LogLevel reportLevel, const juce::String& change,
                 LogLevel changeLevel = LogLevel::info) const {
        if (optimize())
            Logging::log(change, changeLevel);
        else
            Logging::log(report, reportLevel);
    }
};

juce::String groupLeadIn(const OS_PRESET& preset, int group) {
    return "FXGroup " + juce::String(group) + " '" +
           preset.fxGroups[size_t(group)].properties.name.toString();
}

juce::String oscillatorLeadIn(const OS_PRESET& preset, int slot) {
    return "Oscillator " + juce::String(slot) + " '" +
           preset.oscillatorNames[size_t(slot)].path.toString();
}

juce::String layerLeadIn(const OS_PRESET& preset, int layer) {
    return "Layer " + juce::String(layer) + " '" +
           preset.layers[size_t(layer)].properties.name.toString();
}

const FX_GROUP_PRESET& defaultGroup() {
    static const auto record = std::make_unique<FX_GROUP_PRESET>();
    return *record;
}

const LAY_PRESET& defaultLayer() {
    static const auto record = std::make_unique<LAY_PRESET>();
    return *record;
}

void resetOscillator(OS_PRESET& preset, int slot) {
    preset.oscillators[size_t(slot)] = OSC_PRESET{};
    preset.oscillatorNames[size_t(slot)] = OSC_NAME_PRESET{};
}

// Clearing the layers' switches can leave a layer with no oscillator at all, which cleanUpLayers
// later finds as orphaned.
void removeOscillator(OS_PRESET& preset, int slot) {
    resetOscillator(preset, slot);
    for (auto& layer : preset.layers)
        layer.sources.plays[size_t(slot)] = 0;
}

/// The units of a group's chain in its order, with the slot's stored name.
template <typename Visit>
void forEachChainUnit(FX_GROUP_PRESET& group, Visit visit) {
    // Refers to the live chain, so a visitor may switch a unit off but must not add, remove or
    // move slots. Names that give no id are passed over.
    const auto& properties = group.chain.properties;
    for (int i = 0; i < properties.length(); ++i) {
        const auto name = properties.slotIds[size_t(i)].view();
        if (const auto id = OSHelpers::FX::fxIdFromName(name))
            visit(*id, name);
    }
}

juce::String destinationPrefixOf(int group) {
    return group == mainFxGroup ? juce::String("xM") : "x" + juce::String(group + 1);
}

// A unit is switched off when its mix stands at dry and no modulation is found that could move it
// from there; one use of its dry, wet or mix parameter keeps it.
void disableDryUnits(const Lines& lines, OS_PRESET& preset) {
    for (int g = 0; g < numFxGroups; ++g) {
        auto& group = preset.fxGroups[size_t(g)];
        forEachChainUnit(group, [&](FXId id, std::string_view name) {
            if (!OSHelpers::FX::isEnabled(group.chain, id))
                return;
            const auto mix = OSHelpers::FX::getMixParameter(group, id);
            if (!mix.leftDry)
                return;
            const auto prefix = destinationPrefixOf(g);
            // A group's own rows name the parameter bare, the preset's matrix with the group's
            // prefix, such as "x1" for group 0, so both spellings are looked up. A parameter that
            // the unit lacks is null and skipped.
            for (const char* parameter : {mix.dry, mix.wet, mix.mix})
                if (parameter != nullptr &&
                    (isModDestUsedInFxGroup(preset, g, parameter) ||
                     isModDestUsedInMatrix(preset, utf8View(prefix + parameter))))
                    return;
            const auto unit = decodeText(name);
            lines.finding(groupLeadIn(preset, g) + "' has '" + unit + "' with dry signal only!",
                          LogLevel::warning,
                          groupLeadIn(preset, g) + "' has '" + unit +
                              "' with DRY SIGNAL ONLY and will be removed!");
            // The unit keeps its place in the chain for now; tidyChainsAndRows takes out what is
            // no longer enabled.
            if (lines.optimize())
                *OSHelpers::FX::getPresetData(group.chain, id) = 0;
        });
    }
}

void disableUnusedFollowers(const Lines& lines, OS_PRESET& preset) {
    for (int g = 0; g < numFxGroups; ++g) {
        auto& group = preset.fxGroups[size_t(g)];
        forEachChainUnit(group, [&](FXId id, std::string_view) {
            // The source number follows the group: group 0 is looked up as 28 and group 2 as 28 +
            // 2 = 30.
            if (id != FXId::follower || !OSHelpers::FX::isEnabled(group.chain, id) ||
                isFollowerUsed(preset, followerSourceOfGroup0 + g))
                return;
            lines.finding(
                groupLeadIn(preset, g) + "' has FOLLOWER which is not used as mod source!",
                LogLevel::warning,
                groupLeadIn(preset, g) +
                    "' has FOLLOWER which is not used as mod source and will be removed!");
            if (lines.optimize())
                *OSHelpers::FX::getPresetData(group.chain, id) = 0;
        });
    }
}

/// Keeps the rows that do something, in their order, and empties the rest after them.
template <typename Rows, typename Keeps>
void compactRows(Rows& rows, Keeps keeps) {
    // The write position never gets ahead of the row being read, so rows can be moved in place: A,
    // off, B, off becomes A, B and two empty rows.
    auto next = rows.begin();
    for (auto& row : rows)
        if (keeps(row))
            *next++ = row;
    std::fill(next, rows.end(), typename Rows::value_type{});
}

// Runs only with Optimize, and after the dry units and unused followers were switched off, so that
// they leave the chains here. It goes through the list of ids instead of the chain, which changes
// with a removal. Nothing is logged.
void tidyChainsAndRows(OS_PRESET& preset) {
    for (auto& group : preset.fxGroups)
        for (const auto id : OSHelpers::FX::getAllFXIds())
            if (OSHelpers::FX::isInChain(group.chain, id) &&
                !OSHelpers::FX::isEnabled(group.chain, id))
                OSHelpers::FX::removeFromChain(group.chain, id);

    // One missing part is enough to drop a row: a source with amount 0 goes, and so does one whose
    // destination names nothing.
    compactRows(preset.modSlots, [](const MODMATRIX_SLOT& row) {
        return row.enabled && row.source != 0 && row.amount != 0 && !namesNothing(row.destination);
    });
    for (auto& layer : preset.layers) {
        compactRows(layer.functions, [](const FUNCMATRIX_SLOT& row) { return row.isActive(); });
        compactRows(layer.modSlots, [](const MODMATRIX2_SLOT& row) { return row.isActive(); });
    }
    for (auto& group : preset.fxGroups)
        compactRows(group.modSlots, [](const MODMATRIX2_SLOT& row) { return row.isActive(); });

    // What was set behind a switch that is off is lost here, as the whole record goes back to its
    // defaults.
    if (!preset.ampMod.enabled)
        preset.ampMod = AMP_MOD_PRESET{};
    if (!preset.filterMod.enabled)
        preset.filterMod = FILTER_MOD_PRESET{};
}

void cleanUpOscillators(const Lines& lines, OS_PRESET& preset) {
    // Free slots are reset in both modes and without a log line; used ones are removed only with
    // Optimize.
    for (const int slot : OSHelpers::OSC::getFreeOscillators(preset))
        resetOscillator(preset, slot);

    bool anySolo = false;
    for (const int slot : OSHelpers::OSC::getUsedOscillators(preset)) {
        const auto& oscillator = preset.oscillators[size_t(slot)];
        // Noted before the mute check, so the solo of a muted slot counts too.
        anySolo = anySolo || oscillator.solo != 0;
        if (oscillator.mute == 0)
            continue;
        lines.finding(oscillatorLeadIn(preset, slot) + "' is MUTED!", LogLevel::error,
                      oscillatorLeadIn(preset, slot) + "' was removed because it was MUTED!");
        if (lines.optimize())
            removeOscillator(preset, slot);
    }
    if (!anySolo)
        return;
    if (!lines.optimize()) {
        Logging::log("Some oscillators are SOLOED!", LogLevel::error);
        return;
    }
    for (const int slot : OSHelpers::OSC::getUsedOscillators(preset))
        if (preset.oscillators[size_t(slot)].solo == 0) {
            Logging::log(oscillatorLeadIn(preset, slot) +
                             "' was removed because another oscillator is SOLOED!",
                         LogLevel::info);
            removeOscillator(preset, slot);
        }
}

void cleanUpLayers(const Lines& lines, OS_PRESET& preset) {
    // Bit l stands for layer l. The bits of layers that are off are cleared first, in both modes,
    // because a leftover solo would otherwise condemn the layers that are on: 0b0101 with layer 2
    // off becomes 0b0001.
    auto& soloMask = preset.properties.layerSoloMask;
    const auto isOn = [&](int l) { return preset.layers[size_t(l)].properties.enabled != 0; };
    for (int l = 0; l < numLayers; ++l)
        if (!isOn(l))
            soloMask &= ~(1u << l);

    const auto removeLayers = [&](auto finds, const char* report, const char* change) {
        for (int l = 0; l < numLayers; ++l) {
            if (!isOn(l) || !finds(preset.layers[size_t(l)]))
                continue;
            lines.finding(layerLeadIn(preset, l) + report, LogLevel::error,
                          layerLeadIn(preset, l) + change);
            if (lines.optimize())
                preset.layers[size_t(l)] = defaultLayer();
        }
    };
    removeLayers([](const LAY_PRESET& layer) { return layer.properties.mute != 0; }, "' is MUTED!",
                 "' was removed because it was MUTED!");
    // Finds layers that no oscillator plays into. Without Optimize a muted oscillator still has
    // its switches, so a layer fed by that one alone is not reported here.
    removeLayers(
        [](const LAY_PRESET& layer) {
            return std::ranges::all_of(layer.sources.plays, [](uint8_t on) { return on == 0; });
        },
        "' is ORPHANED!", "' was removed because it was ORPHANED!");

    // Bits above the last layer are masked off; a stray one would otherwise pass for a solo and,
    // with no real solo set, remove every layer that is on.
    if ((soloMask & layerMask) != 0) {
        if (!lines.optimize()) {
            Logging::log("Some layers are SOLOED!", LogLevel::error);
        } else {
            for (int l = 0; l < numLayers; ++l)
                if ((soloMask & (1u << l)) == 0 && isOn(l)) {
                    Logging::log(layerLeadIn(preset, l) +
                                     "' was removed because another layer is SOLOED!",
                                 LogLevel::info);
                    preset.layers[size_t(l)] = defaultLayer();
                }
            // Only soloed layers are left on, so the solo has done its work and its bits are
            // cleared; higher bits stay as they were.
            soloMask &= ~layerMask;
        }
    }
    // This is logged in both modes and changes nothing else: the preset goes on through the later
    // steps and is not counted as an error.
    if (std::ranges::none_of(preset.layers,
                             [](const LAY_PRESET& layer) { return layer.properties.enabled != 0; }))
        Logging::log("No active layers left!", LogLevel::error);
}

bool hasActiveUnit(const FX_GROUP_PRESET& group) {
    return std::ranges::any_of(OSHelpers::FX::getAllFXIds(),
                               [&](FXId id) { return OSHelpers::FX::isEnabled(group.chain, id); });
}

// Empty and bypassed groups go first, then orphaned ones, and last the main group is put right.
// The layers must have been cleaned up before, because a removed layer can leave its group without
// a user.
void cleanUpGroups(const Lines& lines, OS_PRESET& preset) {
    for (int g = 0; g < mainFxGroup; ++g) {
        auto& group = preset.fxGroups[size_t(g)];
        const auto& chain = group.chain.properties;
        if (!group.properties.enabled ||
            (chain.bypass == 0 && chain.length() > 0 && hasActiveUnit(group)))
            continue;
        lines.finding(groupLeadIn(preset, g) + "' is EMPTY!", LogLevel::error,
                      groupLeadIn(preset, g) + "' was removed because it was EMPTY OR BYPASSED!");
        if (!lines.optimize())
            continue;
        group = defaultGroup();
        // The group is back at its defaults, so layers that played into it are sent to the main
        // group.
        for (auto& layer : preset.layers)
            if (layer.properties.fxGroup == g)
                layer.properties.fxGroup = int8_t(mainFxGroup);
    }

    // Taken after the rerouting, so that it shows the layers as they now stand. In a report run an
    // empty group that no layer uses gets both lines.
    const auto used = OSHelpers::Layer::getUsedFxGroups(preset);
    for (int g = 0; g < mainFxGroup; ++g) {
        auto& group = preset.fxGroups[size_t(g)];
        if (!group.properties.enabled || used.contains(g))
            continue;
        lines.finding(groupLeadIn(preset, g) + "' is ORPHANED!", LogLevel::error,
                      groupLeadIn(preset, g) + "' was removed because it was ORPHANED!");
        if (lines.optimize())
            group = defaultGroup();
    }

    auto& main = preset.mainGroup();
    if (main.properties.enabled && main.chain.properties.bypass == 0)
        return;
    lines.finding("MAIN FXGroup is DISABLED OR BYPASSED!", LogLevel::error,
                  "MAIN FXGroup was DISABLED OR BYPASSED! Reset to default!");
    if (lines.optimize()) {
        main = defaultGroup();
        // Has to follow the reset, which overwrites this switch as well.
        main.properties.enabled = 1;
    }
}

void repairInserts(const Lines& lines, OS_PRESET& preset) {
    for (int g = 0; g < numFxGroups; ++g)
        for (auto& slot : preset.fxGroups[size_t(g)].chain.inserts) {
            if (!slot.properties.enabled || slot.properties.type != InsertType::analogPhaser)
                continue;
            const auto phaser = slot.block(InsertType::analogPhaser);
            // All four have to match: rate 0, feedback 127, spread 0 and stereo 0. The phaser's
            // other settings play no part.
            if (phaser[phaserRate] != 0 || phaser[phaserFeedback] != 127 ||
                phaser[phaserSpread] != 0 || phaser[phaserStereo] != 0)
                continue;
            lines.finding(groupLeadIn(preset, g) + "' has PUNCHER style analog phaser!",
                          LogLevel::warning,
                          groupLeadIn(preset, g) + "' analog phaser was replaced with PUNCHER!");
            if (!lines.optimize())
                continue;
            // Read before the slot is reset, which wipes the phaser's settings. A depth of 90
            // becomes a punch amount of 90.
            const auto depth = phaser[phaserDepth];
            slot = INSERT_FX_PRESET{};
            slot.properties.enabled = 1;
            slot.properties.type = InsertType::puncher;
            slot.block(InsertType::puncher)[punchAmount] = depth;
        }
}

// Gives advice only: it logs in both modes and changes nothing. With Optimize the chains are
// already tidied, so the first slot holds a unit that was kept.
void reportToolsFirst(OS_PRESET& preset) {
    const bool anyGroupOn = std::any_of(preset.fxGroups.begin(), preset.fxGroups.end() - 1,
                                        [](const auto& group) { return group.properties.enabled; });
    for (int g = 0; g < numFxGroups; ++g) {
        auto& group = preset.fxGroups[size_t(g)];
        if (group.chain.properties.length() == 0)
            continue;
        const auto id = OSHelpers::FX::fxIdFromName(group.chain.properties.slotIds[0].view());
        if (!id || !OSHelpers::FX::isEnabled(group.chain, *id) || !OSHelpers::FX::isInsert(*id))
            continue;
        const auto index = OSHelpers::FX::getInsertIndex(*id);
        if (group.chain.inserts[size_t(index)].properties.type != InsertType::tool)
            continue;
        // Destination names count the inserts from 1, so index 0 is looked up as "tol1Gn" and
        // "tol1Pan". In the main group a tool is passed over while any other group is on.
        const auto number = std::to_string(index + 1);
        if (isModDestUsed(preset, "tol" + number + "Gn") ||
            isModDestUsed(preset, "tol" + number + "Pan") || (g == mainFxGroup && anyGroupOn))
            continue;
        Logging::log(groupLeadIn(preset, g) +
                         "' has unmodulated TOOL as first effect! Try boosting the layer / osc "
                         "instead!",
                     LogLevel::warning);
    }
}

void disableSquareImpulseEnvelopes(const Lines& lines, OS_PRESET& preset) {
    for (int g = 0; g < numFxGroups; ++g) {
        auto& impulse = preset.fxGroups[size_t(g)].chain.impulse;
        const auto& envelope = impulse.envelope;
        // The comparisons are negated as a whole, so a NaN counts as not square and leaves the
        // envelope alone. Ends at 0.01 and 0.99 with both levels at 1 are square; a first end at
        // 0.02 is not.
        if (!impulse.enabled || !impulse.envelopeOn || !(envelope.ends[0] <= squareAttackEnd) ||
            !(envelope.ends[1] >= squareDecayEnd) || !(envelope.levels[1] >= squareLevel) ||
            !(envelope.levels[2] >= squareLevel))
            continue;
        lines.finding(groupLeadIn(preset, g) + "' has IMPULSE with SQUARE envelope!",
                      LogLevel::warning,
                      groupLeadIn(preset, g) + "' SQUARE envelope of IMPULSE has been disabled!");
        if (lines.optimize())
            impulse.envelopeOn = 0;
    }
}

// Keeps the slash: "Rom/Kick/A" gives "Rom/". A name without a slash comes back whole, so callers
// check for one before they rely on the result.
std::string folderOf(std::string_view name) {
    const auto slash = name.find('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(0, slash + 1));
}

/// The bank of a reference, or nothing for one that is absolute or leaves the samples.
std::optional<juce::File> bankOf(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return std::nullopt;
    return childInside(Paths::folder(Paths::InLibrary::samples), decodeText(name) + ".lmr");
}

bool haveEqualBytes(const juce::File& a, const juce::File& b) {
    // Differing sizes settle it without reading. Otherwise both files are loaded whole, and one
    // that cannot be read counts as different.
    if (a.getSize() != b.getSize())
        return false;
    juce::MemoryBlock first, second;
    return a.loadFileAsData(first) && b.loadFileAsData(second) && first == second;
}

// A name clash is kept apart from a failure so that the log can tell which it was.
enum class Copy { done, failed, otherFile };

/// Into the pack's folder, making the folders on the way. A target that holds the same bytes is
/// used as it is; one that holds others is never replaced.
Copy copyBank(const juce::File& source, const juce::File& target) {
    if (target.existsAsFile())
        return haveEqualBytes(source, target) ? Copy::done : Copy::otherFile;
    if (!target.getParentDirectory().createDirectory() || !source.copyFileTo(target))
        return Copy::failed;
    return Copy::done;
}

bool collectsUsage(const ExpansionCleanupState& state, std::string_view name) {
    return state.options.detectUnusedSamples && state.destPrefix.isNotEmpty() &&
           name.find('/') != std::string_view::npos &&
           equalsIgnoringCase(folderOf(name), utf8View(state.destPrefix));
}

// Stored without the pack's folder, and once whatever its case: with the prefix "PACK/",
// "PACK/Kick/A" is kept as "Kick/A".
void noteUse(ExpansionCleanupState& state, std::string_view name) {
    if (collectsUsage(state, name))
        state.usedSamples.addIfNotAlreadyThere(decodeText(name.substr(name.find('/') + 1)), true);
}

/// Rule 20 for one slot; false after an error, which is logged and counted.
bool fixSampleReference(ExpansionCleanupState& state, OS_PRESET& preset, int slot) {
    auto& field = preset.oscillatorNames[size_t(slot)].path;
    // A copy, because the field is assigned below while the old name is still needed for the log.
    const std::string name(field.view());
    const auto error = [&](const juce::String& text) {
        Logging::log(text, LogLevel::error);
        ++state.errorCount;
        return false;
    };
    const auto quoted = [](std::string_view text) { return decodeText(text).quoted(); };

    const auto folder = folderOf(name);
    if (!name.empty() && name.find('/') != std::string::npos &&
        !state.knownFolders.contains(decodeText(folder), true)) {
        // Only the first folder is swapped: with the prefix "PACK/", "Old/Kick/A" becomes
        // "PACK/Kick/A". The length is checked before the copy, so a name that does not fit leaves
        // no bank behind.
        const auto fixed = utf8View(state.destPrefix).data() + name.substr(folder.size());
        if (fixed.size() > maxSampleNameBytes)
            return error("fixed name too long " + quoted(name) + " to " + quoted(fixed) + " by " +
                         juce::String(int(fixed.size() - maxSampleNameBytes)) + " bytes");
        const auto source = bankOf(name);
        if (!source || !source->existsAsFile())
            return error("source file " + quoted(name) + " doesn't exist");
        const auto target = bankOf(fixed);
        const auto copied = target ? copyBank(*source, *target) : Copy::failed;
        if (copied != Copy::done)
            return error("couldn't copy file " + quoted(name) + " to " + quoted(fixed) +
                         (copied == Copy::otherFile ? ": another file of that name is there" : ""));
        // The reference changes only once the bank is in place, so an error above leaves the old
        // name.
        field.assign(fixed);
        Logging::log("path fixed from " + quoted(name) + " to " + quoted(fixed), LogLevel::info);
    }

    // Read again, since the field may hold the fixed name by now. The check below also covers
    // references in known folders, whose banks have not been looked for yet.
    const std::string now(field.view());
    if (!now.empty() && now.find('/') != std::string::npos && folderOf(now) != "OSC/") {
        if (const auto bank = bankOf(now); !bank || !bank->existsAsFile())
            return error("sample file " + quoted(now) + " doesn't exist");
    }
    noteUse(state, now);
    return true;
}

} // namespace

ExpansionCleanupState::ExpansionCleanupState(OS& engine, Preset_ProcessorOptions options,
                                             juce::String destPrefix,
                                             juce::StringArray otherPresetFolders)
    : engine(engine), options(std::move(options)), destPrefix(std::move(destPrefix)),
      otherPresetFolders(std::move(otherPresetFolders)) {
    for (const char* folder : fixedKnownFolders)
        knownFolders.add(folder);
    // Goes through this, because the parameters of the same names have been moved from. With the
    // pack's own folder known, a reference that already points there is not copied again.
    if (this->options.optimize)
        knownFolders.add(this->destPrefix);
}

bool checkDestinationFolder(ExpansionCleanupState& state) {
    // Without Optimize no bank is copied, so the folder is not needed.
    if (!state.options.optimize)
        return true;
    // The prefix ends in a slash, which is dropped here: "PACK/" is looked for as "PACK". An empty
    // prefix counts as a missing folder.
    const auto folder = state.destPrefix.isEmpty()
                            ? std::nullopt
                            : childInside(Paths::folder(Paths::InLibrary::samples),
                                          state.destPrefix.dropLastCharacters(1));
    if (folder && folder->isDirectory())
        return true;
    Logging::log("destination folder " + state.destPrefix.quoted() + " does not exist!",
                 LogLevel::error);
    Logging::log("Please make sure the destination expansion has been downloaded via the cloud app",
                 LogLevel::error);
    return false;
}

Preset_Processor::ProcessResult cleanUpPreset(ExpansionCleanupState& state, OS_PRESET& preset) {
    // Counted on entry, so a preset that ends in an error is included.
    ++state.processed;
    const Lines lines{state};
    const auto& options = state.options;
    if (options.overwriteAuthor && options.author.isNotEmpty())
        preset.properties.author.assign(options.author);

    disableDryUnits(lines, preset);
    disableUnusedFollowers(lines, preset);
    if (options.optimize)
        tidyChainsAndRows(preset);
    cleanUpOscillators(lines, preset);
    cleanUpLayers(lines, preset);
    cleanUpGroups(lines, preset);
    repairInserts(lines, preset);
    reportToolsFirst(preset);
    disableSquareImpulseEnvelopes(lines, preset);

    // Does not depend on what was found: outside a simulation Save is returned even for a preset
    // that needed no change.
    const auto kept = options.simulate ? Outcome::NoChange : Outcome::Save;
    if (!options.optimize)
        return kept;
    // Stops at the first slot that fails, so a preset raises the error count by one at most. Slots
    // fixed before it keep their new names in the record.
    for (int slot = 0; slot < numOscillators; ++slot)
        if (!fixSampleReference(state, preset, slot))
            return Outcome::Error;
    return kept;
}

} // namespace Kivo
