// What the editor shows of the instance's view state, after the editor is closed and opened again,
// after the state is carried into another instance, and after a host restores a state while the
// editor shows: every part reads back and is drawn as it was left, in both directions.

#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "framework/caches/NameCaches.h"
#include "presets/StateChunk.h"
#include "ui/editor/EditorFixture.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/SamePixels.h"
#include "ui/pages/header/GUI_HeaderBase.h"
#include "ui/pages/header/PresetTemplates.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/retro/GUI_RetroPage.h"
#include "ui/parts/librarymodel/ResultOrder.h"
#include "ui/skin/SkinSupport.h"
#include "ui/widgets/text/SearchEditor.h"

#include <cstring>
#include <functional>

namespace Kivo::test {
namespace {

// Checks that the view a user leaves in the editor comes back: skins, browser choices, scroll
// positions, search text and the header's name. The fixture arranges a view through the live
// components, reads it back as text or as a picture, and compares the reading after the editor is
// reopened, after the state moves to another instance or after a restore. Tables of cases drive
// most of the tests, with lambdas that arrange, load or rename. Loads and scans finish later than
// the calls that start them, so the tests wait for them before they read. References into the
// editor end with closeEditor() and have to be fetched again.
constexpr char userFolderId[] = "usr/User presets";

/// A skin of the family that paints the page's background in one colour.
void writeSkin(const char* family, const juce::String& name, const char* colour) {
    // The family is a folder and the skin a file in it, so "L5 Main" and "Night" give Skins/L5
    // Main/Night.json below the library folder. The file name is also what setSkin() is given
    // later.
    const auto file =
        Paths::libraryFolder().getChildFile("Skins").getChildFile(family).getChildFile(name +
                                                                                       ".json");
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithText(juce::String(R"({"colors": {"theme-background": ")") + colour +
                                     R"("}})"));
}

juce::String hexOf(juce::Colour colour) {
    // The alpha is included, so #ff204060 reads as FF204060.
    return colour.toDisplayString(true);
}

// The accessors look the components up on each call, so they stay right after the editor has been
// closed and opened. The casts are to references and throw if a page is of another type. An ASSERT
// in a helper leaves that helper, not the test that called it.
struct RestoredView : EditorTest {
    GUI_Librarian& main() { return dynamic_cast<GUI_Librarian&>(front().getMainLibrarian()); }
    GUI_RetroPage& retroPage() {
        return dynamic_cast<GUI_RetroPage&>(front().getPage(PageId::retro).getComponent());
    }
    retro::GUI_Retro_Librarian& retroBrowser() { return retroPage().panel.librarian; }

    /// The editor open on a scanned catalogue.
    void open() {
        openEditor();
        ASSERT_TRUE(pumpUntil([&] { return main().getCatalogue().isScanned(); }));
        pumpMessages(50);
    }

    /// Writes the sound as it stands into the user folder under the name.
    void save(const juce::String& name) {
        const auto file = presetFile(name);
        file.getParentDirectory().createDirectory();
        processor->getPresetIO().savePreset(file);
        // The save finishes after the call returns, so both conditions are awaited: the preset IO
        // idle and the file on the disk.
        ASSERT_TRUE(
            pumpUntil([&] { return !processor->getPresetIO().isBusy() && file.existsAsFile(); }));
        // Tells the catalogue about the new file without a full scan. The main list takes it up
        // when the caller filters again.
        main().getCatalogue().addUserPreset(name);
    }
    static juce::File presetFile(const juce::String& name) {
        return Paths::userFolder()
            .getChildFile(PresetNames::userFolder)
            .getChildFile(name + PresetNames::extension);
    }
    /// Six user presets, listed in the main browser.
    void saveSome() {
        // By name these are listed as Five, Four, One, Six, Three, Two, and the steps expected
        // further down rely on that order.
        for (const auto* name : {"SY One", "SY Two", "SY Three", "SY Four", "SY Five", "SY Six"})
            save(name);
        main().forceFilter();
        main().applyFilter();
    }

    /// Enough user presets that each list scrolls: copies of one saved sound.
    void saveMany() {
        // One real save and 40 file copies give 41 presets without running the engine's save for
        // each. The copies differ in nothing but their file names.
        save("SY Zero");
        for (int i = 1; i <= 40; ++i) {
            const auto name = "SY Copy " + juce::String(i);
            ASSERT_TRUE(presetFile("SY Zero").copyFileTo(presetFile(name)));
            main().getCatalogue().addUserPreset(name);
        }
        main().forceFilter();
        main().applyFilter();
    }
    static void scrollBy(juce::ListBox& list, int rows) {
        auto* view = list.getViewport();
        // Adds to the present position instead of setting it: with rows 20 pixels high, 9 rows
        // move the list down by 180. The viewport stops at the end of its content, so the list
        // must already hold enough rows.
        view->setViewPosition(0, view->getViewPositionY() + rows * list.getRowHeight());
        pumpMessages(20);
    }
    /// Enough folders that the main browser's folder pane scrolls: each holds one copy.
    void makeFolders() {
        // Saved first, since it is the source of the 24 copies made in the loop.
        save("SY Zero");
        for (int i = 1; i <= 24; ++i) {
            const auto folder = presets().getChildFile(folderPrefix + juce::String(i));
            ASSERT_TRUE(folder.createDirectory());
            ASSERT_TRUE(presetFile("SY Zero").copyFileTo(
                folder.getChildFile(juce::String("SY Zero") + PresetNames::extension)));
        }
        // The folders were made directly on the disk, so the catalogue learns of them by a scan.
        rescan();
    }
    // Shared with the cleanup of the first test, which finds the folders to delete by this prefix.
    static constexpr char folderPrefix[] = "Scrolled ";
    static juce::File presets() { return Paths::libraryFolder().getChildFile("Presets"); }
    void rescan() {
        auto& catalogue = engine().getPresetCatalogue();
        catalogue.rescan(true);
        ASSERT_TRUE(pumpUntil([&] { return catalogue.isScanned(); }));
        pumpMessages(50);
    }

