/// The mouse cursors of the pattern editors, in one place: the hands of panning, the eraser and
/// one for each tool. For the message thread.
#pragma once

#include "model/InstanceView.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace PatternCursors {

enum class Kind { hand, grab, erase, pencil, brush, select };

juce::MouseCursor get(Kind kind);
juce::MouseCursor forTool(Kivo::PatternEditTool tool);

} // namespace PatternCursors
