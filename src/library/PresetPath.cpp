/*
 * Takes preset ids apart and finds the files they stand for. An id is a kind prefix of fixed
 * length followed by a path with slashes; bookmark and history ids put one more component before
 * that path. To reach a file, a list entry is first turned into a user or content id, then reduced
 * to its relative path, then looked up on disk with fallbacks for names that differ from the
 * catalogue's. The helpers are static and work on the text they are given.
 */
#include "library/PresetPath.h"

#include "base/files/Paths.h"
#include "base/text/Text.h"
#include "model/tables/PresetCategories.h"

#include <cctype>
#include <cwctype>

namespace Kivo {
namespace {

constexpr juce::juce_wchar firstMaskedChar = 32; ///< the space, which sets bit 0 if it counted
// The last bit is shared by all counted characters from code 95 up, so the shift stays below 64.
constexpr int lastMaskBit = 63;
constexpr int historyTimeStart = PresetKind::prefixLength + 1; ///< after the kind letter
constexpr int historyKindIndex = PresetKind::prefixLength;
constexpr int categoryNameStart = categoryCodeLength + 1;

bool countsInMask(juce::juce_wchar c) {
    if (c <= 127)
        return std::isalnum(static_cast<int>(c)) != 0;
    return std::iswalnum(static_cast<wint_t>(c)) != 0;
}

// These two kinds refer to presets stored elsewhere, so their path starts only after the first
// slash behind the prefix.
bool isListKind(const juce::String& id) {
    return id.startsWith(PresetKind::bookmark) || id.startsWith(PresetKind::history);
}

/// Component `index` of the id split at every "/", empty components counted.
juce::String component(const juce::String& id, int index) {
    // In "a//c", component 1 is empty and component 2 is "c". A component past the end is empty
    // too, so callers cannot tell the two cases apart.
    int start = 0;
    for (int i = 0; i < index; ++i) {
        start = id.indexOfChar(start, '/');
        if (start < 0)
            return {};
        ++start;
    }
    const int end = id.indexOfChar(start, '/');
    return end < 0 ? id.substring(start) : id.substring(start, end);
}

juce::File fileOrEmpty(const std::optional<juce::File>& file) {
    return file.value_or(juce::File());
}

/// The first file below the folder, or in it alone, with this name and the extension in any case.
juce::File findPresetFile(const juce::File& folder, const juce::String& stem, bool atAnyDepth) {
    for (const auto& entry :
         juce::RangedDirectoryIterator(folder, atAnyDepth, stem + ".*", juce::File::findFiles)) {
        const auto& file = entry.getFile();
        // The wildcard alone is too wide: for the stem "a" it also matches "a.b.fxp", whose own
        // stem is "a.b".
        if (file.getFileNameWithoutExtension() == stem &&
            PresetNames::isPresetFileName(file.getFileName()) &&
            !file.getRelativePathFrom(folder).contains("/."))
            return file;
    }
    return {};
}

} // namespace

// The mask covers the item's name alone, without its folders.
PresetPath::PresetPath(const juce::String& id) : path(id), hash(computeHash(getItemName(id))) {}

juce::String PresetPath::getItemName(const juce::String& id) {
    // An id without a slash comes back whole.
    return id.fromLastOccurrenceOf("/", false, false);
}

// Builds a set of the letters and digits present, not a unique hash: order and repetition are
// lost, so "abba" and "AB" give the same mask. 'A' is code 65 and sets bit 33; '0' is code 48 and
// sets bit 16. Equal masks do not prove equal names.
int64_t PresetPath::computeHash(const juce::String& text) {
    uint64_t mask = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();) {
        auto c = p.getAndAdvance();
        // Only ASCII is folded to upper case. It must happen before the bit is chosen, or 'a' and
        // 'A' would set different bits.
        if (c <= 127)
            c = static_cast<juce::juce_wchar>(std::toupper(static_cast<int>(c)));
        if (countsInMask(c))
            mask |= uint64_t{1} << std::min<juce::juce_wchar>(c - firstMaskedChar, lastMaskBit);
    }
    return static_cast<int64_t>(mask);
}

juce::String PresetPath::getRelativePath(const juce::String& id) {
    if (id.startsWith(PresetKind::separator))
        return {};
    if (isListKind(id)) {
        // Skips the list's name or the history entry's letter and time. Without a slash the id
        // names no preset, so the path is empty.
        const int slash = id.indexOfChar(PresetKind::prefixLength, '/');
        return slash < 0 ? juce::String() : id.substring(slash + 1);
    }
    return id.substring(PresetKind::prefixLength);
}

juce::String PresetPath::getParentId(const juce::String& id) {
    // History has a single folder, so the entry's own text does not matter.
    if (id.startsWith(PresetKind::history))
        return juce::String(PresetKind::history) + PresetNames::historyFolder;
    if (id.startsWith(PresetKind::bookmark)) {
        const int slash = id.indexOfChar(PresetKind::prefixLength, '/');
        // A list id without an item is a folder; its parent is the kind alone.
        return slash < 0 ? id.upToLastOccurrenceOf("/", false, false) : id.substring(0, slash);
    }
    return id.upToLastOccurrenceOf("/", false, false);
}

