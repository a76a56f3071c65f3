// The retro panel's preset browser over a small library: which folder and preset rows it lists,
// loads, previews and steps, keeps its view state, and renames, deletes and bookmarks presets and
// folders without touching anything it was not asked to.

#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "services/Preferences.h"
#include "support/Audio.h"
#include "support/FullDisk.h"
#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/librarian/LibrarianCatalogue.h"
#include "ui/pages/retro/GUI_RetroPage.h"
#include "ui/pages/retro/librarian/GUI_Retro_Librarian.h"
#include "ui/pages/retro/widgets/RetroHeaders.h"
#include "ui/parts/librarymodel/ViewState.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/presets/GUI_PresetListbox.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <algorithm>

namespace Kivo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Searches submenus too, because the iterator is made recursive, and returns the first item whose
// text matches exactly. The pointer leads into the menu itself, so it is good only as long as that
// menu lives and is not assigned anew. Null means no such item, which some tests expect.
const juce::PopupMenu::Item* findItem(const juce::PopupMenu& menu, const juce::String& text) {
    for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
        if (items.getItem().text == text)
            return &items.getItem();
    return nullptr;
}

// Fixture for the retro browser on its own, without an editor. The catalogue base supplies the
// temporary folders and the cache; the members below stand in for the rest of the plug-in and
// record what the browser asks of it. Browsers are made as locals of a test body, so they are
// destroyed before the members that their callbacks write to.
struct RetroBrowser : testing::Test, test::LibrarianCatalogue {
    RetroBrowser() {
        // With the user's LD Mine this makes six presets: two in Bass, two in Pads, one in Leads
        // and one in the user folder. The counts, captions and steps that the tests expect rest on
        // these numbers.
        content({"Bass/BA Deep", "Bass/BA Round", "Pads/PD Warm", "Pads/PD Glass", "Leads/LD Saw"});
        user({"LD Mine"});
        confirm = true;
        // The menus find their texts by key in the table that the editor installs.
        useTexts("");
    }
    // The current table is global to the process. Setting null deletes the installed one, so its
    // texts do not reach the tests that run after.
    ~RetroBrowser() override { juce::LocalisedStrings::setCurrentMappings(nullptr); }

    /// The built-in texts, with these worded otherwise.
    static void useTexts(const juce::String& changed) {
        // Made with a bare new because setCurrentMappings takes ownership and deletes the table
        // that was current before. That lets a test call this again after the constructor has.
        auto* texts = new juce::LocalisedStrings("", true);
        GUI_PresetListbox::addDefaultTranslations(*texts);
        // Added after the defaults, so that a key found in both ends up with the changed text.
        // Keys that are not named keep the default, and an empty string changes nothing.
        texts->addStrings(juce::LocalisedStrings(changed, true));
        juce::LocalisedStrings::setCurrentMappings(texts);
    }

    // Each call gives fresh settings whose callbacks write to the fixture: loads and previews are
    // collected in order, view changes are counted. No folder or preset is chosen here; a test
    // that wants one sets the hashes itself.
    retro::GUI_Retro_LibrarianSettings makeSettings() {
        retro::GUI_Retro_LibrarianSettings settings;
        settings.sortByName = false;
        settings.previewEnabled = true;
        // Passed by address rather than by value, so a test can switch the question off after the
        // browser has been made.
        settings.confirmFileOperations = &confirm;
        settings.onLoadPreset = [this](const juce::File& file) { loaded.push_back(file); };
        settings.onPreviewStart = [this](const juce::String& id) { previewed.push_back(id); };
        settings.onViewChanged = [this] { ++viewChanges; };
        return settings;
    }

    // Makes a browser over the fixture's cache, with its lists filled. A test that needs another
    // catalogue has to build the browser by hand, since the cache is fixed here.
    std::unique_ptr<retro::GUI_Retro_Librarian> open(retro::GUI_Retro_LibrarianSettings settings) {
        auto browser = std::make_unique<retro::GUI_Retro_Librarian>(
            std::move(settings), LibrarianServices{.catalogue = cache,
                                                   .dialogs = context,
                                                   .preferences = preferences,
                                                   .editorMessages = messages});
        // The size gives the lists a real height, which the scroll and drop position tests need.
        browser->setBounds(0, 0, 640, 310);
        // The scan message is handed over directly instead of being broadcast, so the rows are
        // there when this returns and the tests need no turn of the message loop first.
        browser->actionListenerCallback(CatalogueMessage::presetsScanned);
        return browser;
    }

    // Gives the folder rows from top to bottom, separators included. An id starts with its kind:
    // "all/", "usr/" for the user's folder, "fav/" for a bookmark list, "dir/" for a content
    // folder and "sep/" for a heading that is no folder at all.
    std::vector<juce::String> folderIds(retro::GUI_Retro_Librarian& browser) {
        std::vector<juce::String> texts;
        for (const auto& row : browser.getFolders().rows)
            texts.push_back(row.id);
        return texts;
    }
    // The preset rows in their shown order. Headings are among them, so a row index is not a
    // preset index.
    std::vector<juce::String> rows(retro::GUI_Retro_Librarian& browser) {
        return ids(browser.getResults().entries);
    }
    // The folder has to be listed under exactly this id, as findRow gives a negative row for an
    // unknown one.
    void selectFolder(retro::GUI_Retro_Librarian& browser, const juce::String& id) {
        auto& list = browser.getFolders();
        list.selectRow(list.findRow(id));
    }
    // Empty when no row is selected, which is how the tests tell "nothing marked" from a marked
    // preset.
    juce::String selectedId(retro::GUI_Retro_Librarian& browser) {
        return browser.getResults().getEntry(browser.getResults().getSelectedRow()).path;
    }

    // Read by the browser through the pointer in its settings.
    bool confirm = true;
    // Keeps the titles of the dialogs asked for, in order, and lets a test answer the open one: 0
    // is used for cancel and 1 for going ahead.
    test::TestContext context;
    Preferences preferences;
    juce::ActionBroadcaster messages;
    std::vector<juce::File> loaded;
    std::vector<juce::String> previewed;
    int viewChanges = 0;
};

