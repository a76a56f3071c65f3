/// All that the engine asks of the preset library. Each call may come from any thread but the
/// audio thread; the defaults are those of an empty library.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace Kivo {

struct LibraryLink {
    /// The name of the expansion that owns the sample folder, or else holds the preset.
    std::function<std::optional<juce::String>(const juce::String& sampleFolder,
                                              const juce::String& presetName,
                                              const juce::String& folderHint)>
        findExpansionName = [](auto&&...) { return std::nullopt; };

    std::function<juce::File(const juce::String& presetId)> findPresetFile = [](auto&&) {
        return juce::File();
    };

    /// Whether the catalogue lists a content folder of this name.
    std::function<bool(const juce::String& name)> listsContentFolder = [](auto&&) { return false; };

    std::function<void(const juce::File& preset, const juce::File& preview)> renderPreview =
        [](auto&&...) {};

    /// Tells the library's listeners that the current preset's properties may have changed.
    std::function<void()> announceProperties = [] {};
};

} // namespace Kivo