    void waitForTheWorker() {
        // The worker being done does not yet mean that the editor has taken its overlay away, so
        // both are awaited. This needs an open editor; restore() waits for the worker alone and so
        // also runs with the editor closed.
        ASSERT_TRUE(waitForPresetWorker());
        ASSERT_TRUE(pumpUntil([&] { return !front().getLoadingOverlay().isShown(); }));
    }

    juce::MemoryBlock state() {
        juce::MemoryBlock saved;
        processor->getStateInformation(saved);
        return saved;
    }
    void restore(const juce::MemoryBlock& saved) {
        // Goes through the processor's own entry point, as a host would, so it covers the load on
        // the worker as well as the decoding.
        processor->setStateInformation(saved.getData(), int(saved.getSize()));
        EXPECT_TRUE(waitForPresetWorker());
    }

    // What shows, each as a text that two views can be told apart by.

    juce::String mainSkin() {
        // Name and colour together, such as "Night FF204060": the name tells which skin is chosen,
        // the colour whether its contents reached the page.
        return editor->getSkinHost().getSkinName() + " " +
               hexOf(front()
                         .getPage(PageId::librarian)
                         .getComponent()
                         .findColour(Colour::themeBackground, true));
    }
    juce::String retroSkin() {
        auto* skin = front().retroPanel().getSkinHost();
        return skin->getSkinName() + " " +
               hexOf(retroPage().panel.findColour(Colour::themeBackground, true));
    }
    juce::String retroBrowserView() {
        auto& folders = retroBrowser().getFolders();
        auto& results = retroBrowser().getResults();
        // A list box reports -1 when nothing is selected, and the text then carries "-" in that
        // place.
        const int folder = folders.getSelectedRow(), preset = results.getSelectedRow();
        return folders.getHeader().caption + " | " +
               (folder >= 0 ? folders.getRow(folder).id : juce::String("-")) + " | " +
               (preset >= 0 ? results.getEntry(preset).path : juce::String("-")) + " | " +
               juce::String(results.getViewport()->getViewPositionY()) + " | " +
               juce::String(folders.getViewport()->getViewPositionY()) + " | " +
               juce::String(folders.getNumRows());
    }
    /// The field's text and its picture, with the focus elsewhere so that no caret shows.
    juce::String searchField() {
        auto& field = main().getSearchField();
        main().getResults().grabKeyboardFocus();
        pumpMessages(20); // the field hears that it lost the focus
        const auto picture = field.createComponentSnapshot(field.getLocalBounds(), true, 1.0f);
        // A side effect of reading: each call adds one picture, so three readings in a case leave
        // three to compare.
        pictures.push_back(picture);
        return field.editor.getText() + (field.clearButton.isVisible() ? " (clear)" : "");
    }
    juce::String mainSelection() {
        auto& results = main().getResults();
        const int row = results.getSelectedRow();
        return row >= 0 ? results.getRow(row).path : juce::String("-");
    }
    /// Where the chosen row lies in the list's scrolled content.
    static juce::Rectangle<int> rowArea(juce::ListBox& list) {
        // The area is in the coordinates of the list's content, the same as the viewport's view
        // area: row 30 at a height of 20 starts at 600. A row has to be selected, since -1 would
        // give an area above the list.
        const int height = list.getRowHeight();
        return {0, list.getSelectedRow() * height, list.getViewport()->getViewWidth(), height};
    }
    /// The main browser's choice and where its two panes are scrolled.
    juce::String mainListView() {
        return mainSelection() + " | " +
               juce::String(main().getResults().getViewport()->getViewPositionY()) + " | " +
               juce::String(main().getFolders().getViewport().getViewPositionY());
    }
    juce::String headerName() {
        // The header shows the name without its leading "SY": the file "SY Two" reads as "Two"
        // here.
        return dynamic_cast<GUI_HeaderBase&>(front().getHeader()).name.getText();
    }

    // Filled by searchField() and emptied before each case's first reading, so the first picture
    // is the view as it was left.
    std::vector<juce::Image> pictures;
};

// The table is built outside the fixture, so both functions are handed the fixture as their
// argument. The page is shown before arrange runs, and shown has to give the same text at each
// reading of an unchanged view.
struct ViewCase {
    const char* name;
    PageId page;
    std::function<void(RestoredView&)> arrange;
    std::function<juce::String(RestoredView&)> shown;
};

