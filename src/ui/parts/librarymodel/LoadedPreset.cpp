/*
 * Resolves each row to its preset file, so a bookmark or history row matches the same file as the
 * preset itself.
 */
#include "ui/parts/librarymodel/LoadedPreset.h"

#include "ui/parts/librarymodel/ResultOrder.h"

namespace Kivo::Librarian {

int findRowOfLoadedPreset(const std::vector<PresetPath>& rows, int selectedRow,
                          const juce::File& file) {
    if (file == juce::File())
        return -1;
    const auto holdsFile = [&](int row) {
        // An index of -1 or past the end of the list holds no file, and neither does a separator
        // row.
        if (row < 0 || row >= int(rows.size()) || isSeparator(rows[size_t(row)].path))
            return false;
        return PresetPath::getPresetFile(PresetPath::resolveListEntry(rows[size_t(row)]).path) ==
               file;
    };
    if (holdsFile(selectedRow))
        return selectedRow;
    for (int row = 0; row < int(rows.size()); ++row)
        if (holdsFile(row))
            return row;
    return -1;
}

} // namespace Kivo::Librarian
