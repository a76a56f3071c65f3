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
#include "ui/parts/librarymodel/ResultOrder.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/MenuClicks.h"
#include "ui/widgets/PointerLeaveCheck.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

namespace Kivo::test {
namespace {

constexpr int settleMs = 60;
constexpr int briefMs =
    5; ///< less than an open menu waits before it closes with the pointer off it

/// The index of the open menu's entry that reads `text`, as `clickMenuItem` counts; -1 for none.
int entryOf(const juce::String& text) {
    auto* menu = waitForMenu();
    for (int i = 0; menu != nullptr && i < menu->getNumChildComponents(); ++i)
        if (auto* handler = menu->getChildComponent(i)->getAccessibilityHandler();
            handler != nullptr && handler->getTitle() == text)
            return i;
    return -1;
}

struct Hover : EditorTest {
    Hover() {
        openEditor();
        front().showPage(PageId::librarian);
        auto& catalogue = librarian().getCatalogue();
        EXPECT_TRUE(pumpUntil([&] { return catalogue.isScanned(); }));
        pumpMessages(settleMs);
        for (const auto* folder : {"Bass", "Keys", "Pads"}) {
            const auto file = Paths::folder(Paths::InLibrary::presets)
                                  .getChildFile(folder)
                                  .getChildFile(juce::String(folder).substring(0, 2).toUpperCase() +
                                                " One" + PresetNames::extension);
            file.create();
            catalogue.addFolder(juce::String("dir/") + folder);
            // Listed as the catalogue names the file, so that the watcher's late news of it finds
            // it there: a second entry would select itself, whenever that news comes.
            catalogue.addContentPreset(
                folder, PresetPath::catalogueName(file.getFileNameWithoutExtension()));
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

    /// The pointer on the editor's footer, over nothing that hovers, for long enough that a row
    /// that missed its exit has looked again.
    void leave() {
        window.hover({*editor, {editor->getWidth() / 2, editor->getHeight() - 3}});
        pumpMessages(3 * Kivo::PointerLeaveCheck::intervalMs);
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
        {"adding the last row, whose place another folder takes", "dir/Pads", "Add to favorites"},
    };
    for (const auto& c : cases) {
        auto* row = folderItem(c.folder);
        ASSERT_NE(row, nullptr) << c.name;
        window.hover(*row);
        EXPECT_TRUE(pumpUntil([&] { return row->isHovered(); }))
            << c.name << ": the row shows the pointer";
        if (c.menuEntry != nullptr) {
            // The right click opens the row's menu, which holds the pointer while it is open,
            // and the entry is chosen in it.
            window.click(*row, rightButton);
            ASSERT_NE(waitForMenu(), nullptr) << c.name;
            // The row heard the pointer leave as the menu came up, and looks, as it does while a
            // user reads the menu, before the pointer goes to it: the pointer is still there.
            pumpMessages(briefMs);
            EXPECT_TRUE(row->isHovered()) << c.name;
            ASSERT_TRUE(clickMenuItem(window, entryOf(c.menuEntry))) << c.name;
            pumpMessages(settleMs);
        }
        leave();
        EXPECT_TRUE(pumpUntil([&] { return hoveredFolders() == 0; })) << c.name;
    }
}

TEST_F(Hover, AResultRowIsPlainOnceThePointerHasGoneAlsoFromItsMenu) {
    auto& table = librarian().getResults();
    ASSERT_GE(table.getNumRows(), 2);
    const Spot row{table,
                   table.getCellPosition(Librarian::ResultColumn::name, 1, true).getCentre()};
    // Another row is selected, so that the hovered one shows the pointer.
    table.selectRow(0);
    leave();
    ASSERT_EQ(table.getSelectedRow(), 0) << "the selection stays where the test put it";
    const auto plain = snapshot(table);
    for (const bool throughItsMenu : {false, true}) {
        window.hover(row);
        EXPECT_TRUE(pumpUntil([&] { return !samePixels(snapshot(table), plain); }))
            << "the row shows the pointer";
        if (throughItsMenu) {
            window.click(row, rightButton);
            auto* menu = waitForMenu();
            ASSERT_NE(menu, nullptr);
            pumpMessages(briefMs);
            window.hover(*menu);
            pumpMessages(settleMs);
            juce::PopupMenu::dismissAllActiveMenus();
            pumpMessages(settleMs);
            table.selectRow(0); // as the keyboard may select it, with the pointer on the menu
        }
        leave();
        EXPECT_TRUE(pumpUntil([&] { return samePixels(snapshot(table), plain); }))
            << throughItsMenu;
    }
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
