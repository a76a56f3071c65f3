/*
 * Drives the preset list, the frame around it and the category box against real files in a
 * temporary folder. The fixture scans a factory and a user folder into a cache, and the list
 * fetches its rows from that cache on reload(), so a change on disk shows after a scan followed by
 * a reload. Renaming and deleting are tried through direct calls as well as through mouse and
 * keys, and are judged by the files left on disk, the callbacks received and the errors logged.
 * Much of the work finishes on a later turn of the message loop, which is why the tests pump
 * messages between an action and its check.
 */
#include "base/files/Paths.h"
#include "framework/caches/FilenameCache.h"
#include "framework/parameters/HostParameters.h"
#include "support/LogCapture.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "ui/editor/base/TestEditor.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/MenuClicks.h"
#include "ui/widgets/presets/GUI_PresetCategory.h"
#include "ui/widgets/presets/GUI_PresetListbox.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

/// A user folder with two user presets and a factory folder with one.
struct PresetFiles : testing::Test {
    PresetFiles() {
        // setCurrentMappings() takes ownership of this table, so it is not deleted here; passing
        // nullptr in the destructor frees it.
        auto* strings = new juce::LocalisedStrings("", true);
        GUI_PresetListbox::addDefaultTranslations(*strings);
        juce::LocalisedStrings::setCurrentMappings(strings);
        Paths::setUserFolder(folder.file("user"));
        for (const char* name : {"user/User presets/Arp/alpha.lap",
                                 "user/User presets/Arp/beta.lap", "factory/Arp/gamma.lap"})
            EXPECT_TRUE(folder.file(name).create().wasOk());
        cache.setFolder(0, folder.file("factory/Arp"));
        cache.setFolder(1, folder.file("user/User presets/Arp"));
        // The scan has to come before list.reload() below, which asks the cache for its results
        // and would otherwise find none.
        cache.scan();
        window.add(*editor, {0, 0, 900, 700});
        list.files = [this] { return cache.getResults(); };
        list.onRename = [this](const juce::String& from, const juce::String& to) {
            renames.push_back(from + ">" + to);
        };
        list.onDelete = [this](const juce::String& name) { deletes.push_back(name); };
        editor->root.addAndMakeVisible(list);
        list.setBounds(10, 10, 250, 200);
        list.reload();
    }
    ~PresetFiles() override {
        // The user folder and the mappings are global to the process, so they are put back for the
        // tests that run after this one.
        Paths::setUserFolder({});
        juce::LocalisedStrings::setCurrentMappings(nullptr);
    }

    // Looks the row up in the list as it stands now, so the tests do not depend on the sort order.
    // An index goes stale as soon as the list is reloaded. Gives -1 for a name that is not listed.
    int rowOf(const juce::String& name) const {
        for (int row = 0; row < list.getFiles().size(); ++row)
            if (list.getFile(row).getFileName() == name)
                return row;
        return -1;
    }

    /// Right-clicks the row of that file and chooses the item of its menu.
    bool chooseFromRowMenu(const juce::String& name, int item) {
        // With true, the rectangle is relative to the list itself, which is what a click position
        // given as {list, point} needs.
        const auto row = list.getRowPosition(rowOf(name), true);
        window.click({list, row.getCentre()}, rightButton);
        return clickMenuItem(window, item);
    }

    juce::File userPreset(const char* name) const {
        return folder.file("user/User presets/Arp").getChildFile(name);
    }

    // Skips mouse and keyboard: it sets the text and calls the Return handler itself. The ASSERT
    // leaves only this helper, so a test carries on after a rename that did not start.
    void renameTo(const juce::String& name, const juce::String& text) {
        list.startRename(rowOf(name));
        ASSERT_TRUE(list.isRenaming());
        list.getRenameField().setText(text, false);
        list.getRenameField().onReturnKey();
        pumpMessages(20);
    }

    // Declared in order of dependence and destroyed in reverse: the list goes before the editor it
    // refers to, the editor before its engine, processor and window, and the folder outlives them
    // all.
    TempFolder folder;
    FilenameCache cache{"arps", ".lap"};
    SilentProcessor processor;
    Mora engine{lumarPluginInfo};
    TestWindow window{1000, 800};
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor, engine);
    GUI_PresetListbox list{*editor, "presets", 32};
    std::vector<juce::String> renames, deletes;
};

