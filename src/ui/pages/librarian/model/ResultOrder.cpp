#include "ui/pages/librarian/model/ResultOrder.h"

#include "base/text/NaturalOrder.h"
#include "base/text/Text.h"
#include "library/catalogue/PresetNameCache.h"
#include "model/tables/PresetCategories.h"

#include <algorithm>
#include <numeric>

namespace Kivo::Librarian {
namespace {

constexpr int codeLength = static_cast<int>(categoryCodeLength);

/// What a row is sorted by, worked out once.
struct SortKey {
    int number = 0;   ///< like flag or number of tag letters
    std::string text; ///< folder or category code
    std::string name; ///< the item name without its code
};

juce::String expansionKey(const juce::String& id) {
    const auto folder = PresetPath::getFolderName(id);
    return folder.startsWith(PresetNames::expansionPrefix)
               ? folder.substring(int(std::size(PresetNames::expansionPrefix)) - 1)
               : folder;
}

SortKey makeKey(const PresetPath& row, int column, const PresetNameCache& cache) {
    const auto item = PresetPath::getItemName(row.path);
    SortKey key;
    key.name = item.substring(codeLength).toStdString();
    switch (column) {
    case ResultColumn::like:
        key.number = cache.isLiked(PresetPath::getRelativePath(row.path)) ? 1 : 0;
        break;
    case ResultColumn::expansion:
        key.text = expansionKey(row.path).toStdString();
        break;
    case ResultColumn::type:
        key.text = item.substring(0, codeLength).toStdString();
        break;
    case ResultColumn::character:
        key.number = cache.getPresetTags(PresetPath::getRelativePath(row.path)).length();
        break;
    default:
        break;
    }
    return key;
}

int keyDifference(const SortKey& a, const SortKey& b, int column) {
    switch (column) {
    case ResultColumn::like:
    case ResultColumn::character:
        return a.number - b.number;
    case ResultColumn::expansion:
    case ResultColumn::type:
        return a.text.compare(b.text);
    default:
        return 0;
    }
}

bool before(const SortKey& a, const SortKey& b, SortOrder order) {
    int d = keyDifference(a, b, order.column);
    if (d == 0)
        d = compareNatural(a.name, b.name);
    return order.forwards ? d < 0 : d > 0;
}

juce::String codeOf(const juce::String& id) {
    return PresetPath::getItemName(id).substring(0, codeLength);
}

} // namespace

bool compareResults(const PresetPath& a, const PresetPath& b, SortOrder order,
                    const PresetNameCache& cache) {
    return before(makeKey(a, order.column, cache), makeKey(b, order.column, cache), order);
}

void sortResults(std::vector<PresetPath>& rows, SortOrder order, const PresetNameCache& cache) {
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows)
        keys.push_back(makeKey(row, order.column, cache));
    std::vector<size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), size_t{0});
    // Among equal rows, each preset's own entry comes first with its bookmark entries right
    // below it, so that the merge of repeated bookmarks finds every twin; then catalogue order.
    std::sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
        if (before(keys[a], keys[b], order))
            return true;
        if (before(keys[b], keys[a], order))
            return false;
        const auto& first = rows[a].path;
        const auto& second = rows[b].path;
        if (const int path =
                PresetPath::getRelativePath(first).compare(PresetPath::getRelativePath(second));
            path != 0)
            return path < 0;
        const bool firstIsBookmark = first.startsWith(PresetKind::bookmark);
        const bool secondIsBookmark = second.startsWith(PresetKind::bookmark);
        if (firstIsBookmark != secondIsBookmark)
            return secondIsBookmark;
        return a < b;
    });
    std::vector<PresetPath> sorted;
    sorted.reserve(rows.size());
    for (const auto position : positions)
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

void insertCategorySeparators(std::vector<PresetPath>& rows) {
    std::vector<PresetPath> grouped;
    grouped.reserve(rows.size() + presetCategories.size());
    juce::String previous;
    bool first = true;
    for (auto& row : rows) {
        const auto code = codeOf(row.path);
        if (first || code != previous) {
            if (const auto entry = PresetNameCache::getCategoryEntry(code); entry.isNotEmpty())
                grouped.emplace_back(PresetKind::separator + entry);
            previous = code;
            first = false;
        }
        grouped.push_back(std::move(row));
    }
    rows = std::move(grouped);
}

void removeDuplicateBookmarkEntries(std::vector<PresetPath>& rows) {
    for (size_t i = rows.size(); i-- > 1;)
        if (rows[i].path.startsWith(PresetKind::bookmark) &&
            PresetPath::getRelativePath(rows[i].path) ==
                PresetPath::getRelativePath(rows[i - 1].path))
            rows.erase(rows.begin() + std::ptrdiff_t(i));
}

int countPresets(const std::vector<PresetPath>& rows) {
    return static_cast<int>(
        std::ranges::count_if(rows, [](const PresetPath& row) { return !isSeparator(row.path); }));
}

} // namespace Kivo::Librarian
