/// The corner radii that the skin sets, by their role. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace Kivo {

enum class Corner : int8_t {
    // These three are the same in every skin.
    square,
    rounded,
    pill,

    headerGroups,
    headerGroupButton,
    page,
    group,
    widget,
    powerButton,
    fxVis,
    meters,
    arpNote,
    dialBack,
};

inline constexpr size_t numCorners = static_cast<size_t>(Corner::dialBack) + 1;

/// In design pixels; 0 under a look-and-feel that is not a Kivo::LookAndFeel.
float getCornerSizeFor(const juce::Component& component, Corner corner);

} // namespace Kivo
