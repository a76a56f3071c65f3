/*
 * Tests the librarian page by itself, over a small catalogue on disk, without an editor or an
 * engine. The fixture fills the catalogue, hands the page its services and records what the page
 * calls back: files to load, previews to start, view changes. Tests act through the page's own
 * methods, its table, its folder grid and the actions of its menus, then compare the rows, the
 * catalogue, the files and the dialogs that were asked for. Ids begin with their kind, such as
 * dir/, usr/ or fav/, while history entries, bookmarks and previews leave that part out.
 */
#include "services/Preferences.h"
#include "support/FullDisk.h"
#include "support/MessageLoop.h"
#include "ui/pages/librarian/FolderItems.h"
#include "ui/pages/librarian/GUI_LibCategories.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_LibTags.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/librarian/LibrarianCatalogue.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/text/SearchEditor.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <functional>

namespace Kivo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A librarian over a small library, with its callbacks recorded.
struct Page : testing::Test, test::LibrarianCatalogue {
    // Runs after the catalogue base has made its folders and lists. Six presets in all; several
    // tests count on that number and on Bass, Leads and Pads being the content folders.
    Page() {
        content({"Bass/BA Deep", "Bass/BA Round", "Pads/PD Warm", "Pads/PD Glass", "Leads/LD Saw"});
        user({"LD Mine"});
    }

    // The callbacks write into the fixture, so settings that are moved from one page to the next,
    // as in the view state test, keep recording in the same place.
    GUI_LibrarianSettings makeSettings() {
        GUI_LibrarianSettings settings;
        settings.resultRowHeight = 28;
        settings.previewEnabled = true;
        settings.previewVolume = 64;
        settings.onLoadPreset = [this](const juce::File& file) { loaded.push_back(file); };
        settings.onPreviewStart = [this](const juce::String& id) { previewed.push_back(id); };
        settings.onViewChanged = [this] { ++viewChanges; };
        return settings;
    }

    // The page refers to the fixture's catalogue, dialogs and preferences, and holds pointers to
    // the two group masks. A test can therefore set a bit in expanded or icons and have the page
    // see it, and the page must be destroyed before the fixture, as a local in the test body is.
    std::unique_ptr<GUI_Librarian> open(GUI_LibrarianSettings settings) {
        auto page = std::make_unique<GUI_Librarian>(std::move(settings),
                                                    LibrarianServices{.catalogue = cache,
                                                                      .dialogs = context,
                                                                      .preferences = preferences,
                                                                      .editorMessages = messages,
                                                                      .groupsExpanded = &expanded,
                                                                      .groupsAsIcons = &icons});
        // The catalogue was filled by hand and no scan runs here, so the message that ends a scan
        // is delivered directly, before the page is built and filled.
        page->actionListenerCallback(CatalogueMessage::presetsScanned);
        page->build();
        page->refreshAll();
        return page;
    }

    std::vector<juce::String> rows(GUI_Librarian& page) { return ids(page.getResults().results); }
    // The index of the record, or -1 when the folder is not listed. It holds only until the list
    // is next rebuilt, so tests look it up anew instead of keeping it.
    int folder(GUI_Librarian& page, const char* id) {
        return Librarian::findFolder(page.getFolders().records, id);
    }
    // Calls searchTextChanged itself, so that the rows are already filtered when this returns and
    // no messages need pumping.
    void type(GUI_Librarian& page, const juce::String& text) {
        page.getSearchField().editor.setText(text, true); // as typed: the change is told
        page.searchTextChanged();
    }

    test::TestContext context;
    Preferences preferences;
    juce::ActionBroadcaster messages;
    // One bit for each folder group, counted by Librarian::FolderGroup. All groups start expanded
    // and shown as lists.
    uint8_t expanded = 0xff, icons = 0;
    std::vector<juce::File> loaded;
    std::vector<juce::String> previewed;
    int viewChanges = 0;
};

TEST_F(Page, BrowsesSearchesAndFiltersTheCatalogue) {
    auto page = open(makeSettings());
    for (auto* child : page->getChildren())
        if (child->getName() == "back" || child->getName() == "next")
            EXPECT_FALSE(child->isVisible()) << "no history, no buttons";
    // Five content presets and one of the user's.
    EXPECT_EQ(page->getCount(), 6);
    EXPECT_EQ(rows(*page).front(), "dir/Bass/BA Deep");

    type(*page, "warm");
    EXPECT_THAT(rows(*page), ElementsAre("dir/Pads/PD Warm"));
    type(*page, "");
    page->getFolders().selectRecords({folder(*page, "dir/Pads")});
    // Sorted by name: Glass comes before Warm although it was added after it.
    EXPECT_THAT(rows(*page), ElementsAre("dir/Pads/PD Glass", "dir/Pads/PD Warm"));

    // A "/" token narrows the folder list itself.
    type(*page, "/lea");
    std::vector<juce::String> listed;
    for (const auto& record : page->getFolders().records)
        listed.push_back(record.id);
    // The letters match without regard to case, and what does not match leaves the list of
    // folders, not only the rows.
    EXPECT_THAT(listed, ElementsAre("dir/Leads"));

    page->resetFilters();
    EXPECT_EQ(page->getCount(), 6);
    EXPECT_EQ(page->getSearchField().editor.getText(), "");
}

TEST_F(Page, AClickPreviewsAndADoubleClickLoadsAndRemembers) {
    auto page = open(makeSettings());
    auto& table = page->getResults();
    type(*page, "saw");
    // "saw" leaves a single row, so row 0 is LD Saw without a lookup.
    table.selectRow(0);
    page->previewSelectedPreset();
    EXPECT_THAT(previewed, ElementsAre("Leads/LD Saw"));

    page->loadSelectedPreset();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], folders.presets("Leads/LD Saw.fxp"));
    // One load does three things: it hands over the file, adds the preset to the history and keeps
    // the search text that led to it as a search term.
    ASSERT_EQ(cache.getHistory().size(), 1u);
    EXPECT_EQ(cache.getHistory()[0].path, "Leads/LD Saw");
    EXPECT_EQ(cache.getSearchTerms()[0], "saw");

    // Previews off: a selection plays nothing.
    page->setPreviewEnabled(false);
    page->previewSelectedPreset();
    // Still the one preview from before the switch was turned off.
    EXPECT_EQ(previewed.size(), 1u);
}

