/// The spine of the content tools that work on presets: it loads each preset file of one product
/// into the engine, hands the loaded image to the tool, saves it back when the tool asks, and puts
/// the user's sound back afterwards. Runs on a tool's own thread.
#pragma once

#include "tools/ToolProgress.h"

#include <juce_core/juce_core.h>

#include <functional>

class OS;
struct OS_PRESET;

class Preset_Processor {
public:
    enum class ProcessResult {
        NoChange, ///< the file stays as it is
        Save,     ///< the image is written back over the file
        Error,    ///< logged; the file stays as it is
    };

    using FolderCallback =
        std::function<bool(const juce::File& presetFolder, const juce::File& secondFolder)>;
    using ProcessCallback = std::function<ProcessResult(const juce::File& file, OS_PRESET&)>;
    using DoneCallback =
        std::function<void(const juce::File& presetFolder, const juce::File& secondFolder)>;

    /// `shouldStop` is asked before each file; a run that stops still puts the sound back.
    explicit Preset_Processor(OS& engine, std::function<bool()> shouldStop = {});

    /// Holds the engine lock from the first file to the last, so the host hears silence meanwhile.
    /// `onProgress` hears 0 first and 1 last on every way out, and the share of files visited in
    /// between; it is called on this thread. Each callback may be empty; without `process` no
    /// preset is loaded.
    void batchProcess(const juce::String& product, const FolderCallback& onStart,
                      const ProcessCallback& process, const DoneCallback& onDone,
                      const Kivo::ProgressCallback& onProgress);

    /// How the log names a preset: "Bass/Deep Sub" for the file "Deep Sub.fxp" of "Bass".
    static juce::String displayNameOf(const juce::String& product, const juce::File& file);

    /// The ".fxp" files of a folder, in any letter case, in natural order of their names.
    static juce::Array<juce::File> listPresetFiles(const juce::File& folder);

    /// Lower-cases and trims the four macro names and drops the words that only say "add".
    static void normaliseMacroNames(OS_PRESET& preset, const juce::String& displayName);

private:
    /// Whether every sample that the used oscillators would play is on disk.
    bool areSamplesPresent() const;
    void runPresets(const juce::String& product, const juce::String& runName,
                    const juce::File& presetFolder, const ProcessCallback& process,
                    const Kivo::ProgressCallback& onProgress);

    OS& engine;
    std::function<bool()> shouldStop;
};