// Checks the order of both lists, then the change from grouped to plain sorting.
TEST_F(RetroBrowser, ListsTheFoldersInSectionsAndThePresetsUnderTheirCategories) {
    cache.addFolder("fav/Gigs");
    auto browser = open(makeSettings());
    // Adding the Gigs list is what brings in the Bookmarks heading. The content folders come out
    // by name, Leads before Pads, although the fixture adds them the other way round.
    EXPECT_THAT(folderIds(*browser),
                ElementsAre("all/[ All ]", "usr/User presets", "sep/Bookmarks", "fav/Gigs",
                            "sep/Folders", "dir/Bass", "dir/Leads", "dir/Pads"));
    EXPECT_EQ(browser->getFolders().rows[0].count, 6) << "every preset, no list entry";
    EXPECT_EQ(browser->getFolders().getHeader().caption, "folders [ 2 ]")
        << "the user folder and the list; content folders are not counted";
    EXPECT_FALSE(browser->getFolders().isRowSelectable(2)) << "a separator";

    // Presets are grouped by the code at the start of their name, not by folder: the user's LD
    // Mine and the content's LD Saw share one heading. Within a group they go by name, so Glass
    // precedes Warm although Warm was added first.
    EXPECT_THAT(rows(*browser),
                ElementsAre("sep/BA Bass", "dir/Bass/BA Deep", "dir/Bass/BA Round", "sep/LD Lead",
                            "usr/User presets/LD Mine", "dir/Leads/LD Saw", "sep/PD Pads",
                            "dir/Pads/PD Glass", "dir/Pads/PD Warm"));
    EXPECT_EQ(browser->getResults().getHeader().caption, "presets [ 6 ]");
    EXPECT_EQ(selectedId(*browser), "") << "nothing chosen yet marks nothing: the init sound plays";

    selectFolder(*browser, "dir/Pads");
    EXPECT_THAT(rows(*browser),
                ElementsAre("sep/PD Pads", "dir/Pads/PD Glass", "dir/Pads/PD Warm"));

    // The sort toggle orders by name alone, without separators, and says so to the front panel.
    int sorts = 0;
    // These settings replace the browser's own as a whole, so the folder has to be named again by
    // its hash. Without it the Pads choice would not be in them, and the last check expects the
    // two Pads presets alone.
    auto settings = makeSettings();
    settings.onSortChanged = [&sorts] { ++sorts; };
    settings.selectedFolderHashes[0] = Librarian::hashOfText("dir/Pads");
    browser->setRetroSettings(settings);
    // setRetroSettings hands the record over and applySettings then brings the lists in line with
    // it, so the two are called in this order.
    browser->applySettings();
    browser->getResults().getSortToggle().triggerClick();
    // triggerClick only posts the click; the loop has to run before the toggle acts.
    test::pumpMessages(10);
    EXPECT_EQ(sorts, 1);
    EXPECT_TRUE(browser->getRetroSettings().sortByName);
    EXPECT_THAT(rows(*browser), ElementsAre("dir/Pads/PD Glass", "dir/Pads/PD Warm"));
}

// The browser is built by hand over a second, empty catalogue, since open would use the filled
// one. Not even the user folder is listed while it holds nothing.
TEST_F(RetroBrowser, AnEmptyCatalogueListsOnlyAll) {
    test::LibrarianCatalogue empty;
    auto browser = std::make_unique<retro::GUI_Retro_Librarian>(
        makeSettings(), LibrarianServices{.catalogue = empty.cache,
                                          .dialogs = context,
                                          .preferences = preferences,
                                          .editorMessages = messages});
    browser->actionListenerCallback(CatalogueMessage::presetsScanned);
    EXPECT_THAT(folderIds(*browser), ElementsAre("all/[ All ]"));
    EXPECT_THAT(rows(*browser), IsEmpty());
    EXPECT_EQ(browser->getFolders().getHeader().caption, "folders [ 0 ]");
    // There is no preset to step to, no other folder and nothing for the random choice to pick
    // from. All three calls have to return without loading.
    browser->stepPreset(1);
    browser->stepFolder(1);
    browser->selectRandomPreset();
    EXPECT_THAT(loaded, IsEmpty());
}

// Follows one selection through previewing, loading and stepping. The checks build on each other,
// as each starts from the row that the one before left selected.
TEST_F(RetroBrowser, ClicksKeysAndStepsPreviewAndLoad) {
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    selectFolder(*browser, "dir/Bass");
    list.selectRow(list.findRow("dir/Bass/BA Round"));
    browser->previewSelectedPreset();
    // The id reaches the callback without its kind: "dir/Bass/BA Round" is previewed as "Bass/BA
    // Round". Selecting the folder and the row added no preview of their own; the single entry
    // comes from the explicit call.
    EXPECT_THAT(previewed, ElementsAre("Bass/BA Round"));

    // The right arrow loads the selected preset. The load is also entered in the history, again
    // without the "dir/" in front.
    EXPECT_TRUE(list.keyPressed(juce::KeyPress(juce::KeyPress::rightKey)));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], folders.presets("Bass/BA Round.fxp"));
    ASSERT_EQ(cache.getHistory().size(), 1u);
    EXPECT_EQ(cache.getHistory()[0].path, "Bass/BA Round");

    // Stepping passes over the separator and wraps round.
    browser->stepPreset(1);
    // The rows are the heading at 0, Deep at 1 and Round at 2. A step forward from 2 wraps to 0,
    // which is a heading, and goes on to 1. The step back from 1 meets the heading again and wraps
    // to 2.
    EXPECT_EQ(selectedId(*browser), "dir/Bass/BA Deep");
    browser->stepPreset(-1);
    EXPECT_EQ(selectedId(*browser), "dir/Bass/BA Round");

    // A folder step loads the folder's first preset, never its separator.
    loaded.clear();
    browser->stepFolder(1);
    // Leads follows Bass in the folder list. Its row 0 is the LD heading, so the first preset is
    // the one at row 1.
    EXPECT_EQ(browser->getFolders().getRow(browser->getFolders().getSelectedRow()).id, "dir/Leads");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], folders.presets("Leads/LD Saw.fxp"));
    // An empty path here would mean that something other than a preset had been entered as loaded.
    for (const auto& record : cache.getHistory())
        EXPECT_TRUE(record.path.isNotEmpty());

    // A separator that ends up selected loads nothing.
    loaded.clear();
    // In Leads this is the "sep/LD Lead" heading.
    list.selectRow(0);
    browser->loadSelectedPreset();
    browser->previewSelectedPreset();
    EXPECT_THAT(loaded, IsEmpty());

    // Leads holds a single preset, so the random choice has one possible result and can be checked
    // exactly.
    browser->selectRandomPreset();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], folders.presets("Leads/LD Saw.fxp"));

    // Previews off: a selection plays nothing.
    previewed.clear();
    // The list was cleared just before, so finding it empty afterwards shows that this call added
    // nothing.
    browser->setPreviewEnabled(false);
    browser->previewSelectedPreset();
    EXPECT_THAT(previewed, IsEmpty());
}

// Takes the view from one browser and gives it to a new one, as happens when the retro page is
// left and opened again. The second half checks the upper bound of the stored folder list.
TEST_F(RetroBrowser, TheViewStateBringsBackFolderAndPreset) {
    GUI_LibrarianSettings stored;
    {
        auto browser = open(makeSettings());
        selectFolder(*browser, "dir/Pads");
        auto& list = browser->getResults();
        list.selectRow(list.findRow("dir/Pads/PD Warm"));
        EXPECT_GT(viewChanges, 0);
        // Copied out here because the browser is destroyed at the end of this block and its
        // settings go with it.
        stored = browser->getRetroSettings();
        EXPECT_EQ(stored.selectedFolderHashes[0], Librarian::hashOfText("dir/Pads"));
        // The hashes form a list that the first 0 ends. One chosen folder fills slot 0 and leaves
        // slot 1 at 0.
        EXPECT_EQ(stored.selectedFolderHashes[1], 0u);
        EXPECT_EQ(stored.selectedPresetHash, Librarian::hashOfText("dir/Pads/PD Warm"));
    }
    auto settings = makeSettings();
    // Only the hashes are carried over; the callbacks come from the fresh settings.
    settings.selectedFolderHashes = stored.selectedFolderHashes;
    settings.selectedPresetHash = stored.selectedPresetHash;
    auto browser = open(settings);
    EXPECT_THAT(rows(*browser),
                ElementsAre("sep/PD Pads", "dir/Pads/PD Glass", "dir/Pads/PD Warm"));
    EXPECT_EQ(selectedId(*browser), "dir/Pads/PD Warm");
    EXPECT_EQ(browser->getSelectionKey(), Librarian::hashOfText("dir/Pads/PD Warm"));

    // At most 1023 folders are kept, so that a 0 always ends the list.
    test::LibrarianCatalogue many;
    // More lists than the record can hold: 1030 are selected, 1023 are kept in slots 0 to 1022,
    // and the last seven are dropped.
    for (int i = 0; i < 1030; ++i)
        many.cache.addFolder("fav/List " + juce::String(i));
    auto crowded = std::make_unique<retro::GUI_Retro_Librarian>(
        makeSettings(), LibrarianServices{.catalogue = many.cache,
                                          .dialogs = context,
                                          .preferences = preferences,
                                          .editorMessages = messages});
    crowded->actionListenerCallback(CatalogueMessage::presetsScanned);
    auto& folderList = crowded->getFolders();
    // Row 0 is "[ All ]" and row 1 the Bookmarks heading, so the lists start at row 2.
    folderList.selectRangeOfRows(2, folderList.getNumRows() - 1);
    crowded->storeSelection();
    const auto& hashes = crowded->getRetroSettings().selectedFolderHashes;
    EXPECT_NE(hashes[1022], 0u);
    EXPECT_EQ(hashes[1023], 0u);
}

