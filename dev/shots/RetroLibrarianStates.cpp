// The retro panel's preset browser for lumar-shots: the presets under their category separators,
// the history with its date groups, a bookmark list and a favourite folder, both row menus, and
// the rename fields of a preset and of a folder.

#include "engine/OS.h"
#include "library/catalogue/PresetNameCache.h"
#include "shots/Settle.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/retro/GUI_RetroPage.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <functional>

namespace {

void settleBrowser() {
    shots::settle(150);
}

/// Opens a row's menu where a right click on the row would.
template <typename List>
void openMenu(List& list, int row) {
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition(
        list.localPointToGlobal(list.getRowPosition(row, true).getCentre()).toFloat());
    auto menu = list.buildMenu(row);
    auto options = juce::PopupMenu::Options().withMousePosition();
    if (auto* window = list.template findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    menu.showMenuAsync(options);
    settleBrowser();
}

} // namespace

void writeRetroLibrarianStates(LumarEditor& editor,
                               const std::function<void(const juce::String&)>& write) {
    editor.showPage(PageId::retro);
    auto* page =
        dynamic_cast<GUI_RetroPage*>(&editor.getFront().getPage(PageId::retro).getComponent());
    if (page == nullptr)
        return;
    auto& browser = page->panel.librarian;
    auto& folders = browser.getFolders();
    auto& results = browser.getResults();
    auto& catalogue = browser.getCatalogue();
    const bool sortedByName = browser.getRetroSettings().sortByName;

    // By category, with a separator over each.
    if (sortedByName)
        browser.toggleSort();
    folders.selectRow(0);
    settleBrowser();
    write("retro-lib-categories");

    // A bookmark list and a favourite folder.
    const auto& presets = catalogue.getPresets();
    if (presets.size() >= 2) {
        catalogue.addFolder("fav/Live set");
        for (size_t i = 0; i < 2; ++i)
            catalogue.addBookmark("Live set/" + Kivo::PresetPath::getRelativePath(presets[i].path));
    }
    const auto folderIds = [&] {
        std::vector<juce::String> ids;
        for (const auto& row : folders.rows)
            if (row.id.startsWith(Kivo::PresetKind::content))
                ids.push_back(row.id);
        return ids;
    }();
    if (!folderIds.empty())
        catalogue.addFavoriteFolder(folderIds.front().substring(Kivo::PresetKind::prefixLength));
    browser.applySettings();
    if (const int list = folders.findRow("fav/Live set"); list >= 0)
        folders.selectRow(list);
    settleBrowser();
    write("retro-lib-bookmarks");

    // The history, newest first under its date groups.
    for (size_t i = 0; i < std::min<size_t>(3, catalogue.getPresets().size()); ++i)
        catalogue.addToHistory(Kivo::PresetPath::getRelativePath(catalogue.getPresets()[i].path));
    browser.updateFolders();
    for (int r = 0; r < folders.getNumRows(); ++r)
        if (folders.getRow(r).id.startsWith(Kivo::PresetKind::history))
            folders.selectRow(r);
    settleBrowser();
    write("retro-lib-history");

    // The menus and the rename fields over the whole list.
    folders.selectRow(0);
    settleBrowser();
    int presetRow = 0;
    while (presetRow < results.getNumRows() && results.isSeparatorRow(presetRow))
        ++presetRow;
    if (presetRow < results.getNumRows()) {
        results.selectRow(presetRow);
        openMenu(results, presetRow);
        write("retro-lib-preset-menu");
        shots::dismissMenus();
        results.renamePreset(presetRow);
        settleBrowser();
        write("retro-lib-preset-rename");
        results.getRenameEditor().onFocusLost();
    }
    if (!folderIds.empty()) {
        const int row = folders.findRow(folderIds.back());
        openMenu(folders, row);
        write("retro-lib-folder-menu");
        shots::dismissMenus();
        if (const int list = folders.findRow("fav/Live set"); list >= 0) {
            folders.renameFolder(list);
            settleBrowser();
            write("retro-lib-folder-rename");
            folders.getRenameEditor().onFocusLost();
        }
    }

    // What the run changed goes again.
    catalogue.clearHistory();
    if (!folderIds.empty())
        catalogue.removeFavoriteFolder(folderIds.front().substring(Kivo::PresetKind::prefixLength));
    catalogue.removeFolder("fav/Live set");
    if (sortedByName != browser.getRetroSettings().sortByName)
        browser.toggleSort();
    browser.applySettings();
    settleBrowser();
}
