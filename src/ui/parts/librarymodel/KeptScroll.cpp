/*
 * Moves a list to its stored scroll position, or stores the one reached by showing the chosen row,
 * and tells which later moves are worth storing.
 */
#include "ui/parts/librarymodel/KeptScroll.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo::Librarian {

void showKeptScroll(juce::Viewport& view, int32_t& kept, const std::function<void()>& showChoice) {
    if (kept < 0) {
        showChoice();
        kept = view.getViewPositionY();
    }
    if (view.getViewPositionY() != kept)
        view.setViewPosition(view.getViewPositionX(), kept);
}

bool isKeptMove(const juce::Viewport& view, bool settled) {
    return settled && view.getViewHeight() > 0;
}

} // namespace Kivo::Librarian
