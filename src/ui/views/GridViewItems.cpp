/*
 * Turns mouse, key and assistive technology input on the items into calls on the grid, and scrolls
 * them. The grid writes each item's index and selected state through update, and the items read
 * these back when they handle a gesture or describe themselves. A press either selects at once or
 * leaves the selection to the release, depending on flags that last for one gesture. For assistive
 * technology the grid is a table whose rows are the items' own handlers.
 */
#include "ui/views/GridViewItems.h"

namespace Kivo {
namespace {

constexpr int scrollStep = 20;         // pixels per single step of the viewport
constexpr int accessibilityDelay = 50; // ms after scrolling

// Keys that both the grid and juce::Viewport respond to; GridViewport::keyPressed decides between
// them.
bool isNavigationKey(int code) {
    using K = juce::KeyPress;
    for (int key : {K::upKey, K::downKey, K::leftKey, K::rightKey, K::pageUpKey, K::pageDownKey,
                    K::homeKey, K::endKey})
        if (code == key)
            return true;
    return false;
}

// Other values count as a description, even the number 0.
bool isEmptyDescription(const juce::var& description) {
    return description.isVoid() || (description.isString() && description.toString().isEmpty());
}

/// A list item whose title is the model's id for it, and a cell of the grid's one column.
class ItemAccessibilityHandler final : public juce::AccessibilityHandler {
public:
    explicit ItemAccessibilityHandler(GridView::ItemComponent& owner)
        : AccessibilityHandler(owner, juce::AccessibilityRole::listItem,
                               getListRowAccessibilityActions(owner),
                               {std::make_unique<Cell>(owner)}),
          item(owner) {}

    juce::String getTitle() const override {
        // The model is held weakly and may be gone, and the index is read at each call because the
        // grid can give the component another one.
        auto* model = item.grid.getModel();
        return model != nullptr ? model->getItemID(item.index) : juce::String();
    }

    juce::String getHelp() const override { return item.getTooltip(); }

    juce::AccessibleState getCurrentState() const override {
        auto* model = item.grid.getModel();
        // Asks the model for its present count, not the grid's cached one, so an item that the
        // model has already dropped is ignored before the next updateContent.
        if (model == nullptr || item.index >= model->getNumItems())
            return juce::AccessibleState().withIgnored();
        // Items scrolled out of view stay reachable, so a screen reader can move on to them.
        auto state = AccessibilityHandler::getCurrentState().withAccessibleOffscreen();
        state = item.grid.isMultipleSelectionEnabled() ? state.withMultiSelectable()
                                                       : state.withSelectable();
        return item.selected ? state.withSelected() : state;
    }

private:
    struct Cell final : juce::AccessibilityCellInterface {
        explicit Cell(GridView::ItemComponent& owner) : item(owner) {}
        int getDisclosureLevel() const override { return 0; }
        const juce::AccessibilityHandler* getTableHandler() const override {
            return item.grid.getAccessibilityHandler();
        }
        GridView::ItemComponent& item;
    };

