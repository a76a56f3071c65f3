// Whatever the pointer hovers is drawn plain again once the pointer has gone, also after a menu
// that it opened has acted and rebuilt what lay under it: the librarian's folder rows and result
// rows, and the drop-downs of the settings page.

#include "base/files/Paths.h"
#include "library/catalogue/PresetNameCache.h"
#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/SamePixels.h"
#include "ui/pages/librarian/FolderItems.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/MenuClicks.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

namespace Kivo::test {
namespace {

constexpr int settleMs = 60;

const juce::PopupMenu::Item* entryOf(const juce::PopupMenu& menu, const juce::String& text) {
    for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
        if (items.getItem().text == text)
            return &items.getItem();
    return nullptr;
}

struct Hover : EditorTest {
    Hover() {
        openEditor();
        front().showPage(PageId::librarian);
        auto& catalogue = librarian().getCatalogue();
        EXPECT_TRUE(pumpUntil([&] { return catalogue.isScanned(); }));
        pumpMessages(settleMs);
        for (const auto* folder : {"Bass", "Pads"}) {
            const auto file = Paths::folder(Paths::InLibrary::presets)
                                  .getChildFile(folder)
                                  .getChildFile(juce::String(folder).substring(0, 2).toUpperCase() +
                                                " One" + PresetNames::extension);
            file.create();
            catalogue.addFolder(juce::String("dir/") + folder);
            catalogue.addContentPreset(folder, file.getFileNameWithoutExtension());
        }
        librarian().refreshFolderGroups();
        librarian().refreshAll();
        pumpMessages(settleMs);
    }

    GUI_Librarian& librarian() { return dynamic_cast<GUI_Librarian&>(front().getMainLibrarian()); }

    std::vector<GUI_LibFolders::GUI_FolderItem*> folderItems() {
        std::vector<GUI_LibFolders::GUI_FolderItem*> items;
        auto& grid = librarian().getFolders();
        for (int i = 0; i < grid.getNumItems(); ++i)
            if (auto* item =
                    dynamic_cast<GUI_LibFolders::GUI_FolderItem*>(grid.getComponentForItem(i)))
                items.push_back(item);
        return items;
    }
    GUI_LibFolders::GUI_FolderItem* folderItem(const juce::String& id) {
        for (auto* item : folderItems())
            if (item->getTitle() == id && item->isShowing())
                return item;
        return nullptr;
    }
    int hoveredFolders() {
        return int(std::ranges::count_if(folderItems(), [](auto* i) { return i->isHovered(); }));
    }

    /// The pointer on the editor's footer, over nothing that hovers.
    void leave() {
        window.hover({*editor, {editor->getWidth() / 2, editor->getHeight() - 3}});
        pumpMessages(settleMs);
    }
};

TEST_F(Hover, AFolderRowIsPlainOnceThePointerHasGoneAlsoAfterItsMenuActed) {
    struct Case {
        const char* name;
        const char* folder;
        const char* menuEntry; ///< chosen from the row's menu before the pointer goes; or null
    };
    const Case cases[] = {
        {"passing over", "dir/Bass", nullptr},
        {"adding to favourites", "dir/Bass", "Add to favorites"},
        {"removing from favourites", "dir/Bass", "Remove from favorites"},
        {"adding the row below", "dir/Pads", "Add to favorites"},
    };
    for (const auto& c : cases) {
        auto* row = folderItem(c.folder);
        ASSERT_NE(row, nullptr) << c.name;
        window.hover(*row);
        pumpMessages(settleMs);
        EXPECT_TRUE(row->isHovered()) << c.name << ": the row shows the pointer";
        if (c.menuEntry != nullptr) {
            window.click(*row); // selected, as the right click that opens the menu selects it
            pumpMessages(settleMs);
            const auto menu = row->buildMenu();
            // Into the menu, which lies over the page, and the entry runs.
            window.hover({*editor, {editor->getWidth() - 5, editor->getHeight() / 2}});
            pumpMessages(settleMs);
            auto* entry = entryOf(menu, c.menuEntry);
            ASSERT_NE(entry, nullptr) << c.name;
            entry->action();
            pumpMessages(settleMs);
        }
        leave();
        EXPECT_EQ(hoveredFolders(), 0) << c.name;
    }
}

TEST_F(Hover, AResultRowIsPlainOnceThePointerHasGone) {
    auto& table = librarian().getResults();
    ASSERT_GE(table.getNumRows(), 1);
    leave();
    const auto plain = snapshot(table);
    window.hover({table, table.getCellPosition(1, 0, true).getCentre()});
    pumpMessages(settleMs);
    EXPECT_FALSE(samePixels(snapshot(table), plain)) << "the row shows the pointer";
    leave();
    EXPECT_TRUE(samePixels(snapshot(table), plain));
}

TEST_F(Hover, ADropdownIsPlainOnceThePointerHasGoneAfterAPick) {
    front().showPage(PageId::instance);
    pumpMessages(settleMs);
    GUI_DropdownMenu* box = nullptr;
    for (auto* each : findAllIn<GUI_DropdownMenu>(front().getPage(PageId::instance).getComponent()))
        if (box == nullptr && each->isShowing() && each->getNumItems() > 2)
            box = each;
    ASSERT_NE(box, nullptr);
    window.click(*box);
    ASSERT_TRUE(clickMenuItem(window, 2));
    pumpMessages(settleMs);
    leave();
    EXPECT_FALSE(box->isMouseOver(true));
    const auto afterPick = snapshot(*box);
    box->repaint();
    pumpMessages(settleMs);
    EXPECT_TRUE(samePixels(snapshot(*box), afterPick)) << "drawn as the pointer left it";
}

} // namespace
} // namespace Kivo::test
