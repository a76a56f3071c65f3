/// The layer tab that stands in until the layer page's own tab is built: the layer's name on its
/// colour, mute and solo switches that show while hovered or on, and a menu on a right click. For
/// the message thread.
#pragma once

#include "ui/editor/layertabs/LayerTab.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"

class EditorContext;

class PlainLayerTab : public LayerTab {
public:
    PlainLayerTab(EditorContext& editor, Style style);
    ~PlainLayerTab() override;

    void setLayerIndex(int index) override;
    void refresh() override;
    void updateState() override;
    void updateAlpha() override;
    void setLevel(float level) override;
    float getLevel() const { return level; }

    /// The menu of a layer tab: copy, paste, delete and the names on offer.
    void showMenu();

    Kivo::GUI_MuteSolo& getMuteSwitch() { return muteSwitch; }
    Kivo::GUI_MuteSolo& getSoloSwitch() { return soloSwitch; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void resized() override;

    static constexpr float dimmedAlpha = 0.3f;

private:
    /// Sets the switches from the layer's mute byte and the preset's solo mask.
    void followSwitches();
    void unwatch();

    EditorContext& editor;
    const Style style;
    float level = 0.0f;
    Kivo::GUI_MuteSolo muteSwitch{Kivo::GUI_MuteSolo::mute}, soloSwitch{Kivo::GUI_MuteSolo::solo};
    std::vector<const void*> watched;
};

/// The names that a layer tab's menu offers by default: its number, then the usual kinds.
juce::String defaultLayerNameMenu(int layer);
