/// The oscillator type menu of an oscillator's panel, with the icon of each type. For the message
/// thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class EditorContext;

namespace Kivo {
class GUI_DropdownMenu;
}

/// The menu's items in their order, which is not the types' order.
struct OscTypeItem {
    int type; ///< the stored type byte; the item's id is one more
    const char* text;
};
inline constexpr OscTypeItem oscTypeItems[] = {
    {0, "Virtual Analog"}, {1, "Sampler"}, {2, "Timestretcher"}, {3, "Wavetable"},
    {4, "Retro"},          {7, "Grain"},   {5, "Cloud"},         {6, "FM"},
};

/// The type of the item at a position of the menu; none for a position outside it.
std::optional<int> oscTypeAtMenuPosition(int position);

/// The icon of a type 0..7, in the colour of the menus' text; null for another type or a missing
/// or broken icon.
std::unique_ptr<juce::Drawable> getOscTypeIcon(const juce::Component& colourSource, int type);

/// Fills the drop-down with the eight types; choosing one switches the slot to it.
void buildOSCModeMenu(EditorContext& editor, int slot, Kivo::GUI_DropdownMenu& menu);