// A folder handed over from the main browser has to appear with its marked preset in view, or from
// its top when none is marked. The same folder handed over again must leave the scroll alone.
TEST_F(RetroBrowser, AFolderChosenInTheMainBrowserStartsAtItsPresetNotAtTheOldScroll) {
    // Thirty presets make the list long enough to scroll. Counting from 10 gives every name two
    // digits, so the order by name is also the order by number.
    for (int i = 10; i < 40; ++i) {
        const auto name = "PN Key " + juce::String(i);
        folders.presets("Keys/" + name + ".fxp").create();
        cache.addContentPreset("Keys", name);
    }
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    auto& view = *list.getViewport();
    const int rowHeight = list.getRowHeight();
    // A viewport limits its position to the content it has. This makes sure that there are at
    // least 25 rows to scroll past, so that the position set below is really reached.
    ASSERT_GT(list.getNumRows() * rowHeight, view.getViewHeight() + 25 * rowHeight);

    // Stands in for the main browser's choice. It starts from the browser's current record and
    // replaces only the selection. The whole hash array is cleared first, so that no older folder
    // remains behind the new one, and a preset hash of 0 stands for no preset.
    const auto handOver = [&](const char* folder, const juce::String& preset) {
        auto record = browser->getRetroSettings();
        record.selectedFolderHashes = {};
        record.selectedFolderHashes[0] = Librarian::hashOfText(folder);
        record.selectedPresetHash = preset.isEmpty() ? 0 : Librarian::hashOfText(preset);
        browser->takeMainChoice(record);
    };
    // True when the row is wholly inside the view: its top not above the view's top and its bottom
    // not below the view's bottom. With the view scrolled by 25 rows, row 1 fails the first
    // comparison. An id that is not listed gives a negative row and counts as not seen.
    const auto isSeen = [&](const juce::String& id) {
        const int row = list.findRow(id);
        return row >= 0 && row * rowHeight >= view.getViewPositionY() &&
               (row + 1) * rowHeight <= view.getViewPositionY() + view.getViewHeight();
    };
    struct Case {
        const char* folder;
        const char* preset; ///< chosen there; none marks nothing
        const char* seen;   ///< the row marked, or the first when none is
    };
    // The first case marks nothing and expects the first preset in view; the second marks one near
    // the top of the same folder; the third goes to a folder much shorter than the old scroll
    // position.
    const Case cases[] = {
        {"dir/Keys", "", "dir/Keys/PN Key 10"},
        {"dir/Keys", "dir/Keys/PN Key 12", "dir/Keys/PN Key 12"},
        {"dir/Pads", "dir/Pads/PD Warm", "dir/Pads/PD Warm"},
    };
    for (const auto& c : cases) {
        // Passing through "[ All ]" makes every case a change of folder, also the second, which
        // names the folder that the first has just shown.
        handOver("all/[ All ]", {});
        view.setViewPosition(0, 25 * rowHeight); // the retro list scrolled down, then left
        handOver(c.folder, c.preset);
        EXPECT_EQ(selectedId(*browser), c.preset) << c.folder;
        EXPECT_TRUE(isSeen(c.seen)) << c.seen << " at " << view.getViewPositionY();
    }

    // The folder it showed, handed back, keeps the scroll that the user left it at.
    handOver("dir/Keys", {});
    view.setViewPosition(0, 10 * rowHeight);
    // Nothing differs from the hand-over before the scroll, so the position of ten rows has to
    // survive it.
    handOver("dir/Keys", {});
    EXPECT_EQ(view.getViewPositionY(), 10 * rowHeight);
}

// Renames through the field in the list, as a user would. The code in front of the name is hidden
// while editing and put back afterwards, unless it is the "--" placeholder.
TEST_F(RetroBrowser, RenamingKeepsTheCodeAndRefusesWhatItMustNot) {
    user({"-- Test", "Warm", "LD Taken"});
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    struct Case {
        const char* id;
        const char* shown;
        const char* typed;
        const char* file; ///< the new name; null when nothing may change
    };
    // The order matters, since later cases rename what earlier ones made: LD Mine becomes LD Big
    // Saw, then LD BA Big Saw. A real code stays even when another is typed, so BA is taken there
    // as part of the name. On "-- Test" the typed BA replaces the placeholder instead, and a name
    // without any code gets the placeholder: Warm turned into Hot is stored as "-- Hot".
    const Case cases[] = {
        {"usr/User presets/LD Mine", "Mine", "Big Saw", "LD Big Saw"},
        {"usr/User presets/LD Big Saw", "Big Saw", "BA Big Saw", "LD BA Big Saw"},
        {"usr/User presets/-- Test", "Test", "BA Bass 1", "BA Bass 1"},
        {"usr/User presets/Warm", "Warm", "Hot", "-- Hot"},                 // no code: shown whole
        {"usr/User presets/LD BA Big Saw", "BA Big Saw", "Taken", nullptr}, // another file's
        {"usr/User presets/BA Bass 1", "Bass 1", "   ", nullptr},           // empty: stays open
        {"usr/User presets/-- Hot", "Hot", "a/b", nullptr},                 // refused
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a dialog is counted for the rename that caused it.
        context.dialogs.clear();
        // Looked up anew each time, as the previous rename may have moved the rows.
        const int row = list.findRow(c.id);
        ASSERT_GE(row, 0) << c.id;
        list.renamePreset(row);
        ASSERT_TRUE(list.isRenaming()) << c.id;
        // This reference is used again after the rename has gone through, so the field has to
        // outlive the editing it was opened for.
        auto& field = list.getRenameEditor();
        EXPECT_EQ(field.getText(), c.shown) << c.id;
        field.setText(c.typed, true);
        // Calls the handler for the return key directly; no key event or keyboard focus is
        // involved.
        field.onReturnKey();
        if (c.file != nullptr)
            EXPECT_THAT(context.dialogs, IsEmpty()) << c.id;
        // The path is worked out from the id alone, so it still names the old place after the file
        // has been moved.
        const auto oldFile = PresetPath::getPresetFile(c.id);
        if (c.file != nullptr) {
            const auto newId = juce::String("usr/User presets/") + c.file;
            EXPECT_FALSE(oldFile.exists()) << c.id;
            EXPECT_TRUE(PresetPath::getPresetFile(newId).existsAsFile()) << c.id;
            EXPECT_GE(list.findRow(newId), 0) << c.id;
        } else {
            EXPECT_TRUE(oldFile.existsAsFile()) << c.id;
        }
        // Three spaces count as an empty name, because the text is trimmed.
        if (juce::String(c.typed).trim().isEmpty())
            EXPECT_TRUE(list.isRenaming()) << "an empty name leaves the field open";
        // The slash is refused with a message and the typed text stays in the field for
        // correction. The dialog has to be answered before the next case begins.
        if (juce::String(c.typed).contains("/")) {
            EXPECT_THAT(context.dialogs, ElementsAre("Rename Preset"));
            EXPECT_EQ(field.getText(), "a/b");
            context.answer(0);
        }
        // Losing the focus ends the editing, also after a refused name, so the next case starts
        // without an open field.
        field.onFocusLost();
        EXPECT_FALSE(list.isRenaming());
    }
    // Typing "Taken" for a preset with the code LD would have given "LD Taken", the name of this
    // file. It must not have been lost to the rename.
    EXPECT_TRUE(folders.user("User presets/LD Taken.fxp").existsAsFile());
}