const ViewCase viewCases[] = {
    {"main skin", PageId::librarian,
     [](RestoredView& t) {
         writeSkin("L5 Main", "Night", "#ff204060");
         t.editor->setSkin("Night");
     },
     [](RestoredView& t) { return t.mainSkin(); }},
    {"retro skin", PageId::retro,
     [](RestoredView& t) {
         writeSkin("Z5 Izuzu", "Amber", "#ff604020");
         // setSkin() is given no family, so the case depends on the retro page showing at this
         // point.
         t.editor->setSkin("Amber");
     },
     [](RestoredView& t) { return t.retroSkin(); }},
    {"retro browser", PageId::retro,
     [](RestoredView& t) {
         auto& folders = t.retroBrowser().getFolders();
         // The folder comes first, so that the list beside it holds the preset looked up next.
         folders.selectRow(folders.findRow(userFolderId));
         auto& results = t.retroBrowser().getResults();
         results.selectRow(results.findRow(juce::String(userFolderId) + "/SY Three"));
         pumpMessages(20);
     },
     [](RestoredView& t) { return t.retroBrowserView(); }},
    {"retro browser entered", PageId::librarian,
     [](RestoredView& t) {
         t.saveMany();
         auto& results = t.main().getResults();
         // Chosen in the main browser while the retro page is still hidden. What is recorded is
         // the retro browser's view upon entering its page, scrolled as it opens for a preset far
         // down the list.
         results.selectRow(results.findRow(juce::String(userFolderId) + "/SY Copy 30"));
         pumpMessages(20);
         t.front().showPage(PageId::retro);
         pumpMessages(20);
     },
     [](RestoredView& t) { return t.retroBrowserView(); }},
    {"retro browser scrolled", PageId::retro,
     [](RestoredView& t) {
         t.saveMany();
         // Comes before the scroll, since the list can move no further than the rows it holds at
         // that moment.
         t.retroBrowser().applySettings();
         RestoredView::scrollBy(t.retroBrowser().getResults(), 9);
     },
     [](RestoredView& t) { return t.retroBrowserView(); }},
    {"retro folders scrolled", PageId::retro,
     [](RestoredView& t) {
         t.makeFolders();
         t.retroBrowser().applySettings();
         RestoredView::scrollBy(t.retroBrowser().getFolders(), 12);
     },
     [](RestoredView& t) { return t.retroBrowserView(); }},
    {"librarian search", PageId::librarian,
     [](RestoredView& t) {
         auto& field = t.main().getSearchField();
         // Typed through the window like real keys, which go to whichever component has the focus.
         field.editor.grabKeyboardFocus();
         t.window.type("o");
         pumpMessages(20);
     },
     [](RestoredView& t) { return t.searchField(); }},
    {"librarian selection", PageId::librarian,
     [](RestoredView& t) {
         auto& results = t.main().getResults();
         results.selectRow(results.findRow(juce::String(userFolderId) + "/SY Four"));
         pumpMessages(20);
     },
     [](RestoredView& t) { return t.mainSelection(); }},
    {"librarian list scrolled", PageId::librarian,
     [](RestoredView& t) {
         t.saveMany();
         auto& results = t.main().getResults();
         results.selectRow(results.findRow(juce::String(userFolderId) + "/SY Copy 30"));
         pumpMessages(20);
         RestoredView::scrollBy(results, 3);
         // The small scroll must leave the chosen row wholly in view. Otherwise the reopened list
         // would move to bring the row back, and the position could not compare as equal.
         ASSERT_TRUE(results.getViewport()->getViewArea().contains(RestoredView::rowArea(results)));
     },
     [](RestoredView& t) { return t.mainListView(); }},
    {"librarian folders scrolled", PageId::librarian,
     [](RestoredView& t) {
         t.makeFolders();
         auto& view = t.main().getFolders().getViewport();
         // In pixels, not rows, and limited by the viewport to the end of the folders.
         view.setViewPosition(0, view.getViewPositionY() + 300);
         pumpMessages(20);
     },
     [](RestoredView& t) { return t.mainListView(); }},
    {"header name", PageId::librarian,
     [](RestoredView& t) {
         t.processor->getPresetIO().loadPreset(t.presetFile("SY Five"));
         t.waitForTheWorker();
     },
     [](RestoredView& t) { return t.headerName(); }},
};

