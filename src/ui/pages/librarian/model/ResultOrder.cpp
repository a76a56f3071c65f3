/*
 * Sorts result rows by keys worked out beforehand, then reshapes the sorted list with category
 * rows and without repeated bookmarks. makeKey turns a row into a key and orderOf compares two
 * keys; compareResults and sortResults share this pair, so both follow the same order, though the
 * sort goes on to break the ties that are left. The separators and the bookmark merge look only at
 * neighbouring rows, so they rely on an earlier sort. The list is changed in place, through a
 * second vector where rows move or are added.
 */
#include "ui/pages/librarian/model/ResultOrder.h"

#include "base/text/Text.h"
#include "library/catalogue/PresetNameCache.h"
#include "model/tables/PresetCategories.h"
#include "ui/pages/librarian/model/NaturalKey.h"

#include <algorithm>
#include <numeric>

namespace Kivo::Librarian {
namespace {

constexpr int codeLength = static_cast<int>(categoryCodeLength);

/// What a row is sorted by, worked out once.
struct SortKey {
    int number = 0;   ///< like flag or number of tag letters
    std::string text; ///< folder or category code
    NaturalKey name;  ///< the item name without its code
};

juce::String expansionKey(const juce::String& id) {
    const auto folder = PresetPath::getFolderName(id);
    // std::size counts the closing null of the prefix too, hence the 1 taken off.
    return folder.startsWith(PresetNames::expansionPrefix)
               ? folder.substring(int(std::size(PresetNames::expansionPrefix)) - 1)
               : folder;
}

juce::String codeOf(const juce::String& id) {
    return PresetPath::getItemName(id).substring(0, codeLength);
}

/// The item name after its code, read in place: a sort makes one for every row.
std::string_view nameWithoutCode(const juce::String& id) {
    // The view borrows the id's own bytes, so it must not outlive the id. makeKey keeps to this by
    // turning it into a NaturalKey, which owns its strings, at once.
    const std::string_view text(id.toRawUTF8());
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole id is the item.
    const auto item = text.substr(text.rfind('/') + 1);
    auto name = juce::CharPointer_UTF8(item.data());
    // Steps over characters, not bytes, so a multi-byte letter is not split. A name shorter than
    // the code stops at the closing null and leaves an empty view.
    for (int i = 0; i < codeLength && !name.isEmpty(); ++i)
        ++name;
    return item.substr(size_t(name.getAddress() - item.data()));
}

SortKey makeKey(const PresetPath& row, int column, const PresetNameCache& cache) {
    // NaturalKey has no default constructor, so the name is given here. It is needed for each
    // column, as it breaks the ties.
    SortKey key{.name = NaturalKey(nameWithoutCode(row.path))};
    switch (column) {
    case ResultColumn::like:
        key.number = cache.isLiked(PresetPath::getRelativePath(row.path)) ? 1 : 0;
        break;
    case ResultColumn::expansion:
        key.text = expansionKey(row.path).toStdString();
        break;
    case ResultColumn::type:
        key.text = codeOf(row.path).toStdString();
        break;
    case ResultColumn::character:
        key.number = cache.getPresetTags(PresetPath::getRelativePath(row.path)).length();
        break;
    // The other columns leave number and text as they are, so the name alone decides.
    default:
        break;
    }
    return key;
}

int keyDifference(const SortKey& a, const SortKey& b, int column) {
    switch (column) {
    case ResultColumn::like:
    case ResultColumn::character:
        // A flag or a length is not negative, so the difference cannot overflow.
        return a.number - b.number;
    case ResultColumn::expansion:
    case ResultColumn::type:
        return a.text.compare(b.text);
    default:
        return 0;
    }
}

/// Negative when a sorts before b, 0 when the order leaves them equal.
int orderOf(const SortKey& a, const SortKey& b, SortOrder order) {
    int d = keyDifference(a, b, order.column);
    if (d == 0)
        d = a.name.compare(b.name);
    // Backwards turns the tie-break round as well: by like, the liked rows come first, and their
    // names run from last to first.
    return order.forwards ? d : -d;
}

} // namespace

bool compareResults(const PresetPath& a, const PresetPath& b, SortOrder order,
                    const PresetNameCache& cache) {
    // Builds both keys afresh at each call, which suits a single comparison; a whole list is
    // cheaper through sortResults.
    return orderOf(makeKey(a, order.column, cache), makeKey(b, order.column, cache), order) < 0;
}

void sortResults(std::vector<PresetPath>& rows, SortOrder order, const PresetNameCache& cache) {
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows)
        keys.push_back(makeKey(row, order.column, cache));
    // Positions are sorted instead of rows, so that keys[i] still belongs to rows[i] throughout.
    std::vector<size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), size_t{0});
    // Among equal rows, each preset's own entry comes first with its bookmark entries right
    // below it, so that the merge of repeated bookmarks finds every twin; then catalogue order.
    std::sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
        if (const int d = orderOf(keys[a], keys[b], order); d != 0)
            return d < 0;
        const auto& first = rows[a].path;
        const auto& second = rows[b].path;
        // From here on the direction plays no part, so a preset's own entry stays above its
        // bookmarks in a backward sort too.
        if (const int path =
                PresetPath::getRelativePath(first).compare(PresetPath::getRelativePath(second));
            path != 0)
            return path < 0;
        const bool firstIsBookmark = first.startsWith(PresetKind::bookmark);
        const bool secondIsBookmark = second.startsWith(PresetKind::bookmark);
        if (firstIsBookmark != secondIsBookmark)
            return secondIsBookmark;
        // std::sort is not stable, so the old position settles what is left: two twin bookmarks
        // from places 2 and 5 stay in that order.
        return a < b;
    });
    std::vector<PresetPath> sorted;
    sorted.reserve(rows.size());
    // Each position occurs once, so no row is moved from twice.
    for (const auto position : positions)
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

// Expects rows grouped by code; a code that came back later would get a second separator.
void insertCategorySeparators(std::vector<PresetPath>& rows) {
    std::vector<PresetPath> grouped;
    grouped.reserve(rows.size() + presetCategories.size());
    juce::String previous;
    // An item without a name has an empty code, which equals the initial previous, so the first
    // row needs a flag of its own.
    bool first = true;
    for (auto& row : rows) {
        // Taken before the row is moved away below.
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
    // Runs from the last row down to row 1, so an erase shifts only rows already checked, and a
    // list of none or one is left alone. For a preset followed by two of its bookmarks, row 2 goes
    // as the twin of row 1, then row 1 as the twin of row 0.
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
