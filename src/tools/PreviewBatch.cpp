/*
 * Goes through the named folders, lists the presets of each and has the engine's preview renderer
 * make the previews that do not exist yet. PreviewFolder turns a name into a folder and remembers
 * whether it is the user's, which later decides where a preview lies. A stop request is honoured
 * between presets, never within one.
 */
#include "tools/PreviewBatch.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "engine/OS.h"
#include "library/PresetPath.h"
#include "library/previews/PreviewPaths.h"
#include "tools/PresetProcessor.h"

namespace Kivo {

std::optional<PreviewFolder> PreviewFolder::of(const juce::String& name) {
    // The slash matters: "User presets/Bass" is the user's, while "User presets 2" is a content
    // folder.
    const bool isUser = name == PresetNames::userFolder ||
                        name.startsWith(juce::String(PresetNames::userFolder) + "/");
    const auto root = isUser ? Paths::userFolder() : Paths::folder(Paths::InLibrary::presets);
    const auto folder = name.isEmpty() ? std::nullopt : childInside(root, name);
    if (!folder)
        return std::nullopt;
    return PreviewFolder{*folder, isUser};
}

juce::File PreviewFolder::previewOf(const juce::File& preset) const {
    return isUser ? userPreviewFileFor(preset)
                  : contentPreviewFileFor(PreviewFolders::current(), preset);
}

void generatePreviews(OS& engine, const juce::StringArray& folders, ToolProgress& progress,
                      const std::function<bool()>& shouldStop) {
    progress.start();
    for (int k = 0; k < folders.size(); ++k) {
        if (shouldStop && shouldStop())
            break;
        const auto folder = PreviewFolder::of(folders[k]);
        if (!folder)
            Logging::log("The preset folder " + folders[k].quoted() + " lies outside the library",
                         LogLevel::error);
        // A refused folder gives an empty list, so the step progress still counts it.
        const auto presets =
            folder ? Preset_Processor::listPresetFiles(folder->presets) : juce::Array<juce::File>();
        for (int j = 0; j < presets.size(); ++j) {
            if (shouldStop && shouldStop())
                break;
            const auto preview = folder->previewOf(presets[j]);
            // An existing preview is kept even if its preset has changed since.
            if (preview != juce::File() && !preview.existsAsFile())
                engine.getPresetPreviews().renderPresetPreview(presets[j], preview);
            progress.item(float(j + 1) / float(presets.size()));
        }
        progress.step(ToolProgress::fractionOf(k + 1, folders.size()));
    }
    progress.finish();
}

} // namespace Kivo