TEST_F(Page, TheViewStateSurvivesANewLibrarian) {
    GUI_LibrarianSettings stored;
    {
        // The first page lives in its own scope, so it is gone before the second opens and only
        // the copied settings can carry the view over.
        auto page = open(makeSettings());
        page->getFolders().selectRecords({folder(*page, "dir/Bass")});
        type(*page, "round");
        // No preset here is liked, so this filter hides nothing and BA Round stays in the rows,
        // while the mask still has a value to bring back.
        page->getTags().setMask(Librarian::TagFilter::notLiked);
        page->getViewState().tagFilter = Librarian::TagFilter::notLiked;
        page->getResults().selectRow(0);
        page->storeFilterState();
        EXPECT_GT(viewChanges, 0);
        // Copied after storeFilterState, which is what writes the folder, the search, the tag
        // filter and the selected row into the settings.
        stored = page->getSettings();
    }
    auto reopened = open(std::move(stored));
    EXPECT_EQ(reopened->getSearchField().editor.getText(), "round");
    EXPECT_THAT(reopened->getFolders().getSelectedRecords(),
                ElementsAre(folder(*reopened, "dir/Bass")));
    EXPECT_THAT(rows(*reopened), ElementsAre("dir/Bass/BA Round"));
    EXPECT_EQ(reopened->getResults().getSelectedRow(), 0);
    EXPECT_EQ(reopened->getTags().getMask(), Librarian::TagFilter::notLiked);
}

TEST_F(Page, StepsWrapAroundAndSkipSeparators) {
    auto settings = makeSettings();
    settings.sortColumn = Librarian::ResultColumn::type;
    auto page = open(std::move(settings));
    // BA, LD, PD under their separators.
    auto& table = page->getResults();
    // The nine rows are a separator at 0, BA at 1 and 2, a separator at 3, LD at 4 and 5, a
    // separator at 6, PD at 7 and 8.
    ASSERT_TRUE(table.isSeparatorRow(0));
    table.deselectAllRows();
    // With nothing selected a step forward starts at the top: row 0 is a separator, so row 1 is
    // taken. The step back then meets row 0, wraps to row 8, and the next step forward wraps to 0
    // and goes on to 1.
    page->stepPreset(1);
    EXPECT_EQ(table.getSelectedRow(), 1);
    page->stepPreset(-1); // over the separator at the top to the last row
    EXPECT_EQ(table.getSelectedRow(), int(table.results.size()) - 1);
    page->stepPreset(1);
    EXPECT_EQ(table.getSelectedRow(), 1);
    // Each of the three steps also loads the preset it lands on.
    EXPECT_EQ(loaded.size(), 3u);
}

TEST_F(Page, ARemovedPresetLeavesItsFileAlone) {
    auto page = open(makeSettings());
    // The file was written anew after the event was sent: it must stay.
    const auto file = folders.presets("Bass/BA Deep.fxp");
    ASSERT_TRUE(file.existsAsFile());
    cache.removePreset(PresetPath("dir/Bass/BA Deep"));
    // Called through the listener interface, as the catalogue calls it. The preset is taken out of
    // the catalogue first, so that the page finds it gone when it is told.
    PresetNameCache::Listener& listener = *page;
    listener.presetRemoved(PresetPath("dir/Bass/BA Deep"));
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(page->getResults().findRow("dir/Bass/BA Deep"), -1);
    EXPECT_EQ(page->getCount(), 5);
}

TEST_F(Page, ARemovedPresetTakesItsLoneSeparatorAndLeavesAPresetSelected) {
    auto settings = makeSettings();
    settings.sortColumn = Librarian::ResultColumn::type; // a separator above each category
    auto page = open(std::move(settings));
    auto& table = page->getResults();
    PresetNameCache::Listener& listener = *page;
    // Removes the preset from the catalogue, tells the page, and returns the path of the row that
    // is selected afterwards.
    auto remove = [&](const char* id) {
        cache.removePreset(PresetPath(id));
        listener.presetRemoved(PresetPath(id));
        return table.getRow(table.getSelectedRow()).path;
    };
    // The rows: BA Deep, BA Round, LD Mine, LD Saw, PD Glass, PD Warm, each category under its
    // separator.
    EXPECT_EQ(remove("dir/Pads/PD Glass"), "dir/Leads/LD Saw") << "not the Pads separator";
    // PD Glass stood in row 7 below its separator, so the selection went past row 6 to LD Saw in
    // row 5. PD Warm is the last of its category; its separator goes with it and the selection
    // stays.
    EXPECT_EQ(remove("dir/Pads/PD Warm"), "dir/Leads/LD Saw");
    for (const auto& row : table.results)
        EXPECT_FALSE(row.path.contains("Pads")) << row.path;
    // Nothing but a separator lies above BA Deep, so the selection moves down instead of up.
    EXPECT_EQ(remove("dir/Bass/BA Deep"), "dir/Bass/BA Round") << "the first preset, after it";
    EXPECT_EQ(page->getCount(), 3);
}

TEST_F(Page, RenamesOnlyOntoAFreeNameAndTellsWhy) {
    auto page = open(makeSettings());
    // The target name is taken, so the call returns false, shows one dialog and leaves the file
    // where it is. The second rename goes to a free name and adds no dialog of its own.
    EXPECT_FALSE(
        page->renamePreset(PresetPath("dir/Bass/BA Deep"), PresetPath("dir/Bass/BA Round")));
    EXPECT_THAT(context.dialogs, ElementsAre("Rename Preset"));
    EXPECT_TRUE(folders.presets("Bass/BA Deep.fxp").existsAsFile());
    EXPECT_TRUE(
        page->renamePreset(PresetPath("dir/Bass/BA Deep"), PresetPath("dir/Bass/BA Deeper")));
    EXPECT_TRUE(folders.presets("Bass/BA Deeper.fxp").existsAsFile());
    EXPECT_GE(page->getResults().findRow("dir/Bass/BA Deeper"), 0);
}

