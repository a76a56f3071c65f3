/*
 * Keeps a grid of item components in step with a model, and handles layout, selection, keys and
 * dragging for it. updateContent reads the item count and trims the selection, then layOut
 * refreshes the item components, places them and sizes the scrolled content. The selection methods
 * share one pattern: change the `selected` set and the anchor `lastSelected`, refresh the
 * components, then report through selectionChanged. The anchor is the item from which arrow keys
 * move and Shift extends. Since the item count is cached in `totalItems`, updateContent has to run
 * whenever the model gains or loses items.
 */
#include "ui/views/GridView.h"

#include "ui/views/GridViewItems.h"

#include <cmath>
#include <limits>

namespace Kivo {
namespace {

constexpr int pageStep = 10; // items per page key
// Applied to each item's layer, not to the finished picture.
constexpr float dragOpacity = 0.6f;
// Used in two places that must agree: the snapshot is drawn this much larger, and startDragAndDrop
// gives the same number to ScaledImage, which divides it out again.
constexpr float dragImageScale = 2.0f;

} // namespace

// The model is declared before the viewport, so it is already set when the viewport's constructor
// receives the grid.
GridView::GridView(const juce::String& name, GridViewModel* newModel)
    : Component(name), model(newModel), viewport(std::make_unique<GridViewport>(*this)) {
    addAndMakeVisible(*viewport);
    setWantsKeyboardFocus(true);
    setFocusContainerType(FocusContainerType::focusContainer);
    // Needs the viewport to exist, as its opacity is set along with the grid's.
    followColours();
}

GridView::~GridView() {
    // The item components hold references to the grid, so they are destroyed here, while all its
    // members are still alive.
    viewport->items.clear();
}

// Passing the current model again does nothing; call updateContent to re-read it. A new model
// inherits the old selection, less the indexes beyond its item count.
void GridView::setModel(GridViewModel* newModel) {
    if (model.get() == newModel)
        return;
    model = newModel;
    repaint();
    updateContent();
}

juce::Viewport& GridView::getViewport() {
    return *viewport;
}

juce::ScrollBar& GridView::getScrollBar() {
    return viewport->getVerticalScrollBar();
}

// Takes ownership and destroys the previous header; null leaves the grid without one. The header
// keeps its own height, which resized cuts from the top of the viewport's area, so it should be
// set beforehand.
void GridView::setHeaderComponent(std::unique_ptr<juce::Component> newHeader) {
    header = std::move(newHeader);
    if (header != nullptr)
        addAndMakeVisible(*header);
    resized();
}

// The gaps affect the built-in flow; a model that places its items itself has to allow for its
// own.
void GridView::setGaps(int horizontal, int vertical) {
    horizontalGap = horizontal;
    verticalGap = vertical;
    layOut();
}

void GridView::setOutlineThickness(int thickness) {
    outlineThickness = thickness;
    resized();
}

void GridView::updateContent() {
    // Set first, so that paint does not start the initial update again.
    hasDoneInitialUpdate = true;
    totalItems = model != nullptr ? model->getNumItems() : 0;
    bool changed = false;
    // The set is ordered, so its last entry is the highest index. With 2, 5 and 9 selected and 6
    // items left, 9 is dropped and the anchor becomes 2, even if it was 5.
    if (!selected.isEmpty() && selected[selected.size() - 1] >= totalItems) {
        selected.removeRange({totalItems, std::numeric_limits<int>::max()});
        lastSelected = selected.isEmpty() ? -1 : selected[0];
        changed = true;
    }
    // Laying out comes before the report, so the model hears of the change when the components
    // already match the new count.
    layOut();
    if (changed)
        selectionChanged(lastSelected);
}

// Every item has a component, on screen or not, and each call asks the model to refresh all of
// them. The cost of a selection change therefore grows with the number of items.
void GridView::updateItemComponents() {
    auto& items = viewport->items;
    while (items.size() > totalItems)
        items.removeLast();
    // The array owns the new component; the content is just its parent.
    while (items.size() < totalItems)
        viewport->content.addAndMakeVisible(items.add(std::make_unique<ItemComponent>(*this)));
    for (int i = 0; i < totalItems; ++i)
        items[i]->update(i, selected.contains(i));

    // The header spans the grid inside its outline, or the content if that is wider: a grid 300
    // wide with an outline of 2 gives 296, but 500 over content 500 wide.
    if (header != nullptr)
        header->setBounds(viewport->content.getX() + outlineThickness, outlineThickness,
                          std::max(getWidth() - 2 * outlineThickness, viewport->content.getWidth()),
                          header->getHeight());
}

void GridView::layOut() {
    // Must come first: refreshing gives each item the size of its model component, and the flow
    // below reads those sizes.
    updateItemComponents();
    auto& items = viewport->items;
    if (model == nullptr || !model->layoutItems()) {
        // Room for the scroll bar is set aside whether it shows or not, so its appearance does not
        // move the row breaks.
        const int available = viewport->getWidth() - getLookAndFeel().getDefaultScrollbarWidth();
        int x = 0, y = 0, rowBottom = 0;
        for (auto* item : items) {
            // With 300 available, items 140 by 50 and gaps of 10, the first two sit at x 0 and
            // 150. The third would end at 440, so it starts a new row at y 60.
            if (x + item->getWidth() > available) {
                y = rowBottom + verticalGap;
                x = 0;
                rowBottom = 0;
            }
            item->setTopLeftPosition(x, y);
            // The tallest item of a row decides where the next row begins.
            rowBottom = std::max(rowBottom, item->getBottom());
            x += item->getWidth() + horizontalGap;
        }
    }
    // A size from the model wins; otherwise the content reaches to the furthest right and bottom
    // edges of the items, or is 0 by 0 without any.
    std::optional<juce::Point<int>> size;
    if (model != nullptr)
        size = model->getContentSize();
    if (!size) {
        juce::Point<int> extent;
        for (auto* item : items)
            extent = {std::max(extent.x, item->getRight()), std::max(extent.y, item->getBottom())};
        size = extent;
    }
    viewport->content.setSize(size->x, size->y);
}

void GridView::resized() {
    auto area = getLocalBounds().reduced(outlineThickness);
    if (header != nullptr)
        area.removeFromTop(header->getHeight());
    // The bounds are set before layOut, which takes the row width from the viewport. A grid of 400
    // by 300 with an outline of 2 and a header of 30 leaves 396 by 266.
    viewport->setBounds(area);
    layOut();
}

void GridView::selectionChanged(int anchor) {
    if (model != nullptr)
        model->selectedItemsChanged(anchor);
    postAccessibilityEvent(*this, juce::AccessibilityEvent::rowSelectionChanged);
}

int GridView::getSelectedItem() const {
    return selected.contains(lastSelected) ? lastSelected : -1;
}

// Scrolls vertically by the least that is needed and keeps the horizontal position. With the view
// showing 100 to 300, an item from 280 to 340 moves it to 140, one starting at 60 moves it to 60,
// and one fully in view leaves it alone.
void GridView::scrollToItem(int index) {
    auto* item =
        juce::isPositiveAndBelow(index, viewport->items.size()) ? viewport->items[index] : nullptr;
    if (item == nullptr)
        return;
    const auto view = viewport->getViewArea();
    int y = view.getY();
    if (item->getY() < view.getY())
        y = item->getY();
    else if (item->getBottom() > view.getBottom())
        y = item->getBottom() - view.getHeight();
    viewport->setViewPosition(view.getX(), y);
}

void GridView::selectItem(int index, bool dontScroll, bool deselectOthersFirst) {
    if (!multipleSelection)
        deselectOthersFirst = true;
    // An item that is already selected counts as a change just when others have to be dropped.
    // Otherwise there is no scrolling and no report either.
    if (selected.contains(index) && (!deselectOthersFirst || selected.size() <= 1))
        return;
    // An index outside the items, such as -1, clears the selection when others were to be
    // deselected, and is ignored otherwise.
    if (!juce::isPositiveAndBelow(index, totalItems)) {
        if (deselectOthersFirst)
            deselectAll();
        return;
    }
    // Cleared directly and not through deselectAll, so the model gets one report instead of two.
    if (deselectOthersFirst)
        selected.clear();
    selected.addRange({index, index + 1});
    // This refreshes without laying out, so an item whose size depends on being selected keeps its
    // position until the next layOut.
    updateItemComponents();
    if (!dontScroll && getWidth() > 0 && getHeight() > 0)
        scrollToItem(index);
    // Set before the report, so a model that calls getSelectedItem from its callback gets the new
    // item.
    lastSelected = index;
    selectionChanged(index);
}

void GridView::deselectAll() {
    if (selected.isEmpty())
        return;
    selected.clear();
    lastSelected = -1;
    updateItemComponents();
    selectionChanged(-1);
}

void GridView::deselectItem(int index) {
    if (!selected.contains(index))
        return;
    selected.removeRange({index, index + 1});
    // Losing the anchor hands it to the lowest item left: with 3, 5 and 8 selected, removing 5
    // makes it 3.
    if (index == lastSelected)
        lastSelected = selected.isEmpty() ? -1 : selected[0];
    updateItemComponents();
    selectionChanged(lastSelected);
}

void GridView::setSelectedItems(const juce::SparseSet<int>& items,
                                juce::NotificationType notification) {
    selected = items;
    // Indexes are cut to the cached count, so before the first updateContent, when that is 0,
    // nothing stays selected.
    selected.removeRange({totalItems, std::numeric_limits<int>::max()});
    if (!selected.contains(lastSelected))
        lastSelected = selected.isEmpty() ? -1 : selected[selected.size() - 1];
    updateItemComponents();
    // Compares with plain sendNotification, so the synchronous and asynchronous variants stay
    // silent too.
    if (notification == juce::sendNotification)
        selectionChanged(lastSelected);
}

// Adds to the selection and removes nothing from it, and makes `last` the new anchor. It does
// nothing with single selection or equal ends.
void GridView::selectRange(int first, int last, bool dontScroll) {
    if (!multipleSelection || first == last)
        return;
    // Clamping precedes the + 1 below, so the largest int is a valid end. In an empty grid both
    // ends become 0, and selectItem then refuses that index, leaving nothing selected.
    const int top = std::max(totalItems - 1, 0);
    first = juce::jlimit(0, top, first);
    last = juce::jlimit(0, top, last);
    selected.addRange({std::min(first, last), std::max(first, last) + 1});
    // The end is taken out again because selectItem returns early for a selected item. For 2 to 5,
    // items 2 to 4 stay, then selectItem adds 5, scrolls to it, moves the anchor and sends the one
    // report.
    selected.removeRange({last, last + 1});
    selectItem(last, dontScroll, false);
}

void GridView::selectWithModifiers(int index, juce::ModifierKeys modifiers, bool isMouseUp) {
    if (multipleSelection && (modifiers.isCommandDown() || alwaysFlipSelection)) {
        if (selected.contains(index))
            deselectItem(index);
        else
            selectItem(index, false, false);
    } else if (multipleSelection && modifiers.isShiftDown() && lastSelected >= 0) {
        selectRange(lastSelected, index);
    } else if (!(modifiers.isPopupMenu() && selected.contains(index))) {
        // A right click on a selected item never gets here, which keeps the group for its menu.
        // With 2, 3 and 4 selected, a press on 3 keeps all three so that they can be dragged,
        // while a release on 3 leaves just 3.
        selectItem(index, false, !(multipleSelection && !isMouseUp && selected.contains(index)));
    }
}

// Null for an index out of range or an item without a component. The model may replace the
// component at any refresh, so the pointer should not be kept.
juce::Component* GridView::getComponentForItem(int index) const {
    return juce::isPositiveAndBelow(index, viewport->items.size())
               ? viewport->items[index]->custom.get()
               : nullptr;
}

int GridView::moveSelectionTo(int index, Direction direction) {
    auto& items = viewport->items;
    if (!juce::isPositiveAndBelow(index, items.size()))
        return -1;
    const auto from = items[index]->getBounds();
    switch (direction) {
    case right:
        // The next item counts as a neighbour if it starts at or beyond this one's right edge. The
        // first item of the following row does not, so the last item of a row gives -1.
        return index + 1 < items.size() && items[index + 1]->getX() >= from.getRight() ? index + 1
                                                                                       : -1;
    case left:
        return index > 0 && items[index - 1]->getRight() <= from.getX() ? index - 1 : -1;
    case up:
    case down: {
        // Up and down compare centres in a straight line, which works for rows of unequal items.
        // From centre (70, 25), an item at (70, 80) is 55 away and one at (220, 80) is 159, so the
        // first is chosen.
        const juce::Point centre(from.getX() + from.getWidth() / 2,
                                 from.getY() + from.getHeight() / 2);
        int best = -1, bestDistance = std::numeric_limits<int>::max();
        for (int i = 0; i < items.size(); ++i) {
            const auto bounds = items[i]->getBounds();
            if (i == index || bounds.getWidth() < 1 || bounds.getHeight() < 1 ||
                (model != nullptr && !model->isItemNavigable(i)))
                continue;
            const juce::Point other(bounds.getX() + bounds.getWidth() / 2,
                                    bounds.getY() + bounds.getHeight() / 2);
            if (direction == up ? other.y >= centre.y : other.y <= centre.y)
                continue;
            const int distance = static_cast<int>(centre.getDistanceFrom(other));
            // Strictly less, so of two items equally far away the lower index wins.
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    }
    }
    return -1;
}

void GridView::moveOrExtend(int target, bool extend) {
    if (extend)
        selectRange(lastSelected, target);
    else
        selectItem(target);
}

bool GridView::keyPressed(const juce::KeyPress& key) {
    using K = juce::KeyPress;
    const int code = key.getKeyCode();
    // Without an anchor there is nothing to extend from, and Shift is ignored.
    const bool extend = multipleSelection && lastSelected >= 0 && key.getModifiers().isShiftDown();

    if (code == K::upKey || code == K::downKey) {
        // With no neighbour, or no anchor yet, nothing moves, but the key still counts as handled.
        if (const int target = moveSelectionTo(lastSelected, code == K::upKey ? up : down);
            target >= 0)
            moveOrExtend(target, extend);
    } else if (code == K::leftKey || code == K::rightKey) {
        if (const int target = moveSelectionTo(lastSelected, code == K::leftKey ? left : right);
            target >= 0)
            moveOrExtend(target, extend);
    } else if (code == K::pageUpKey) {
        if (extend)
            selectRange(lastSelected, lastSelected - pageStep);
        else
            selectItem(std::max(lastSelected - pageStep, 0));
    } else if (code == K::pageDownKey) {
        // Page keys step by index, not by visible height. From 7 of 12 items the target is min(17,
        // 11) = 11; with no anchor it counts from 0.
        if (extend)
            selectRange(lastSelected, lastSelected + pageStep);
        else
            selectItem(std::min(std::max(lastSelected, 0) + pageStep, totalItems - 1));
    } else if (code == K::homeKey) {
        moveOrExtend(0, extend);
    } else if (code == K::endKey) {
        moveOrExtend(totalItems - 1, extend);
    } else if (code == K::returnKey && selected.contains(lastSelected) && model != nullptr) {
        model->returnKeyPressed(lastSelected);
    } else if ((code == K::deleteKey || code == K::backspaceKey) &&
               selected.contains(lastSelected) && model != nullptr) {
        // The grid removes nothing itself; the model does, and updateContent has to follow.
        model->deleteKeyPressed(lastSelected);
    } else if (multipleSelection && key == K('a', juce::ModifierKeys::commandModifier, 0)) {
        // The far end is clamped to the last item, so a single item is selected too.
        selectRange(0, std::numeric_limits<int>::max());
    } else {
        // Return and Delete also end here when no anchor is selected or there is no model, so a
        // parent can use them.
        return false;
    }
    return true;
}

// Claims the held keys, so that their state changes do not travel on to the parent components.
bool GridView::keyStateChanged(bool isKeyDown) {
    using K = juce::KeyPress;
    if (!isKeyDown)
        return false;
    for (int code : {K::upKey, K::downKey, K::leftKey, K::rightKey, K::pageUpKey, K::pageDownKey,
                     K::homeKey, K::endKey, K::returnKey})
        if (K::isKeyCurrentlyDown(code))
            return true;
    return false;
}

void GridView::mouseUp(const juce::MouseEvent& event) {
    if (event.mouseWasClicked() && model != nullptr)
        model->backgroundClicked(event);
}

void GridView::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    bool used = false;
    if (wheel.deltaX != 0.0f && viewport->getHorizontalScrollBar().isVisible()) {
        viewport->getHorizontalScrollBar().mouseWheelMove(event, wheel);
        used = true;
    }
    if (wheel.deltaY != 0.0f && viewport->getVerticalScrollBar().isVisible()) {
        viewport->getVerticalScrollBar().mouseWheelMove(event, wheel);
        used = true;
    }
    // With no visible bar for the movement, the base class passes the wheel to the parent, so a
    // surrounding scroll area can take it.
    if (!used)
        Component::mouseWheelMove(event, wheel);
}

void GridView::paint(juce::Graphics& g) {
    // Covers an owner that has not called updateContent before the grid is first shown.
    if (!hasDoneInitialUpdate)
        updateContent();
    g.fillAll(findColour(juce::ListBox::backgroundColourId));
}

// Drawn over the children because a header as wide as its content can reach across the right edge.
void GridView::paintOverChildren(juce::Graphics& g) {
    if (outlineThickness < 1)
        return;
    g.setColour(findColour(juce::ListBox::outlineColourId));
    g.drawRect(getLocalBounds(), outlineThickness);
}

void GridView::followColours() {
    // An opaque component promises to fill all its pixels, which holds just when the background
    // colour has no transparency. This is checked again when the parents change, as the look and
    // feel can come from them.
    const bool opaque = findColour(juce::ListBox::backgroundColourId).isOpaque();
    setOpaque(opaque);
    viewport->setOpaque(opaque);
    repaint();
}

juce::Image GridView::createSnapshotOfItems(const juce::SparseSet<int>& items,
                                            juce::Point<int>& topLeft) {
    juce::Rectangle<int> area;
    for (int i = 0; i < totalItems; ++i)
        if (items.contains(i))
            if (auto* item = viewport->items[i];
                item->custom != nullptr && !item->getBounds().isEmpty())
                area = area.getUnion(getLocalArea(item, item->getLocalBounds()));
    // Cut to the grid's own bounds, so a long selection does not produce a huge image. If none of
    // it is in view, the result is a null image.
    area = area.getIntersection(getLocalBounds());
    topLeft = area.getPosition();
    if (area.isEmpty())
        return {};

    const float scale =
        dragImageScale * juce::Component::getApproximateScaleFactorForComponent(this);
    juce::Image image(juce::Image::ARGB, juce::roundToInt(area.getWidth() * scale),
                      juce::roundToInt(area.getHeight() * scale), true);
    juce::Graphics g(image);
    for (int i = 0; i < totalItems; ++i) {
        auto* item = viewport->items[i];
        if (!items.contains(i) || item->custom == nullptr)
            continue;
        const auto place = getLocalArea(item, item->getLocalBounds());
        g.saveState();
        // Scaling comes before the origin, so the offset is in grid units: an item at (30, 40) in
        // an area starting at (10, 20) is drawn at (20, 20) times the scale.
        g.addTransform(juce::AffineTransform::scale(scale));
        g.setOrigin(place.getPosition() - area.getPosition());
        // False for an item wholly outside the picture, which is then not painted.
        if (g.reduceClipRegion(item->getLocalBounds())) {
            g.beginTransparencyLayer(dragOpacity);
            item->paintEntireComponent(g, false);
            g.endTransparencyLayer();
        }
        g.restoreState();
    }
    return image;
}

void GridView::startDragAndDrop(const juce::MouseEvent& event, const juce::SparseSet<int>& items,
                                const juce::var& description, bool allowExternal) {
    // Without a DragAndDropContainer among the parents no drag starts.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr)
        return;
    juce::Point<int> topLeft;
    const auto image = createSnapshotOfItems(items, topLeft);
    // Keeps the picture where the items lie under the pointer: a top left of (10, 20) and a
    // pointer at (50, 60) give (-40, -40).
    const auto offset = topLeft - event.getEventRelativeTo(this).getPosition();
    container->startDragging(description, this, juce::ScaledImage(image, dragImageScale),
                             allowExternal, &offset, &event.source);
}

} // namespace Kivo
