// Tags and content properties as the catalogue offers them, and their refresh from the server.

#include "base/files/Paths.h"
#include "library/catalogue/PresetNameCache.h"

namespace Kivo {
namespace {

// The array size includes the closing zero, hence the minus one: "XP " has size 4, so three
// characters are cut and "XP Pads" becomes "Pads". The prefix matches in any case.
juce::String withoutExpansionPrefix(const juce::String& name) {
    return name.startsWithIgnoreCase(PresetNames::expansionPrefix)
               ? name.substring(int(std::size(PresetNames::expansionPrefix)) - 1)
               : name;
}

} // namespace

juce::File PresetNameCache::tagsFile() {
    return Paths::productDataFolder().getChildFile(TagFileNames::factory);
}

juce::File PresetNameCache::contentPropertiesFile() {
    return Paths::productDataFolder().getChildFile(contentPropertiesFileName);
}

// Without a user folder this is the empty file, which updateUserTags takes as the sign to write
// nothing.
juce::File PresetNameCache::userTagsFile() {
    const auto folder = Paths::userFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile(TagFileNames::user);
}

void PresetNameCache::loadTags() {
    parseTags();
    loadContentProperties();
}

void PresetNameCache::parseTags() {
    tags.loadFactoryTags(tagsFile());
    sendActionMessage(CatalogueMessage::tagsLoaded);
}

void PresetNameCache::loadUserTags() {
    tags.loadUserTags(userTagsFile());
    sendActionMessage(CatalogueMessage::tagsLoaded);
}

// The message goes out just for the result "parsed"; after any other result of the load nobody is
// notified.
void PresetNameCache::loadContentProperties() {
    if (properties.load(contentPropertiesFile()) == ContentProperties::Loaded::parsed)
        sendActionMessage(CatalogueMessage::propertiesReady);
}

// The edit is applied to the tag file, not to the tables in memory, so look-ups show the change
// after loadUserTags has read the file again. The outcome of the write goes to the lists, which
// keep the message for the user. Without a user folder the edit is not run.
void PresetNameCache::updateUserTags(const std::function<void(UserTagScores&)>& edit) const {
    if (const auto file = userTagsFile(); file != juce::File())
        // The tags are read back from their file, so a change that was not written is gone.
        lists.noteWrite(file, TagTables::updateUserTags(file, edit),
                        {.title = "preset tags",
                         .consequence = "The tags of the preset you renamed or deleted still "
                                        "name it as it was; free some disk space or allow writing "
                                        "to the folder, then tag the preset again."});
}

// The key is tried as given first, and its letters win whenever an entry is found: "Pads/-- Glow"
// comes before "Pads/Glow".
juce::String PresetNameCache::getPresetTags(const juce::String& presetKey) const {
    // The tagger stores a preset without a category code under its file's name, which lacks the
    // prefix that the catalogue gives it.
    if (auto letters = tags.findPresetTags(presetKey))
        return *letters;
    return tags.getPresetTags(PresetPath::fileKeyOf(presetKey));
}

juce::String PresetNameCache::getCategoryEntry(const juce::String& code) {
    return TagTables::getCategoryEntry(code);
}

juce::String PresetNameCache::decodeTagScores(const juce::String& scores) {
    return TagTables::decodeTagScores(scores);
}

// Takes a whole id: "dir/XP Pads" is cut to "XP Pads", looked up for a display name, and falls
// back to the folder name itself. The prefix is taken off whichever of the two results. Being
// static, it reads the properties of the shared instance.
juce::String PresetNameCache::getExpansionName(const juce::String& folderId) {
    const auto name = folderId.substring(PresetKind::prefixLength);
    return withoutExpansionPrefix(getInstance()->properties.getDisplayName(name).value_or(name));
}

// Unlike getExpansionName, this expects the bare folder name without its kind, and asks for the
// sort name rather than the display name.
juce::String PresetNameCache::getExpansionDisplayName(const juce::String& folder) const {
    return withoutExpansionPrefix(properties.getSortName(folder).value_or(folder));
}

std::optional<ExpansionInfo> PresetNameCache::findExpansionByName(const juce::String& name) const {
    return properties.findByName(name);
}

std::optional<ExpansionInfo>
PresetNameCache::findExpansionBySampleFolder(const juce::String& folder) const {
    return properties.findBySampleFolder(folder);
}

std::optional<ExpansionInfo>
PresetNameCache::findExpansionByPresetFolder(const juce::String& folder) const {
    return properties.findByPresetFolder(folder);
}

void PresetNameCache::setServerIdentity(ServerRefresh::Identity identity) {
    server.setIdentity(std::move(identity));
}

// The reply first reads the tag file again, which sends tagsLoaded, and then sends tagsRefreshed,
// so a receiver of the second message can rely on the new tables.
void PresetNameCache::refreshTags() {
    server.refreshTags(tagsFile(), [this] {
        parseTags();
        sendActionMessage(CatalogueMessage::tagsRefreshed);
    });
}

// The reply takes the same path as a local load, so propertiesReady again depends on the file
// being parsed.
void PresetNameCache::refreshContentProperties() {
    server.refreshContentProperties(contentPropertiesFile(), [this] { loadContentProperties(); });
}

} // namespace Kivo