// Separates the two ways a preset can go: deletePreset asks and removes the file, while
// presetRemoved only tells the browser that a file has gone and must leave the disk alone.
TEST_F(RetroBrowser, DeletingAPresetAsksRemovesItOnceAndAnEventTouchesNoFile) {
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    selectFolder(*browser, "dir/Bass");
    const int bassRow = browser->getFolders().findRow("dir/Bass");
    ASSERT_EQ(browser->getFolders().rows[size_t(bassRow)].count, 2);

    list.deletePreset(list.findRow("dir/Bass/BA Deep"));
    EXPECT_THAT(context.dialogs, ElementsAre("lib_delete"));
    context.answer(0);
    EXPECT_TRUE(folders.presets("Bass/BA Deep.fxp").existsAsFile()) << "Cancel keeps it";

    // The cancelled deletion left the row in place, so the same id can be looked up and deleted
    // again.
    list.deletePreset(list.findRow("dir/Bass/BA Deep"));
    context.answer(1);
    EXPECT_FALSE(folders.presets("Bass/BA Deep.fxp").exists());
    // The heading stays as long as a preset is left under it.
    EXPECT_THAT(rows(*browser), ElementsAre("sep/BA Bass", "dir/Bass/BA Round"));
    EXPECT_EQ(browser->getFolders().rows[size_t(bassRow)].count, 1);

    // The watcher's word that follows lowers nothing again and deletes no file of that name.
    folders.presets("Bass/BA Deep.fxp").create();
    // Deep has already left the list, so its event changes nothing and the count stays at 1. Round
    // is still listed, so the next event takes its row away and brings the count to 0. Both files
    // exist throughout and have to remain.
    browser->presetRemoved(PresetPath("dir/Bass/BA Deep"));
    browser->presetRemoved(PresetPath("dir/Bass/BA Round"));
    EXPECT_TRUE(folders.presets("Bass/BA Deep.fxp").existsAsFile());
    EXPECT_TRUE(folders.presets("Bass/BA Round.fxp").existsAsFile());
    EXPECT_THAT(rows(*browser), IsEmpty()) << "the lone separator goes with its last preset";
    // The emptied folder is still listed at the same row, with a count of 0.
    EXPECT_EQ(browser->getFolders().rows[size_t(bassRow)].count, 0);
}

// The counterpart for a preset that appears: the event adds a row and raises the count from 1 to
// 2.
TEST_F(RetroBrowser, APresetWrittenElsewhereIsListedAndCountedWithoutAFileTouched) {
    auto browser = open(makeSettings());
    auto& folderList = browser->getFolders();
    selectFolder(*browser, "usr/User presets");
    const int row = folderList.findRow("usr/User presets");
    ASSERT_EQ(folderList.rows[size_t(row)].count, 1);
    user({"LD Fresh"}); // as another instance saves it
    browser->presetAdded(PresetPath("usr/User presets/LD Fresh"));
    EXPECT_EQ(folderList.rows[size_t(folderList.findRow("usr/User presets"))].count, 2);
    // The new preset goes in at its place by name, before LD Mine and under the heading that is
    // already there. The caption counts the two presets and not the heading.
    EXPECT_THAT(rows(*browser), ElementsAre("sep/LD Lead", "usr/User presets/LD Fresh",
                                            "usr/User presets/LD Mine"));
    EXPECT_EQ(browser->getResults().getHeader().caption, "presets [ 2 ]");
    EXPECT_TRUE(folders.user("User presets/LD Mine.fxp").existsAsFile());
}

// A deletion that fails has to leave the row where it is and tell the user.
TEST_F(RetroBrowser, APresetThatCanNotBeDeletedStaysWithAnError) {
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    const auto file = folders.presets("Pads/PD Warm.fxp");
    file.deleteFile();
    file.createDirectory(); // a directory in its place can not be deleted as a file
    // The child keeps the directory from being empty; an empty one might be removed by deleteFile
    // after all.
    file.getChildFile("keep").create();
    list.deletePreset(list.findRow("dir/Pads/PD Warm"));
    context.answer(1);
    // The first title is the question, answered with yes. The second is the error that followed
    // it.
    EXPECT_THAT(context.dialogs, ElementsAre("lib_delete", "Delete preset"));
    EXPECT_GE(list.findRow("dir/Pads/PD Warm"), 0);
    file.deleteRecursively();
}

// Bookmarks can be made by menu or by drag, and both change the list's count at once. A bookmark
// is only an entry: removing it leaves the preset's file alone.
TEST_F(RetroBrowser, BookmarksByMenuAndByDropBothCountedOnce) {
    cache.addFolder("fav/Gigs");
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    auto& folderList = browser->getFolders();

    auto menu = list.buildMenu(list.findRow("dir/Pads/PD Warm"));
    const auto* gigs = findItem(menu, "Gigs");
    ASSERT_NE(gigs, nullptr);
    EXPECT_TRUE(gigs->isEnabled);
    // Runs what the item would do if it were chosen, without showing the menu.
    gigs->action();
    EXPECT_TRUE(cache.isBookmarked("Gigs/Pads/PD Warm"));
    const int gigsRow = folderList.findRow("fav/Gigs");
    EXPECT_EQ(folderList.rows[size_t(gigsRow)].count, 1);
    // Assigning the new menu frees the items of the old one, so the pointer found above must not
    // be used from here on.
    menu = list.buildMenu(list.findRow("dir/Pads/PD Warm"));
    EXPECT_FALSE(findItem(menu, "Gigs")->isEnabled) << "already in the list";

    // A drop onto "[ All ]" goes into the first list; the same preset is not added twice.
    juce::DragAndDropTarget::SourceDetails drop(juce::var("\"dir/Leads/LD Saw\""), &list,
                                                folderList.getRowPosition(0, true).getCentre());
    // The drag carries the preset's id in double quotes, and its position is the centre of row 0,
    // "[ All ]". The count is 1 from the menu, becomes 2 with the first drop and is still 2 after
    // the second.
    EXPECT_TRUE(folderList.isInterestedInDragSource(drop));
    folderList.itemDropped(drop);
    folderList.itemDropped(drop);
    EXPECT_TRUE(cache.isBookmarked("Gigs/Leads/LD Saw"));
    EXPECT_EQ(folderList.rows[size_t(folderList.findRow("fav/Gigs"))].count, 2);

    // The list shows each bookmark once and removes it by its own menu.
    selectFolder(*browser, "fav/Gigs");
    // Inside a list the id is the list's own followed by the bookmarked path, so "dir/Leads/LD
    // Saw" is shown here as "fav/Gigs/Leads/LD Saw".
    EXPECT_THAT(rows(*browser), ElementsAre("sep/LD Lead", "fav/Gigs/Leads/LD Saw", "sep/PD Pads",
                                            "fav/Gigs/Pads/PD Warm"));
    menu = list.buildMenu(list.findRow("fav/Gigs/Pads/PD Warm"));
    // A row that is itself a bookmark offers its removal instead, and that item names the list it
    // acts on.
    EXPECT_EQ(findItem(menu, "Add to bookmarks"), nullptr);
    const auto* remove = findItem(menu, "Remove from bookmarks [ Gigs ]");
    ASSERT_NE(remove, nullptr);
    remove->action();
    EXPECT_FALSE(cache.isBookmarked("Gigs/Pads/PD Warm"));
    // The row goes at once, and the PD heading goes with its last preset.
    EXPECT_THAT(rows(*browser), ElementsAre("sep/LD Lead", "fav/Gigs/Leads/LD Saw"));
    EXPECT_EQ(list.getHeader().caption, "presets [ 1 ]");
    EXPECT_TRUE(folders.presets("Pads/PD Warm.fxp").existsAsFile());
}

