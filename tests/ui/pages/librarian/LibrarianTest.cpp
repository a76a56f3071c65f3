#include "services/Preferences.h"
#include "ui/pages/librarian/GUI_LibCategories.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_LibTags.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/librarian/LibrarianCatalogue.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/text/SearchEditor.h"

namespace Kivo {
namespace {

using testing::ElementsAre;

/// A librarian over a small library, with its callbacks recorded.
struct Page : testing::Test, test::LibrarianCatalogue {
    Page() {
        content({"Bass/BA Deep", "Bass/BA Round", "Pads/PD Warm", "Pads/PD Glass", "Leads/LD Saw"});
        user({"LD Mine"});
    }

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

    std::unique_ptr<GUI_Librarian> open(GUI_LibrarianSettings settings) {
        auto page = std::make_unique<GUI_Librarian>(std::move(settings),
                                                    LibrarianServices{.catalogue = cache,
                                                                      .dialogs = context,
                                                                      .preferences = preferences,
                                                                      .editorMessages = messages,
                                                                      .groupsExpanded = &expanded,
                                                                      .groupsAsIcons = &icons});
        page->actionListenerCallback(CatalogueMessage::presetsScanned);
        page->build();
        page->refreshAll();
        return page;
    }

    std::vector<juce::String> rows(GUI_Librarian& page) { return ids(page.getResults().results); }
    int folder(GUI_Librarian& page, const char* id) {
        return Librarian::findFolder(page.getFolders().records, id);
    }
    void type(GUI_Librarian& page, const juce::String& text) {
        page.getSearchField().editor.setText(text, true); // as typed: the change is told
        page.searchTextChanged();
    }

    test::TestContext context;
    Preferences preferences;
    juce::ActionBroadcaster messages;
    uint8_t expanded = 0xff, icons = 0;
    std::vector<juce::File> loaded;
    std::vector<juce::String> previewed;
    int viewChanges = 0;
};

TEST_F(Page, BrowsesSearchesAndFiltersTheCatalogue) {
    auto page = open(makeSettings());
    EXPECT_EQ(page->getCount(), 6);
    EXPECT_EQ(rows(*page).front(), "dir/Bass/BA Deep");

    type(*page, "warm");
    EXPECT_THAT(rows(*page), ElementsAre("dir/Pads/PD Warm"));
    type(*page, "");
    page->getFolders().selectRecords({folder(*page, "dir/Pads")});
    EXPECT_THAT(rows(*page), ElementsAre("dir/Pads/PD Glass", "dir/Pads/PD Warm"));

    // A "/" token narrows the folder list itself.
    type(*page, "/lea");
    std::vector<juce::String> listed;
    for (const auto& record : page->getFolders().records)
        listed.push_back(record.id);
    EXPECT_THAT(listed, ElementsAre("dir/Leads"));

    page->resetFilters();
    EXPECT_EQ(page->getCount(), 6);
    EXPECT_EQ(page->getSearchField().editor.getText(), "");
}

TEST_F(Page, AClickPreviewsAndADoubleClickLoadsAndRemembers) {
    auto page = open(makeSettings());
    auto& table = page->getResults();
    type(*page, "saw");
    table.selectRow(0);
    page->previewSelectedPreset();
    EXPECT_THAT(previewed, ElementsAre("Leads/LD Saw"));

    page->loadSelectedPreset();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], folders.presets("Leads/LD Saw.fxp"));
    ASSERT_EQ(cache.getHistory().size(), 1u);
    EXPECT_EQ(cache.getHistory()[0].path, "Leads/LD Saw");
    EXPECT_EQ(cache.getSearchTerms()[0], "saw");

    // Previews off: a selection plays nothing.
    page->setPreviewEnabled(false);
    page->previewSelectedPreset();
    EXPECT_EQ(previewed.size(), 1u);
}

TEST_F(Page, TheViewStateSurvivesANewLibrarian) {
    GUI_LibrarianSettings stored;
    {
        auto page = open(makeSettings());
        page->getFolders().selectRecords({folder(*page, "dir/Bass")});
        type(*page, "round");
        page->getTags().setMask(Librarian::TagFilter::notLiked);
        page->getViewState().tagFilter = Librarian::TagFilter::notLiked;
        page->getResults().selectRow(0);
        page->storeFilterState();
        EXPECT_GT(viewChanges, 0);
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
    ASSERT_TRUE(table.isSeparatorRow(0));
    table.deselectAllRows();
    page->stepPreset(1);
    EXPECT_EQ(table.getSelectedRow(), 1);
    page->stepPreset(-1); // over the separator at the top to the last row
    EXPECT_EQ(table.getSelectedRow(), int(table.results.size()) - 1);
    page->stepPreset(1);
    EXPECT_EQ(table.getSelectedRow(), 1);
    EXPECT_EQ(loaded.size(), 3u);
}

TEST_F(Page, ARemovedPresetLeavesItsFileAlone) {
    auto page = open(makeSettings());
    // The file was written anew after the event was sent: it must stay.
    const auto file = folders.presets("Bass/BA Deep.fxp");
    ASSERT_TRUE(file.existsAsFile());
    cache.removePreset(PresetPath("dir/Bass/BA Deep"));
    PresetNameCache::Listener& listener = *page;
    listener.presetRemoved(PresetPath("dir/Bass/BA Deep"));
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(page->getResults().findRow("dir/Bass/BA Deep"), -1);
    EXPECT_EQ(page->getCount(), 5);
}

TEST_F(Page, RenamesOnlyOntoAFreeNameAndTellsWhy) {
    auto page = open(makeSettings());
    EXPECT_FALSE(
        page->renamePreset(PresetPath("dir/Bass/BA Deep"), PresetPath("dir/Bass/BA Round")));
    EXPECT_THAT(context.dialogs, ElementsAre("Rename Preset"));
    EXPECT_TRUE(folders.presets("Bass/BA Deep.fxp").existsAsFile());
    EXPECT_TRUE(
        page->renamePreset(PresetPath("dir/Bass/BA Deep"), PresetPath("dir/Bass/BA Deeper")));
    EXPECT_TRUE(folders.presets("Bass/BA Deeper.fxp").existsAsFile());
    EXPECT_GE(page->getResults().findRow("dir/Bass/BA Deeper"), 0);
}

} // namespace
} // namespace Kivo