TEST_F(Page, TableKeysSkipSeparatorsAndTheWheelSetsTheRowHeight) {
    auto settings = makeSettings();
    settings.sortColumn = Librarian::ResultColumn::type;
    auto page = open(std::move(settings));
    auto& table = page->getResults();
    using K = juce::KeyPress;
    const int last = int(table.results.size()) - 1;
    table.deselectAllRows();
    // Each key starts from the row the one before it reached. Up from row 1 stays there, because
    // above it is only the separator in row 0, and Down at the last row does not wrap.
    const std::pair<int, int> keys[] = {
        {K::homeKey, 1}, {K::upKey, 1}, {K::endKey, last}, {K::downKey, last}, {K::homeKey, 1},
    };
    for (const auto& [key, row] : keys) {
        EXPECT_TRUE(table.keyPressed(K(key)));
        EXPECT_EQ(table.getSelectedRow(), row) << key;
    }
    EXPECT_FALSE(previewed.empty()) << "a key that moves the selection previews";

    int settingsChanges = 0;
    page->getViewState().onSettingsChanged = [&] { ++settingsChanges; };
    auto wheel = [&](float delta) {
        juce::MouseWheelDetails details{0.0f, delta, false, false, false};
        const auto source = juce::Desktop::getInstance().getMainMouseSource();
        // The wheel changes the row height while the command key is held, so the event carries
        // that modifier.
        const juce::MouseEvent event(source, {}, juce::ModifierKeys::commandModifier, 0.0f, 0.0f,
                                     0.0f, 0.0f, 0.0f, &table, &table, juce::Time(), {},
                                     juce::Time(), 1, false);
        table.mouseWheelMove(event, details);
        return page->getViewState().resultRowHeight;
    };
    // The height stays between 25 and 40. At 40 a turn up changes nothing; from 26 a turn down
    // gives 25, and a further one stops there.
    page->getViewState().resultRowHeight = 40;
    EXPECT_EQ(wheel(1.0f), 40);
    page->getViewState().resultRowHeight = 26;
    EXPECT_EQ(wheel(-1.0f), 25);
    EXPECT_EQ(wheel(-1.0f), 25);
    EXPECT_EQ(wheel(0.0f), 25);
    EXPECT_EQ(table.getRowHeight(), 25);
    // Only the step from 26 to 25 changed the height through the wheel. Turns stopped at a limit
    // and a zero delta are not reported, and neither are the values this test writes directly.
    EXPECT_EQ(settingsChanges, 1);
}

TEST_F(Page, AStoredRowHeightOutOfRangeIsFittedToIt) {
    // 20 is what a new settings file holds; the others come from a damaged or foreign state.
    for (const auto [stored, fitted] :
         {std::pair{20, 25}, {0, 25}, {-3, 25}, {33, 33}, {127, 40}}) {
        // The limits hold on both ways in, when a page is made from settings and when an open page
        // gets new ones. The table and the view state must agree, or the out of range value would
        // be stored again.
        auto settings = makeSettings();
        settings.resultRowHeight = stored;
        auto page = open(std::move(settings));
        EXPECT_EQ(page->getResults().getRowHeight(), fitted) << stored;
        EXPECT_EQ(page->getViewState().resultRowHeight, fitted) << stored;

        auto replaced = makeSettings();
        replaced.resultRowHeight = stored;
        page->setSettings(std::move(replaced));
        EXPECT_EQ(page->getResults().getRowHeight(), fitted) << "after new settings: " << stored;
    }
}

TEST_F(Page, SortingByTheSameColumnAgainRebuildsNothing) {
    auto page = open(makeSettings());
    auto& table = page->getResults();
    // A marker that is in no catalogue: it lasts only as long as the rows are not built again, so
    // its presence shows whether a call rebuilt them.
    table.results.insert(table.results.begin(), PresetPath("dir/Marker/XX Kept"));
    table.sortOrderChanged(Librarian::ResultColumn::name, true);
    EXPECT_EQ(table.results.front().path, "dir/Marker/XX Kept");
    // Another column does rebuild the rows. The marker goes and the first category's separator
    // takes the top.
    table.sortOrderChanged(Librarian::ResultColumn::type, true);
    EXPECT_EQ(table.results.front().path, "sep/BA Bass");
    EXPECT_EQ(page->getViewState().sortColumn, Librarian::ResultColumn::type);
}

TEST_F(Page, FolderGridSelectsCollapsesAndKeepsHeadersInView) {
    cache.addFolder("his/History");
    cache.addBookmark("Live/Bass/BA Deep");
    auto page = open(makeSettings());
    auto& grid = page->getFolders();
    // Only 200 high, so the entries do not all fit and the view can be scrolled below.
    grid.setBounds(0, 0, 320, 200);

    EXPECT_TRUE(grid.keyPressed(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0)));
    std::vector<juce::String> selected;
    for (const int record : grid.getSelectedRecords())
        selected.push_back(grid.getRecord(record).id);
    // Select all takes the preset folders alone: neither "All Presets" nor the history nor the
    // bookmark list is among the selected records.
    EXPECT_THAT(selected, ElementsAre("usr/User presets", "dir/Bass", "dir/Leads", "dir/Pads"));

    // A header that follows a folder sits lower than the row gap alone puts it.
    const auto& entries = grid.getEntries();
    // Items count the headers and "All Presets" as well as the folders, so an item's number is not
    // a record's index; findItemOfRecord turns the second into the first.
    int foldersHeader = -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].label == "Folders")
            foldersHeader = int(i);
    ASSERT_GT(foldersHeader, 0);
    // The item sits inside a parent component that the grid places, so the parent's bounds give
    // the position in the list.
    auto boundsOf = [&](int item) {
        return grid.getComponentForItem(item)->getParentComponent()->getBounds();
    };
    EXPECT_EQ(boundsOf(foldersHeader).getY(),
              boundsOf(foldersHeader - 1).getBottom() + 4 + GUI_LibFolders::headerDrop);

    // Scrolled down, "All Presets" and the header above the view stay at its top.
    grid.getViewport().setViewPosition(0, 150);
    EXPECT_EQ(boundsOf(0).getY(), grid.getViewport().getViewPositionY());
    preferences.accessibleKeyboard = true;
    // A position other than 150, since a viewport that does not move reports nothing and the grid
    // would not place its headers again.
    grid.getViewport().setViewPosition(0, 160);
    EXPECT_EQ(boundsOf(0).getY(), 0) << "nothing sticks for the accessible keyboard";
    preferences.accessibleKeyboard = false;

    // Collapsing "Folders" gives its folders no room; tiles are tiles.
    expanded = uint8_t(expanded & ~(1u << int(Librarian::FolderGroup::folders)));
    icons = uint8_t(1u << int(Librarian::FolderGroup::user));
    grid.updateContent();
    const int bass = grid.findItemOfRecord(folder(*page, "dir/Bass"));
    const int user = grid.findItemOfRecord(folder(*page, "usr/User presets"));
    EXPECT_EQ(grid.getComponentForItem(bass)->getBounds().getWidth(), 0);
    EXPECT_EQ(grid.getComponentForItem(user)->getWidth(), GUI_LibFolders::tileWidth);
    EXPECT_EQ(grid.getComponentForItem(user)->getHeight(), GUI_LibFolders::tileHeight);
}