// Edits that can not be written still count for the running session. The user is told once for the
// bookmarks and once for the history, not once for each edit.
TEST_F(RetroBrowser, ListsThatCanNotBeSavedAreToldOnceAndKeptInMemory) {
    cache.addFolder("fav/Gigs");
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    auto& folderList = browser->getFolders();
    selectFolder(*browser, "dir/Bass");
    list.selectRow(list.findRow("dir/Bass/BA Deep"));
    // Loading one preset beforehand puts a first record into the history file, so that there is
    // old content to compare with later.
    browser->loadSelectedPreset();
    const auto bookmarksBefore = folders.user("bookmarks.csv").loadFileAsString();
    const auto historyBefore = folders.user("history.csv").loadFileAsString();
    ASSERT_TRUE(bookmarksBefore.isNotEmpty() && historyBefore.isNotEmpty());
    ASSERT_THAT(context.dialogs, IsEmpty());

    std::vector<std::vector<juce::String>> told;
    {
        const test::FullDisk full(8); // the files now are as long as they may get
        // The menu is a temporary that lives until the end of the whole statement, so the item
        // found in it is still there while its action runs.
        findItem(list.buildMenu(list.findRow("dir/Bass/BA Round")), "Gigs")->action();
        // A copy of all the titles so far, not only the new ones. Comparing one copy with the next
        // shows which step caused a message.
        told.push_back(context.dialogs);
        juce::DragAndDropTarget::SourceDetails drop(
            juce::var("\"dir/Bass/BA Deep\""), &list,
            folderList.getRowPosition(folderList.findRow("fav/Gigs"), true).getCentre());
        folderList.itemDropped(drop);
        told.push_back(context.dialogs);
        // Two loads in a row, each adding to the history, so that the second would show a repeated
        // message.
        selectFolder(*browser, "dir/Pads");
        list.selectRow(list.findRow("dir/Pads/PD Warm"));
        browser->loadSelectedPreset();
        list.selectRow(list.findRow("dir/Pads/PD Glass"));
        browser->loadSelectedPreset();
        told.push_back(context.dialogs);
    }
    // The bookmarks are told of once, then the history once, in the browser that made the edits.
    const juce::String title = PresetNameCache::unsavedListsTitle;
    // The first failed bookmark is told of, the second one is silent, and the two failed history
    // records together add a single further title.
    EXPECT_THAT(told,
                ElementsAre(ElementsAre(title), ElementsAre(title), ElementsAre(title, title)));
    // A failed write must not cost the user the old list either: both files still have their
    // former content to the letter.
    EXPECT_EQ(folders.user("bookmarks.csv").loadFileAsString(), bookmarksBefore);
    EXPECT_EQ(folders.user("history.csv").loadFileAsString(), historyBefore);
    EXPECT_TRUE(cache.isBookmarked("Gigs/Bass/BA Round"));
    EXPECT_TRUE(cache.isBookmarked("Gigs/Bass/BA Deep"));
    EXPECT_EQ(folderList.rows[size_t(folderList.findRow("fav/Gigs"))].count, 2);
    // One load before the limit and two under it. The newest record is at the back.
    ASSERT_EQ(cache.getHistory().size(), 3u);
    EXPECT_EQ(cache.getHistory().back().path, "Pads/PD Glass");
}

// A menu can stay open while the rows under it change. Its actions therefore have to find the
// preset or folder they were built for, and do nothing when it is no longer listed.
TEST_F(RetroBrowser, MenusActOnTheRowTheyWereBuiltForOrNotAtAll) {
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    // With the question switched off, a deletion of the wrong row would go straight through to the
    // file instead of stopping at a dialog.
    confirm = false;
    const auto presetMenu = list.buildMenu(list.findRow("dir/Leads/LD Saw"));
    const auto folderMenu =
        browser->getFolders().buildMenu(browser->getFolders().findRow("dir/Leads"));
    selectFolder(*browser, "dir/Bass"); // the rows are rebuilt without it
    findItem(presetMenu, "Delete...")->action();
    findItem(presetMenu, "Rename...")->action();
    EXPECT_THAT(context.dialogs, IsEmpty());
    EXPECT_FALSE(list.isRenaming());
    EXPECT_TRUE(folders.presets("Leads/LD Saw.fxp").existsAsFile());

    // The folder is still listed: its menu deletes it, and only it, after asking.
    ASSERT_NE(findItem(folderMenu, "Delete..."), nullptr);
    // Another change to the catalogue between building the menu and using it; the action still has
    // to reach its own folder.
    cache.rebuildBookmarkEntries();
    findItem(folderMenu, "Delete...")->action();
    // Deleting a folder asks even though the confirmation of file operations is off here.
    EXPECT_THAT(context.dialogs, ElementsAre("Delete folder"));
    context.answer(1);
    EXPECT_FALSE(folders.presets("Leads/LD Saw.fxp").exists());
    // The directory itself goes, not just the presets in it.
    EXPECT_FALSE(folders.presets("Leads").exists());
    EXPECT_TRUE(folders.presets("Bass/BA Deep.fxp").existsAsFile());
    EXPECT_LT(browser->getFolders().findRow("dir/Leads"), 0);
}

// Items are looked up in the table by key, so replacing a key's text changes what the menu shows.
TEST_F(RetroBrowser, MenusSpeakTheTextsOfTheTable) {
    // Installed before the menus are built. The key for deletion serves both menus, so its text is
    // expected in each of them below.
    useTexts(R"("menu_rename" = "Umbenennen..."
"menu_delete_elip" = "Entfernen..."
"lib_exp_new" = "Neuer Ordner"
"lib_folder_new_bookmarks" = "Neue Lesezeichen"
"lib_folder_fav" = "Zu den Favoriten")");
    auto browser = open(makeSettings());
    auto& list = browser->getResults();
    const auto presetMenu = list.buildMenu(list.findRow("dir/Leads/LD Saw"));
    const auto folderMenu =
        browser->getFolders().buildMenu(browser->getFolders().findRow("dir/Leads"));
    for (const auto* text : {"Umbenennen...", "Entfernen..."})
        EXPECT_NE(findItem(presetMenu, text), nullptr) << text;
    for (const auto* text :
         {"Neuer Ordner", "Neue Lesezeichen", "Zu den Favoriten", "Entfernen..."})
        EXPECT_NE(findItem(folderMenu, text), nullptr) << text;
}