TEST_F(PresetFiles, OffersItsMenuOnlyForUserPresets) {
    ASSERT_EQ(list.getNumRows(), 3);
    EXPECT_EQ(list.makeRowMenu(rowOf("gamma.lap")).getNumItems(), 0);
    const auto menu = list.makeRowMenu(rowOf("alpha.lap"));
    std::vector<juce::String> texts;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        texts.push_back(item.getItem().text);
    EXPECT_EQ(texts, (std::vector<juce::String>{"Rename...", "Delete..."}));
    // The rows are 0 to 2, so 7 lies past the end; it yields an empty menu, as a factory preset
    // does.
    EXPECT_EQ(list.makeRowMenu(7).getNumItems(), 0) << "no such row";
}

TEST_F(PresetFiles, RefusesEmptyIllegalAndTakenNamesAndKeepsTheFieldOpen) {
    // The last case shows that spaces around the name are trimmed before it is compared with the
    // existing files; otherwise "  beta  " would pass as a new name.
    for (const char* text : {"a:b", "   ", "", "what?", "beta", "  beta  "}) {
        renameTo("alpha.lap", text);
        EXPECT_TRUE(list.isRenaming()) << text;
        EXPECT_TRUE(editor->dialog.isVisible()) << text;
        // Hidden again so that the next round sees its own message and not the one left over from
        // this round.
        editor->dialog.setVisible(false);
    }
    EXPECT_TRUE(renames.empty());
    EXPECT_TRUE(folder.file("user/User presets/Arp/alpha.lap").existsAsFile());
    EXPECT_TRUE(folder.file("user/User presets/Arp/beta.lap").existsAsFile()) << "not replaced";
}

TEST_F(PresetFiles, RenamesKeepingTheExtensionAndClosesTheField) {
    // The file alpha.lap exists, so a plain check for taken names would refuse this. Keeping one's
    // own name has to count as no change: no callback, and the field closes.
    renameTo("alpha.lap", "alpha");
    EXPECT_TRUE(renames.empty()) << "the same name changes nothing";
    EXPECT_FALSE(list.isRenaming());

    // The outer spaces go, the inner one stays, and the extension is added back although it was
    // not typed. The callback gets both names with their extension.
    renameTo("alpha.lap", "  new arp  ");
    EXPECT_EQ(renames, std::vector<juce::String>{"alpha.lap>new arp.lap"});
    EXPECT_TRUE(folder.file("user/User presets/Arp/new arp.lap").existsAsFile());
    EXPECT_FALSE(list.isRenaming());
}

TEST_F(PresetFiles, DeletesAtOnceWithoutConfirmationAndReportsAFailure) {
    // Returning false here skips the question, so deleteFile() acts without a dialog that somebody
    // would have to answer.
    list.confirmFileOperations = [] { return false; };
    list.deleteFile(rowOf("beta.lap"));
    pumpMessages(20);
    EXPECT_EQ(deletes, std::vector<juce::String>{"beta.lap"});
    EXPECT_FALSE(folder.file("user/User presets/Arp/beta.lap").exists());

    LogCapture log;
    // The row is looked up while the list still shows the file. The file is then removed from disk
    // without a rescan, so the list tries to delete something that is no longer there.
    const int alpha = rowOf("alpha.lap");
    ASSERT_TRUE(folder.file("user/User presets/Arp/alpha.lap").deleteFile());
    list.deleteFile(alpha);
    pumpMessages(20);
    EXPECT_EQ(deletes.size(), 1u) << "no callback for a file that could not go";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(juce::String(log.errors()[0]).startsWith("Could not delete"));
}

