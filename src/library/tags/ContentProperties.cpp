/*
 * Reads a JSON list of packs into tables and answers lookups by name, sample folder or preset
 * folder. Loading builds everything in local tables and moves them in under the mutex that every
 * lookup takes as well. Lookups return copies, so a result stays valid when the file is loaded
 * again. Where several packs match, the first in the document's order wins.
 */
#include "library/tags/ContentProperties.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/text/Text.h"

#include <nlohmann/json.hpp>

namespace Kivo {
namespace {

using Json = nlohmann::json;

constexpr size_t maxFileSize = 16 * mebibyte;

/// The text of a member, or nothing when it is absent or not a text.
std::optional<juce::String> textOf(const Json& item, const char* key) {
    const auto member = item.find(key);
    if (member == item.end() || !member->is_string())
        return std::nullopt;
    return juce::String::fromUTF8(member->get_ref<const std::string&>().c_str());
}

/// Split at every comma, empty parts kept, nothing trimmed. The empty text has no parts.
juce::StringArray splitList(const juce::String& text) {
    // Keeping empty parts holds the positions, by which folders and their names are paired: "a,,b"
    // gives three parts, and "a," gives two.
    juce::StringArray parts;
    if (text.isEmpty())
        return parts;
    int start = 0;
    for (int comma; (comma = text.indexOfChar(start, ',')) >= 0; start = comma + 1)
        parts.add(text.substring(start, comma));
    parts.add(text.substring(start));
    return parts;
}

// All or nothing: without a whole-number id and all three texts there is no info, and the pack
// cannot be found by findFirst.
std::optional<ExpansionInfo> infoOf(const Json& item) {
    const auto id = item.find("id");
    const auto name = textOf(item, "name"), logo = textOf(item, "logo"),
               sampleFolder = textOf(item, "sample_folder");
    if (id == item.end() || !id->is_number_integer() || !name || !logo || !sampleFolder)
        return std::nullopt;
    return ExpansionInfo{id->get<int32_t>(), *name, *logo, *sampleFolder};
}

} // namespace

// Clears the packs only; the folder list and the display and sort names stay from the last load
// that parsed.
void ContentProperties::dropPacks() {
    const std::scoped_lock lock(mutex);
    packs.clear();
}

ContentProperties::Loaded ContentProperties::load(const juce::File& file) {
    // Readers on other threads see the old tables until the new ones are whole.
    if (!file.existsAsFile()) {
        dropPacks();
        return Loaded::missing;
    }

    Json document;
    if (const auto content = readFile(file, maxFileSize); content.ok()) {
        // The last two arguments turn exceptions off, so bad text comes back as a discarded value,
        // and let the file contain comments.
        document = Json::parse(asText(*content), nullptr, false, true);
    } else {
        Logging::log(content.error(), LogLevel::error);
        dropPacks();
        return Loaded::damaged;
    }
    // Accepts an array or an object; for an object the loop below goes through its values.
    if (document.is_discarded() || !document.is_structured()) {
        Logging::log("Cannot read " + file.getFullPathName(), LogLevel::error);
        dropPacks();
        return Loaded::damaged;
    }

    std::vector<Pack> read;
    juce::StringArray folders;
    std::unordered_map<juce::String, juce::String> display, sort;
    for (const auto& item : document) {
        if (!item.is_object())
            continue;
        // The name and sample folder are kept even when the info is incomplete, since
        // listSampleFolders does without the info. The reference holds only until the next entry
        // is added.
        auto& pack = read.emplace_back(
            Pack{infoOf(item), textOf(item, "name"), textOf(item, "sample_folder"), std::nullopt});

        const auto presetFolders = textOf(item, "preset_folders");
        // Tells a member that is absent, which is fine, from one that is present but not a text,
        // which keeps this entry's folders out of the folder and name tables.
        const bool hasDisplay = item.contains("preset_folders_display"),
                   hasSort = item.contains("preset_folders_sort");
        const auto displayText = textOf(item, "preset_folders_display"),
                   sortText = textOf(item, "preset_folders_sort");
        // Set before the check below, so the pack can still be found by its preset folders when
        // its name lists are rejected.
        if (presetFolders)
            pack.presetFolders = splitList(*presetFolders);
        if (!presetFolders || (hasDisplay && !displayText) || (hasSort && !sortText))
            continue;

        const auto& f = *pack.presetFolders;
        const auto d = splitList(displayText.value_or("")), s = splitList(sortText.value_or(""));
        for (int i = 0; i < f.size(); ++i) {
            folders.add(f[i]);
            // A list of names counts only when it is as long as the folder list. Folders "A,B"
            // with display names "Alpha,Beta" sort by those names too, unless a sort list of two
            // parts replaces them. A later pack with the same folder overwrites the earlier names.
            if (d.size() == f.size())
                display[f[i]] = sort[f[i]] = d[i];
            if (s.size() == f.size())
                sort[f[i]] = s[i];
        }
    }

    // Taken only for the moves, so lookups do not wait for the reading and parsing.
    const std::scoped_lock lock(mutex);
    packs = std::move(read);
    contentFolders = std::move(folders);
    displayNames = std::move(display);
    sortNames = std::move(sort);
    return Loaded::parsed;
}

// Runs `matches` only on packs with info. infoOf gives info only when name and sample folder are
// texts, so the callers may dereference both unchecked.
template <typename Matches>
std::optional<ExpansionInfo> ContentProperties::findFirst(Matches matches) const {
    const std::scoped_lock lock(mutex);
    for (const auto& pack : packs)
        if (pack.info && matches(pack))
            return pack.info;
    return std::nullopt;
}

std::optional<ExpansionInfo> ContentProperties::findByName(const juce::String& name) const {
    return findFirst([&](const Pack& pack) { return pack.name->equalsIgnoreCase(name); });
}

std::optional<ExpansionInfo>
ContentProperties::findBySampleFolder(const juce::String& folder) const {
    return findFirst([&](const Pack& pack) { return pack.sampleFolder->equalsIgnoreCase(folder); });
}

std::optional<ExpansionInfo>
ContentProperties::findByPresetFolder(const juce::String& folder) const {
    return findFirst([&](const Pack& pack) {
        // Info does not imply preset folders, so these need a check of their own. Case is ignored.
        return pack.presetFolders && pack.presetFolders->contains(folder, true);
    });
}

// Returns the whole folder list of the first pack that has the given folder, that folder included,
// or an empty list.
juce::StringArray
ContentProperties::findPresetFoldersOfPack(const juce::String& presetFolder) const {
    const std::scoped_lock lock(mutex);
    for (const auto& pack : packs)
        if (pack.info && pack.presetFolders && pack.presetFolders->contains(presetFolder, true))
            return *pack.presetFolders;
    return {};
}

// Includes packs without info; a missing sample folder becomes an empty text.
std::vector<PackSampleFolder> ContentProperties::listSampleFolders() const {
    const std::scoped_lock lock(mutex);
    std::vector<PackSampleFolder> list;
    for (const auto& pack : packs)
        if (pack.name && pack.name->isNotEmpty())
            list.push_back({*pack.name, pack.sampleFolder.value_or(juce::String())});
    return list;
}

bool ContentProperties::listsFolder(const juce::String& folder) const {
    const std::scoped_lock lock(mutex);
    return contentFolders.contains(folder, true);
}

std::optional<juce::String> ContentProperties::getDisplayName(const juce::String& folder) const {
    const std::scoped_lock lock(mutex);
    // Needs the exact spelling, case included, unlike listsFolder.
    if (const auto found = displayNames.find(folder); found != displayNames.end())
        return found->second;
    return std::nullopt;
}

std::optional<juce::String> ContentProperties::getSortName(const juce::String& folder) const {
    const std::scoped_lock lock(mutex);
    // Finds the display name when the pack gave no usable sort list, because load stored it here
    // as well.
    if (const auto found = sortNames.find(folder); found != sortNames.end())
        return found->second;
    return std::nullopt;
}

} // namespace Kivo
