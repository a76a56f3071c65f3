/// The ids that name every item, folder and list entry of the preset catalogue, and where on disk
/// they lead. Pure text operations, except where one says that it looks at the disk; any thread but
/// the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace Kivo {

/// The fixed names from which ids are built.
namespace PresetNames {
inline constexpr char userFolder[] = "User presets";
inline constexpr char historyFolder[] = "History";
inline constexpr char contentFolder[] = "Presets";
inline constexpr char extension[] = ".fxp";
/// Marks a scanned name that opens with no category code; the file has no such prefix.
inline constexpr char unknownCategory[] = "-- ";
inline constexpr char expansionPrefix[] = "XP ";

/// Whether a file name ends in the extension, in any case.
inline bool isPresetFileName(const juce::String& name) {
    return name.endsWithIgnoreCase(extension);
}
} // namespace PresetNames

/// The first four characters of an id say what it names.
namespace PresetKind {
inline constexpr char user[] = "usr/";
inline constexpr char content[] = "dir/";
inline constexpr char bookmark[] = "fav/";
inline constexpr char history[] = "his/";
inline constexpr char separator[] = "sep/";
inline constexpr int prefixLength = 4;
} // namespace PresetKind

/// One id with the character mask of its item name, which lets a search skip most entries without
/// comparing text. Equal ids have equal texts ignoring case; the mask takes no part.
struct PresetPath {
    static constexpr int64_t noHash = -1;

    PresetPath() = default;
    /// Computes the mask of the id's item name.
    explicit PresetPath(const juce::String& id);
    PresetPath(const juce::String& id, int64_t hash) : path(id), hash(hash) {}

    bool operator==(const PresetPath& other) const { return path.equalsIgnoreCase(other.path); }

    juce::String path;
    int64_t hash = noHash;

    /// The text after the last "/", or the whole id.
    static juce::String getItemName(const juce::String& id);

    /// One bit per letter or digit that occurs, whatever its case: digits set bits 16 to 25,
    /// A to Z bits 33 to 58, every other letter bit 63. The empty text gives 0.
    static int64_t computeHash(const juce::String& text);

    /// The key of the user lists and tags: the id without its kind and, for bookmarks and
    /// history, without its list part.
    static juce::String getRelativePath(const juce::String& id);
    static juce::String getParentId(const juce::String& id);
    /// The content or user folder that the item lies in; for a bookmark, that of its preset.
    static juce::String getFolderName(const juce::String& id);
    /// The category that the item name's code stands for, or the code itself.
    static juce::String getCategoryName(const juce::String& id);

    /// Milliseconds since 1970 of a history item, 0 when its time does not read.
    static int64_t getHistoryTime(const juce::String& id);
    /// Whether the history item's preset file existed when the history was read.
    static bool historyPresetExists(const juce::String& id);

    /// The id of the preset that a bookmark or history item names; other ids come back as they are.
    static PresetPath resolveListEntry(const PresetPath& entry);

    /// The folder of a folder id; the empty file when the id leaves the preset folders.
    static juce::File toFolder(const juce::String& folderId);
    /// The file of a relative path; the empty file when the path leaves the preset folders. Looks
    /// at the disk for a scanned name that carries the unknown-category prefix.
    static juce::File toPresetFile(const juce::String& relativePath);
    /// The file of any id: where a preset load from the librarians starts.
    static juce::File getPresetFile(const juce::String& id);

    /// The name that the scan lists for a file name without extension: with the unknown-category
    /// prefix unless the name opens with a category code and a space.
    static juce::String catalogueName(const juce::String& fileStem);
    /// The name without the unknown-category prefix, as its file is named.
    static juce::String withoutUnknownPrefix(const juce::String& name);
    /// A relative path with its item name as the file is named: the key under which the tags of a
    /// preset without a category code are stored.
    static juce::String fileKeyOf(const juce::String& relativePath);
    /// Whether the first component of a relative path is the user preset folder.
    static bool isUserPath(const juce::String& relativePath);
};

/// One row of a librarian list.
struct PresetListEntry {
    juce::String text;
};

} // namespace Kivo
