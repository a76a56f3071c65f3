#include "tools/PresetProcessor.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "base/text/NaturalOrder.h"
#include "base/text/Text.h"
#include "engine/OS.h"
#include "model/preset/Queries.h"
#include "presets/upgrade/Conversions.h"
#include "samples/loading/SampleLoader.h"

#include <map>

using namespace Kivo;

namespace {

/// Names that all mean "one octave up".
const std::map<juce::String, juce::String>& macroAliases() {
    static const std::map<juce::String, juce::String> aliases{
        {"1 up", "1up"}, {"add octave", "1up"}, {"add oct", "1up"}, {"octave", "1up"}};
    return aliases;
}

/// Holds the engine from the run's start to its end, and leaves the lock and the flags as they
/// were before, on every way out. Meanwhile the host's state calls go to the state kept here.
class HeldEngine {
public:
    explicit HeldEngine(OS& engine) : engine(engine), kept(engine.getToolRunState()) {
        engine.lock();
        engine.setBatchMode(true);
        engine.setBatchRun(true);
    }

    ~HeldEngine() {
        kept.end();
        engine.setBatchMode(false);
        engine.setBatchRun(false);
        engine.unlock();
    }

    /// Keeps the state of both kinds for the host; false when the engine gives none.
    bool keepState() {
        Logging::log("Getting current state", LogLevel::info);
        refusedAtStart = engine.getLastLoad().outcome == DecodedState::Outcome::futureFormat;
        return engine.keepStateForToolRun();
    }

    bool hostSetState() const {
        const auto state = kept.toRestore();
        return state.fromHost || state.unread;
    }

    /// Puts back the kept state, with what the host set during the run, while no other thread can
    /// reach the engine; the samples load again, and the keys that the host still holds sound
    /// again, as after a preset load.
    void restore() {
        engine.setBatchMode(false);
        Logging::log("Resetting last state", LogLevel::info);
        for (;;) {
            const auto state = kept.toRestore();
            // What the host set meanwhile goes in as its call would have put it, the locked
            // sections kept.
            if (state.fromHost)
                engine.setBatchRun(false);
            engine.setChunk(state.bank, false);
            if (!state.presetOnTop.empty())
                engine.setChunk(state.presetOnTop, true);
            // A state that the host set while this one was put back comes next.
            if (kept.endIfUnchanged(state.version)) {
                if (state.fromHost)
                    engine.hostStateTaken(state.presetOnTop.empty() ? StateKind::bank
                                                                    : StateKind::preset);
                // A state without a tag that the host set after it is taken as its call takes
                // it. The engine stays silent over a newer state that it refused before the run,
                // unless the host has set another since.
                if (refusedAtStart && !state.fromHost)
                    engine.refuseFutureState();
                if (state.unread)
                    engine.keepUnreadHostState(state.unread->kind, state.unread->bytes);
                break;
            }
        }
        engine.resendHeldNotes();
    }

private:
    OS& engine;
    ToolRunState& kept;
    bool refusedAtStart = false; ///< the engine had refused a newer state before the run
    JUCE_DECLARE_NON_COPYABLE(HeldEngine)
};

} // namespace

Preset_Processor::Preset_Processor(OS& engine, std::function<bool()> shouldStop)
    : engine(engine), shouldStop(std::move(shouldStop)) {}

juce::String Preset_Processor::displayNameOf(const juce::String& product, const juce::File& file) {
    return product + "/" + file.getFileNameWithoutExtension();
}

juce::Array<juce::File> Preset_Processor::listPresetFiles(const juce::File& folder) {
    auto files =
        folder.findChildFiles(juce::File::findFiles, false, "*", juce::File::FollowSymlinks::yes);
    files.removeIf([](const juce::File& file) { return !file.hasFileExtension(".fxp"); });
    std::sort(files.begin(), files.end(), [](const juce::File& a, const juce::File& b) {
        return compareNatural(utf8View(a.getFileName()), utf8View(b.getFileName())) < 0;
    });
    return files;
}