TEST_F(Page, AGroupsButtonsSwitchItsViewAndKeepItForNewInstances) {
    auto page = open(makeSettings());
    auto& grid = page->getFolders();
    grid.setBounds(0, 0, 320, 600);
    auto header = [&](const char* group) -> juce::Component* {
        for (size_t i = 0; i < grid.getEntries().size(); ++i)
            if (grid.getEntries()[i].label == group)
                return grid.getComponentForItem(int(i));
        return nullptr;
    };
    // Returns a reference, which cannot be null, so a missing button throws and the test fails
    // with the button's name. The button is looked up on each use, because a switched view
    // rebuilds the grid's components.
    auto button = [&](const char* group, const char* name) -> juce::Button& {
        for (auto* child : header(group)->getChildren())
            if (child->getName() == name)
                return dynamic_cast<juce::Button&>(*child);
        throw std::runtime_error(name);
    };
    const int folders = int(Librarian::FolderGroup::folders);
    auto bass = [&] {
        return grid.getComponentForItem(grid.findItemOfRecord(folder(*page, "dir/Bass")));
    };

    // The click takes effect through a message, so the loop has to run before the masks and the
    // grid are checked.
    button("Folders", "icons").onClick();
    test::pumpMessages(10);
    EXPECT_EQ(icons, 1u << folders);
    EXPECT_EQ(preferences.defaultGroupIcons, 1 << folders) << "new instances start so";
    EXPECT_EQ(bass()->getWidth(), GUI_LibFolders::tileWidth);
    EXPECT_TRUE(button("Folders", "icons").getToggleState());
    EXPECT_FALSE(button("Folders", "list").getToggleState());

    button("Folders", "list").onClick();
    // The group was open, so this click closes it: its bit in expanded is cleared, and the same
    // mask is kept in the preferences.
    button("Folders", "expand").onClick();
    test::pumpMessages(10);
    EXPECT_EQ(icons, 0u);
    EXPECT_EQ(expanded & (1u << folders), 0u);
    EXPECT_EQ(uint8_t(preferences.defaultGroupExpanded), expanded);
    EXPECT_EQ(bass()->getWidth(), 0) << "a collapsed group's folders take no room";
}

TEST_F(Page, DeletingAFolderAsksWhileItHoldsPresetFiles) {
    cache.addFolder("dir/Fresh");
    folders.presets("Fresh/PD Unlisted.FXP").create(); // not scanned yet: the count is 0
    cache.addFolder("dir/Empty");
    folders.presets("Empty").createDirectory();
    auto page = open(makeSettings());
    auto& grid = page->getFolders();

    // The catalogue counts nothing in Fresh, yet the question says 1, so the files are counted on
    // disk, and the extension in capitals counts too. The dialog stays unanswered, which is why
    // the file remains.
    grid.deleteFolder(folder(*page, "dir/Fresh"));
    EXPECT_THAT(context.dialogs, ElementsAre("Delete folder"));
    EXPECT_EQ(context.lastMessage,
              "Are you sure you want to delete the folder\n\n*Fresh*\n\ncontaining 1 presets?")
        << "the question counts what the folder holds";
    EXPECT_TRUE(folders.presets("Fresh/PD Unlisted.FXP").existsAsFile());

    grid.deleteFolder(folder(*page, "dir/Empty"));
    EXPECT_EQ(context.dialogs.size(), 1u) << "an empty folder goes without a question";
    EXPECT_FALSE(folders.presets("Empty").exists());
    EXPECT_EQ(folder(*page, "dir/Empty"), -1);

    // A folder that holds more than its presets loses only them, and stays as its directory does.
    folders.presets("Leads/Drafts/LD Sketch.fxp").create();
    // Deletes without asking, as after a yes. Drafts lies inside Leads and is not one of its
    // presets, so the directory cannot go and the folder stays listed.
    page->removeFolderNow("dir/Leads");
    EXPECT_FALSE(folders.presets("Leads/LD Saw.fxp").exists());
    EXPECT_TRUE(folders.presets("Leads/Drafts/LD Sketch.fxp").existsAsFile());
    EXPECT_GE(folder(*page, "dir/Leads"), 0);
    EXPECT_EQ(context.dialogs.back(), "Delete folder") << "the user is told why it stays";

    // A user folder loses its presets but keeps its directory.
    page->removeFolderNow("usr/User presets");
    EXPECT_FALSE(folders.user("User presets/LD Mine.fxp").exists());
    EXPECT_TRUE(folders.user("User presets").isDirectory());
}

// Null when the item holds no editor, which is how the tests see that a rename has ended.
TextEditorEx* renameEditorOf(juce::Component& item) {
    for (auto* child : item.getChildren())
        if (auto* editor = dynamic_cast<TextEditorEx*>(child))
            return editor;
    return nullptr;
}

TEST_F(Page, RenamingAFolderInPlaceMovesItsDirectoryOnReturnOnly) {
    cache.addFolder("fav/Live");
    auto page = open(makeSettings());
    auto& grid = page->getFolders();
    grid.setBounds(0, 0, 320, 400);
    // Looks the item up by its id on each call. A rename rebuilds the list, so a pointer kept from
    // an earlier round could dangle.
    auto itemOf = [&](const char* id) {
        return dynamic_cast<GUI_LibFolders::GUI_FolderItem*>(
            grid.getComponentForItem(grid.findItemOfRecord(folder(*page, id))));
    };
    struct Case {
        const char *folder, *typed;
        bool commit;
        const char* listed; ///< the folder that is listed afterwards
    };
    // The cases run on the same page and build on each other: after the third one dir/Bass no
    // longer exists, so later cases must not name it.
    const Case cases[] = {
        {"dir/Bass", "   ", true, "dir/Bass"},          // an empty name renames nothing
        {"dir/Bass", "Low End", false, "dir/Bass"},     // losing the focus cancels
        {"dir/Bass", "Low: End?", true, "dir/Low End"}, // made a legal file name
        {"fav/Live", "Stage", true, "fav/Stage"},       // a list has no directory
        {"dir/Pads", "Leads", true, "dir/Pads"},        // taken: nothing moves, the user is told
    };
    for (const auto& c : cases) {
        auto* item = itemOf(c.folder);
        ASSERT_NE(item, nullptr) << c.folder;
        item->startRename();
        auto* editor = renameEditorOf(*item);
        ASSERT_NE(editor, nullptr);
        editor->setText(c.typed, false);
        if (c.commit)
            editor->onReturnKey();
        else
            editor->onFocusLost();
        // The editor cannot be destroyed inside its own callback, so the item lets go of it later,
        // by a message.
        test::pumpMessages(20); // the editor goes after its callback
        EXPECT_GE(folder(*page, c.listed), 0) << c.typed;
        if (auto* still = itemOf(c.listed))
            EXPECT_EQ(renameEditorOf(*still), nullptr) << c.typed;
    }
    EXPECT_TRUE(folders.presets("Low End/BA Deep.fxp").existsAsFile());
    EXPECT_TRUE(folders.presets("Pads/PD Warm.fxp").existsAsFile());
    // One dialog over all five cases: the taken name. An empty name, a lost focus and characters
    // that are dropped from a name pass without a word.
    EXPECT_THAT(context.dialogs, ElementsAre("Rename folder"));
}

