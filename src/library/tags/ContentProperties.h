/// What "content_properties.json" says about each content pack: its preset folders with their
/// shown and sort names, and its id, logo and sample folder. Loaded on any thread but the audio
/// thread and asked on any; a mutex guards it.
#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Kivo {

inline constexpr char contentPropertiesFileName[] = "content_properties.json";

struct ExpansionInfo {
    int32_t id = 0;
    juce::String name;
    juce::String logo;
    juce::String sampleFolder;
};

/// A pack by its name and the folder of its samples, which is empty when the file names none.
struct PackSampleFolder {
    juce::String name, sampleFolder;
};

class ContentProperties {
public:
    enum class Loaded { missing, damaged, parsed };

    /// Reads the file. Unless it parses, the pack records are dropped and the folder names kept.
    Loaded load(const juce::File& file);

    /// The pack's records; those that lack a field are passed over.
    std::optional<ExpansionInfo> findByName(const juce::String& name) const;
    std::optional<ExpansionInfo> findBySampleFolder(const juce::String& folder) const;
    std::optional<ExpansionInfo> findByPresetFolder(const juce::String& folder) const;

    /// Every pack that has a name, in the file's order.
    std::vector<PackSampleFolder> listSampleFolders() const;

    /// Every preset folder of the first pack with a record that lists this one; empty when none
    /// does.
    juce::StringArray findPresetFoldersOfPack(const juce::String& presetFolder) const;

    /// Whether a pack lists the preset folder, ignoring case.
    bool listsFolder(const juce::String& folder) const;
    /// The shown name of a preset folder, or nothing.
    std::optional<juce::String> getDisplayName(const juce::String& folder) const;
    std::optional<juce::String> getSortName(const juce::String& folder) const;

private:
    /// One pack as the file gives it; a field that is absent or of another type is missing.
    struct Pack {
        std::optional<ExpansionInfo> info; ///< only when all four fields are there
        std::optional<juce::String> name, sampleFolder;
        std::optional<juce::StringArray> presetFolders;
    };

    template <typename Matches>
    std::optional<ExpansionInfo> findFirst(Matches matches) const;
    void dropPacks();

    mutable std::mutex mutex;
    std::vector<Pack> packs;
    juce::StringArray contentFolders;
    std::unordered_map<juce::String, juce::String> displayNames, sortNames;
};

} // namespace Kivo
