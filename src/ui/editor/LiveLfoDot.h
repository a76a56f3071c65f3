/// The dot that runs along the picture of an LFO which moves without notes (the preset's LFOs, an
/// effect group's), as the pages that show one step it: it hands the picture the LFO's place and
/// tells when the dot next moves to another place of it, so that a resting page sleeps until
/// then. For the message thread.
#pragma once

#include "ui/editor/FrontPage.h"

#include <span>

namespace juce {
class Component;
}

namespace Kivo {
class CModSource_LFO;
class GUI_LFODisplay;
} // namespace Kivo

class LiveLfoDot {
public:
    /// Shows in `display` where `voice` of `lfo` stands; in how many seconds the dot moves next.
    double follow(Kivo::GUI_LFODisplay& display, const Kivo::CModSource_LFO& lfo, int voice);
    /// Takes the dot away, for a picture that does not show.
    static void hide(Kivo::GUI_LFODisplay& display);
    /// Whether some of `component` shows on the screen: a folded section that its parent leaves
    /// no room does not.
    static bool isInSight(const juce::Component& component);

    /// A resting page's answer for the dots whose next moves these are: the soonest, with the
    /// moves that fall due just after it drawn on the same wake; none for no dot.
    static FrontPage::RestDue soonest(std::span<const double> untilMoves);

private:
    /// The phase as the dot last showed it, and when it last moved: to tell an LFO that runs from
    /// one that stands, as it does while the host plays no blocks.
    float shownPhase = -1.0f;
    double movedAt = 0.0; ///< seconds of the display clock
};
