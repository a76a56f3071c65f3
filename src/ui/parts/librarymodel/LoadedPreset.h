/// Which result row stands for the preset that plays. Both browsers mark it after a sound arrives
/// from anywhere, and the header's and the LCD's previous and next step on from the mark, so that
/// what is marked, what plays and where a step goes agree. Message thread.
#pragma once

#include "library/PresetPath.h"

#include <vector>

namespace Kivo::Librarian {

/// The row to mark for the current preset file: the selected row when it holds that file already
/// (as when it was loaded from there, or from its bookmark or history entry), else the first row
/// that holds it; -1 when no file plays (the init sound, a sound the host restored) or the list
/// does not show it.
int findRowOfLoadedPreset(const std::vector<PresetPath>& rows, int selectedRow,
                          const juce::File& file);

} // namespace Kivo::Librarian
