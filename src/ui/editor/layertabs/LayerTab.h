/// One tab of the layer button bar: "Main" or one layer. The bar and the pages that own it fill
/// the hooks and drive the display through this; the tab draws itself and runs its own mute, solo
/// and menu gestures. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class LayerTab : public juce::Button {
public:
    /// `plain` on the layer page and the arpeggiator page; `meters` on the modulation and
    /// routing pages, where tabs show activity and dim while their layer is switched off.
    enum class Style { plain, meters };

    static constexpr int mainTab = -1;

    using juce::Button::Button;

    /// -1 for Main, 0..15 for a layer.
    virtual void setLayerIndex(int index) { layerIndex = index; }
    int getLayerIndex() const { return layerIndex; }
    bool isLayerTab() const { return layerIndex >= 0; }

    /// Re-reads colour, label and switches from the layer.
    virtual void refresh() { repaint(); }
    /// Shows the mute and solo switches while hovered or on.
    virtual void updateState() { repaint(); }
    /// Dims a tab whose layer is switched off, where the style asks for it.
    virtual void updateAlpha() {}
    /// How much the layer plays now, 0 for nothing; shown where the style asks for it.
    virtual void setLevel(float) {}
    /// The arpeggiator's place in its pattern, or -1 to hide it.
    virtual void setPlayPosition(float) {}

    // Filled by the bar and the page that owns it; empty does nothing.
    std::function<void(const juce::String& name)> onRename;
    std::function<void()> onCopy, onPaste, onShiftClick, onDelete;
    std::function<bool()> canDelete;
    /// The names that the tab's menu offers, as menu text.
    std::function<juce::String(int layer)> getNameMenu;

private:
    int layerIndex = mainTab;
};
