/*
 * Works in two steps: `makeFilterInputs` reduces the view's selection to plain comparable values,
 * and `runFilter` applies them to the catalogue. The pass reads either the preset list or, in
 * history mode, the history ids, and drops a row at the first test it fails. What remains is
 * sorted or grouped by history, then repeated bookmarks are merged and the presets counted, in
 * that order.
 */
#include "ui/parts/librarymodel/ResultFilter.h"

#include "library/catalogue/PresetNameCache.h"
#include "model/tables/PresetCategories.h"
#include "ui/parts/librarymodel/HistoryGroups.h"
#include "ui/parts/librarymodel/SearchText.h"
#include "ui/parts/librarymodel/TagFilter.h"

#include <string_view>
#include <unordered_set>

namespace Kivo::Librarian {
namespace {

constexpr int codeLength = static_cast<int>(categoryCodeLength);
constexpr int nameStart = codeLength + 1; ///< after the code and its space

const std::vector<PresetPath>& sourceOf(const FilterInputs& inputs, const PresetNameCache& cache) {
    return inputs.historyMode ? cache.getHistoryIds() : cache.getPresets();
}

juce::String codeText(std::string_view code) {
    return juce::String::fromUTF8(code.data(), static_cast<int>(code.size()));
}

/// The codes that the folders hold; with no folder selected, every category's.
std::unordered_set<juce::String> availableCodes(const FilterInputs& inputs,
                                                const PresetNameCache& cache) {
    std::unordered_set<juce::String> codes;
    if (!inputs.anyFolderSelected) {
        for (size_t i = 0; i < presetCategories.size(); ++i)
            codes.insert(codeText(Kivo::getCategoryCode(i)));
        return codes;
    }
    const std::unordered_set<juce::String> folders(inputs.folderIds.begin(),
                                                   inputs.folderIds.end());
    for (const auto& entry : sourceOf(inputs, cache))
        if (folders.empty() || folders.contains(PresetPath::getParentId(entry.path)))
            codes.insert(categoryCodeOf(entry.path));
    return codes;
}

// The view points into the string's own buffer, so the string must outlive it and stay unchanged.
std::string_view viewOf(const juce::String& text) {
    return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
}

/// The parent id, read in place where it is the text before the last "/": a pass over every
/// preset asks it of each.
std::string_view parentOf(const juce::String& id, juce::String& scratch) {
    // For these kinds the parent id comes back as a new string. `scratch` keeps it alive, so the
    // returned view holds only until the next call with the same `scratch`.
    if (isOfKind(id, PresetKind::history) || isOfKind(id, PresetKind::bookmark)) {
        scratch = PresetPath::getParentId(id);
        return viewOf(scratch);
    }
    const auto text = viewOf(id);
    // "dir/Mine/BA Deep" gives "dir/Mine"; an id without "/" gives an empty view.
    const auto slash = text.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : text.substr(0, slash);
}

} // namespace

juce::String categoryCodeOf(const juce::String& id) {
    return PresetPath::getItemName(id).substring(0, codeLength).toUpperCase();
}

FilterInputs makeFilterInputs(const FilterSelection& selection, const PresetNameCache& cache) {
    const auto parsed = parseSearchText(selection.searchText);
    FilterInputs inputs;
    inputs.folderPatterns = parsed.folderFilters;
    inputs.searchString = parsed.phrase();
    inputs.tagWord = selection.tagWord;
    inputs.anyFolderSelected = !selection.selectedFolders.empty();
    if (inputs.anyFolderSelected) {
        // Adds one id per selected index, even a stale one, so `folderIds[0]` below exists
        // whenever a folder is selected.
        for (const int index : selection.selectedFolders)
            inputs.folderIds.add(juce::isPositiveAndBelow(index, selection.folderIds.size())
                                     ? selection.folderIds[size_t(index)]
                                     : juce::String());
    } else {
        for (const auto& id : selection.folderIds)
            inputs.folderIds.add(id);
    }
    inputs.historyMode = selection.selectedFolders.size() == 1 &&
                         inputs.folderIds[0].startsWith(PresetKind::history);
    if (!selection.selectedCategories.isEmpty()) {
        // `availableCodes` reads `folderIds`, `anyFolderSelected` and `historyMode`, so those must
        // be set before this call.
        const auto available = availableCodes(inputs, cache);
        for (const auto& category : selection.selectedCategories) {
            const auto code = category.substring(0, codeLength).toUpperCase();
            // A selected category that the folders don't hold is dropped. When all of them drop
            // out, `categoryCodes` is empty and the list is not narrowed by category at all.
            if (available.contains(code) && !inputs.categoryCodes.contains(code))
                inputs.categoryCodes.add(code);
        }
    }
    return inputs;
}

FilterResult runFilter(const FilterInputs& inputs, SortOrder order, const PresetNameCache& cache,
                       juce::Time now) {
    FilterResult result;
    auto& rows = result.rows;
    if (inputs.isUnfiltered()) {
        rows = cache.getPresets();
    } else if (!inputs.folderIds.isEmpty() || inputs.folderPatterns.isEmpty()) {
        std::unordered_set<std::string_view> folders;
        // The set holds views into `inputs.folderIds`, which stays unchanged for the whole pass.
        for (const auto& id : inputs.folderIds)
            folders.insert(viewOf(id));
        const std::unordered_set<juce::String> codes(inputs.categoryCodes.begin(),
                                                     inputs.categoryCodes.end());
        const auto signature = PresetPath::computeHash(inputs.searchString);
        const bool testsTags =
            TagFilter::required(inputs.tagWord) != 0 || TagFilter::excluded(inputs.tagWord) != 0;
        const bool testsLike = (inputs.tagWord & (TagFilter::likedOnly | TagFilter::notLiked)) != 0;
        const bool testsName = inputs.searchString.isNotEmpty() || !codes.empty();
        juce::String parentScratch;
        for (const auto& entry : sourceOf(inputs, cache)) {
            // A cheap rejection before any text is read: the row's hash must have every bit of the
            // search text's hash. With signature 0110, hash 1110 goes on and 1010 is dropped.
            // Passing proves nothing yet; the name test below decides.
            if ((entry.hash & signature) != signature)
                continue;
            if (!folders.empty() && !folders.contains(parentOf(entry.path, parentScratch)))
                continue;
            if (testsName) {
                const auto item = PresetPath::getItemName(entry.path);
                // Only the name after the code is searched: for "BA Deep" the phrase is held
                // against "Deep", so typing "ba" does not find it by its code. An empty phrase
                // matches every name, which lets a category selection work alone.
                if (!nameContainsPhrase(item.substring(nameStart), inputs.searchString))
                    continue;
                if (!codes.empty() && !codes.contains(item.substring(0, codeLength).toUpperCase()))
                    continue;
            }
            if (testsTags || testsLike) {
                const auto relative = PresetPath::getRelativePath(entry.path);
                // Tags and likes are looked up only if the tag word asks for them; otherwise
                // `passes` gets 0 and false.
                const auto bits = testsTags ? TagFilter::bitsOf(cache.getPresetTags(relative)) : 0u;
                const bool liked = testsLike && cache.isLiked(relative);
                if (!TagFilter::passes(inputs.tagWord, bits, liked))
                    continue;
            }
            rows.push_back(entry);
        }
    }

    // The history keeps its own grouping by time, and `order` is not used for it.
    if (inputs.historyMode) {
        groupHistoryRows(rows, now);
    } else {
        sortResults(rows, order, cache);
        if (order.column == ResultColumn::type)
            insertCategorySeparators(rows);
    }
    // The merge compares neighbours only, so it has to follow the sort, which puts a bookmark
    // right behind its preset. The count comes last to leave merged rows out.
    removeDuplicateBookmarkEntries(rows);
    result.count = countPresets(rows);
    return result;
}

} // namespace Kivo::Librarian