TEST_F(RestoredView, EachPartShowsAsItWasLeftWhenTheEditorOpensAgain) {
    // Each case runs through the same stages: arrange and read, reopen on the same processor,
    // reopen on another one that was given the state, then clear away what it left. All cases
    // share one fixture, so the clearing is part of what keeps them independent.
    for (const auto& c : viewCases) {
        SCOPED_TRACE(c.name);
        open();
        saveSome();
        front().showPage(c.page);
        pumpMessages(20);
        c.arrange(*this);
        pictures.clear();
        // The reference for both comparisons. It is a text by value, so it outlives the editor it
        // was read from.
        const auto left = c.shown(*this);

        closeEditor();
        openEditor();
        pumpMessages(50);
        EXPECT_EQ(c.shown(*this), left) << "the same editor opened again";

        reopenInAnotherInstance();
        // The other instance is a new processor and has to be prepared before it is used like the
        // first.
        processor->prepareToPlay(editorTestRate, editorTestBlock);
        openEditor();
        pumpMessages(50);
        EXPECT_EQ(c.shown(*this), left) << "another instance given the state";
        // Starts at 1 because picture 0 is the reference. A case that takes no pictures has a size
        // of 0 and skips the loop.
        for (size_t i = 1; i < pictures.size(); ++i) {
            EXPECT_TRUE(samePixels(pictures[0], pictures[i])) << "picture " << i;
            // Setting DUMP to a path prefix writes the pictures out for a look at a mismatch:
            // /tmp/p gives /tmp/p0.png, /tmp/p1.png and so on.
            if (const auto dump = juce::SystemStats::getEnvironmentVariable("DUMP", {});
                dump.isNotEmpty()) {
                juce::PNGImageFormat png;
                for (size_t k = 0; k < pictures.size(); ++k) {
                    juce::FileOutputStream out(juce::File(dump + juce::String(int(k)) + ".png"));
                    png.writeImageToStream(pictures[k], out);
                }
            }
        }

        closeEditor();
        // A new processor, so that the next case does not begin with the skin, search or selection
        // of this one.
        processor = makeProcessor();
        processor->prepareToPlay(editorTestRate, editorTestBlock);
        for (const auto& file : {Paths::userFolder(), Paths::libraryFolder().getChildFile("Skins")})
            file.deleteRecursively();
        bool foldersMade = false;
        for (const auto& folder : presets().findChildFiles(juce::File::findDirectories, false,
                                                           juce::String(folderPrefix) + "*"))
            foldersMade |= folder.deleteRecursively();
        if (foldersMade) {
            // Taken from the engine, because the editor is closed here and main() has nothing to
            // return.
            auto& catalogue = engine().getPresetCatalogue();
            catalogue.rescan(true);
            ASSERT_TRUE(pumpUntil([&] { return catalogue.isScanned(); }));
        }
    }
}

// A list left with its chosen preset out of sight opens with the preset in sight again, at the
// position nearest to where it was left.
TEST_F(RestoredView, AListScrolledPastItsChoiceOpensWithTheChoiceInSight) {
    open();
    saveMany();
    // A row near the top of the list, so that 25 rows of scrolling carry it out of view.
    const auto chosen = juce::String(userFolderId) + "/SY Copy 2";
    auto& results = main().getResults();
    results.selectRow(results.findRow(chosen));
    pumpMessages(20);
    scrollBy(results, 25);
    // A precondition: if part of the row still showed, the reopened list might need no correction
    // and the test would prove nothing.
    ASSERT_FALSE(results.getViewport()->getViewArea().intersects(rowArea(results)));

    closeEditor();
    openEditor();
    pumpMessages(50);
    // Fetched again, since the list behind results went away with the closed editor.
    auto& shown = main().getResults();
    EXPECT_EQ(mainSelection(), chosen);
    const auto view = shown.getViewport()->getViewArea();
    const auto row = rowArea(shown);
    // The view was left below the row, so the shortest way back is upwards until the row just
    // appears, which puts it at the top edge. A row left below the view would come in at the
    // bottom instead.
    EXPECT_EQ(view.getY(), row.getY()) << "the chosen row at the top";
    EXPECT_TRUE(view.contains(row));

    closeEditor();
    Paths::userFolder().deleteRecursively();
}

TEST_F(RestoredView, AStateRestoredWhileTheEditorShowsIsShownInBothDirections) {
    writeSkin("L5 Main", "Night", "#ff204060");
    writeSkin("Z5 Izuzu", "Amber", "#ff604020");
    struct SkinCase {
        // Used for the trace, while userSkin is the file name that writeSkin() was given above.
        const char* name;
        PageId page;
        const char* userSkin;
        std::function<juce::String(RestoredView&)> shown;
    };
    const SkinCase cases[] = {
        {"main", PageId::librarian, "Night", [](RestoredView& t) { return t.mainSkin(); }},
        {"retro", PageId::retro, "Amber", [](RestoredView& t) { return t.retroSkin(); }},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        front().showPage(c.page);
        // Selects the built-in skin, so that each case starts from a known one whatever the case
        // before it left.
        editor->setSkin("---");
        pumpMessages(20);
        const auto builtIn = c.shown(*this);
        // The state is taken together with its reading, so each of the two restores has its own
        // expected text.
        const auto withBuiltIn = state();
        editor->setSkin(c.userSkin);
        pumpMessages(20);
        const auto user = c.shown(*this);
        const auto withUser = state();
        // If both skins read alike, the comparisons after the restores would pass without anything
        // having changed.
        ASSERT_NE(user, builtIn);

        // The user skin is still showing here, so this restore has to change the open editor, and
        // the next one has to change it back.
        restore(withBuiltIn);
        EXPECT_EQ(c.shown(*this), builtIn) << "user skin to the built-in one";
        restore(withUser);
        EXPECT_EQ(c.shown(*this), user) << "and back";
    }
}

/// The blocks of a whole state as the engine reads them, each by its name.
struct StateBlocks {
    std::unique_ptr<OS_PRESET> image = std::make_unique<OS_PRESET>();
    InstanceRecords records;
    // Stays false when the decoding fails. It has to be checked before any block is compared,
    // since two failed decodes could look equal.
    bool read = false;