TEST_F(Page, APresetDroppedOnABookmarkListIsBookmarkedOnce) {
    cache.addFolder("fav/Live");
    auto page = open(makeSettings());
    auto& grid = page->getFolders();
    auto* list = dynamic_cast<GUI_LibFolders::GUI_FolderItem*>(
        grid.getComponentForItem(grid.findItemOfRecord(folder(*page, "fav/Live"))));
    auto* other = dynamic_cast<GUI_LibFolders::GUI_FolderItem*>(
        grid.getComponentForItem(grid.findItemOfRecord(folder(*page, "dir/Pads"))));
    ASSERT_TRUE(list != nullptr && other != nullptr);
    // The rows travel as quoted ids parted by commas, with the table as their source. A drop takes
    // the first id only, and "fav/Solo/" is cut off it, so what gets bookmarked is Bass/BA Deep.
    const juce::DragAndDropTarget::SourceDetails fromTable(
        "\"fav/Solo/Bass/BA Deep\",\"dir/Pads/PD Warm\"", &page->getResults(), {});
    const juce::DragAndDropTarget::SourceDetails fromElsewhere("\"dir/Bass/BA Deep\"", &grid, {});

    EXPECT_FALSE(other->isInterestedInDragSource(fromTable)) << "only bookmark lists take drops";
    EXPECT_FALSE(list->isInterestedInDragSource(fromElsewhere));
    ASSERT_TRUE(list->isInterestedInDragSource(fromTable));
    list->itemDropped(fromTable);
    EXPECT_TRUE(cache.isBookmarked("Live/Bass/BA Deep")) << "the first preset, as itself";
    EXPECT_FALSE(cache.isBookmarked("Live/Pads/PD Warm"));
    // The same rows are refused now because the list already holds the preset, which is what
    // prevents a second entry.
    EXPECT_FALSE(list->isInterestedInDragSource(fromTable));
    EXPECT_EQ(grid.getRecord(folder(*page, "fav/Live")).count, 1);
}

TEST_F(Page, ListsThatCanNotBeSavedAreToldOnceAndKeptInMemory) {
    cache.addFolder("fav/Live");
    auto page = open(makeSettings());
    auto& table = page->getResults();
    table.selectRow(0);
    // Loads once while writing still works, so that the history file exists with contents to
    // compare against later.
    page->loadSelectedPreset();
    const auto bookmarksBefore = folders.user("bookmarks.csv").loadFileAsString();
    const auto historyBefore = folders.user("history.csv").loadFileAsString();
    ASSERT_TRUE(bookmarksBefore.isNotEmpty() && historyBefore.isNotEmpty());

    std::vector<std::vector<juce::String>> told;
    {
        const test::FullDisk full(8); // the files now are as long as they may get
        // Two bookmarks fail to save but one dialog appears, and the two loads further down add
        // just one more for the history: each list is reported by itself, and once.
        page->addBookmark("Live/Bass/BA Deep");
        page->addBookmark("Live/Pads/PD Warm");
        told.push_back(context.dialogs);
        table.selectRow(1);
        page->loadSelectedPreset();
        table.selectRow(2);
        page->loadSelectedPreset();
        told.push_back(context.dialogs);
    }
    const juce::String title = PresetNameCache::unsavedListsTitle;
    EXPECT_THAT(told, ElementsAre(ElementsAre(title), ElementsAre(title, title)));
    // Read after the full disk has gone out of scope. A failed write must leave the old file
    // whole, neither cut short nor emptied.
    EXPECT_EQ(folders.user("bookmarks.csv").loadFileAsString(), bookmarksBefore);
    EXPECT_EQ(folders.user("history.csv").loadFileAsString(), historyBefore);
    EXPECT_TRUE(cache.isBookmarked("Live/Bass/BA Deep"));
    EXPECT_TRUE(cache.isBookmarked("Live/Pads/PD Warm"));
    // One load from before the disk was full and two that exist only in memory.
    EXPECT_EQ(cache.getHistory().size(), 3u);
}

TEST_F(Page, ListsWrittenOutsideTheBrowsersAreToldAtOnce) {
    cache.addFolder("fav/Live");
    auto page = open(makeSettings());
    cache.addToHistory("Pads/PD Warm");
    ASSERT_TRUE(cache.addBookmark("Live/Bass/BA Deep"));
    ASSERT_TRUE(cache.addBookmark("Live/Pads/PD Glass")); // so that what is left fills the disk
    // Runs an edit on a full disk and returns the titles of the dialogs that this edit alone
    // brought up. The limit ends before the result is built.
    const auto told = [&](const std::function<void()>& edit) {
        const auto before = context.dialogs.size();
        {
            const test::FullDisk full(8);
            edit();
        }
        return std::vector(context.dialogs.begin() + std::ptrdiff_t(before), context.dialogs.end());
    };
    const juce::String title = PresetNameCache::unsavedListsTitle;
    // The header's like, which then refreshes the page's rows.
    EXPECT_THAT(told([&] {
                    cache.toggleLike("Pads/PD Warm");
                    page->refreshResultTable();
                }),
                ElementsAre(title));
    // A preset removed, as the file watcher reports it: its bookmark goes.
    EXPECT_THAT(told([&] { cache.forgetPreset(PresetPath("dir/Bass/BA Deep")); }),
                ElementsAre(title));
    EXPECT_FALSE(cache.isBookmarked("Live/Bass/BA Deep"));
    // The history cleared, when its file cannot be replaced.
    const auto history = folders.user("history.csv");
    // Puts a directory in the place of the file, with something in it so that it cannot simply be
    // replaced.
    history.deleteFile();
    ASSERT_TRUE(history.getChildFile("kept").create());
    EXPECT_THAT(told([&] {
                    page->getFolders().clearHistory();
                    // Confirms the question; the history is cleared in memory and the failed write
                    // is told after it.
                    context.answer(1);
                }),
                ElementsAre("Clear history", title));
    EXPECT_TRUE(cache.getHistory().empty());
    history.deleteRecursively();
    // Told once: a second failure of a list waits for a write of it that works.
    EXPECT_THAT(told([&] {
                    cache.toggleLike("Bass/BA Round");
                    page->refreshResultTable();
                }),
                IsEmpty());
}

