/// The order of the librarian's result rows: the sort by a column with the name as tie-break,
/// the category separators of the Type sort, and the merging of repeated bookmark rows. Shared by
/// both librarians; message thread, as the catalogue is.
#pragma once

#include "library/PresetPath.h"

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

inline bool isSeparator(const juce::String& id) {
    return id.startsWith(PresetKind::separator);
}
/// The text a separator row shows.
inline juce::String separatorLabel(const juce::String& id) {
    return id.substring(separatorLabelStart);
}

/// True when a sorts before b.
bool compareResults(const PresetPath& a, const PresetPath& b, SortOrder order,
                    const PresetNameCache& cache);

/// Sorts by the order, working out every row's keys once.
void sortResults(std::vector<PresetPath>& rows, SortOrder order, const PresetNameCache& cache);

/// Before each new category code of a sorted list, a row "sep/" + the category's entry, when the
/// code has one.
void insertCategorySeparators(std::vector<PresetPath>& rows);

/// Drops each bookmark row whose preset is that of the row just before it.
void removeDuplicateBookmarkEntries(std::vector<PresetPath>& rows);

/// The rows that are not separators.
int countPresets(const std::vector<PresetPath>& rows);

} // namespace Kivo::Librarian