void Preset_Processor::normaliseMacroNames(OS_PRESET& preset, const juce::String& displayName) {
    for (auto& macro : preset.macros) {
        auto name = macro.name.toString().toLowerCase().trim();
        if (const auto alias = macroAliases().find(name); alias != macroAliases().end())
            name = alias->second;
        else if (name.startsWith("add "))
            name = name.substring(4);
        else if (name.startsWith("plus "))
            name = name.substring(5);
        else if (name.startsWith("no "))
            Logging::log("preset " + displayName.quoted() + " uses negative macro " + name.quoted(),
                         LogLevel::warning);
        macro.name.assign(name);
    }
}

bool Preset_Processor::areSamplesPresent() const {
    const auto& slots = engine.getOscillatorSlots();
    for (const int slot : OSHelpers::OSC::getUsedOscillators(engine.image())) {
        const auto request =
            slots.findSampleFile(slot, engine.image().oscillators[size_t(slot)].type,
                                 engine.image().oscillatorNames[size_t(slot)]);
        if (request && !isSamplePresent(*request))
            return false;
    }
    return true;
}

void Preset_Processor::batchProcess(const juce::String& product, const FolderCallback& onStart,
                                    const ProcessCallback& process, const DoneCallback& onDone,
                                    const ProgressCallback& onProgress) {
    const auto report = [&](float value) {
        if (onProgress)
            onProgress(value);
    };
    juce::MessageManager::getInstance();

    auto& catalogue = engine.getPresetCatalogue();
    const auto record = catalogue.findExpansionByPresetFolder(product);
    const auto runName = record ? record->name : product;
    Logging::log("Starting batch processing on: " + runName, LogLevel::info);
    report(0.0f);

    const auto presetsRoot = Paths::folder(Paths::InLibrary::presets);
    const auto presetFolder = childInside(presetsRoot, product).value_or(juce::File());
    const auto secondFolder =
        record ? childInside(presetsRoot, record->sampleFolder).value_or(juce::File())
               : juce::File();
    const auto fail = [&](const juce::String& what) {
        Logging::log("Batch processing on " + runName.quoted() + " failed: " + what,
                     LogLevel::error);
    };
    try {
        HeldEngine held(engine);
        if (!held.keepState()) {
            Logging::log("Cannot keep the current sound, so no preset of " + runName.quoted() +
                             " is loaded",
                         LogLevel::error);
            report(1.0f);
            return;
        }
        if (onStart && !onStart(presetFolder, secondFolder)) {
            // Nothing was loaded; only what the host set meanwhile is to be put in place.
            if (held.hostSetState())
                held.restore();
            report(1.0f);
            return;
        }
        try {
            if (process)
                runPresets(product, runName, presetFolder, process, onProgress);
            if (onDone)
                onDone(presetFolder, secondFolder);
        } catch (const std::exception& error) {
            fail(error.what());
        }
        held.restore();
    } catch (const std::exception& error) {
        fail(error.what());
    }
    Logging::log("Stopping batch processing on: " + runName, LogLevel::info);
    report(1.0f);
}

void Preset_Processor::runPresets(const juce::String& product, const juce::String& runName,
                                  const juce::File& presetFolder, const ProcessCallback& process,
                                  const ProgressCallback& onProgress) {
    const auto files =
        presetFolder == juce::File() ? juce::Array<juce::File>() : listPresetFiles(presetFolder);
    for (int i = 0; i < files.size(); ++i) {
        if (shouldStop && shouldStop())
            return;
        const auto& file = files.getReference(i);
        const auto displayName = displayNameOf(product, file);
        if (const auto loaded = engine.loadFxpFile(file); !loaded) {
            Logging::log("couldn't load preset: " + displayName, LogLevel::error);
            continue;
        }
        if (!areSamplesPresent()) {
            Logging::log("samples missing: " + displayName, LogLevel::error);
            continue;
        }

        auto& properties = engine.image().properties;
        properties.initialName.clear();
        {
            const auto state = engine.holdState();
            properties.folder.clear();
            properties.folder.assign(runName);
        }
        normaliseMacroNames(engine.image(), displayName);
        upgradeMacroNames(engine.image());

        const auto result = process(file, engine.image());
        if (result == ProcessResult::Error)
            Logging::log("processing error preset: " + displayName, LogLevel::error);
        else if (result == ProcessResult::Save && !engine.saveFxpFile(file))
            Logging::log("processing error preset: " + displayName, LogLevel::error);

        if (const float done = float(i) / float(files.size()); onProgress && done > 0.0f)
            onProgress(done);
    }
}