    explicit StateBlocks(const juce::MemoryBlock& state) {
        const auto* bytes = static_cast<const uint8_t*>(state.getData());
        // Decodes the same bytes that a host would keep, so the comparison covers what was written
        // into the state and not what the engine holds in memory.
        read = decodeState(ByteSpan(bytes, state.getSize()), StateKind::bank, *image, records, {})
                   .ok();
    }
};

template <typename Block>
bool sameBytes(const Block& a, const Block& b) {
    // Compares the raw memory, padding included, so Block has to be a plain type without pointers
    // to its contents. It is stricter than comparing values: 0.0f and -0.0f count as different.
    return std::memcmp(&a, &b, sizeof(Block)) == 0;
}

struct NamedBlock {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*same)(const StateBlocks&, const StateBlocks&);
};

// Uses the field's name twice, as the text for a failure and as the member to compare:
// STATE_RECORD(ui) becomes the name "ui" with a comparison of a.records.ui and b.records.ui.
#define STATE_RECORD(field)                                                                        \
    NamedBlock {                                                                                   \
        #field, [](const StateBlocks& a, const StateBlocks& b) {                                   \
            return sameBytes(a.records.field, b.records.field);                                    \
        }                                                                                          \
    }
// A record takes part in the round trip check by having a line here. Two entries are named
// "sound": the first compares the image, the later one the record of that name.
const NamedBlock stateBlocks[] = {
    {"sound",
     [](const StateBlocks& a, const StateBlocks& b) { return sameBytes(*a.image, *b.image); }},
    STATE_RECORD(ui),
    STATE_RECORD(arpSeq),
    STATE_RECORD(routing),
    STATE_RECORD(librarian),
    STATE_RECORD(retroLibrarian),
    STATE_RECORD(sound),
    STATE_RECORD(overview),
    STATE_RECORD(tuning),
    STATE_RECORD(midiLearn),
    STATE_RECORD(scale),
    STATE_RECORD(importOptions),
    STATE_RECORD(hostParams),
};
#undef STATE_RECORD

// Save, load, save: every block reads back as it was saved, with the editor closed and with it
// open on any page, the canvas's own zoom and scroll among them. The load's own view steps (the
// first layer chosen, the main effects in the inspector) have run once before the state is taken.
TEST_F(RestoredView, AWholeStateReadsBackAsItWasSaved) {
    struct Case {
        const char* name;
        std::optional<PageId> page; ///< where the editor shows, if it is open
    };
    const Case cases[] = {
        {"editor closed", std::nullopt},
        {"editor on the librarian", PageId::librarian},
        {"editor on the routing page", PageId::routing},
        {"editor on the arpeggiator", PageId::arpeggiator},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.page) {
            open();
            front().showPage(*c.page);
            pumpMessages(20);
        }
        // A state loaded once and saved again already contains what the load itself sets, so the
        // comparison below sees just the differences that a further load makes.
        restore(state());
        // As the user leaves the routing canvas: zoomed in and scrolled.
        auto& routing = engine().instanceRecords().routing;
        // Written into the engine's record and not through the canvas, so that the same step
        // serves the case with the editor closed. The values 1.5, 40 and 30 have to come back
        // unchanged.
        routing.autoFit = 0;
        routing.zoom = 1.5f;
        routing.viewX = 40;
        routing.viewY = 30;
        const auto saved = state();

        restore(saved);
        // The first side is what was saved, the second is a new save made after loading it. Both
        // are decoded in the same way, so they can be compared block by block.
        const StateBlocks before(saved), after(state());
        ASSERT_TRUE(before.read && after.read);
        for (const auto& block : stateBlocks)
            EXPECT_TRUE(block.same(before, after)) << block.name << " changed by the round trip";
        // Also reached in the case that opened no editor. The next case opens its own.
        closeEditor();
    }
}

/// The row that the retro LCD marks, by its preset's name.
juce::String markedOnTheLcd(retro::GUI_Retro_Librarian& browser) {
    auto& results = browser.getResults();
    const int row = results.getSelectedRow();
    // Takes the last part of the path: "usr/User presets/SY Three" gives "SY Three".
    return row >= 0 ? PresetPath::getItemName(results.getEntry(row).path) : juce::String("-");
}

