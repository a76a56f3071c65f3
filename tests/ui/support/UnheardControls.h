// The tables of the tests that move every control of a page and listen to a held chord: the few
// controls whose edit that render cannot let be heard, each with its reason.
#pragma once

#include <juce_core/juce_core.h>

#include <span>

namespace Kivo::test {

/// A control whose edit the render does not show, and why.
struct UnheardControl {
    const char* where;   ///< the panel or section, which may be followed by a page and view
    const char* control; ///< the control's name, or "*" for every control of `where`
    const char* reason;
};

/// Whether the table lists `control` of `where`: `where` is the row's name, alone or followed by
/// a space and the page and view that show.
inline bool isUnheard(std::span<const UnheardControl> table, const juce::String& where,
                      const juce::String& control) {
    for (const auto& row : table) {
        const juce::String name{row.where};
        const bool inPlace = where == name || where.startsWith(name + " ");
        if (inPlace && (juce::String(row.control) == "*" || control == row.control))
            return true;
    }
    return false;
}

} // namespace Kivo::test