TEST_F(PresetFiles, RenamesAndDeletesWithTheMouseAndKeysWithoutLosingAFile) {
    ASSERT_TRUE(chooseFromRowMenu("alpha.lap", 0)); // "Rename..."
    ASSERT_TRUE(pumpUntil([&] { return list.isRenaming(); }));
    EXPECT_TRUE(list.getRenameField().hasKeyboardFocus(false));
    // Selects the old name first, so that the typed text replaces it instead of being inserted
    // into it.
    window.press('a', ctrl);
    window.type("Night Run");
    window.press(juce::KeyPress::returnKey);
    // A text field hears its Return key on a later turn.
    EXPECT_TRUE(pumpUntil([&] { return !list.isRenaming(); }));
    EXPECT_EQ(renames, std::vector<juce::String>{"alpha.lap>Night Run.lap"});
    EXPECT_TRUE(userPreset("Night Run.lap").existsAsFile());
    EXPECT_FALSE(userPreset("alpha.lap").exists());

    ASSERT_TRUE(chooseFromRowMenu("beta.lap", 1)); // "Delete..."
    ASSERT_TRUE(pumpUntil([&] { return editor->dialog.isOpen(); })) << "asks first";
    // The buttons take their labels from one text, "Cancel | Delete", so the right one is found by
    // its label. Hidden buttons are passed over because they could not be clicked.
    juce::Button* confirm = nullptr;
    for (auto* child : editor->dialog.getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child);
            button != nullptr && button->isVisible() && button->getButtonText() == "Delete")
            confirm = button;
    ASSERT_NE(confirm, nullptr);
    window.click(*confirm);
    EXPECT_TRUE(pumpUntil([&] { return !editor->dialog.isOpen(); }));
    EXPECT_EQ(deletes, std::vector<juce::String>{"beta.lap"});
    EXPECT_FALSE(userPreset("beta.lap").exists());
    EXPECT_TRUE(userPreset("Night Run.lap").existsAsFile()) << "the others stay";
    EXPECT_TRUE(folder.file("factory/Arp/gamma.lap").existsAsFile());
}

TEST_F(PresetFiles, MenuActionsKeepToTheirFileWhenARescanMovesTheRows) {
    list.confirmFileOperations = [] { return false; };
    // The menu is built before the rows move and used afterwards, as when a rescan happens while a
    // menu is open.
    const auto menu = list.makeRowMenu(rowOf("beta.lap"));
    const int before = rowOf("beta.lap");
    // This name sorts ahead of the other user presets and pushes them down. An action that
    // remembered a row number instead of a file would now delete a different preset.
    ASSERT_TRUE(userPreset("aardvark.lap").create().wasOk());
    cache.scan();
    list.reload();
    ASSERT_NE(rowOf("beta.lap"), before) << "the rows moved";
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (item.getItem().text == "Delete...")
            item.getItem().action();
    pumpMessages(20);
    EXPECT_FALSE(userPreset("beta.lap").exists());
    EXPECT_TRUE(userPreset("aardvark.lap").existsAsFile());
    EXPECT_TRUE(userPreset("alpha.lap").existsAsFile());
}

TEST_F(PresetFiles, ReportsARenameThatFailsOnDiskAndSkipsTheCallback) {
    // The rename begins while the file exists and is confirmed after it has gone, so the name
    // passes the checks and the failure comes from the disk.
    list.startRename(rowOf("alpha.lap"));
    ASSERT_TRUE(userPreset("alpha.lap").deleteFile()); // gone behind the list's back
    LogCapture log;
    list.getRenameField().setText("omega", false);
    list.getRenameField().onReturnKey();
    EXPECT_TRUE(renames.empty());
    EXPECT_FALSE(userPreset("omega.lap").exists());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(juce::String(log.errors()[0]).startsWith("Could not rename"));
}

