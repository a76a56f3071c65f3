/// The order of the librarian's result rows: the sort by a column with the name as tie-break,
/// the category separators of the Type sort, and the merging of repeated bookmark rows. Shared by
/// both librarians; message thread, as the catalogue is.
#pragma once

#include "library/PresetPath.h"
#include "ui/parts/librarymodel/NaturalKey.h"

#include <cstring>
#include <vector>

namespace Kivo {
class PresetNameCache;
}

namespace Kivo::Librarian {

/// The result table's column ids, which are also the sort keys.
namespace ResultColumn {
enum : int { like = 1, expansion = 2, type = 3, name = 4, character = 5, history = 6, icon = 7 };
}

struct SortOrder {
    int column = ResultColumn::name;
    bool forwards = true;
    bool operator==(const SortOrder&) const = default;
};

inline constexpr int separatorLabelStart = 7; ///< "sep/---" or "sep/" and a two-letter code

/// True when the id is of the kind: a byte comparison, as lists of every preset ask it per row.
template <size_t size>
bool isOfKind(const juce::String& id, const char (&kind)[size]) {
    return std::strncmp(id.toRawUTF8(), kind, size - 1) == 0;
}

inline bool isSeparator(const juce::String& id) {
    return isOfKind(id, PresetKind::separator);
}
/// The text a separator row shows.
inline juce::String separatorLabel(const juce::String& id) {
    return id.substring(separatorLabelStart);
}

/// What a result row is sorted by, worked out once per sort from its row, which must outlive it.
struct ResultKey {
    int number = 0;   ///< like flag or number of tag letters
    std::string text; ///< folder or category code
    NaturalKey name;  ///< the item name without its code
    const PresetPath* row = nullptr;
    size_t position = 0; ///< in the list before the sort

    ResultKey(const PresetPath& row, size_t position, int column, const PresetNameCache& cache);
};

/// True when a sorts before b: by the column's key, then by the natural order of the names. Rows
/// that these leave equal go by relative path, each preset's own entry before its bookmark
/// entries, so that the merge of repeated bookmarks finds every twin, and then by position.
bool compareResults(const ResultKey& a, const ResultKey& b, SortOrder order);

/// Sorts by the order through `compareResults`, working out every row's keys once.
void sortResults(std::vector<PresetPath>& rows, SortOrder order, const PresetNameCache& cache);

/// Before each new category code of a sorted list, a row "sep/" + the category's entry, when the
/// code has one.
void insertCategorySeparators(std::vector<PresetPath>& rows);

/// Drops each bookmark row whose preset is that of the row just before it.
void removeDuplicateBookmarkEntries(std::vector<PresetPath>& rows);

/// The rows that are not separators.
int countPresets(const std::vector<PresetPath>& rows);

} // namespace Kivo::Librarian
