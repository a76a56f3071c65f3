/// How a browser keeps where its lists are scrolled in the instance's view state, so that an editor
/// opened again, or given the state, shows each list where the user left it. For the message
/// thread.
#pragma once

#include <cstdint>
#include <functional>

namespace juce {
class Viewport;
}

namespace Kivo::Librarian {

/// Puts the view at the kept position; an unset one (below 0) is taken from where the view stands
/// once `showChoice` has brought the chosen row into sight. A kept position wins over the choice:
/// it is what showed when it was kept.
void showKeptScroll(juce::Viewport& view, int32_t& kept, const std::function<void()>& showChoice);

/// Whether a move of the view is one to keep. A list moves by itself while it is built and laid
/// out: at no height, or before it shows the catalogue, or while it is rebuilt (`settled` false),
/// where it is is not the user's choice.
bool isKeptMove(const juce::Viewport& view, bool settled);

} // namespace Kivo::Librarian