// The catalogue counts 0 presets in this folder while the disk holds one. The count alone would
// make the folder look empty, so it must not decide whether the user is asked.
TEST_F(RetroBrowser, AFolderWhoseCountIsBehindTheDiskIsDeletedOnlyAfterAsking) {
    folders.presets("Stray/PD Stray.fxp").create(); // written since the scan
    cache.addFolder("dir/Stray");
    auto browser = open(makeSettings());
    auto& folderList = browser->getFolders();
    const int row = folderList.findRow("dir/Stray");
    ASSERT_GE(row, 0);
    ASSERT_EQ(folderList.rows[size_t(row)].count, 0);
    folderList.deleteFolder(row);
    EXPECT_THAT(context.dialogs, ElementsAre("Delete folder"));
    // Until the answer comes nothing may have been deleted.
    EXPECT_TRUE(folders.presets("Stray/PD Stray.fxp").existsAsFile());
    context.answer(1);
    EXPECT_FALSE(folders.presets("Stray").exists());
    EXPECT_LT(folderList.findRow("dir/Stray"), 0);
}

// Goes through the folder menu from making a folder to clearing the history. The parts share one
// browser, so each clears up what would disturb the next.
TEST_F(RetroBrowser, FoldersAreMadeRenamedAndFavouredFromTheirMenu) {
    auto browser = open(makeSettings());
    auto& folderList = browser->getFolders();
    // Row -1 stands for the empty space below the rows; a folder can be made from there as well.
    auto menu = folderList.buildMenu(-1);
    findItem(menu, "New Folder")->action();
    // The directory is made at once under a provisional name, and the field opens on it. The
    // return key then renames what already exists.
    EXPECT_TRUE(folders.presets("New folder").isDirectory());
    ASSERT_TRUE(folderList.isRenaming());
    folderList.getRenameEditor().setText("Keys", true);
    folderList.getRenameEditor().onReturnKey();
    EXPECT_TRUE(folders.presets("Keys").isDirectory());
    EXPECT_GE(folderList.findRow("dir/Keys"), 0);
    // "dir/Keys" is already there, and on a file system that ignores case "KEYS" would be the same
    // directory, so a number is added.
    EXPECT_EQ(folderList.makeUniqueId("dir/KEYS"), "dir/KEYS (2)") << "case does not make it new";

    // A right click adds its row to those chosen, and the menu's favourite acts on all of them.
    folderList.selectRow(folderList.findRow("dir/Bass"));
    // Bass is the selected row and Pads the one clicked. The event goes straight to the row's
    // component, so the point has to be translated into that component's own coordinates.
    const auto padsRow = folderList.getRowPosition(folderList.findRow("dir/Pads"), false);
    auto* rowComponent = folderList.getComponentAt(padsRow.getCentre());
    ASSERT_NE(rowComponent, nullptr);
    // Set globally as well as in the event, since code may ask for the current modifiers instead
    // of those of the event. They are put back after the click, or later tests would see the right
    // button still held.
    juce::ModifierKeys::currentModifiers =
        juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    const auto at = rowComponent->getLocalPoint(&folderList, padsRow.getCentre()).toFloat();
    const juce::MouseEvent rightClick(
        juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::currentModifiers,
        0.0f, 0.0f, 0.0f, 0.0f, 0.0f, rowComponent, rowComponent, juce::Time::getCurrentTime(), at,
        juce::Time::getCurrentTime(), 1, false);
    rowComponent->mouseDown(rightClick);
    rowComponent->mouseUp(rightClick);
    juce::ModifierKeys::currentModifiers = {};
    // The right click may have opened a real menu; the checks below build their own.
    juce::PopupMenu::dismissAllActiveMenus();
    // Bass was selected and Pads has been added to it. A plain replacement of the selection would
    // give 1.
    EXPECT_EQ(folderList.getNumSelectedRows(), 2);
    menu = folderList.buildMenu(folderList.findRow("dir/Pads"));
    findItem(menu, "Add to favorites")->action();
    EXPECT_TRUE(cache.isFavoriteFolder("Pads"));
    EXPECT_TRUE(cache.isFavoriteFolder("Bass"));
    // Taken out again, so that the next part starts without favourites. The cache was changed
    // directly, hence the explicit update of the list.
    cache.removeFavoriteFolder("Pads");
    cache.removeFavoriteFolder("Bass");
    browser->updateFolders();

    // Favourites are kept by the id without its prefix, as the main librarian keeps them.
    menu = folderList.buildMenu(folderList.findRow("dir/Pads"));
    findItem(menu, "Add to favorites")->action();
    EXPECT_TRUE(cache.isFavoriteFolder("Pads"));
    // The heading is listed once there is a favourite to put under it.
    EXPECT_THAT(folderIds(*browser), testing::Contains(juce::String("sep/Favorites")));
    menu = folderList.buildMenu(folderList.findRow("dir/Pads"));
    findItem(menu, "Remove from favorites")->action();
    EXPECT_FALSE(cache.isFavoriteFolder("Pads"));

    // The history lists the newest first under its day, and offers only clearing, after asking.
    const auto historyId = juce::String(PresetKind::history) + PresetNames::historyFolder;
    cache.addFolder(historyId);
    // Warm is entered first and Deep second, so the list, newest first, has to show Deep above
    // Warm.
    cache.addToHistory("Pads/PD Warm");
    cache.addToHistory("Bass/BA Deep");
    browser->updateFolders();
    const int history = folderList.findRow(historyId);
    ASSERT_GE(history, 0);
    folderList.selectRow(history);
    const auto shown = rows(*browser);
    ASSERT_EQ(shown.size(), 3u);
    // Both records were made just now, so one heading for the day covers them and there are three
    // rows in all.
    EXPECT_EQ(shown[0], "sep/---Today");
    EXPECT_TRUE(shown[1].endsWith("/Bass/BA Deep")) << shown[1];
    EXPECT_TRUE(shown[2].endsWith("/Pads/PD Warm")) << shown[2];
    menu = folderList.buildMenu(history);
    ASSERT_NE(findItem(menu, "Clear History"), nullptr);
    EXPECT_EQ(findItem(menu, "New Folder"), nullptr);
    findItem(menu, "Clear History")->action();
    EXPECT_THAT(context.dialogs, ElementsAre("Clear history"));
    context.answer(1);
    EXPECT_THAT(cache.getHistory(), IsEmpty());
}

} // namespace
} // namespace Kivo

