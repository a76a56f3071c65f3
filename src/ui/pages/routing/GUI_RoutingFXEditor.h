/// The chain inside an effect group's card on the routing canvas: a row for each unit, in chain
/// order, that switches the unit with a click, reorders the chain when dragged and moves the unit
/// to another group's card when dropped there (copies it with Ctrl held). For the message thread.
#pragma once

#include "model/effects/EffectUnits.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/lists/GUI_ComponentArranger.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EditorContext;

/// One row: the unit's accent strip, lit while the unit is on, its name and a grip.
class GUI_RoutingFXToggle : public juce::Button {
public:
    GUI_RoutingFXToggle();

    std::function<bool()> isOn;
    std::optional<OSHelpers::FX::FXId> unit;
    int position = 0;

    /// The colour id that holds the unit's accent.
    static constexpr int accentColourId = 0x2000501;

    juce::MouseCursor getMouseCursor() override;
    void resized() override;
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void colourChanged() override;

private:
    juce::Component grip;
};

class GUI_RoutingFXEditor : public Kivo::GUI_ComponentArranger {
public:
    GUI_RoutingFXEditor(EditorContext& editor, int group);
    ~GUI_RoutingFXEditor() override;

    /// Makes the rows again from the chain.
    void layoutSlots();
    void refreshSlotColours();
    /// The height that shows every row.
    int getContentHeight() const;
    static int contentHeightFor(int rows);

    int getGroup() const { return group; }
    const std::vector<std::unique_ptr<GUI_RoutingFXToggle>>& getToggles() const { return toggles; }
    /// Takes the unit of the source's row into this chain at the position; -1 when it cannot.
    int acceptEffect(GUI_RoutingFXEditor& source, int row, int position, bool copy);

    juce::Rectangle<int> getLayoutArea() override;
    std::vector<juce::Rectangle<int>> computeRowBounds() override;
    void paint(juce::Graphics& g) override;
    void lookAndFeelChanged() override { refreshSlotColours(); }
    void parentHierarchyChanged() override { refreshSlotColours(); }

    static constexpr int rowHeight = 20, spacing = 3, padding = 3;
    static constexpr int dragThreshold = 4;

private:
    void storeOrder();
    /// After the handler that called has returned, when this still exists.
    void later(std::function<void()> action);
    void unbindRows();
    /// The entries and insert types that the rows show.
    juce::String describeChain();

    EditorContext& editor;
    const int group;
    std::vector<std::unique_ptr<GUI_RoutingFXToggle>> toggles;
    juce::String shownChain{"-"};
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    /// The watches of the slots' types, let go with the editor.
    Kivo::BindingSet bindings;
    /// The rows' switches, let go of when the rows are made again. A row's click takes its unit
    /// up and commits.
    Kivo::BindingSet rowBindings;
};
