/// The tab of one layer, or of the preset's own part ("Main"), in the layer button bars: the
/// layer's icon and name on its card, mute and solo switches that show while hovered or on, and
/// the layer menu (copy, paste, delete, name, destination), and at the bottom a thumbnail of the
/// layer's arpeggio or, without one, of its first oscillator. The plain style is the full tab card
/// of the layers and arpeggiator pages; the meters style is a dark card whose coloured strip
/// follows the layer's activity. For the message thread.
#pragma once

#include "ui/editor/layertabs/LayerTab.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"
#include "ui/widgets/patterns/GUI_ArpOverview.h"

#include <memory>

class EditorContext;
class GUI_OSCViewer;

class GUI_LayerButton : public LayerTab {
public:
    GUI_LayerButton(EditorContext& editor, Style style);
    ~GUI_LayerButton() override;

    void setLayerIndex(int index) override;
    void refresh() override;
    void updateState() override;
    void updateAlpha() override;
    void setLevel(float level) override;
    void setPlayPosition(float position) override;

    float getLevel() const { return level; }

    /// Copy, paste, delete, the names on offer and the output destination; in a window of its
    /// own unless `parent` is given.
    void showMenu(juce::Component* parent = nullptr);
    /// The "Name" sub-menu: the layer's own number and the usual names, each with its icon, the
    /// current one ticked in the layer's colour. `offered` gets the name of each item, in order.
    juce::PopupMenu buildNameMenu(juce::StringArray& offered) const;

    Kivo::GUI_MuteSolo& getMuteSwitch() { return muteSwitch; }
    Kivo::GUI_MuteSolo& getSoloSwitch() { return soloSwitch; }
    Kivo::GUI_ArpOverview& getArpThumbnail() { return arpThumbnail; }
    GUI_OSCViewer& getOscThumbnail() { return *oscThumbnail; }
    /// Where the label row draws its text, after the switches that show have taken their place.
    juce::Rectangle<int> getTextArea() const;
    /// The strip at the bottom that the pattern and oscillator thumbnails take.
    juce::Rectangle<int> getThumbnailArea() const;
    /// The label's font, narrowed as far as it stays easy to read so that the name fits its area
    /// (sixteen tabs side by side): a name too long even then is cut, never shortened with dots.
    juce::Font getLabelFont() const;

    void mouseDown(const juce::MouseEvent& event) override;
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void resized() override;

    static constexpr float dimmedAlpha = 0.3f;

private:
    void followSwitches();
    /// Points the thumbnails at the arpeggio that plays the layer, or at its first oscillator.
    void refreshThumbnails();
    /// The icon id that the name field holds ("main" for Main).
    juce::String getIconId() const;
    juce::Colour getMainColour() const;
    void paintLabelRow(juce::Graphics& g, juce::Colour iconColour, juce::Colour textColour,
                       int offset);

    EditorContext& editor;
    const Style style;
    float level = 0.0f;
    Kivo::GUI_MuteSolo muteSwitch{Kivo::GUI_MuteSolo::mute}, soloSwitch{Kivo::GUI_MuteSolo::solo};
    juce::TextButton menuButton{"menu"};
    Kivo::GUI_ArpOverview arpThumbnail{"arp"};
    std::unique_ptr<GUI_OSCViewer> oscThumbnail;

    /// Hears the mouse come and go over the tab and every child of it.
    struct Hover : juce::MouseListener {
        explicit Hover(GUI_LayerButton& tab) : owner(tab) {}
        void mouseEnter(const juce::MouseEvent&) override { owner.followSwitches(); }
        void mouseExit(const juce::MouseEvent&) override { owner.followSwitches(); }
        GUI_LayerButton& owner;
    } hover{*this};
    /// Of the layer that the tab shows now.
    Kivo::BindingSet watches;
};

/// The small "+" beside the layers page's tabs.
class GUI_AddButton : public juce::Button {
public:
    GUI_AddButton();
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