TEST_F(RestoredView, TheRetroLcdMarksWhatWasLoadedAndStepsOnFromThere) {
    open();
    saveSome();
    front().showPage(PageId::retro);
    pumpMessages(20);
    auto& browser = retroBrowser();
    auto& folders = browser.getFolders();
    folders.selectRow(folders.findRow(userFolderId));
    pumpMessages(20);
    auto& results = browser.getResults();
    results.selectRow(results.findRow(juce::String(userFolderId) + "/SY Three"));
    browser.loadSelectedPreset();
    waitForTheWorker();
    // The starting point: something has to be marked before the reset, or the "-" expected after
    // it would say nothing.
    ASSERT_EQ(markedOnTheLcd(browser), "SY Three");

    struct Load {
        const char* name;
        std::function<void()> run;
        const char* marked; ///< what the LCD marks then
        // A null pointer means that no step is tried after this load.
        const char* next;   ///< what the next step loads
    };
    // The order matters: the reset has to clear the mark on "SY Three", and the load after it has
    // to set a mark where there was none. From "SY Five" the next by name is "SY Four".
    const Load loads[] = {
        {"reset to saw init", [&] { resetToSawInit(engine(), processor->getPresetIO()); }, "-",
         nullptr},
        {"a user preset", [&] { processor->getPresetIO().loadPreset(presetFile("SY Five")); },
         "SY Five", "SY Four"},
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.name);
        load.run();
        waitForTheWorker();
        // Asks for the browser anew, because the one referred to above is gone once the loop has
        // closed the editor.
        EXPECT_EQ(markedOnTheLcd(retroBrowser()), juce::String(load.marked));
        // What the page keeps as chosen is what it marks.
        front().showPage(PageId::librarian);
        pumpMessages(20);
        front().showPage(PageId::retro);
        pumpMessages(20);
        EXPECT_EQ(markedOnTheLcd(retroBrowser()), juce::String(load.marked))
            << "the page entered again";
        closeEditor();
        openEditor();
        pumpMessages(50);
        EXPECT_EQ(markedOnTheLcd(retroBrowser()), juce::String(load.marked))
            << "the editor opened again";
        // Leaves before the step, but after the checks of the mark on the page entered again and
        // in the reopened editor.
        if (load.next == nullptr)
            continue;
        front().selectPresetRelative(1);
        waitForTheWorker();
        EXPECT_EQ(engine().image().properties.name.toString(), load.next);
    }
}

/// A sound arrives in every way a user meets, on one page; the browser there marks what plays,
/// the other browser marks the same once its page shows, and its next step goes on from there. A
/// sound that no file holds, the init sound in a new instance or after "Reset to saw init", marks
/// nothing, and the step starts at the top of the list.
TEST_F(RestoredView, EachWayASoundArrivesIsMarkedAndSteppedFromAlikeInBothBrowsers) {
    struct Order {
        PageId arrivedOn, steppedOn;
    };
    // Both directions between the two browsers, and an arrival on a page that has no browser of
    // its own.
    const Order orders[] = {{PageId::librarian, PageId::retro},
                            {PageId::retro, PageId::librarian},
                            {PageId::layers, PageId::retro}};
    // The item's name is also the file's name, so the listed entry "SY Factory" leads to this
    // file.
    const auto factoryFile = presets().getChildFile("Factory").getChildFile(
        juce::String("SY Factory") + PresetNames::extension);
    const auto loadFile = [&](const juce::File& file) {
        processor->getPresetIO().loadPreset(file);
        waitForTheWorker();
    };
    // From the browser of the page that shows, or the main one's when no browser shows.
    const auto loadFromBrowser = [&](const char* name) {
        const auto id = juce::String(userFolderId) + "/" + name;
        // The two browsers have separate lists and load functions but share the ids of the rows,
        // so one id serves both.
        if (front().getCurrentPageId() == PageId::retro) {
            auto& results = retroBrowser().getResults();
            results.selectRow(results.findRow(id));
            retroBrowser().loadSelectedPreset();
        } else {
            auto& results = main().getResults();
            results.selectRow(results.findRow(id));
            main().loadSelectedPreset();
        }
        waitForTheWorker();
    };
    const auto marked = [&](PageId page) {
        if (page == PageId::retro)
            return markedOnTheLcd(retroBrowser());
        // The main list gives a whole path and the LCD a bare name. The path is cut down to its
        // last part so that one expected text fits both, and "-" passes through as it is.
        const auto path = mainSelection();
        return path == "-" ? path : PresetPath::getItemName(path);
    };

    struct Arrival {
        const char* name;
        std::function<void()> run;
        const char* marked; ///< "-": nothing
        const char* next;
    };
    // The expected steps follow the list by name: Factory, Five, Four, One, Six, Three, Two. With
    // nothing marked the step loads "SY Factory", from "SY Five" it goes to "SY Four" and from "SY
    // Three" to "SY Two". The new instance has to be the first entry, since the others leave
    // something loaded.
    const Arrival arrivals[] = {
        {"a new instance", [] {}, "-", "SY Factory"},
        {"reset to saw init after a load from the browser",
         [&] {
             loadFromBrowser("SY Three");
             resetToSawInit(engine(), processor->getPresetIO());
             waitForTheWorker();
         },
         "-", "SY Factory"},
        {"a user preset loaded from elsewhere", [&] { loadFile(presetFile("SY Five")); }, "SY Five",
         "SY Four"},
        {"a factory preset loaded from elsewhere", [&] { loadFile(factoryFile); }, "SY Factory",
         "SY Five"},
        {"a host's restore of a state saved with a preset from the browser",
         [&] {
             loadFromBrowser("SY Three");
             const auto saved = state();
             // Another preset is loaded between the save and the restore. Without it the restore
             // would find "SY Three" already marked and could pass without doing anything.
             loadFile(presetFile("SY Five"));
             restore(saved);
             waitForTheWorker();
         },
         "SY Three", "SY Two"},
        {"undo of a load from elsewhere",
         [&] {
             loadFromBrowser("SY Three");
             // The second load is the one to be undone, so the mark has to return to the preset
             // that the browser loaded before it.
             loadFile(presetFile("SY Five"));
             editor->undo();
             waitForTheWorker();
         },
         "SY Three", "SY Two"},
    };

    open();
    saveSome();
    ASSERT_TRUE(factoryFile.getParentDirectory().createDirectory());
    // The copy holds the sound saved as "SY One", yet the step is expected to give the name "SY
    // Factory": a loaded sound is named after its file.
    ASSERT_TRUE(presetFile("SY One").copyFileTo(factoryFile));
    main().getCatalogue().addContentPreset("Factory", "SY Factory");
    for (const auto& order : orders) {
        closeEditor();
        // A new processor for each order, because the first arrival needs an instance in which
        // nothing was loaded. The editor is closed before its processor is replaced.
        processor = makeProcessor();
        processor->prepareToPlay(editorTestRate, editorTestBlock);
        open();
        for (const auto& arrival : arrivals) {
            SCOPED_TRACE(juce::String(arrival.name) + " on page " +
                         juce::String(int(order.arrivedOn)));
            front().showPage(order.arrivedOn);
            pumpMessages(20);
            arrival.run();
            // On the layers page there is no browser to read, so the check waits until the second
            // page shows.
            if (order.arrivedOn != PageId::layers)
                EXPECT_EQ(marked(order.arrivedOn), juce::String(arrival.marked));
            front().showPage(order.steppedOn);
            pumpMessages(20);
            EXPECT_EQ(marked(order.steppedOn), juce::String(arrival.marked)) << "the other browser";
            // Steps from the page that did not receive the sound, so a right result needs that
            // browser to have taken over the mark as its position.
            front().selectPresetRelative(1);
            waitForTheWorker();
            EXPECT_EQ(engine().image().properties.name.toString(), arrival.next) << "next";
        }
    }
    closeEditor();
    factoryFile.getParentDirectory().deleteRecursively();
    // The deleted folder is still listed in the catalogue until it is scanned again.
    rescan();
}

