/*
 * Sorting builds one `ResultKey` per row, sorts pointers to these keys and then moves the rows
 * into their new places. The later steps rely on the neighbours this creates: separators go where
 * the code changes, and a bookmark is dropped when the row before it is the same preset. Calling
 * them on an unsorted list would repeat separators and miss duplicates.
 */
#include "ui/parts/librarymodel/ResultOrder.h"

#include "base/text/Text.h"
#include "library/catalogue/PresetNameCache.h"
#include "model/tables/PresetCategories.h"

#include <algorithm>

namespace Kivo::Librarian {
namespace {

constexpr int codeLength = static_cast<int>(categoryCodeLength);

juce::String expansionKey(const juce::String& id) {
    const auto folder = PresetPath::getFolderName(id);
    // The 1 taken off is the array's terminating zero, which is no part of the prefix.
    return folder.startsWith(PresetNames::expansionPrefix)
               ? folder.substring(int(std::size(PresetNames::expansionPrefix)) - 1)
               : folder;
}

// Keeps the letter case of the name, as the Type key does, so that groups change exactly where the
// sort's codes do.
juce::String codeOf(const juce::String& id) {
    return PresetPath::getItemName(id).substring(0, codeLength);
}

/// The item name's code and the name after it, read in place: a sort makes them for every row.
struct ItemParts {
    std::string_view code, name;
};

ItemParts itemPartsOf(const juce::String& id) {
    const std::string_view text(id.toRawUTF8(), id.getNumBytesAsUTF8());
    // Without a "/", `rfind` gives `npos`, and adding 1 wraps it to 0: the whole id is the item.
    const auto item = text.substr(text.rfind('/') + 1);
    auto name = juce::CharPointer_UTF8(item.data());
    // Steps over characters, not bytes, so a multi-byte character is never split, and stops early
    // in a name shorter than the code. "BA Deep" gives "BA" and " Deep"; the key's order skips the
    // leading space.
    for (int i = 0; i < codeLength && !name.isEmpty(); ++i)
        ++name;
    const auto codeBytes = size_t(name.getAddress() - item.data());
    return {item.substr(0, codeBytes), item.substr(codeBytes)};
}

int keyDifference(const ResultKey& a, const ResultKey& b, int column) {
    switch (column) {
    case ResultColumn::like:
    case ResultColumn::character:
        return a.number - b.number;
    case ResultColumn::expansion:
    case ResultColumn::type:
        return a.text.compare(b.text);
    // The name column has no key of its own; 0 hands the decision to the names in `orderOf`.
    default:
        return 0;
    }
}

/// Negative when a sorts before b, 0 when the column and the names leave them equal.
int orderOf(const ResultKey& a, const ResultKey& b, SortOrder order) {
    int d = keyDifference(a, b, order.column);
    if (d == 0)
        d = a.name.compare(b.name);
    // Sorting backwards reverses the name tie-break along with the column.
    return order.forwards ? d : -d;
}

} // namespace

// `name` holds a view into the text of `row.path`, so the row must be neither changed nor moved
// while keys are compared.
ResultKey::ResultKey(const PresetPath& row, size_t position, int column,
                     const PresetNameCache& cache)
    : name(itemPartsOf(row.path).name), row(&row), position(position) {
    switch (column) {
    case ResultColumn::like:
        number = cache.isLiked(PresetPath::getRelativePath(row.path)) ? 1 : 0;
        break;
    case ResultColumn::expansion:
        text = expansionKey(row.path).toStdString();
        break;
    case ResultColumn::type:
        text = itemPartsOf(row.path).code;
        break;
    case ResultColumn::character:
        number = cache.getPresetTags(PresetPath::getRelativePath(row.path)).length();
        break;
    default:
        break;
    }
}

bool compareResults(const ResultKey& a, const ResultKey& b, SortOrder order) {
    if (const int d = orderOf(a, b, order); d != 0)
        return d < 0;
    // These tie-breaks ignore `forwards`, so a preset precedes its bookmarks in both directions.
    const auto& first = a.row->path;
    const auto& second = b.row->path;
    if (const int path =
            PresetPath::getRelativePath(first).compare(PresetPath::getRelativePath(second));
        path != 0)
        return path < 0;
    const bool firstIsBookmark = isOfKind(first, PresetKind::bookmark);
    const bool secondIsBookmark = isOfKind(second, PresetKind::bookmark);
    if (firstIsBookmark != secondIsBookmark)
        return secondIsBookmark;
    // The sort used here is not stable; the position gives equal rows a fixed order.
    return a.position < b.position;
}

void sortResults(std::vector<PresetPath>& rows, SortOrder order, const PresetNameCache& cache) {
    std::vector<ResultKey> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(rows[i], i, order.column, cache);
    // Sorting places moves the small places, not the keys.
    std::vector<const ResultKey*> places;
    places.reserve(keys.size());
    // Pointers are taken only after the last key is added, as a growing vector could move its
    // keys.
    for (const auto& key : keys)
        places.push_back(&key);
    std::ranges::sort(places, [order](const ResultKey* a, const ResultKey* b) {
        return compareResults(*a, *b, order);
    });
    std::vector<PresetPath> sorted;
    sorted.reserve(rows.size());
    // Rows may be moved out only now, since comparing reads their paths through the keys.
    // `position` is a plain index and stays valid.
    for (const auto* key : places)
        sorted.push_back(std::move(rows[key->position]));
    rows = std::move(sorted);
}

void insertCategorySeparators(std::vector<PresetPath>& rows) {
    std::vector<PresetPath> grouped;
    grouped.reserve(rows.size() + presetCategories.size());
    juce::String previous;
    bool first = true;
    for (auto& row : rows) {
        const auto code = codeOf(row.path);
        // `first` is needed because `previous` starts empty and would equal the empty code of a
        // nameless first row.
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
    // Going backwards, an erase shifts only rows already checked. For a preset followed by two of
    // its bookmarks, row 2 goes because it matches row 1, then row 1 because it matches row 0.
    for (size_t i = rows.size(); i-- > 1;)
        if (isOfKind(rows[i].path, PresetKind::bookmark) &&
            PresetPath::getRelativePath(rows[i].path) ==
                PresetPath::getRelativePath(rows[i - 1].path))
            rows.erase(rows.begin() + std::ptrdiff_t(i));
}

int countPresets(const std::vector<PresetPath>& rows) {
    return static_cast<int>(
        std::ranges::count_if(rows, [](const PresetPath& row) { return !isSeparator(row.path); }));
}

} // namespace Kivo::Librarian
