/// What the display shows of a window, read back from the display server: the pixels a user sees,
/// which a part that was not repainted leaves as they were, unlike a snapshot that paints afresh.
/// Message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace juce {
class Component;
}

namespace shots {

/// The pixels of the window that `shown` lies in, as the display shows them now, including the
/// windows inside it (a hosted plug-in's editor). Throws when it has no window on the display.
juce::Image grabWindow(juce::Component& shown);
/// The pixels of that area of the screen as the display shows them now, whatever windows of
/// whichever program lie there. Throws when the display gives none.
juce::Image grabScreen(juce::Rectangle<int> area);

} // namespace shots
