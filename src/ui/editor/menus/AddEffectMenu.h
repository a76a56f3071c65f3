/// The menu that adds a unit to an effect group's chain: every unit that the group has, those in
/// the chain shown but disabled, the equaliser bands in a sub-menu and each insert slot with a
/// sub-menu of its types, all in natural order. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EditorContext;

namespace OSHelpers::FX {

/// For group 0..16; a picked unit goes to `position` of the chain, or to its end, and the chain
/// editor of the page that shows is pointed at it.
juce::PopupMenu buildAddEffectMenu(EditorContext& editor, int group, int position);

/// Opens the menu at the target, without waiting for it.
void showAddEffectMenu(EditorContext& editor, juce::Component& target, int group, int position);

} // namespace OSHelpers::FX
