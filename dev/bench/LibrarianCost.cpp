/*
 * Times the preset librarian, the retro panel's browser and the oscillators' sample browser,
 * mostly over catalogues made up here. The made-up names join words from a short list with a
 * running number, which keeps them distinct and gives a search such as "warm" many hits. One
 * helper takes the mean of repeated runs, so whatever a measured lambda does, clean-up included,
 * is part of its figure. The sample browser reads shared caches and the process's library folder;
 * that folder is switched to a temporary library and put back afterwards.
 */
#include "LibrarianCost.h"

#include "Measure.h"
#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "framework/caches/ExpansionNameCache.h"
#include "framework/caches/SampleNameCache.h"
#include "gallery/KitContext.h"
#include "library/catalogue/PresetNameCache.h"
#include "model/tables/PresetCategories.h"
#include "services/Preferences.h"
#include "ui/editor/LumarEditor.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/retro/librarian/GUI_Retro_Librarian.h"
#include "ui/parts/librarymodel/ResultFilter.h"
#include "ui/parts/oscillators/browser/GUI_SampleBrowser.h"

#include <memory>

namespace Kivo::bench {
namespace {

constexpr int folders = 100;
constexpr int pageWidth = 1466, pageHeight = 833;
constexpr std::array words{"Warm", "Deep",  "Glass", "Soft", "Bright", "Dark",
                           "Wide", "Noisy", "Pad",   "Lead", "Pluck",  "Bass"};

// Preset 30, for example, lands in "Folder 30" and is named by its category's code, "Wide" (30 %
// 12 = 6), "Bright" (30 / 7 = 4) and 30. The same count gives the same catalogue each time.
void fill(PresetNameCache& cache, int presets) {
    for (int i = 0; i < presets; ++i) {
        // Index 0 of the categories is passed over: the index runs from 1 to size - 1 and starts
        // again.
        const auto code = getCategoryCode(size_t(1 + i % (presetCategories.size() - 1)));
        const auto name = juce::String(std::string(code)) + " " + words[size_t(i) % words.size()] +
                          " " + words[size_t(i / 7) % words.size()] + " " + juce::String(i);
        cache.addContentPreset("Folder " + juce::String(i % folders), name);
    }
}

double msOf(const std::function<void()>& work, int repeats) {
    const double start = threadSeconds();
    for (int i = 0; i < repeats; ++i)
        work();
    return (threadSeconds() - start) / repeats * 1e3;
}

} // namespace

LibrarianCost measureLibrarian(int presets, int repeats, const juce::File& exampleLibrary) {
    LibrarianCost cost;
    cost.presets = presets;
    {
        PresetNameCache cache;
        fill(cache, presets);
        // All folders of the catalogue are passed as chosen, so that none is left out of the pass.
        std::vector<juce::String> folderIds;
        for (const auto& [id, count] : cache.getFolders())
            folderIds.push_back(id);
        // The inputs are made anew in each pass, so their cost is part of both figures.
        auto pass = [&](const char* text, Librarian::SortOrder order = {}) {
            const auto inputs =
                Librarian::makeFilterInputs({.searchText = text, .folderIds = folderIds}, cache);
            return Librarian::runFilter(inputs, order, cache, juce::Time::getCurrentTime()).count;
        };
        cost.keystrokeMs = msOf([&] { pass("warm d"); }, repeats);
        cost.unfilteredMs = msOf([&] { pass(""); }, repeats);
        using namespace Librarian::ResultColumn;
        // The first entry spells out std::pair; the braced ones after it take their type from it.
        for (const auto& [column, title] : {std::pair{name, "Preset Name"},
                                            {type, "Type"},
                                            {expansion, "Expansion"},
                                            {like, "Like"},
                                            {character, "Character"}}) {
            std::vector<PresetPath> rows = cache.getPresets();
            cost.sortMs.emplace_back(title, msOf(
                                                [&] {
                                                    // Sorting works in place, so each run gets a copy in
                                                    // the catalogue's order; a list sorted by the run
                                                    // before would be a different task. The copying is
                                                    // part of the figure.
                                                    auto copy = rows;
                                                    Librarian::sortResults(copy, {column, true},
                                                                           cache);
                                                },
                                                repeats));
        }
    }

    // A new cache for the example library's presets; the made-up ones went with the block above.
    PresetNameCache cache;
    Paths::setLibraryFolder(exampleLibrary);
    const auto presetsFolder = exampleLibrary.getChildFile("Presets");
    for (const auto& file : presetsFolder.findChildFiles(juce::File::findFiles, true, "*.fxp")) {
        cache.addContentPreset(file.getParentDirectory().getRelativePathFrom(presetsFolder),
                               PresetPath::catalogueName(file.getFileNameWithoutExtension()));
        ++cost.examplePresets;
    }
    // The page is handed these, some by address, so they are declared outside the lambda and
    // outlive each page.
    Preferences preferences;
    gallery::KitContext dialogs; // answers no dialog: the page opens none while it is timed
    juce::ActionBroadcaster messages;
    uint8_t expanded = 0xff, icons = 0;
    cost.pageMs = msOf(
        [&] {
            // Made afresh in each run, as the page takes the settings by move.
            GUI_LibrarianSettings settings;
            settings.resultRowHeight = 28;
            GUI_Librarian librarian(std::move(settings), {.catalogue = cache,
                                                          .dialogs = dialogs,
                                                          .preferences = preferences,
                                                          .editorMessages = messages,
                                                          .groupsExpanded = &expanded,
                                                          .groupsAsIcons = &icons});
            librarian.build();
            librarian.refreshAll();
            // Placed as the page places it, at the size of the editor's page area.
            juce::Component page, overview("overview");
            page.addAndMakeVisible(librarian);
            page.addAndMakeVisible(overview);
            page.setSize(pageWidth, pageHeight);
            LayoutSupport(page).setLayout({"constants.json", "page_librarian.json"});
            // The picture is painted within the run, so that work put off until painting is
            // counted too.
            juce::Image image(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
            juce::Graphics g(image);
            page.paintEntireComponent(g, false);
        },
        repeats);
    return cost;
}

RetroBrowserCost measureRetroBrowser(int presets, int repeats) {
    RetroBrowserCost cost;
    cost.presets = presets;
    PresetNameCache cache;
    fill(cache, presets);
    Preferences preferences;
    gallery::KitContext dialogs;
    juce::ActionBroadcaster messages;
    retro::GUI_Retro_LibrarianSettings settings;
    settings.sortByName = false; // by category, with its separators
    retro::GUI_Retro_Librarian browser(std::move(settings), {.catalogue = cache,
                                                             .dialogs = dialogs,
                                                             .preferences = preferences,
                                                             .editorMessages = messages});
    browser.setBounds(0, 0, 640, 310);
    // Called directly, since an ActionBroadcaster delivers its messages later, through the message
    // loop.
    browser.actionListenerCallback(CatalogueMessage::presetsScanned);
    cost.refreshMs = msOf([&] { browser.applySettings(); }, repeats);
    auto& folderList = browser.getFolders();
    int step = 0;
    // Row 0 is left out: with 101 rows the steps go through 1 to 100 and then begin at 1 again.
    // The list needs at least two rows, or the remainder would be taken by 0.
    cost.folderClickMs = msOf(
        [&] {
            // A different folder each time, so that every pass lists anew.
            folderList.selectRow(1 + (step++ % (folderList.getNumRows() - 1)));
        },
        repeats);
    return cost;
}

SampleBrowserCost measureSampleBrowser(int packs, int perPack, int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, benchBlockSize);
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
    processor.getEngine().image().oscillators[0].type = OscillatorType::sample;
    processor.getEngine().setSampleBrowserShowingAll(true);

    // Empty banks do: the browser reads only their names. The processor has chosen its library
    // already, so the caches are pointed at this one.
    const juce::TemporaryFile root;
    const auto library = root.getFile(), samples = library.getChildFile("Samples");
    // Sample 47 of a pack is "Bass Lead 47.lmr": 47 % 12 = 11 and 47 / 5 = 9.
    for (int p = 0; p < packs; ++p)
        for (int n = 0; n < perPack; ++n)
            samples.getChildFile("Pack " + juce::String(p))
                .getChildFile(juce::String(words[size_t(n) % words.size()]) + " " +
                              words[size_t(n / 5) % words.size()] + " " + juce::String(n) + ".lmr")
                .create();
    // Kept so that it can be put back: the library folder is one setting for the whole process.
    const auto formerLibrary = Paths::libraryFolder();
    Paths::setLibraryFolder(library);
    const auto expansions = ExpansionNameCache::getInstance();
    const auto names = SampleNameCache::getInstance();
    expansions->setFolder(0, samples);
    expansions->scan();
    names->setFolder(0, samples);
    names->forgetExpansions();
    names->scan();

    SampleBrowserCost cost;
    auto open = [&] {
        auto browser = std::make_unique<GUI_SampleBrowser>(*editor, 0);
        browser->setSize(540, 540);
        juce::Image image(juce::Image::ARGB, browser->getWidth(), browser->getHeight(), true);
        juce::Graphics g(image);
        browser->paintEntireComponent(g, false);
        return browser;
    };
    // The browser returned is destroyed within the run, so the figure includes closing it.
    cost.openMs = msOf([&] { open(); }, repeats);
    const auto browser = open();
    cost.samples = browser->getShownSamples().size();
    auto& field = browser->getSearchField().editor;
    cost.keystrokeMs = msOf(
                           [&] {
                               // Each run types four texts, hence the division by 4 below. setText
                               // sends no change message here, so searchChanged is called once for
                               // each text.
                               for (const auto* text : {"w", "wa", "war", "warm"}) {
                                   field.setText(text, false);
                                   browser->searchChanged();
                               }
                           },
                           repeats) /
                       4.0;

    names->forgetExpansions();
    Paths::setLibraryFolder(formerLibrary);
    library.deleteRecursively();
    return cost;
}

} // namespace Kivo::bench