    GridView::ItemComponent& item;
};

} // namespace

void postAccessibilityEvent(juce::Component& component, juce::AccessibilityEvent event) {
    // A component may have no handler at the time, and then there is nobody to tell.
    if (auto* handler = component.getAccessibilityHandler())
        handler->notifyAccessibilityEvent(event);
}

GridView::GridViewport::GridViewport(GridView& owner) : grid(owner) {
    // Neither the viewport nor its content takes the focus, which leaves it to the grid or to a
    // component inside an item.
    setWantsKeyboardFocus(false);
    content.setWantsKeyboardFocus(false);
    // The content is a member, so false keeps the viewport from deleting it.
    setViewedComponent(&content, false);
    setSingleStepSizes(scrollStep, scrollStep);
}

void GridView::GridViewport::visibleAreaChanged(const juce::Rectangle<int>&) {
    if (auto* model = grid.getModel())
        model->gridWasScrolled();
    // Each change restarts the delay, so a continuous scroll ends in a single event once it
    // pauses, while the model hears of each step at once.
    startTimer(accessibilityDelay);
}

void GridView::GridViewport::timerCallback() {
    // Makes the timer fire once per pause instead of repeating.
    stopTimer();
    postAccessibilityEvent(grid, juce::AccessibilityEvent::structureChanged);
}

// Sees keys that come up from a focused component inside an item. Returning false sends them on to
// the grid, which moves the selection; the rest go to the viewport's own scrolling. Shift+Down is
// the grid's with multiple selection and the viewport's without.
bool GridView::GridViewport::keyPressed(const juce::KeyPress& key) {
    const auto modifiers = key.getModifiers();
    const bool plain = modifiers.withoutMouseButtons().getRawFlags() == 0 ||
                       (grid.multipleSelection && modifiers.isShiftDown() &&
                        !modifiers.isCommandDown() && !modifiers.isAltDown());
    if (isNavigationKey(key.getKeyCode()) && plain)
        return false; // the grid's
    return Viewport::keyPressed(key);
}

void GridView::GridViewport::paint(juce::Graphics& g) {
    // When not opaque, the grid's own background shows through and needs no second fill.
    if (isOpaque())
        g.fillAll(grid.findColour(juce::ListBox::backgroundColourId));
}

// Repaints on a change of index or state, but asks the model on every call, since the item's data
// may differ even when both are the same. Without a model the old component stays.
void GridView::ItemComponent::update(int newIndex, bool isSelected) {
    if (newIndex != index || isSelected != selected)
        repaint();
    index = newIndex;
    selected = isSelected;
    auto* model = grid.getModel();
    if (model == nullptr)
        return;
    setComponentID(model->getItemID(index));
    setMouseCursor(model->getMouseCursorForItem(index));
    // Ownership is given up before the call because the model may delete the old component and
    // return another. Were it still held here, reset would delete it a second time. Getting the
    // same pointer back simply takes it into ownership again.
    auto* previous = custom.release();
    custom.reset(model->refreshComponentForItem(index, selected, previous));
    if (custom != nullptr) {
        addAndMakeVisible(*custom);
        // The model's component sets the item's size, which the grid's flow then reads. An item
        // without a component keeps the size it had.
        setSize(custom->getWidth(), custom->getHeight());
        custom->setTopLeftPosition(0, 0);
    }
    setFocusContainerType(custom != nullptr ? FocusContainerType::focusContainer
                                            : FocusContainerType::none);
}

void GridView::ItemComponent::mouseDown(const juce::MouseEvent& event) {
    // Cleared even for a disabled item, so no flag survives from the gesture before.
    isDragging = isDraggingToScroll = selectOnMouseUp = false;
    if (!isEnabled())
        return;
    using Mode = juce::Viewport::ScrollOnDragMode;
    const auto mode = grid.viewport->getScrollOnDragMode();
    // Where dragging scrolls, as it can with touch, a press may be the start of a scroll, so
    // selecting waits for the release.
    const bool scrollsOnDrag =
        mode == Mode::all || (mode == Mode::nonHover && !event.source.canHover());
    // A press on a selected item also waits: with 2, 3 and 4 selected, dragging from 3 takes all
    // three, and a release without a drag leaves just 3.
    if (grid.selectOnMouseDown && !selected && !scrollsOnDrag) {
        grid.selectWithModifiers(index, event.mods, false);
        // Fetched after selecting, because that runs the model's callback and the weak reference
        // may have changed since.
        if (auto* model = grid.getModel())
            model->itemClicked(index, event);
    } else {
        selectOnMouseUp = true;
    }
}

void GridView::ItemComponent::mouseUp(const juce::MouseEvent& event) {
    if (isEnabled() && selectOnMouseUp && !isDragging && !isDraggingToScroll) {
        grid.selectWithModifiers(index, event.mods, true);
        if (auto* model = grid.getModel())
            model->itemClicked(index, event);
    }
}

void GridView::ItemComponent::mouseDrag(const juce::MouseEvent& event) {
    auto* model = grid.getModel();
    if (isEnabled() && model != nullptr && event.mouseWasDraggedSinceMouseDown() && !isDragging) {
        juce::SparseSet<int> items;
        // With selection on mouse down, the drag takes the whole selection. Without it, dragging 7
        // while 2 and 3 are selected takes 7 alone, and dragging 2 takes both.
        if (grid.selectOnMouseDown || selected)
            items = grid.selected;
        else
            items.addRange({index, index + 1});
        // The model is asked at each movement until it gives a description; isDragging then stops
        // further questions and keeps the release from selecting.
        if (const auto description = model->getDragSourceDescription(items);
            !isEmptyDescription(description)) {
            isDragging = true;
            grid.startDragAndDrop(event, items, description, model->mayDragToExternalWindows());
        }
    }
    // Stays set until the next press, as the scroll may already be over when the release arrives.
    if (!isDraggingToScroll && grid.viewport->isCurrentlyScrollingOnDrag())
        isDraggingToScroll = true;
}

void GridView::ItemComponent::mouseDoubleClick(const juce::MouseEvent& event) {
    if (auto* model = grid.getModel(); model != nullptr && isEnabled())
        model->itemDoubleClicked(index, event);
}

juce::String GridView::ItemComponent::getTooltip() {
    auto* model = grid.getModel();
    return model != nullptr ? model->getTooltipForItem(index) : juce::String();
}

void GridView::ItemComponent::resized() {
    // Null while update waits for the model, and for items without a component.
    if (custom != nullptr)
        custom->setBounds(getLocalBounds());
}

std::unique_ptr<juce::AccessibilityHandler> GridView::ItemComponent::createAccessibilityHandler() {
    return std::make_unique<ItemAccessibilityHandler>(*this);
}

juce::AccessibilityActions getListRowAccessibilityActions(GridView::ItemComponent& item) {
    auto focus = [&item] {
        // Scrolled separately because selectItem returns early, without scrolling, when the item
        // is already the sole selection.
        item.grid.scrollToItem(item.index);
        item.grid.selectItem(item.index, true, true);
    };
    return juce::AccessibilityActions()
        .addAction(juce::AccessibilityActionType::focus, focus)
        .addAction(juce::AccessibilityActionType::press,
                   [&item, focus] {
                       // Must come first, since the grid's Return key acts on the anchor, which
                       // this moves to the item.
                       focus();
                       item.grid.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
                   })
        .addAction(juce::AccessibilityActionType::toggle, [&item] {
            // With single selection, adding an item still replaces the one selected before.
            if (item.selected)
                item.grid.deselectItem(item.index);
            else
                item.grid.selectItem(item.index, false, false);
        });
}

std::unique_ptr<juce::AccessibilityHandler> GridView::createAccessibilityHandler() {
    /// The grid as a table of one column, a row per item.
    struct Table final : juce::AccessibilityTableInterface {
        explicit Table(GridView& owner) : grid(owner) {}

        int getNumRows() const override {
            auto* model = grid.getModel();
            return model != nullptr ? model->getNumItems() : 0;
        }
        int getNumColumns() const override { return 1; }
        // There are no separate cells to offer; the items are reached as rows.
        const juce::AccessibilityHandler* getCellHandler(int, int) const override {
            return nullptr;
        }
        const juce::AccessibilityHandler* getRowHandler(int row) const override {
            // Both limits matter: after the model has grown, its count exceeds the components
            // until the next updateContent.
            if (!juce::isPositiveAndBelow(row, getNumRows()) ||
                !juce::isPositiveAndBelow(row, grid.viewport->items.size()))
                return nullptr;
            return grid.viewport->items[row]->getAccessibilityHandler();
        }
        const juce::AccessibilityHandler* getHeaderHandler() const override {
            return grid.header != nullptr ? grid.header->getAccessibilityHandler() : nullptr;
        }
        // The handler may belong to something other than an item, such as the header, and then
        // there is no row to report.
        juce::Optional<Span> getRowSpan(const juce::AccessibilityHandler& handler) const override {
            if (const auto* item = dynamic_cast<const ItemComponent*>(&handler.getComponent()))
                return Span{item->index, 1};
            return {};
        }
        juce::Optional<Span> getColumnSpan(const juce::AccessibilityHandler&) const override {
            return Span{0, 1};
        }
        void showCell(const juce::AccessibilityHandler& handler) const override {
            // Brings the item into view and leaves the selection as it is.
            if (const auto* item = dynamic_cast<const ItemComponent*>(&handler.getComponent()))
                grid.scrollToItem(item->index);
        }

        GridView& grid;
    };
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::list, juce::AccessibilityActions(),
        juce::AccessibilityHandler::Interfaces{std::make_unique<Table>(*this)});
}

} // namespace Kivo
