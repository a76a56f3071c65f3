// Where the librarian's view goes: a scroll of the user's into the instance's state, and nothing of
// the view into the preferences file at moments the user did not act, so that a preference that
// another instance wrote meanwhile stays as it was written.

#include "base/files/Paths.h"
#include "library/PresetPath.h"
#include "services/Preferences.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/PageIds.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"

namespace Kivo::test {
namespace {

/// A file as it stands: its bytes and when it was written.
struct FileStamp {
    juce::MemoryBlock bytes;
    juce::Time written;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const juce::File& file) {
    FileStamp stamp;
    file.loadFileAsData(stamp.bytes);
    stamp.written = file.getLastModificationTime();
    return stamp;
}

struct LibrarianWrites : EditorTest {
    GUI_Librarian& librarian() { return dynamic_cast<GUI_Librarian&>(front().getMainLibrarian()); }
    Preferences& preferences() { return engine().getPreferences(); }
    juce::File preferencesFile() { return preferences().getFile(); }

    /// The file saved as the editor found it, dated back so that a write in the same second shows.
    FileStamp stampPreferences() {
        EXPECT_TRUE(preferences().save());
        EXPECT_TRUE(preferencesFile().setLastModificationTime(juce::Time::getCurrentTime() -
                                                              juce::RelativeTime::hours(1)));
        return stampOf(preferencesFile());
    }
    void scanEnds() {
        auto& catalogue = engine().getPresetCatalogue();
        catalogue.rescan(true);
        ASSERT_TRUE(pumpUntil([&] { return catalogue.isScanned(); }));
        pumpMessages(50);
    }
    /// Enough user presets that the result list scrolls; the list needs no sound in them.
    void addPresets() {
        const auto folder = Paths::userFolder().getChildFile(PresetNames::userFolder);
        for (int i = 1; i <= 80; ++i) {
            const auto name = "SY Row " + juce::String(i);
            ASSERT_TRUE(folder.getChildFile(name + PresetNames::extension).create());
            engine().getPresetCatalogue().addUserPreset(name);
        }
        librarian().forceFilter();
        librarian().applyFilter();
        pumpMessages(20);
    }
    void openScanned() {
        openEditor();
        ASSERT_TRUE(pumpUntil([&] { return engine().getPresetCatalogue().isScanned(); }));
        pumpMessages(50);
    }
};

TEST_F(LibrarianWrites, OpeningTheEditorOnAnyPageAndAScansEndWriteNoPreference) {
    const auto before = stampPreferences();
    openScanned();
    scanEnds();
    closeEditor();
    openEditor();
    scanEnds();
    EXPECT_TRUE(stampOf(preferencesFile()) == before) << "the file was written";

    // A change of page stores the view, with columns that stay as they were.
    const auto switchPages = [&] {
        for (const auto page : {PageId::retro, PageId::librarian})
            front().showPage(page);
        pumpMessages(20);
    };
    switchPages();
    const auto columnsKept = stampPreferences();
    switchPages();
    EXPECT_TRUE(stampOf(preferencesFile()) == columnsKept) << "written again, unchanged";

    // An editor that opens on any page.
    for (int page = 0; page < numPages; ++page) {
        SCOPED_TRACE(pageNames[size_t(page)].data());
        front().showPage(PageId(page));
        pumpMessages(20);
        const auto shown = stampPreferences();
        closeEditor();
        openEditor();
        scanEnds();
        EXPECT_TRUE(stampOf(preferencesFile()) == shown) << "the file was written";
    }
    front().showPage(PageId::librarian);

    // Another instance's edit while the editor shows survives the next scan and opening.
    Preferences other;
    other.setFile(preferencesFile().getParentDirectory());
    other.load();
    const bool edited = !preferences().singleClickPresetLoad;
    other.singleClickPresetLoad = edited;
    ASSERT_TRUE(other.save());
    ASSERT_TRUE(pumpUntil([&] { return preferences().singleClickPresetLoad == edited; }));
    scanEnds();
    closeEditor();
    openEditor();
    scanEnds();
    Preferences read;
    read.setFile(preferencesFile().getParentDirectory());
    read.load();
    EXPECT_EQ(read.singleClickPresetLoad, edited);
    EXPECT_EQ(preferences().singleClickPresetLoad, edited);
}

TEST_F(LibrarianWrites, AUserScrollGoesIntoTheInstanceAndNotIntoThePreferences) {
    openScanned();
    addPresets();
    auto& results = librarian().getResults();
    auto& view = *results.getViewport();
    ASSERT_GT(view.getViewedComponent()->getHeight(), view.getViewHeight() * 2) << "no scroll";
    // The chosen row stays in sight: a list opens with its choice in sight.
    const int chosen = results.getNumRows() / 2;
    results.selectRow(chosen);
    pumpMessages(20);
    const auto before = stampPreferences();
    const int moved = results.getRowPosition(chosen, false).getY() - view.getViewHeight() / 2;
    ASSERT_NE(moved, view.getViewPositionY());
    view.setViewPosition(0, moved);
    ASSERT_TRUE(view.getViewArea().contains(results.getRowPosition(chosen, false)));
    pumpMessages(20);
    const auto& stored = engine().instanceRecords().librarian;
    EXPECT_EQ(stored.resultScrollY, moved);
    EXPECT_TRUE(stampOf(preferencesFile()) == before) << "the preferences were written";

    // Built again, at no height and at its size, the list stays where the user left it.
    closeEditor();
    openScanned();
    EXPECT_EQ(librarian().getResults().getViewport()->getViewPositionY(), moved);
    EXPECT_EQ(stored.resultScrollY, moved);
    EXPECT_TRUE(stampOf(preferencesFile()) == before) << "the preferences were written";
    closeEditor();
    Paths::userFolder().deleteRecursively();
}

} // namespace
} // namespace Kivo::test