TEST_F(Page, BackAndNextReturnToEarlierFoldersAndSearches) {
    // Declared before the page, which keeps a pointer to it, so that it is destroyed after the
    // page.
    GUI_Lib_History history(100);
    auto settings = makeSettings();
    settings.history = &history;
    auto page = open(std::move(settings));
    // Each step is recorded before the next, as when the user pauses, however late the history's
    // timer runs: the history tells the page of every record, and the test hears it too.
    int records = 0;
    // The capture copies the callback that the page installed when it was opened, before the
    // assignment replaces it. Without passing the call on, the page would no longer hear of new
    // records.
    history.onChange = [&records, tellThePage = history.onChange] {
        ++records;
        tellThePage();
    };
    // Makes a change and pumps messages until the history has recorded it, so that two steps never
    // melt into one record.
    const auto step = [&](const std::function<void()>& make) {
        const int before = records;
        make();
        EXPECT_TRUE(test::pumpUntil([&] { return records > before; }));
    };

    step([&] { page->getFolders().selectRecords({folder(*page, "dir/Bass")}); });
    step([&] { type(*page, "round"); });
    // Both edits are made before any message runs and so form one record. As two records, going
    // back once would end at Pads with "round" still typed.
    step([&] {
        page->getFolders().selectRecords({folder(*page, "dir/Pads")});
        type(*page, "");
    });
    ASSERT_TRUE(history.canGoBack());

    history.goBack(); // the folder list itself did not change, yet Bass comes back
    EXPECT_THAT(page->getFolders().getSelectedRecords(), ElementsAre(folder(*page, "dir/Bass")));
    EXPECT_EQ(page->getSearchField().editor.getText(), "round");
    EXPECT_THAT(rows(*page), ElementsAre("dir/Bass/BA Round"));
    history.goForward();
    EXPECT_THAT(page->getFolders().getSelectedRecords(), ElementsAre(folder(*page, "dir/Pads")));
    // Pads holds two presets and the search is empty again, so both parts of the record came back.
    EXPECT_EQ(page->getCount(), 2);
}

TEST_F(Page, ReturnRemembersASearchOnlyWhenItFindsSomething) {
    auto page = open(makeSettings());
    // An empty text and one that finds nothing are not kept. " warm " finds PD Warm and is stored
    // without its spaces.
    const std::pair<const char*, bool> typed[] = {{"", false}, {"zzz", false}, {" warm ", true}};
    for (const auto& [text, remembered] : typed) {
        type(*page, text);
        page->storeSearchTerm();
        EXPECT_EQ(cache.getSearchTerms().contains("warm"), remembered) << text;
    }
    EXPECT_EQ(cache.getSearchTerms().size(), 1);
}

// Searches submenus too and gives the first entry with the text, or null. The pointer leads into
// the menu, so the menu must outlive it; one built within the same expression lives just long
// enough.
const juce::PopupMenu::Item* findMenuItem(const juce::PopupMenu& menu, const juce::String& text) {
    for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
        if (items.getItem().text == text)
            return &items.getItem();
    return nullptr;
}

// Lists the top level only, without separators, so the names of bookmark lists inside a submenu do
// not appear.
std::vector<juce::String> menuTexts(const juce::PopupMenu& menu) {
    std::vector<juce::String> texts;
    for (juce::PopupMenu::MenuItemIterator items(menu, false); items.next();)
        if (!items.getItem().isSeparator)
            texts.push_back(items.getItem().text);
    return texts;
}

/// "Bass" and "Pads" belong to an installed pack; every other content folder is the user's own.
void installPackOfBassAndPads(PresetNameCache& cache) {
    PresetNameCache::contentPropertiesFile().replaceWithText(
        R"([{"id": 7, "name": "Low Pack", "logo": "", "sample_folder": "Low",
             "preset_folders": "Bass,Pads"}])");
    cache.loadContentProperties();
}

TEST_F(Page, EachKindOfFolderOffersItsOwnMenu) {
    installPackOfBassAndPads(cache);
    cache.addFolder("fav/Live");
    cache.addFolder("fav/Solo");
    cache.addBookmark("Solo/Bass/BA Deep");
    cache.addFolder("usr/Sketches");
    cache.addFolder("his/History");
    auto settings = makeSettings();
    settings.flag = true; // new folders allowed, as the editor always has it
    auto page = open(std::move(settings));
    auto& grid = page->getFolders();
    // High enough to give all the folders room.
    grid.setBounds(0, 0, 320, 2000);
    auto menuOf = [&](const juce::String& id) {
        // "All Presets" is not among the records and has no index there; it is the grid's first
        // item.
        const int item =
            id.startsWith("all/") ? 0 : grid.findItemOfRecord(folder(*page, id.toRawUTF8()));
        auto* folderItem =
            dynamic_cast<GUI_LibFolders::GUI_FolderItem*>(grid.getComponentForItem(item));
        return folderItem != nullptr ? folderItem->buildMenu() : juce::PopupMenu();
    };
    struct Case {
        const char* folder;
        std::vector<juce::String> offered;
        const char* deleteText; ///< the delete entry, or null
        bool deleteEnabled;
    };
    const juce::String rename = "Rename", newFolder = "New Folder",
                       newList = "Create new bookmark folder",
                       renameList = "Rename bookmark folder";
    // The dots after Delete mark a folder that holds presets, as Solo does and Live does not. Bass
    // belongs to the pack and can be neither renamed nor deleted, while Leads can. An empty user
    // folder shows its delete entry greyed out.
    const Case cases[] = {
        {"all/All Presets", {newFolder, newList}, nullptr, false},
        {"his/History", {"Clear History"}, nullptr, false},
        {"dir/Bass", {newFolder, newList, "Add to favorites"}, nullptr, false},
        {"dir/Leads",
         {newFolder, rename, newList, "Add to favorites", "Delete..."},
         "Delete...",
         true},
        {"fav/Solo", {newFolder, rename, newList, renameList, "Delete..."}, "Delete...", true},
        {"fav/Live", {newFolder, rename, newList, renameList, "Delete"}, "Delete", true},
        {"usr/User presets", {newFolder, newList, "Delete..."}, "Delete...", true},
        {"usr/Sketches", {newFolder, newList, "Delete"}, "Delete", false},
    };
    for (const auto& c : cases) {
        const auto menu = menuOf(c.folder);
        EXPECT_EQ(menuTexts(menu), c.offered) << c.folder;
        if (c.deleteText != nullptr) {
            ASSERT_NE(findMenuItem(menu, c.deleteText), nullptr) << c.folder;
            EXPECT_EQ(findMenuItem(menu, c.deleteText)->isEnabled, c.deleteEnabled) << c.folder;
        }
    }
}

