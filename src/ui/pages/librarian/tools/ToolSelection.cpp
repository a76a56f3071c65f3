/*
 * Walks the selected folder rows once and sorts them by the kind prefix of their ids into the
 * lists and flags that the enabling tests read.
 */
#include "ui/pages/librarian/tools/ToolSelection.h"

namespace Kivo::Librarian {

ToolSelection ToolSelection::of(const GUI_LibrarianBase& librarian) {
    ToolSelection selection;
    bool anySelected = false, allFolders = true;
    for (const auto& range : librarian.getSelectedFolderRanges())
        for (int row = range.start; row < range.end; ++row) {
            const auto entry = librarian.getFolderEntry(row);
            const auto& id = entry.id.path;
            // Taken from a row of whatever kind, even one that adds no folder below.
            if (!anySelected)
                selection.firstId = id;
            anySelected = true;
            const bool isUser = id.startsWith(PresetKind::user);
            const bool isContent = id.startsWith(PresetKind::content);
            // One unfit row spoils the whole selection: a content folder with 12 presets and an
            // empty user folder give two folders, yet usable is false.
            allFolders = allFolders && (isUser || isContent) && entry.presetCount > 0;
            if (!isUser && !isContent)
                continue;
            const auto folder = id.substring(PresetKind::prefixLength);
            selection.folders.add(folder);
            if (isContent)
                selection.contentFolders.add(folder);
            selection.anyUserFolder = selection.anyUserFolder || isUser;
        }
    // allFolders starts true, so an empty selection must be ruled out separately.
    selection.usable = anySelected && allFolders;
    return selection;
}

} // namespace Kivo::Librarian
