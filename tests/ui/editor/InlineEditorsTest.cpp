// Every field that the editor opens over a row to rename what the row shows stays inside what the
// row draws: its highlight, found as the pixels that selecting the row changes. What a result row
// draws of its own stays inside that highlight too.

#include "base/files/Paths.h"
#include "support/Folders.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/librarian/FolderItems.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/retro/GUI_RetroPage.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <functional>

namespace Kivo::test {
namespace {

/// The columns of the line at `y` of `list` that `select` changes from how `deselect` leaves
/// them: the span that the row's highlight covers.
juce::Range<int> highlightSpan(juce::Component& list, int y, const std::function<void()>& deselect,
                               const std::function<void()>& select) {
    // A line one pixel high across the whole list, taken at scale 1, so that an x in the picture
    // is an x in the list.
    const juce::Rectangle<int> line{0, y, list.getWidth(), 1};
    deselect();
    const auto plain = list.createComponentSnapshot(line, true, 1.0f);
    // Selecting comes last, so the row is still selected when this returns; the test of the dots
    // takes its own picture in that state.
    select();
    const auto lit = list.createComponentSnapshot(line, true, 1.0f);
    int first = -1, last = -1;
    for (int x = 0; x < line.getWidth(); ++x)
        if (plain.getPixelAt(x, 0) != lit.getPixelAt(x, 0)) {
            first = first < 0 ? x : first;
            last = x;
        }
    // The span runs from the first to the last changed column, whatever lies between them, and its
    // end is exclusive: changes from 4 to 250 give 4 to 251. When nothing changed it is empty,
    // which callers check before they use it.
    return first < 0 ? juce::Range<int>() : juce::Range<int>(first, last + 1);
}

// Opens the editor on a user presets folder that holds two presets, and gives the tests typed
// access to both librarians. The files are empty and exist before the editor opens, so that the
// scan meets them.
struct InlineEditors : EditorTest {
    InlineEditors() {
        const auto presets = Paths::folder(Paths::InUserFolder::presets);
        presets.createDirectory();
        for (const auto* name : {"SY Sketch A.fxp", "SY Sketch B.fxp"})
            presets.getChildFile(name).create();
        openEditor();
    }
    // Casting to a reference throws when the librarian is of another type, so callers need no null
    // check.
    GUI_Librarian& librarian() { return dynamic_cast<GUI_Librarian&>(front().getMainLibrarian()); }
    retro::GUI_Retro_Librarian& retroBrowser() {
        return dynamic_cast<GUI_RetroPage&>(front().getPage(PageId::retro).getComponent())
            .panel.librarian;
    }
    void show(PageId page) {
        front().showPage(page);
        // Rows are looked up by preset and folder, so the page is of use only once the catalogue
        // has been scanned. The further pump gives the lists time to take in the result.
        ASSERT_TRUE(pumpUntil([&] { return librarian().getCatalogue().isScanned(); }));
        pumpMessages(20);
    }
};

TEST_F(InlineEditors, StayInsideTheRowTheyRename) {
    // One kind of row and how to handle it. The members are functions and not values, as rows can
    // be found only after their page shows. They have to run in the order list, row, deselect and
    // select, rename, because the earlier ones fill in what the later ones use.
    struct Case {
        const char* what;
        PageId page;
        /// The row's list and the row's bounds in it; deselects and selects the row; opens the
        /// field over it and returns the field.
        std::function<juce::Component&()> list;
        std::function<juce::Rectangle<int>()> row;
        std::function<void()> deselect, select;
        std::function<juce::Component*()> rename;
    };
    auto& table = librarian().getResults();
    auto& retroList = retroBrowser().getResults();
    auto& retroFolders = retroBrowser().getFolders();
    // Shared by the functions below, which capture them by reference. They are set when a case's
    // list() or row() runs and read by its select and rename.
    int tableRow = -1, retroRow = -1, retroFolderRow = -1, folderItem = -1;
    GUI_LibFolders::GUI_FolderItem* userFolder = nullptr;
    const Case cases[] = {
        {"librarian preset", PageId::librarian, [&]() -> juce::Component& { return table; },
         [&] {
             tableRow = table.findSelectableRow(0, 1);
             return table.getRowPosition(tableRow, true);
         },
         [&] { table.deselectAllRows(); }, [&] { table.selectRow(tableRow); },
         [&]() -> juce::Component* {
             table.renamePreset(table.getRow(tableRow).path);
             return &table.getRenameEditor();
         }},
        {"librarian folder", PageId::librarian,
         [&]() -> juce::Component& {
             // Here the folder's own item stands in for the list, so its row is simply its local
             // bounds. This function also sets userFolder, which the other functions of the case
             // read through.
             auto& grid = librarian().getFolders();
             folderItem =
                 grid.findItemOfRecord(Librarian::findFolder(grid.records, "usr/User presets"));
             userFolder = dynamic_cast<GUI_LibFolders::GUI_FolderItem*>(
                 grid.getComponentForItem(folderItem));
             return *userFolder;
         },
         [&] { return userFolder->getLocalBounds(); },
         [&] { userFolder->setEntry(folderItem, userFolder->getEntry(), false); },
         [&] { userFolder->setEntry(folderItem, userFolder->getEntry(), true); },
         [&]() -> juce::Component* {
             // The field is searched for inside the item after the rename has started.
             userFolder->startRename();
             return findIn<TextEditorEx>(*userFolder);
         }},
        {"retro preset", PageId::retro, [&]() -> juce::Component& { return retroList; },
         [&] {
             // Finds one of the two files made by the constructor, by its folder and its name
             // without the extension.
             retroRow = retroList.findRow("usr/User presets/SY Sketch A");
             return retroList.getRowPosition(retroRow, true);
         },
         [&] { retroList.deselectAllRows(); }, [&] { retroList.selectRow(retroRow); },
         [&]() -> juce::Component* {
             retroList.renamePreset(retroRow);
             return &retroList.getRenameEditor();
         }},
        {"retro folder", PageId::retro, [&]() -> juce::Component& { return retroFolders; },
         [&] {
             retroFolderRow = retroFolders.findRow("usr/User presets");
             return retroFolders.getRowPosition(retroFolderRow, true);
         },
         [&] { retroFolders.deselectAllRows(); }, [&] { retroFolders.selectRow(retroFolderRow); },
         [&]() -> juce::Component* {
             retroFolders.renameFolder(retroFolderRow);
             return &retroFolders.getRenameEditor();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.page);
        // Has to come before c.row(), which for the folder case uses the item that this finds.
        auto& list = c.list();
        const auto row = c.row();
        ASSERT_FALSE(row.isEmpty());
        // The highlight is measured before the field opens, since the field lies over the very
        // pixels that are compared.
        const auto span = highlightSpan(list, row.getCentreY(), c.deselect, c.select);
        ASSERT_FALSE(span.isEmpty()) << "selecting the row shows it";
        auto* field = c.rename();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        // The field may sit deeper than the list's own children, so its bounds are turned from its
        // parent's coordinates into the list's, the ones that the span uses.
        const auto bounds = list.getLocalArea(field->getParentComponent(), field->getBounds());
        EXPECT_GE(bounds.getX(), span.getStart());
        // Both ends are exclusive, so a field that ends exactly with the highlight passes.
        EXPECT_LE(bounds.getRight(), span.getEnd())
            << "the row's highlight ends at " << span.getEnd();
        // Takes the focus from the open field and lets the messages that follow run before the
        // next case changes the page.
        juce::Component::unfocusAllComponents();
        pumpMessages(10);
    }
}

TEST_F(InlineEditors, AResultRowDrawsItsCharacterDotsInsideItsHighlight) {
    // The dots close the row, whose highlight ends short of the list's edge in a rounded end.
    show(PageId::librarian);
    auto& table = librarian().getResults();
    const int row = table.findSelectableRow(0, 1);
    ASSERT_GE(row, 0);
    const auto bounds = table.getRowPosition(row, true);
    // Leaves the row selected, which the second picture below relies on.
    const auto span = highlightSpan(
        table, bounds.getCentreY(), [&] { table.deselectAllRows(); },
        [&] { table.selectRow(row); });
    ASSERT_FALSE(span.isEmpty());
    const auto& header = table.getHeader();
    // The index counts visible columns only, as getColumnPosition() expects; hidden columns would
    // otherwise shift it to a neighbour.
    const auto dots = header.getColumnPosition(
        header.getIndexOfColumnId(Librarian::ResultColumn::character, true));
    // The test has meaning only while the column is wider than the highlight: dots laid out to the
    // column's edge would then stick out.
    ASSERT_GT(dots.getRight(), span.getEnd()) << "the dots' column reaches past the highlight";

    const juce::Rectangle<int> line{0, bounds.getCentreY(), table.getWidth(), 1};
    const auto lit = table.createComponentSnapshot(line, true, 1.0f);
    // Past the highlight only the list's ground shows, and its rounded end is plain highlight.
    const auto ground = lit.getPixelAt(table.getWidth() - 1, 0);
    // Everything from the highlight's end to the list's edge must match the last pixel of the
    // line, so a single dot drawn there shows up.
    for (int x = span.getEnd(); x < table.getWidth(); ++x)
        EXPECT_EQ(lit.getPixelAt(x, 0), ground) << "a dot at " << x << ", past the highlight";
    const int corner = 5;
    // The reference lies just left of the rounded end. For a span that ends at 300 it is column
    // 294, and columns 295 to 298 must match it; 299, the highlight's last column, is left out.
    const auto fill = lit.getPixelAt(span.getEnd() - corner - 1, 0);
    for (int x = span.getEnd() - corner; x < span.getEnd() - 1; ++x)
        EXPECT_EQ(lit.getPixelAt(x, 0), fill) << "a dot at " << x << ", in the rounded end";
}

} // namespace
} // namespace Kivo::test
