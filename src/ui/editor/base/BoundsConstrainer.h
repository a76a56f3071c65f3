/// Keeps the editor's window within its limits and, on request, at whole steps of zoom. For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class ComponentBoundsConstrainer : public juce::ComponentBoundsConstrainer {
public:
    void checkBounds(juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                     const juce::Rectangle<int>& limits, bool isStretchingTop,
                     bool isStretchingLeft, bool isStretchingBottom,
                     bool isStretchingRight) override;

    /// To steps of 5 % from 20 % to 200 %. It needs a fixed aspect ratio.
    bool snapping = false;

private:
    friend void setupResizeLimits(ComponentBoundsConstrainer& constrainer, int width, int height);

    /// The lengths that one side may have.
    struct Steps {
        Steps() = default;
        explicit Steps(int fullLength);

        int nearest(double length) const;

        int base = 100;
        std::vector<int> lengths;
    };

    Steps widths, heights;
};

/// Gives the size that counts as 100 %.
void setupResizeLimits(ComponentBoundsConstrainer& constrainer, int width, int height);

} // namespace Kivo
