/// The parts inside a GridView: its viewport and the component that holds each item. For the
/// message thread; only GridView's own files include this.
#pragma once

#include "ui/views/GridView.h"

namespace Kivo {

/// Tells assistive technology about a change of the component.
void postAccessibilityEvent(juce::Component& component, juce::AccessibilityEvent event);

/// Scrolls the item components, which it owns.
class GridView::GridViewport final : public juce::Viewport, private juce::Timer {
public:
    explicit GridViewport(GridView& owner);

    void visibleAreaChanged(const juce::Rectangle<int>&) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;

    /// Holds the items; assistive technology goes through it to them.
    struct Content final : juce::Component {
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override {
            return createIgnoredAccessibilityHandler(*this);
        }
    };

    GridView& grid;
    Content content;
    juce::OwnedArray<ItemComponent> items;

private:
    void timerCallback() override;
};

/// One item: the model's component inside, and the list box's mouse rules.
class GridView::ItemComponent final : public juce::Component, public juce::TooltipClient {
public:
    explicit ItemComponent(GridView& owner) : grid(owner) {}

    /// Asks the model for the item's component again.
    void update(int newIndex, bool isSelected);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    juce::String getTooltip() override;
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    GridView& grid;
    int index = -1;
    bool selected = false;
    bool isDragging = false, isDraggingToScroll = false, selectOnMouseUp = false;
    std::unique_ptr<juce::Component> custom;
};

/// Focus scrolls an item into view and selects it alone; press also sends Return; toggle adds or
/// removes it.
juce::AccessibilityActions getListRowAccessibilityActions(GridView::ItemComponent& item);

} // namespace Kivo