TEST_F(Page, FolderMenusActOnTheFoldersTheyNamedWhenTheyRun) {
    installPackOfBassAndPads(cache);
    cache.addFolder("fav/Solo");
    cache.addBookmark("Solo/Bass/BA Deep");
    auto settings = makeSettings();
    settings.flag = true;
    auto page = open(std::move(settings));
    auto& grid = page->getFolders();
    grid.setBounds(0, 0, 320, 2000);
    auto itemOf = [&](const char* id) {
        return dynamic_cast<GUI_LibFolders::GUI_FolderItem*>(
            grid.getComponentForItem(grid.findItemOfRecord(folder(*page, id))));
    };

    // "Add to favorites" takes every selected folder, and the groups follow.
    grid.selectRecords({folder(*page, "dir/Bass"), folder(*page, "dir/Leads")});
    // Called on the menu of Leads alone, yet Bass is selected with it and becomes a favourite too.
    findMenuItem(itemOf("dir/Leads")->buildMenu(), "Add to favorites")->action();
    EXPECT_TRUE(cache.isFavoriteFolder("Bass"));
    EXPECT_TRUE(cache.isFavoriteFolder("Leads"));
    for (const auto* id : {"dir/Bass", "dir/Leads"})
        EXPECT_EQ(grid.getRecord(folder(*page, id)).group, Librarian::FolderGroup::favorites);

    // The list is rebuilt while the menus are open: new folders move the others down, and a
    // removed folder takes its menu's entries with it.
    const int leadsBefore = folder(*page, "dir/Leads");
    const auto renameLeads = itemOf("dir/Leads")->buildMenu();
    const auto deleteSolo = itemOf("fav/Solo")->buildMenu();
    // Two lists come and one goes, so the folders below move by one. An even exchange would leave
    // Leads at its old index and could not show whether the menu remembers an id or a position.
    cache.addFolder("fav/Alpha");
    cache.addFolder("fav/Beta");
    cache.removeFolder("fav/Solo");
    page->refreshFolderGroups();
    findMenuItem(renameLeads, "Rename")->action();
    ASSERT_NE(itemOf("dir/Leads"), nullptr);
    EXPECT_TRUE(itemOf("dir/Leads")->isRenaming()) << "the folder that the menu was opened on";
    // The folder that now stands where Leads was; an action that had kept the index would have
    // started its rename here.
    const auto moved = grid.getRecord(leadsBefore).id;
    EXPECT_FALSE(itemOf(moved.toRawUTF8())->isRenaming()) << moved;
    findMenuItem(deleteSolo, "Delete...")->action();
    EXPECT_TRUE(context.dialogs.empty()) << "the list is gone, and no other folder is asked for";
}

TEST_F(Page, ARowMenuOffersWhatThePresetAllows) {
    cache.addFolder("fav/Live");
    cache.addFolder("fav/Solo");
    cache.addBookmark("Solo/Bass/BA Deep");
    cache.addBookmark("Solo/Pads/PD Warm");
    auto page = open(makeSettings());
    auto& table = page->getResults();
    const int deep = table.findRow("dir/Bass/BA Deep");
    ASSERT_GE(deep, 0);

    // Content of an installed pack is protected unless content editing is on; a folder that the
    // user made in the content's preset folder is not.
    installPackOfBassAndPads(cache);
    // The pack is installed after the page was opened, and the menu asks the catalogue when it is
    // built, so no refresh is needed.
    const auto content = table.buildRowMenu(deep);
    EXPECT_EQ(findMenuItem(content, "Rename..."), nullptr);
    EXPECT_EQ(findMenuItem(content, "Delete..."), nullptr);
    EXPECT_NE(findMenuItem(table.buildRowMenu(table.findRow("dir/Leads/LD Saw")), "Delete..."),
              nullptr);
    page->getViewState().contentEditing = true;
    EXPECT_NE(findMenuItem(table.buildRowMenu(deep), "Rename..."), nullptr);
    page->getViewState().contentEditing = false;
    // The bookmark lists sit in a submenu, which the search enters. A list that holds the preset
    // is shown but cannot be chosen.
    ASSERT_NE(findMenuItem(content, "Live"), nullptr);
    EXPECT_TRUE(findMenuItem(content, "Live")->isEnabled);
    EXPECT_FALSE(findMenuItem(content, "Solo")->isEnabled) << "the list holds it already";
    EXPECT_NE(findMenuItem(content, "Select folder [ Bass ]"), nullptr);

    const auto user = table.buildRowMenu(table.findRow("usr/User presets/LD Mine"));
    EXPECT_THAT(
        menuTexts(user),
        ElementsAre("Rename...", "Delete...", "Add to bookmarks",
                    "Select folder [ " + Librarian::getFolderDisplayName("usr/User presets") + " ]",
                    "Show in file manager...", "Load as default preset"));

    // With a bookmark list selected the rows carry fav/ ids, while "Select folder" still names the
    // folder in which the preset itself lies.
    page->getFolders().selectRecords({folder(*page, "fav/Solo")});
    const int bookmark = table.findRow("fav/Solo/Bass/BA Deep");
    ASSERT_GE(bookmark, 0);
    const auto listed = table.buildRowMenu(bookmark);
    EXPECT_EQ(findMenuItem(listed, "Add to bookmarks"), nullptr);
    EXPECT_NE(findMenuItem(listed, "Select folder [ Bass ]"), nullptr);
    ASSERT_NE(findMenuItem(listed, "Remove from bookmarks [ Solo ]"), nullptr);
    findMenuItem(listed, "Remove from bookmarks [ Solo ]")->action();
    EXPECT_FALSE(cache.isBookmarked("Solo/Bass/BA Deep"));
    EXPECT_THAT(ids(table.results), ElementsAre("fav/Solo/Pads/PD Warm"));
    // The removed bookmark was row 0, and the preset that moves up into its place is selected.
    EXPECT_EQ(table.getSelectedRow(), 0);
}

