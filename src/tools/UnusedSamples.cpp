/*
 * Runs the cleanup of one expansion's presets and, if asked, moves the sample banks that no preset
 * of the pack plays into a subfolder. A single state object links the steps: the callbacks given
 * to the batch run share it, and the sweep reads its used samples, its error count and its number
 * of processed presets. The sweep therefore has to come after the presets, and it first adds what
 * the pack's other preset folders use. One error is enough to leave every bank in place, because
 * an unread preset could need any of them.
 */
#include "base/Logging.h"
#include "base/files/Paths.h"
#include "base/text/Text.h"
#include "engine/OS.h"
#include "model/preset/Queries.h"
#include "samples/bank/BankFormat.h"
#include "tools/ExpansionCleanup.h"

namespace Kivo {
namespace {

constexpr const char* unusedFolderName = "unused";

/// What the pack's other preset folders play from its sample folder. Their presets are loaded
/// into the held engine and left as they are; one that does not load counts as an error.
void collectOtherFolders(ExpansionCleanupState& state, const juce::File& presetFolder) {
    const auto presetsRoot = Paths::folder(Paths::InLibrary::presets);
    for (const auto& name : state.otherPresetFolders) {
        const auto folder = childInside(presetsRoot, name);
        if (!folder || *folder == presetFolder)
            continue;
        for (const auto& file : Preset_Processor::listPresetFiles(*folder)) {
            if (!state.engine.loadFxpFile(file)) {
                Logging::log("couldn't load preset: " + Preset_Processor::displayNameOf(name, file),
                             LogLevel::error);
                ++state.errorCount;
                continue;
            }
            // The image holds this file's preset only after a successful load, so it is read
            // afresh for each file.
            const auto& preset = state.engine.image();
            for (const int slot : OSHelpers::OSC::getUsedOscillators(preset)) {
                const auto path = preset.oscillatorNames[size_t(slot)].path.view();
                // With the prefix "Pack/", the path "Pack/Kick" splits after its first slash and
                // notes "Kick", the form in which the sweep compares bank names. Case is ignored
                // both here and there.
                const auto slash = path.find('/');
                if (slash != std::string_view::npos &&
                    equalsIgnoringCase(path.substr(0, slash + 1), utf8View(state.destPrefix)))
                    state.usedSamples.addIfNotAlreadyThere(decodeText(path.substr(slash + 1)),
                                                           true);
            }
        }
    }
}

} // namespace

// Counts presets that were never processed as errors: 10 files with 8 processed add 2, and the
// sweep gives up. The lower bound of 0 keeps a surplus of processed presets from cancelling real
// errors.
void sweepUnusedSamples(ExpansionCleanupState& state, const juce::File& presetFolder) {
    const auto& options = state.options;
    if (!options.optimize || !options.detectUnusedSamples)
        return;
    // A preset that the runner passed over may use samples that nobody noted.
    if (presetFolder != juce::File())
        state.errorCount +=
            std::max(0, Preset_Processor::listPresetFiles(presetFolder).size() - state.processed);
    collectOtherFolders(state, presetFolder);
    if (state.errorCount != 0) {
        Logging::log("couldn't detect unused samples because " + juce::String(state.errorCount) +
                         " preset(s) were skipped due to processing errors.",
                     LogLevel::error);
        return;
    }

    // The prefix ends in a slash, which has to go before it can serve as a folder name.
    const auto packFolder = childInside(Paths::folder(Paths::InLibrary::samples),
                                        state.destPrefix.dropLastCharacters(1));
    if (!packFolder)
        return;
    juce::StringArray unused;
    // Looks at the pack folder's own files only, so banks already moved to the subfolder are not
    // found again.
    for (const auto& file : packFolder->findChildFiles(juce::File::findFiles, false, "*",
                                                       juce::File::FollowSymlinks::yes))
        if (file.hasFileExtension(bankExtension) &&
            !state.usedSamples.contains(file.getFileNameWithoutExtension(), true))
            unused.add(file.getFileNameWithoutExtension());
    unused.sortNatural();

    const auto quotedPrefix = state.destPrefix.quoted();
    if (unused.isEmpty()) {
        Logging::log("No unused samples in " + quotedPrefix + ".", LogLevel::info);
        return;
    }
    Logging::log("found " + juce::String(unused.size()) + " unused sample(s) in " + quotedPrefix +
                     ".",
                 LogLevel::info);
    // A simulation ends here, after the count is logged and before the folder is made.
    if (options.simulate)
        return;

    const auto target = packFolder->getChildFile(unusedFolderName);
    if (!target.createDirectory()) {
        Logging::log("Couldn't created \"unused\" folder in " + quotedPrefix + ".",
                     LogLevel::error);
        return;
    }
    // A failed move is logged and the loop goes on, so one locked file does not hold back the
    // others.
    for (const auto& name : unused) {
        const auto file = name + bankExtension;
        const auto destination = target.getChildFile(file);
        // The sweep deletes nothing: a file of that name already set aside stays, and so does this.
        if (destination.exists() || !packFolder->getChildFile(file).moveFileTo(destination))
            Logging::log("Couldn't move " + file.quoted() + " to \"unused\" folder in " +
                             quotedPrefix + ".",
                         LogLevel::error);
    }
}

// The sample prefix stays empty when the product has no record, the record names no sample folder,
// or that folder lies outside the library's samples. The batch run is started in each of these
// cases.
void processExpansion(OS& engine, const juce::String& product,
                      const Preset_ProcessorOptions& options, const ProgressCallback& onProgress,
                      const std::function<bool()>& shouldStop) {
    auto& catalogue = engine.getPresetCatalogue();
    const auto record = catalogue.findExpansionByPresetFolder(product);
    juce::String destPrefix;
    if (record && record->sampleFolder.isNotEmpty()) {
        if (childInside(Paths::folder(Paths::InLibrary::samples), record->sampleFolder))
            destPrefix = record->sampleFolder + "/";
        else
            Logging::log("The sample folder " + record->sampleFolder.quoted() + " of " +
                             product.quoted() + " does not lie in the library's samples",
                         LogLevel::error);
    }
    // Lives on this stack frame and is captured by reference below, so the callbacks must not
    // outlive the call.
    ExpansionCleanupState state(engine, options, destPrefix,
                                record ? catalogue.findPackPresetFolders(product)
                                       : juce::StringArray());
    Preset_Processor(engine, shouldStop)
        .batchProcess(
            product,
            [&](const juce::File&, const juce::File&) { return checkDestinationFolder(state); },
            [&](const juce::File&, OS_PRESET& preset) { return cleanUpPreset(state, preset); },
            [&](const juce::File& presetFolder, const juce::File&) {
                sweepUnusedSamples(state, presetFolder);
            },
            onProgress);
}

} // namespace Kivo
