/*
 * Maps each cursor kind, and each pattern tool by way of its kind, to one of the standard system
 * cursors, so that tools and kinds share one table.
 */
#include "ui/pages/patterns/PatternCursors.h"

namespace PatternCursors {

juce::MouseCursor get(Kind kind) {
    using Standard = juce::MouseCursor::StandardCursorType;
    switch (kind) {
    case Kind::hand:
    case Kind::grab:
        return Standard::DraggingHandCursor;
    case Kind::erase:
    case Kind::pencil:
    case Kind::brush:
        return Standard::CrosshairCursor;
    case Kind::select:
        return Standard::NormalCursor;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about an unhandled kind.
    return Standard::NormalCursor;
}

juce::MouseCursor forTool(Kivo::PatternEditTool tool) {
    switch (tool) {
    case Kivo::PatternEditTool::pencil:
        return get(Kind::pencil);
    case Kivo::PatternEditTool::paint:
        return get(Kind::brush);
    case Kivo::PatternEditTool::lasso:
        return get(Kind::select);
    case Kivo::PatternEditTool::eraser:
        return get(Kind::erase);
    }
    return get(Kind::select);
}

} // namespace PatternCursors
