/// The librarian's filter: which presets of the catalogue the result table lists for a search
/// text, a folder and category selection and a tag word, in which order and under which
/// separators. A pure function of the catalogue and these inputs; message thread, as the
/// catalogue is.
#pragma once

#include "ui/parts/librarymodel/ResultOrder.h"

#include <vector>

namespace Kivo::Librarian {

/// Everything the result list depends on, besides the catalogue and the sort. Two equal inputs
/// give equal lists, so a pass whose inputs equal the last one's may be skipped.
struct FilterInputs {
    juce::StringArray folderPatterns;
    juce::String searchString;
    juce::StringArray folderIds; ///< the selected folders, or every listed one when none is
    bool anyFolderSelected = false;
    bool historyMode = false;        ///< exactly one folder is selected, the history
    juce::StringArray categoryCodes; ///< only codes that the folders hold
    uint32_t tagWord = 0;

    bool operator==(const FilterInputs&) const = default;

    /// Nothing narrows the list: every scanned preset is listed.
    bool isUnfiltered() const {
        return folderPatterns.isEmpty() && searchString.isEmpty() && !anyFolderSelected &&
               categoryCodes.isEmpty() && tagWord == 0;
    }
};

/// What the view holds, as the filter reads it.
struct FilterSelection {
    juce::String searchText;
    std::vector<juce::String> folderIds;  ///< every listed folder, in grid order
    std::vector<int> selectedFolders;     ///< indices into folderIds; past the end reads as ""
    juce::StringArray selectedCategories; ///< category entries, each opening with its code
    uint32_t tagWord = 0;
};

FilterInputs makeFilterInputs(const FilterSelection& selection, const PresetNameCache& cache);

struct FilterResult {
    std::vector<PresetPath> rows; ///< presets and separator rows
    int count = 0;                ///< presets shown, separators and merged bookmarks not counted
};

FilterResult runFilter(const FilterInputs& inputs, SortOrder order, const PresetNameCache& cache,
                       juce::Time now);

/// The category code of an id: the item name's first two characters, upper-cased.
juce::String categoryCodeOf(const juce::String& id);

} // namespace Kivo::Librarian