namespace Kivo::test {
namespace {

// Fixture for the retro browser inside a whole editor, where it shares the catalogue, the
// preferences and the current choice with the main librarian. Both accessors look the browser up
// on each call, because the components are replaced whenever the editor is closed and opened
// again.
struct RetroBrowserInEditor : EditorTest {
    GUI_Librarian& main() { return dynamic_cast<GUI_Librarian&>(front().getMainLibrarian()); }
    retro::GUI_Retro_Librarian& retroBrowser() {
        return dynamic_cast<GUI_RetroPage&>(front().getPage(PageId::retro).getComponent())
            .panel.librarian;
    }
    /// Writes the sound as it stands into the user folder under the name.
    void save(const juce::String& name) {
        const auto file = Paths::userFolder()
                              .getChildFile(PresetNames::userFolder)
                              .getChildFile(name + PresetNames::extension);
        // On a fresh user folder this directory may not exist yet, and the save needs it.
        file.getParentDirectory().createDirectory();
        processor->getPresetIO().savePreset(file);
        // Saving finishes in the background, so this waits until the file is there and the writer
        // is idle. A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(
            pumpUntil([&] { return !processor->getPresetIO().isBusy() && file.existsAsFile(); }));
        // The catalogue hears of it from the folder watcher, as of a save made anywhere.
        const PresetPath saved(juce::String(PresetKind::user) + PresetNames::userFolder + "/" +
                               name);
        // A preset can be selected only once the catalogue lists it. Returning as soon as the file
        // exists would let a test run ahead of the watcher.
        ASSERT_TRUE(pumpUntil([&] {
            const auto& listed = main().getCatalogue().getPresets();
            return std::ranges::find(listed, saved) != listed.end();
        }));
    }
    /// The editor open on a scanned catalogue that lists these two user presets.
    void openWith(const juce::String& first, const juce::String& second) {
        openEditor();
        ASSERT_TRUE(pumpUntil([&] { return main().getCatalogue().isScanned(); }));
        pumpMessages(50);
        save(first);
        save(second);
        // Both presets came after the scan, so the main librarian's rows are built again to
        // include them.
        main().forceFilter();
        main().applyFilter();
    }
};

// Follows one choice from the main librarian to the retro browser, one step further there, and
// back again.
TEST_F(RetroBrowserInEditor, BothBrowsersStayOnOneFolderAndPresetAndTheRetroOneLoads) {
    openEditor();
    ASSERT_TRUE(pumpUntil([&] { return main().getCatalogue().isScanned(); }));
    pumpMessages(50);
    // The name is set before the save because a preset takes the sound as it stands at that
    // moment. Each of the two thus carries its own macro name.
    engine().image().macros[0].name.assign("first");
    save("SY First");
    engine().image().macros[0].name.assign("second");
    save("SY Second");
    main().forceFilter();
    main().applyFilter();

    // The main librarian's choice is the retro browser's on entering page 6.
    const juce::String folder = "usr/User presets";
    main().getFolders().selectRecords({Librarian::findFolder(main().getFolders().records, folder)});
    main().selectPresetByHash(Librarian::hashOfText(folder + "/SY First"));
    // Showing the page is what hands the choice over; nothing has been selected in the retro
    // browser itself.
    front().showPage(PageId::retro);
    pumpMessages(20);
    auto& browser = retroBrowser();
    auto& folders = browser.getFolders();
    EXPECT_EQ(folders.getRow(folders.getSelectedRow()).id, folder);
    EXPECT_EQ(browser.getSelectionKey(), Librarian::hashOfText(folder + "/SY First"));

    // A step there loads the next preset, as the shell's next button asks.
    front().getCurrentLibrarian().stepPreset(1);
    // The load runs in the background, and the overlay may still be up after it. Both have to be
    // over before the result is read.
    ASSERT_TRUE(pumpUntil([&] {
        return !processor->getPresetIO().isBusy() && !front().getLoadingOverlay().isShown();
    }));
    pumpMessages(20);
    EXPECT_STREQ(engine().image().macros[0].name.chars.data(), "second");
    // The order is by name, so the step from SY First arrives at SY Second.
    EXPECT_EQ(browser.getSelectionKey(), Librarian::hashOfText(folder + "/SY Second"));

    // Leaving hands the retro choice back, and it is in the saved state.
    front().showPage(PageId::librarian);
    pumpMessages(20);
    EXPECT_EQ(main().getSelectedPresetHash(), Librarian::hashOfText(folder + "/SY Second"));
    // The choice is compared in the records of the instance too, since these are what a saved
    // state is made from.
    EXPECT_EQ(engine().instanceRecords().retroLibrarian.selectedPresetHash,
              Librarian::hashOfText(folder + "/SY Second"));
    EXPECT_EQ(engine().instanceRecords().librarian.selectedFolderHashes[0],
              Librarian::hashOfText(folder));
}

/// The window of the pop-up menu that shows over the editor, if any.
juce::Component* findMenuWindow(juce::Component& parent) {
    // Goes through the children depth first. The menu's window class is private to JUCE and can
    // not be named in a cast, so it is recognised by its type name. Menus that are not showing are
    // passed over, and null tells the waiting callers to go on polling.
    for (auto* child : parent.getChildren()) {
        if (juce::String(typeid(*child).name()).contains("MenuWindow") && child->isShowing())
            return child;
        if (auto* found = findMenuWindow(*child))
            return found;
    }
    return nullptr;
}

// Measures how high a menu item is against the row it was opened from, once at 100 % and once at
// 200 %. A menu that follows the editor's scale gives about the same ratio both times.
TEST_F(RetroBrowserInEditor, ItsMenusTakeTheScaleTheRowsAreShownAt) {
    // Item height against row height, for the folder list and the preset list, at each scale.
    std::vector<std::array<double, 2>> ratios;
    for (const float scale : {1.0f, 2.0f}) {
        // Set before the editor opens, so that it is laid out at this scale from the start.
        engine().instanceRecords().ui.scale = scale;
        if (scale == 1.0f) {
            openWith("SY First", "SY Second");
        } else {
            // The second round needs a new editor but no new presets; those saved in the first are
            // found by the scan.
            closeEditor();
            openEditor();
            ASSERT_TRUE(pumpUntil([&] { return main().getCatalogue().isScanned(); }));
        }
        front().showPage(PageId::retro);
        pumpMessages(20);
        std::array<double, 2> measured{};
        // Taken after the page is shown and used only in this round, as the next one closes the
        // editor that owns them.
        std::array<GUI_Listbox*, 2> lists{&retroBrowser().getFolders(),
                                          &retroBrowser().getResults()};
        for (size_t i = 0; i < lists.size(); ++i) {
            auto& rows = *lists[i]->getViewport();
            window.click({rows, {20, 5}}, rightButton); // on the first row
            ASSERT_TRUE(pumpUntil([&] { return findMenuWindow(*editor) != nullptr; })) << i;
            auto* menu = findMenuWindow(*editor);
            ASSERT_GT(menu->getNumChildComponents(), 0);
            // The item is measured on the screen, so the row's own height is multiplied by the
            // scale it is shown at. Otherwise the ratio would double along with the scale.
            const double rowHeight =
                lists[i]->getRowHeight() *
                juce::Component::getApproximateScaleFactorForComponent(lists[i]);
            measured[i] =
                double(menu->getChildComponent(0)->getScreenBounds().getHeight()) / rowHeight;
            // Closes this menu before the next list is clicked, or the search would find it again
            // and measure it twice.
            window.press(juce::KeyPress::escapeKey);
            pumpMessages(20);
        }
        ratios.push_back(measured);
    }
    // With the ratio of 0.83 at 100 %, the tolerance is a quarter of it, about 0.21. A ratio of
    // 0.98 differs by 0.15 and passes; an unscaled menu at about 0.42 is 0.41 away and fails.
    for (size_t i = 0; i < 2; ++i)
        // The items' own rounding leaves some play, more so on a screen smaller than the window
        // at 200 %, where the editor takes only the scale that fits (items then read 0.98 of a
        // row against 0.83 at 100 %); an unscaled menu is half as large.
        EXPECT_NEAR(ratios[1][i], ratios[0][i], 0.25 * ratios[0][i])
            << (i == 0 ? "folders" : "presets") << ": as large as the rows it opens over";
}

// The retro page is already showing when its record changes underneath it. It has to take over the
// new view, and not write its old one back on leaving.
TEST_F(RetroBrowserInEditor, AViewStateRestoredFromOutsideIsShownAndHandedBack) {
    openWith("SY First", "SY Second");
    const juce::String folder = "usr/User presets";
    main().selectPresetByHash(Librarian::hashOfText(folder + "/SY First"));
    front().showPage(PageId::retro);
    pumpMessages(20);

    // As a host that restores its state while page 6 shows: a view in the instance, then a
    // refresh of everything.
    auto& view = engine().instanceRecords().retroLibrarian;
    // All slots are cleared before the first is set, so that the list ends after one folder.
    view.selectedFolderHashes = {};
    view.selectedFolderHashes[0] = Librarian::hashOfText(folder);
    view.selectedPresetHash = Librarian::hashOfText(folder + "/SY Second");
    front().refreshAll();
    pumpMessages(5);
    auto& folders = retroBrowser().getFolders();
    EXPECT_EQ(folders.getRow(folders.getSelectedRow()).id, folder);
    EXPECT_EQ(retroBrowser().getSelectionKey(), Librarian::hashOfText(folder + "/SY Second"));

    front().showPage(PageId::librarian);
    pumpMessages(20);
    // The main librarian had SY First selected before; it has to come out with the choice that was
    // restored meanwhile.
    EXPECT_EQ(main().getSelectedPresetHash(), Librarian::hashOfText(folder + "/SY Second"));
}

// Both browsers work on one catalogue, so a deletion in the one has to lower the count and remove
// the row in the other, even while that one is hidden.
TEST_F(RetroBrowserInEditor, APresetDeletedThereLeavesTheMainBrowserAtOnce) {
    openWith("SY Gone", "SY Kept");
    const juce::String folder = "usr/User presets";
    auto& records = main().getFolders().records;
    const int folderIndex = Librarian::findFolder(records, folder);
    ASSERT_GE(folderIndex, 0);
    main().getFolders().selectRecords({folderIndex});
    main().applyFilter();
    const int countBefore = records[size_t(folderIndex)].count;
    ASSERT_GE(main().getResults().findRow(folder + "/SY Gone"), 0);

    front().showPage(PageId::retro);
    pumpMessages(20);
    auto& results = retroBrowser().getResults();
    const int row = results.findRow(folder + "/SY Gone");
    ASSERT_GE(row, 0);
    // With the question off, deletePreset goes through at once and there is no dialog to answer.
    main().getPreferences().confirmFileOps = false;
    results.deletePreset(row);
    pumpMessages(20);
    EXPECT_FALSE(PresetPath::getPresetFile(folder + "/SY Gone").existsAsFile());
    EXPECT_LT(results.findRow(folder + "/SY Gone"), 0);

    // The main browser, hidden here as in another editor that shows, has let it go as well.
    const auto mainFollows = [&] {
        // The folder is looked up again for each check instead of using the earlier index, in case
        // its position has changed.
        EXPECT_LT(main().getResults().findRow(folder + "/SY Gone"), 0);
        EXPECT_GE(main().getResults().findRow(folder + "/SY Kept"), 0);
        EXPECT_EQ(records[size_t(Librarian::findFolder(records, folder))].count, countBefore - 1);
    };
    // Checked while the main librarian is still hidden and again once it shows, so that neither a
    // late update nor a second subtraction of the same preset goes unnoticed.
    mainFollows();
    front().showPage(PageId::librarian);
    pumpMessages(20);
    mainFollows();
}

// Closes the editor in the middle of one unfinished action after another. Each round also checks
// the sound before and after, since the processor goes on running without an editor.
TEST_F(RetroBrowserInEditor, ClosesCleanlyWhateverIsOpenWhileNotesPlayAndTheLampFades) {
    juce::MidiBuffer on;
    // No note-off follows, so the key is still held through all the rounds.
    on.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    playLeft(*processor, 0.05, on);
    enum class Open {
        resultMenu,
        folderMenu,
        locksMenu,
        resultRename,
        folderRename,
        dialog,
        drag,
        rescan
    };
    constexpr Open states[] = {Open::resultMenu,   Open::folderMenu,   Open::locksMenu,
                               Open::resultRename, Open::folderRename, Open::dialog,
                               Open::drag,         Open::rescan};
    // Twenty rounds over eight states: the first four come up three times, the others twice.
    for (int round = 0; round < 20; ++round) {
        openEditor();
        front().showPage(PageId::retro);
        pumpMessages(5);
        auto& page = dynamic_cast<GUI_RetroPage&>(front().getPage(PageId::retro).getComponent());
        // Starts the lamp's fade and takes one step of it, so that the editor closes while the
        // fade is under way.
        page.showHddLoad();
        page.startHddFade();
        page.timerStep();
        auto& browser = retroBrowser();
        auto& results = browser.getResults();
        auto& folders = browser.getFolders();
        int row = 0;
        // Looks for the first row that is a preset. With none listed, the row ends one past the
        // last, and the states that need a preset are left out.
        while (row < results.getNumRows() && results.isSeparatorRow(row))
            ++row;
        const bool hasPreset = row < results.getNumRows();
        const auto show = [&](juce::PopupMenu menu) {
            // The editor is the menu's parent, so an open menu is inside the window that is about
            // to be closed.
            menu.showMenuAsync(juce::PopupMenu::Options().withParentComponent(editor.get()));
        };
        switch (states[size_t(round) % std::size(states)]) {
        case Open::resultMenu:
            show(results.buildMenu(row));
            break;
        case Open::folderMenu:
            show(folders.buildMenu(0));
            break;
        case Open::locksMenu:
            page.panel.filterMod.group.onPopupMenu();
            break;
        case Open::resultRename:
            if (hasPreset)
                results.renamePreset(row);
            break;
        case Open::folderRename:
            folders.renameFolder(folders.findRow("usr/User presets"));
            break;
        case Open::dialog:
            // Switched on so that the question is raised; it is left unanswered when the editor
            // closes.
            main().getPreferences().confirmFileOps = true;
            if (hasPreset)
                results.deletePreset(row);
            break;
        case Open::drag:
            if (hasPreset) {
                window.buttonDown({results, results.getRowPosition(row, true).getCentre()});
                // A small move first, to turn the press into a drag, then a long one to carry it
                // away from its row. The button is still down when the editor goes.
                window.moveBy({0, 6});
                window.moveBy({-200, 0});
                EXPECT_TRUE(browser.isDragAndDropActive());
            }
            break;
        case Open::rescan:
            // The rescan is left running and may report back only after the editor has closed.
            main().getCatalogue().rescan(true);
            break;
        }
        pumpMessages(5);
        juce::MidiBuffer none;
        EXPECT_TRUE(allFinite(playLeft(*processor, 0.02, none)));
        closeEditor();
        // Lets go of the button that the drag round still holds, so that the next round does not
        // begin with it pressed. By now the editor that saw the press is gone.
        window.buttonUp();
        pumpMessages(5);
        EXPECT_TRUE(allFinite(playLeft(*processor, 0.02, none)));
    }
    EXPECT_FALSE(engine().isEditorOpen());
}

} // namespace
} // namespace Kivo::test
