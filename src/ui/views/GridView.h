/// Items of the model's own sizes, flowing left to right in rows inside a scrolling viewport, with
/// single or multiple selection, arrow keys that move in two dimensions, and dragging of the
/// selection. It behaves as juce::ListBox does wherever a grid allows. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace Kivo {

class GridViewModel {
public:
    virtual ~GridViewModel() = default;

    virtual int getNumItems() = 0;
    /// Returns the component for an item: `existing` re-used, or deleted and replaced.
    virtual juce::Component* refreshComponentForItem(int index, bool isSelected,
                                                     juce::Component* existing) = 0;
    virtual juce::String getNameForItem(int index) { return "Item " + juce::String(index + 1); }
    /// Items that say no are skipped by the up and down keys.
    virtual bool isItemNavigable(int) { return true; }
    virtual void itemClicked(int, const juce::MouseEvent&) {}
    virtual void itemDoubleClicked(int, const juce::MouseEvent&) {}
    virtual void backgroundClicked(const juce::MouseEvent&) {}
    virtual void selectedItemsChanged(int) {}
    virtual void deleteKeyPressed(int) {}
    virtual void returnKeyPressed(int) {}
    virtual void gridWasScrolled() {}
    /// Neither void nor empty starts a drag.
    virtual juce::var getDragSourceDescription(const juce::SparseSet<int>&) { return {}; }
    virtual bool mayDragToExternalWindows() { return true; }
    virtual juce::String getTooltipForItem(int) { return {}; }
    virtual juce::MouseCursor getMouseCursorForItem(int) { return {}; }
    /// True when the model has placed the item components itself.
    virtual bool layoutItems() { return false; }
    virtual std::optional<juce::Point<int>> getContentSize() { return std::nullopt; }
    virtual juce::String getItemID(int index) { return juce::String(index + 1); }

private:
    // Lets a grid notice that its model went first: the token is cleared when the model goes.
    JUCE_DECLARE_WEAK_REFERENCEABLE(GridViewModel)
};

class GridView : public juce::Component, public juce::SettableTooltipClient {
public:
    enum Direction { up, down, left, right };

    GridView(const juce::String& name, GridViewModel* model);
    ~GridView() override;

    void setModel(GridViewModel* newModel);
    GridViewModel* getModel() const { return model.get(); }

    void setMultipleSelectionEnabled(bool enabled) { multipleSelection = enabled; }
    bool isMultipleSelectionEnabled() const { return multipleSelection; }

    virtual void updateContent();

    void selectItem(int index, bool dontScroll = false, bool deselectOthersFirst = true);
    void deselectAll();
    void deselectItem(int index);
    void setSelectedItems(const juce::SparseSet<int>& items,
                          juce::NotificationType notification = juce::sendNotification);
    void selectRange(int first, int last, bool dontScroll = false);
    void selectWithModifiers(int index, juce::ModifierKeys modifiers, bool isMouseUp);
    const juce::SparseSet<int>& getSelectedItems() const { return selected; }
    /// The anchor, while it is still selected; else -1.
    int getSelectedItem() const;

    /// The neighbour in that direction, or -1; the selection stays as it is.
    int moveSelectionTo(int index, Direction direction);

    juce::Component* getComponentForItem(int index) const;
    void scrollToItem(int index);
    juce::ScrollBar& getScrollBar();
    juce::Viewport& getViewport();

    void setHeaderComponent(std::unique_ptr<juce::Component> newHeader);
    void setGaps(int horizontal, int vertical);
    void setOutlineThickness(int thickness);

    void startDragAndDrop(const juce::MouseEvent& event, const juce::SparseSet<int>& items,
                          const juce::var& description, bool allowExternal);
    /// The selected items as a picture, and where its top left lies in the grid.
    virtual juce::Image createSnapshotOfItems(const juce::SparseSet<int>& items,
                                              juce::Point<int>& topLeft);

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override { layOut(); }
    void colourChanged() override { followColours(); }
    void parentHierarchyChanged() override { followColours(); }
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    bool alwaysFlipSelection = false;
    bool selectOnMouseDown = true;

    /// The parts inside, which GridViewItems.h defines.
    class GridViewport;
    class ItemComponent;

private:
    friend class GridViewport;
    friend class ItemComponent;

    void layOut();
    void updateItemComponents();
    void selectionChanged(int anchor);
    void followColours();
    void moveOrExtend(int target, bool extend);

    juce::WeakReference<GridViewModel> model;
    std::unique_ptr<GridViewport> viewport;
    std::unique_ptr<juce::Component> header;
    juce::SparseSet<int> selected;
    int totalItems = 0;
    int outlineThickness = 0;
    int lastSelected = -1;
    int horizontalGap = 0;
    int verticalGap = 0;
    bool multipleSelection = false;
    bool hasDoneInitialUpdate = false;
};

} // namespace Kivo
