/// The windows of the content tools over the editor: the options that two of them ask for first,
/// and the progress window that the tool's first report shows and its last one closes. Each entry
/// returns at once. A window goes with the editor, which stops the tool that fills it. For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OS;

namespace Kivo::Librarian {

/// Names of the progress bars: across folders, within one folder, and the batch processor's one.
inline constexpr const char* overallBar = "prog1";
inline constexpr const char* itemBar = "prog2";
inline constexpr const char* batchBar = "prog";

/// Each takes folders below the library's "Presets" ("User presets/..." for the user's).
void showExportLMR(OS& engine, juce::Component& host, const juce::StringArray& folders);
void showCheckOptions(OS& engine, juce::Component& host, const juce::StringArray& folders);
void generatePreviews(OS& engine, juce::Component& host, const juce::StringArray& folders);
void generateXpStats(OS& engine, juce::Component& host, const juce::StringArray& folders);
void showBatchOptions(OS& engine, juce::Component& host, const juce::String& folder);

/// The windows that are open or waiting for a tool to report, for tests and pictures.
int countToolWindows();

} // namespace Kivo::Librarian
