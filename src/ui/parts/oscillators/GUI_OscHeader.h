/// The tabs of the selected layer's oscillators above their panel: one button for each slot that
/// the layer plays, with the slot's menu, and the add button. For the message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_ToggleButton.h"

#include <array>
#include <functional>
#include <memory>

class EditorContext;

class GUI_OscHeader : public juce::Component {
public:
    class GUI_OscButton : public Kivo::GUI_FX_Toggle {
    public:
        GUI_OscButton(EditorContext& editor, int slot);

        int getSlot() const { return slot; }
        /// The caption: the slot's display name, or its number alone on a narrow button.
        juce::String getLabel() const;

        void mouseDown(const juce::MouseEvent& event) override;
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

        std::function<void(const juce::MouseEvent&)> onMouseDown;
        std::function<void()> onMenu;

        static constexpr int narrowWidth = 60;

    private:
        EditorContext& editor;
        const int slot;
        /// Opens the menu from the keyboard and for screen readers.
        juce::TextButton menu{"menu"};
        /// The slot's solo, mute and name, which the tab shows.
        Kivo::BindingSet watches;
    };

    /// `addButton` is the page's add button, which the header owns and places.
    GUI_OscHeader(EditorContext& editor, std::unique_ptr<juce::Button> addButton);
    ~GUI_OscHeader() override;

    void setLayer(int layer);
    int getLayer() const { return layer; }
    void selectOscillator(int slot);
    /// -1 when no button is on.
    int getSelectedOsc() const;
    std::array<GUI_OscButton*, 64> getButtons() const;
    juce::Button& getAddButton() { return *addButton; }
    void refresh() { resized(); }

    /// The slot's menu: copy, paste, delete, and the layers that play it.
    void showMenu(juce::Component* target, int slot);
    enum MenuItem : int { copyItem = 1, pasteItem, deleteItem };
    juce::PopupMenu buildMenu(int slot);
    /// What choosing an item of the slot's menu does.
    void runMenuItem(int slot, int item);
    /// A plain click adds a fresh slot; with Shift, a menu offers the slots of other layers.
    void addClicked(bool withShift);
    /// The menu of slots that other layers play and this one does not; each item id is slot + 1.
    juce::PopupMenu buildShiftAddMenu();

    /// Asks the layers page to select a slot, and to re-read its panel when `refresh` is set.
    std::function<void(int slot, bool refresh)> onSelectOscillator;

    void resized() override;

    static constexpr int spacing = 3, buttonWidth = 200, minimumWidth = 10;

private:
    void copy(int slot);
    void paste(int slot);
    void remove(int slot);
    void addFromOtherLayer(int slot);
    void select(int slot, bool refresh);

    EditorContext& editor;
    std::vector<std::unique_ptr<GUI_OscButton>> buttons;
    std::unique_ptr<juce::Button> addButton;
    int layer = 0;
};