TEST_F(PresetFiles, FramesTheListBesideItsAnchorAndClosesOnALaterTurn) {
    juce::TextButton anchor("presets");
    editor->root.addAndMakeVisible(anchor);
    anchor.setBounds(400, 300, 60, 20);
    // The frame is 290 x 390 including a shadow of 20 on every side, and it is the body inside the
    // shadow that lines up with the anchor, which spans 400 to 460 across and 300 to 320 down. In
    // the first case the frame starts at x = 460 - 290 + 20 = 190 and ends at 480, so its body
    // ends at 460, level with the anchor's right edge; its top of 300 puts the body at 320, right
    // below the anchor.
    const struct {
        bool above, alignLeft;
        juce::Point<int> topLeft;
    } places[] = {{false, false, {460 - 290 + 20, 320 - 20}},
                  {true, false, {460 - 290 + 20, 300 - 390 + 20}},
                  {false, true, {400 - 20, 320 - 20}}};
    for (const auto& place : places) {
        GUI_PresetListboxFrame frame(*editor, cache, "Arpeggiator presets", 350);
        frame.showNextTo(anchor, place.above, place.alignLeft);
        EXPECT_EQ(frame.getBounds(),
                  juce::Rectangle<int>(place.topLeft.x, place.topLeft.y, 290, 390));
        EXPECT_EQ(frame.getList().getNumRows(), 3);
        EXPECT_FALSE(frame.hitTest(5, 5)) << "the shadow lets clicks through";
    }

    auto frame = std::make_unique<GUI_PresetListboxFrame>(*editor, cache, "Arps", 350);
    int closes = 0;
    frame->onClose = [&] {
        ++closes;
        // This destroys the frame, and with it the function that is running, so it has to be the
        // last statement. It is also why the frame may not call onClose while it still handles a
        // click.
        frame.reset();
    };
    juce::File chosen;
    frame->onPresetChosen = [&](const juce::File& file) { chosen = file; };
    frame->showNextTo(anchor, false, false);
    window.doubleClick({frame->getList(), {60, 18}});
    EXPECT_EQ(chosen.getFileName(), frame->getList().getFile(0).getFileName());
    EXPECT_EQ(frame->getNameField().getText(), chosen.getFileNameWithoutExtension());

    juce::String saved;
    frame->onSave = [&](const juce::String& name) { saved = name; };
    frame->getNameField().setText("My Arp", false);
    window.click(frame->getSaveButton());
    EXPECT_EQ(saved, "My Arp");

    // The frame covers x from 190 to 480, so this point lies outside it, and a click outside asks
    // the frame to close.
    window.click({editor->root, {20, 650}});
    EXPECT_EQ(closes, 0) << "not from inside the click";
    pumpMessages(20);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(frame, nullptr);

    // Its close button asks the same way.
    frame = std::make_unique<GUI_PresetListboxFrame>(*editor, cache, "Arps", 350);
    // The callbacks went with the first frame; the new one starts without them.
    frame->onClose = [&] {
        ++closes;
        frame.reset();
    };
    frame->showNextTo(anchor, false, false);
    window.click(frame->getCloseButton());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(pumpUntil([&] { return closes == 2; }));
    EXPECT_EQ(frame, nullptr);
}

TEST(PresetListTexts, AreMergedWithLineBreaksAndTheIllegalCharacters) {
    // translate() returns the key itself when there is no entry, so a missing text fails the
    // comparison below as well.
    juce::LocalisedStrings table("", true);
    GUI_PresetListbox::addDefaultTranslations(table);
    const struct {
        const char *key, *text;
    } cases[] = {
        {"MENU_RENAME", "Rename..."},
        {"button_delete", "Cancel | Delete"},
        {"lib_delete_b", "Are you sure you want to delete the preset\n*{name}* from *{folder}*?"},
        {"plb_delete_h", "Delete preset"},
        {"plb_delete_b", "Are you sure you want to delete the preset\n*{name}*?"},
        {"plb_rename_error_b", "Preset names can not be empty and can not contain any of the "
                               "following characters:\n\n\" # @ , ; : < > * ^ | ? \\ /"},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(table.translate(key), juce::String(text)) << key;
}

// An item's code is the first two characters of its text: "BS Bass" is stored as the bytes B and
// S. The field has no terminator of its own, so reading and writing must stay within the given
// size and never go past two bytes.
TEST(PresetCategory, StoresAndReadsTwoCharacterCodes) {
    GUI_PresetCategory category({"LD Lead", "BS Bass", "PD Pad"});
    std::array<char, 4> field{'B', 'S', 'x', 'y'};
    category.loadFromMemory(field.data(), 2);
    EXPECT_EQ(category.getText(), "BS Bass");

    const struct {
        std::array<char, 4> stored;
        size_t size;
        int selected;
    } reads[] = {{{'Z', 'Z', 0, 0}, 2, -1},  // unknown
                 {{'P', 'D', 'Q', 0}, 4, 2}, // never more than two bytes
                 {{'p', 'd', 0, 0}, 2, -1},  // codes are compared in exact case
                 {{'L', 0, 0, 0}, 2, -1}};
    for (const auto& read : reads) {
        category.loadFromMemory(read.stored.data(), read.size);
        // The stored bytes can be printed as a string because all the cases end in a zero.
        EXPECT_EQ(category.getSelectedItemIndex(), read.selected) << read.stored.data();
    }

    // The last read above matched no item, so nothing is selected when this store runs.
    field = {'L', 'D', '!', '!'};
    category.storeToMemory(field.data(), 2);
    EXPECT_EQ(field, (std::array<char, 4>{'L', 'D', '!', '!'})) << "nothing chosen: unchanged";
    category.setSelectedItemIndex(1, juce::dontSendNotification);
    // Four bytes are offered but two are written; the exclamation marks behind them show that the
    // rest is left alone.
    category.storeToMemory(field.data(), 4);
    EXPECT_EQ(field, (std::array<char, 4>{'B', 'S', '!', '!'}));
}

} // namespace
} // namespace Kivo::test
