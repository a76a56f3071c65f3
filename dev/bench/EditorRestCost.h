/// What a user's system monitor shows of an instance whose editor is open: the processor time of
/// the whole process, every thread, while the editor is shown on a display, on each page at 100 %
/// and 200 %, first at rest (the host plays silence, the pointer is elsewhere) and then with one
/// note held, which is the cost of the live displays. Needs a display; without one it measures
/// nothing.
#pragma once

#include "EditorCost.h"

#include <array>

namespace Kivo::bench {

inline constexpr std::array<float, 2> restScales{1.0f, 2.0f};

struct EditorRestCost {
    bool shown = false; ///< there was a display to show the editor on
    /// Shares of one core, by scale and page id.
    std::array<std::array<double, editorPages>, restScales.size()> atRest{}, noteHeld{};
};

EditorRestCost measureEditorRest(double seconds);

} // namespace Kivo::bench