TEST_F(RestoredView, APresetRenamedWhileLoadedIsShownAndSavedUnderItsNewName) {
    struct Browser {
        const char* name;
        PageId page;
        // Each browser has its own rename function, and both have to lead to the same header, file
        // and save.
        std::function<bool(RestoredView&, const PresetPath&, const PresetPath&)> rename;
    };
    const Browser browsers[] = {
        {"librarian", PageId::librarian,
         [](RestoredView& t, const PresetPath& from, const PresetPath& to) {
             return t.main().renamePreset(from, to);
         }},
        {"retro browser", PageId::retro,
         [](RestoredView& t, const PresetPath& from, const PresetPath& to) {
             return t.retroBrowser().renamePreset(from, to);
         }},
    };
    open();
    saveSome();
    // The renames run without a question, so the result can be checked right after the call.
    engine().getPreferences().confirmFileOps = false;
    for (const auto& browser : browsers) {
        SCOPED_TRACE(browser.name);
        front().showPage(browser.page);
        processor->getPresetIO().loadPreset(presetFile("SY Two"));
        waitForTheWorker();
        ASSERT_EQ(headerName(), "Two");

        const juce::String from = juce::String(userFolderId) + "/SY Two";
        const juce::String to = juce::String(userFolderId) + "/SY Deux";
        ASSERT_TRUE(browser.rename(*this, PresetPath(from), PresetPath(to)));
        pumpMessages(20);
        EXPECT_EQ(headerName(), "Deux");
        // The preset IO has to point to the new file, since the save further down goes wherever it
        // points.
        EXPECT_EQ(processor->getPresetIO().getPresetFile(), presetFile("SY Deux"));

        // Dated long ago, since the file times count whole seconds and the save comes in the
        // second that the file was written in.
        const juce::Time longAgo(2000, 0, 1, 0, 0);
        // Months count from 0 in juce::Time, so this is the first of January 2000.
        ASSERT_TRUE(presetFile("SY Deux").setLastModificationTime(longAgo));
        front().actionListenerCallback("save_preset");
        deliverPosted(); // the save starts after its question, answered at once
        waitForTheWorker();
        EXPECT_TRUE(presetFile("SY Deux").existsAsFile());
        // The date has to move on as proof of the save: that the file exists would be true from
        // the rename alone.
        EXPECT_GT(presetFile("SY Deux").getLastModificationTime(), longAgo) << "it was saved";
        EXPECT_FALSE(presetFile("SY Two").existsAsFile()) << "no second file under the old name";

        // Back, for the next browser.
        ASSERT_TRUE(presetFile("SY Deux").moveFileTo(presetFile("SY Two")));
        // The file was moved back directly on the disk, so the catalogue is told of it and the
        // main list filtered again before the next browser looks for "SY Two".
        main().getCatalogue().movePreset(PresetPath(to), PresetPath(from));
        main().forceFilter();
        main().applyFilter();
    }
}

