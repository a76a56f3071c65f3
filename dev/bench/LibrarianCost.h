/// Times the preset librarian's work on the message thread: one filter pass as a keystroke makes
/// it over a large catalogue, sorting it by each column, and building and first painting the page
/// over the example library; and the oscillators' sample browser opened over a large sample
/// library, with a keystroke in its search field. Run by the benchmark on its main (message)
/// thread.
#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace Kivo::bench {

struct LibrarianCost {
    int presets = 0;
    double keystrokeMs = 0.0;  ///< one more letter typed into the search field
    double unfilteredMs = 0.0; ///< every preset listed, sorted by name
    std::vector<std::pair<juce::String, double>> sortMs; ///< column name, milliseconds
    int examplePresets = 0;
    double pageMs = 0.0; ///< built, laid out and painted once
};

/// The catalogue holds `presets` made-up presets in a hundred folders; the page is built over the
/// example library beside the plug-in.
LibrarianCost measureLibrarian(int presets, int repeats, const juce::File& exampleLibrary);

struct RetroBrowserCost {
    int presets = 0;
    double refreshMs = 0.0; ///< the whole refresh that entering page 6 runs, every preset listed
    double folderClickMs = 0.0; ///< one folder chosen: its presets listed under their categories
};

/// The retro panel's browser over `presets` made-up presets in a hundred folders.
RetroBrowserCost measureRetroBrowser(int presets, int repeats);

struct SampleBrowserCost {
    int samples = 0;
    double openMs = 0.0;      ///< built with "All Samples" listed, laid out and painted once
    double keystrokeMs = 0.0; ///< one more letter typed into its search field
};

/// The sample library holds `packs` made-up packs of `perPack` samples each, in a folder of its own
/// for as long as the measurement runs.
SampleBrowserCost measureSampleBrowser(int packs, int perPack, int repeats);

} // namespace Kivo::bench
