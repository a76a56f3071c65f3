/// The button that shows a layer's icon, name and a drop-down arrow, and opens the menu of layer
/// icons; a choice stores the layer's name key in the preset. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

struct OS_PRESET;

namespace Kivo {

class WidgetContext;

class GUI_LayerNameSelector : public juce::Button {
public:
    static constexpr int iconWidth = 21, nameWidth = 78, spacing = 4; ///< pixels

    GUI_LayerNameSelector(const juce::String& name, WidgetContext& context, OS_PRESET& preset,
                          int layer);

    /// The menu as it would open now; each item's id is its position in `getMenuKeys` + 1.
    juce::PopupMenu makeMenu();
    /// The stored keys of the menu, with "-" and "^" for separators and column breaks.
    juce::StringArray getMenuKeys() const;
    /// Stores a key as the layer's name and tells everything bound to the name.
    void choose(const juce::String& key);

    void mouseDown(const juce::MouseEvent& event) override;
    void paintButton(juce::Graphics& g, bool isOver, bool isDown) override;

    /// The layer's name as stored: the field's bytes up to its terminator or its end.
    juce::String getStoredKey() const;

private:
    WidgetContext& context;
    OS_PRESET& preset;
    const int layer;
};

} // namespace Kivo