juce::String PresetPath::getFolderName(const juce::String& id) {
    // A bookmark id names its list before the path, which moves the folder one component along.
    return component(id, id.startsWith(PresetKind::bookmark) ? 2 : 1);
}

juce::String PresetPath::getCategoryName(const juce::String& id) {
    const auto code = getItemName(id).substring(0, categoryCodeLength);
    for (const auto category : presetCategories) {
        const auto entry = juce::String::fromUTF8(category.data(), int(category.size()));
        // Each table entry is a code, one separating character and the name; a matching entry
        // yields the name. A code that is not in the table is returned as it is.
        if (entry.startsWithIgnoreCase(code))
            return entry.substring(categoryNameStart);
    }
    return code;
}

int64_t PresetPath::getHistoryTime(const juce::String& id) {
    // The time runs from behind the kind letter to the next slash. Text that does not parse as a
    // time gives 0.
    const auto text = id.substring(historyTimeStart).upToFirstOccurrenceOf("/", false, false);
    return juce::Time::fromISO8601(text).toMilliseconds();
}

bool PresetPath::historyPresetExists(const juce::String& id) {
    // Reads the letter recorded in the id and does not look at the disk. The length check covers
    // an id that is the bare prefix.
    return id.length() > historyKindIndex && id[historyKindIndex] == 'E';
}

PresetPath PresetPath::resolveListEntry(const PresetPath& entry) {
    if (!isListKind(entry.path))
        return entry;
    const auto relative = getRelativePath(entry.path);
    // A list entry does not store its origin; the first folder of its path tells user presets from
    // content.
    const char* kind = isUserPath(relative) ? PresetKind::user : PresetKind::content;
    return PresetPath(kind + relative);
}

juce::File PresetPath::toFolder(const juce::String& folderId) {
    const auto relative = folderId.substring(PresetKind::prefixLength);
    // Every kind other than user is looked up below the library's presets. If `childInside` yields
    // no path, the result is an empty file.
    if (folderId.startsWith(PresetKind::user))
        return fileOrEmpty(childInside(Paths::userFolder(), relative));
    return fileOrEmpty(childInside(Paths::folder(Paths::InLibrary::presets), relative));
}

juce::File PresetPath::toPresetFile(const juce::String& relativePath) {
    const bool isUser = isUserPath(relativePath);
    const auto root = isUser ? Paths::userFolder() : Paths::folder(Paths::InLibrary::presets);
    const auto candidate = childInside(root, relativePath + PresetNames::extension);
    // An exact match wins before any fallback. Without a candidate there is nothing to search for,
    // so the result is empty.
    if (!candidate.has_value() || candidate->existsAsFile())
        return fileOrEmpty(candidate);

    auto file = *candidate;
    // The catalogue puts this prefix before names that have no category, but the file on disk may
    // lack it.
    if (const auto name = file.getFileName(); name.startsWith(PresetNames::unknownCategory))
        file = file.getSiblingFile(withoutUnknownPrefix(name));
    if (file.existsAsFile())
        return file;
    // A user preset may lie in a sub-folder of the user presets, and any may end in ".FXP".
    const auto other = findPresetFile(isUser ? root.getChildFile(PresetNames::userFolder)
                                             : file.getParentDirectory(),
                                      file.getFileNameWithoutExtension(), isUser);
    // When the search fails too, this returns the path where the preset was expected, so callers
    // must still check that the file exists.
    return other.existsAsFile() ? other : file;
}

juce::File PresetPath::getPresetFile(const juce::String& id) {
    const auto own = isListKind(id) ? resolveListEntry(PresetPath(id)).path : id;
    return toPresetFile(getRelativePath(own));
}

juce::String PresetPath::catalogueName(const juce::String& fileStem) {
    // A stem that already has a category prefix must stay unchanged, or it would gain a second
    // one.
    if (hasCategoryPrefix(utf8View(fileStem)))
        return fileStem;
    return PresetNames::unknownCategory + fileStem;
}

juce::String PresetPath::withoutUnknownPrefix(const juce::String& name) {
    return name.startsWith(PresetNames::unknownCategory)
               ? name.substring(int(std::size(PresetNames::unknownCategory)) - 1)
               : name;
}

juce::String PresetPath::fileKeyOf(const juce::String& relativePath) {
    // Only the last component loses the prefix; folders keep theirs. Without a slash the position
    // is -1, so the folder part is empty and the whole text is the name.
    const int slash = relativePath.lastIndexOfChar('/');
    return relativePath.substring(0, slash + 1) +
           withoutUnknownPrefix(relativePath.substring(slash + 1));
}

bool PresetPath::isUserPath(const juce::String& relativePath) {
    // Compares the whole first component, so a folder whose name merely begins like the user
    // folder does not count.
    return component(relativePath, 0) == PresetNames::userFolder;
}

} // namespace Kivo