TEST_F(RestoredView, AFolderRenamedWhileItHoldsTheLoadedPresetTakesTheCurrentFileAlong) {
    struct Browser {
        const char* name;
        PageId page;
        std::function<int(RestoredView&, const juce::String&, const juce::String&)> rename;
    };
    const Browser browsers[] = {
        {"librarian", PageId::librarian,
         [](RestoredView& t, const juce::String& from, const juce::String& to) {
             return t.main().renameFolder(from, to);
         }},
        {"retro browser", PageId::retro,
         [](RestoredView& t, const juce::String& from, const juce::String& to) {
             return t.retroBrowser().renameFolderEntry(from, to);
         }},
    };
    open();
    save("SY Two");
    // Inside this test the name stands for this folder and hides the fixture's function of the
    // same name.
    const auto presets = Paths::libraryFolder().getChildFile("Presets");
    const auto inFolder = [&](const char* folder) {
        return presets.getChildFile(folder).getChildFile(juce::String("SY Two") +
                                                         PresetNames::extension);
    };
    ASSERT_TRUE(inFolder("Mine").getParentDirectory().createDirectory());
    ASSERT_TRUE(presetFile("SY Two").copyFileTo(inFolder("Mine")));
    auto& catalogue = main().getCatalogue();
    catalogue.rescan(true);
    ASSERT_TRUE(pumpUntil([&] { return catalogue.isScanned(); }));
    pumpMessages(50);
    // Folders below Presets have ids that start with "dir/", while the user folder's start with
    // "usr/". The renames below are given these ids, not paths on the disk.
    ASSERT_TRUE(catalogue.getFolders().contains("dir/Mine"));

    for (const auto& browser : browsers) {
        SCOPED_TRACE(browser.name);
        front().showPage(browser.page);
        processor->getPresetIO().loadPreset(inFolder("Mine"));
        waitForTheWorker();
        // A preset in such a folder carries the folder in its name, so the name changes with the
        // rename although the header goes on showing "Two".
        ASSERT_EQ(processor->getPresetIO().getPresetName(), "Mine/SY Two");

        // The rename gives a number here, and a negative one counts as a failure.
        ASSERT_GE(browser.rename(*this, "dir/Mine", "dir/Ours"), 0);
        pumpMessages(20);
        EXPECT_EQ(processor->getPresetIO().getPresetFile(), inFolder("Ours"));
        EXPECT_EQ(headerName(), "Two") << "the preset keeps its name";

        // Back, for the next browser.
        ASSERT_GE(browser.rename(*this, "dir/Ours", "dir/Mine"), 0);
        pumpMessages(20);
        EXPECT_EQ(processor->getPresetIO().getPresetFile(), inFolder("Mine"));
    }
    // Both renames were undone in each round, so the folder has its first name again and one
    // deletion is enough.
    presets.getChildFile("Mine").deleteRecursively();
    catalogue.rescan(true);
    ASSERT_TRUE(pumpUntil([&] { return catalogue.isScanned(); }));
}

TEST_F(RestoredView, AClickOnAHeartLeavesTheSelectionAndTheStepsWhereTheyWere) {
    open();
    saveSome();
    auto& results = main().getResults();
    const juce::String chosen = juce::String(userFolderId) + "/SY Four";
    const juce::String liked = juce::String(userFolderId) + "/SY One";
    results.selectRow(results.findRow(chosen));
    pumpMessages(20);
    const int likedRow = results.findRow(liked);
    ASSERT_GE(likedRow, 0);
    // A row out of view could be neither clicked nor drawn into the snapshot.
    results.scrollToEnsureRowIsOnscreen(likedRow);
    pumpMessages(20);

    // Measured from the table's own corner, which is what both the snapshot and the mouse position
    // need.
    const auto cell = results.getCellPosition(Librarian::ResultColumn::like, likedRow, true);
    const auto heart = cell.getCentre();
    // The heart as it shows: an outline, then filled, then an outline again.
    const auto picture = [&] { return results.createComponentSnapshot(cell, true, 1.0f); };
    // The pointer stays on the row after a click, so the reference picture is taken with the
    // pointer there too. Otherwise the hover alone would make the pictures differ.
    window.hover({results, heart}); // a hovered row is lighter
    pumpMessages(20);
    const auto outline = picture();
    window.click({results, heart});
    pumpMessages(20);
    EXPECT_TRUE(main().getCatalogue().isLiked(PresetPath::getRelativePath(liked)));
    EXPECT_EQ(mainSelection(), chosen) << "the like column does nothing else";
    EXPECT_FALSE(samePixels(picture(), outline)) << "the heart shows the like";

    window.click({results, heart});
    pumpMessages(20);
    EXPECT_FALSE(main().getCatalogue().isLiked(PresetPath::getRelativePath(liked)));
    EXPECT_EQ(mainSelection(), chosen);
    // Compared with the picture from before the first click, so the cell has to return to exactly
    // the same pixels.
    EXPECT_TRUE(samePixels(picture(), outline));

    // The right button toggles it too, and opens no menu.
    for (const bool likedAfter : {true, false}) {
        // The like is off when the loop starts, so the first click turns it on and the second
        // turns it off again.
        window.click({results, heart}, rightButton);
        pumpMessages(20);
        EXPECT_EQ(main().getCatalogue().isLiked(PresetPath::getRelativePath(liked)), likedAfter);
        EXPECT_EQ(mainSelection(), chosen);
        // Gives true if there was a menu to dismiss, so the check also clears a menu that did
        // open.
        EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus()) << "a menu opened";
    }

    front().selectPresetRelative(1);
    waitForTheWorker();
    // The step has to count from "SY Four", which by name leads to "SY One". Had the clicks moved
    // the position to the liked "SY One", the step would have gone on to "SY Six".
    const int next = results.findRow(chosen) + 1;
    EXPECT_EQ(mainSelection(), results.getRow(next).path) << "the step goes on from the choice";
}

} // namespace
} // namespace Kivo::test