TEST_F(Page, MenuActionsAddBookmarksSelectTheFolderAndSetTheDefault) {
    cache.addFolder("fav/Live");
    auto page = open(makeSettings());
    auto& table = page->getResults();
    type(*page, "warm");
    // This one menu is used through the whole test, across rebuilt rows, because its actions find
    // their preset by id.
    const auto menu = table.buildRowMenu(table.findRow("dir/Pads/PD Warm"));
    findMenuItem(menu, "Live")->action();
    EXPECT_TRUE(cache.isBookmarked("Live/Pads/PD Warm"));
    EXPECT_EQ(page->getFolders().getRecord(folder(*page, "fav/Live")).count, 1);

    findMenuItem(menu, "Load as default preset")->action();
    EXPECT_EQ(preferences.defaultPreset.get(), "dir/Pads/PD Warm");
    // A tick is set when a menu is built, so the new default shows only in a fresh one.
    EXPECT_TRUE(findMenuItem(table.buildRowMenu(table.findRow("dir/Pads/PD Warm")),
                             "Load as default preset")
                    ->isTicked);
    findMenuItem(menu, "Load as default preset")->action();
    EXPECT_EQ(preferences.defaultPreset.get(), "") << "a second time clears the default";

    type(*page, "");
    findMenuItem(menu, "Select folder [ Pads ]")->action();
    EXPECT_THAT(page->getFolders().getSelectedRecords(), ElementsAre(folder(*page, "dir/Pads")));
    // Besides selecting the folder, the action finds the preset in the new rows and selects it
    // there.
    EXPECT_EQ(ids(table.results)[size_t(table.getSelectedRow())], "dir/Pads/PD Warm");
}

TEST_F(Page, ShowingTheFolderOfAPresetThatIsGoneSaysSo) {
    auto page = open(makeSettings());
    auto& table = page->getResults();
    // Deletes the files without telling the catalogue, so the row is still there to open a menu
    // on.
    ASSERT_TRUE(folders.presets("Leads").deleteRecursively()); // behind the catalogue's back
    findMenuItem(table.buildRowMenu(table.findRow("dir/Leads/LD Saw")), "Show in file manager...")
        ->action();
    EXPECT_THAT(context.dialogs, ElementsAre("Show in file manager"));
}

TEST_F(Page, AMenuWhoseRowWasRebuiltAwayDoesNothing) {
    // With the question turned off a deletion would happen at once, so the file that remains at
    // the end proves that the stale entry did nothing. An empty list of dialogs alone would not.
    preferences.confirmFileOps = false;
    auto page = open(makeSettings());
    auto& table = page->getResults();
    const auto menu = table.buildRowMenu(table.findRow("usr/User presets/LD Mine"));
    type(*page, "warm"); // the list is rebuilt without the row
    findMenuItem(menu, "Delete...")->action();
    findMenuItem(menu, "Rename...")->action();
    EXPECT_TRUE(context.dialogs.empty());
    EXPECT_FALSE(table.isRenaming());
    EXPECT_TRUE(folders.user("User presets/LD Mine.fxp").existsAsFile());
}

TEST_F(Page, DeletingAPresetAsksAndRemovesOnlyItsFile) {
    auto page = open(makeSettings());
    auto& table = page->getResults();
    table.deletePreset("usr/User presets/LD Mine");
    EXPECT_THAT(context.dialogs, ElementsAre("lib_delete"));
    // Answer 0 cancels and answer 1 deletes. The dialog itself changes nothing on disk until one
    // of them arrives.
    context.answer(0);
    EXPECT_TRUE(folders.user("User presets/LD Mine.fxp").existsAsFile()) << "Cancel keeps it";

    table.deletePreset("usr/User presets/LD Mine");
    context.answer(1);
    EXPECT_FALSE(folders.user("User presets/LD Mine.fxp").exists());
    EXPECT_TRUE(folders.presets("Bass/BA Deep.fxp").existsAsFile());
}

TEST_F(Page, TheInlineRenameKeepsTheCodeAndRefusesBadNames) {
    auto page = open(makeSettings());
    // Gives the table its size, so that the row has a place for the editor.
    page->setBounds(0, 0, 1200, 700);
    auto& table = page->getResults();
    table.renamePreset("usr/User presets/LD Mine");
    ASSERT_TRUE(table.isRenaming());
    auto& editor = table.getRenameEditor();
    EXPECT_EQ(editor.getText(), "Mine") << "the code is not shown";

    struct Refused {
        const char* typed;
        bool explained;
    };
    // A blank name is refused in silence, one with a slash with a dialog. Both leave the editor
    // open with the file untouched, so the same reference serves for the valid name below.
    for (const auto& [typed, explained] : {Refused{"   ", false}, Refused{"Mine/Yours", true}}) {
        context.dialogs.clear();
        editor.setText(typed, false);
        table.commitRename();
        EXPECT_TRUE(table.isRenaming()) << typed;
        EXPECT_EQ(context.dialogs.size(), explained ? 1u : 0u) << typed;
        context.answer(0);
    }
    EXPECT_TRUE(folders.user("User presets/LD Mine.fxp").existsAsFile());

    // The spaces around the name are dropped and the hidden code is put back in front, which turns
    // "  Yours " into LD Yours.
    editor.setText("  Yours ", false);
    table.commitRename();
    EXPECT_FALSE(table.isRenaming());
    EXPECT_FALSE(folders.user("User presets/LD Mine.fxp").exists());
    EXPECT_TRUE(folders.user("User presets/LD Yours.fxp").existsAsFile());
    EXPECT_GE(table.findRow("usr/User presets/LD Yours"), 0);

    // Losing the focus cancels.
    table.renamePreset("usr/User presets/LD Yours");
    table.getRenameEditor().setText("Other", false);
    table.cancelRename();
    EXPECT_FALSE(table.isRenaming());
    EXPECT_TRUE(folders.user("User presets/LD Yours.fxp").existsAsFile());
}

TEST_F(Page, RenamingABookmarkRowRenamesThePresetItNames) {
    cache.addFolder("fav/Solo");
    cache.addBookmark("Solo/User presets/LD Mine");
    auto page = open(makeSettings());
    page->setBounds(0, 0, 1200, 700);
    page->getFolders().selectRecords({folder(*page, "fav/Solo")});
    auto& table = page->getResults();
    ASSERT_GE(table.findRow("fav/Solo/User presets/LD Mine"), 0);
    // The id names a bookmark, not a file. Without "fav/Solo/" the rest is User presets/LD Mine,
    // and that preset's file in the user folder is the one that gets the new name.
    table.renamePreset("fav/Solo/User presets/LD Mine");
    table.getRenameEditor().setText("Yours", false);
    table.commitRename();
    EXPECT_FALSE(folders.user("User presets/LD Mine.fxp").exists());
    EXPECT_TRUE(folders.user("User presets/LD Yours.fxp").existsAsFile());
}

} // namespace
} // namespace Kivo
