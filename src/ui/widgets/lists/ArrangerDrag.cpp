// Dragging rows within an arranger, and from one arranger into another.

#include "ui/widgets/lists/GUI_ComponentArranger.h"

namespace Kivo {
namespace {

/// How much a component's transform scales what it shows.
double scaleOf(const juce::Component& component) {
    // The root of the determinant's size: doubling both axes gives 4 and so 2, while a rotation or
    // a mirroring gives 1.
    const auto& t = component.getTransform();
    return std::sqrt(std::abs(static_cast<double>(t.mat00 * t.mat11 - t.mat01 * t.mat10)));
}

} // namespace

// Null for a drag that some other kind of component started, which is how callers tell foreign
// drags apart.
GUI_ComponentArranger::DragInfo* GUI_ComponentArranger::asDragInfo(const juce::var& description) {
    return dynamic_cast<DragInfo*>(description.getObject());
}

void GUI_ComponentArranger::dragged(const juce::MouseEvent& event) {
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr)
        return;
    // At most one drag starts per press, and only from a press on a child, not on the arranger's
    // own background.
    if (!dragStarted && !container->isDragAndDropActive() &&
        (!canStartDrag || canStartDrag(event)) && event.eventComponent != this)
        if (!startDrag(event, *container))
            return;
    if (dragging && asDragInfo(container->getCurrentDragDescription()) != nullptr)
        followDrag(event.getEventRelativeTo(this).getPosition());
}

bool GUI_ComponentArranger::startDrag(const juce::MouseEvent& event,
                                      juce::DragAndDropContainer& container) {
    // Climbs from the pressed component to the direct child of the arranger that holds it; one
    // that is not among the rows starts no drag.
    auto* row = event.eventComponent;
    while (row != nullptr && row->getParentComponent() != this)
        row = row->getParentComponent();
    const int index = indexOf(row);
    if (index < 0)
        return false;

    // Kept so that followDrag can put the rows back when the pointer leaves for another arranger.
    savedOrder = rows;
    dragInfo = new DragInfo(*this, *row, index);
    // The image has two pixels per unit, which the scale of 2 at startDragging undoes. A row shown
    // at 1.5 is rendered at 3, so it travels at the size it had on screen.
    double scale = 2.0;
    const auto* top = dynamic_cast<juce::Component*>(&container);
    for (auto* level = row; level != nullptr && level != top; level = level->getParentComponent())
        scale *= scaleOf(*level);
    auto image =
        row->createComponentSnapshot(row->getLocalBounds(), true, static_cast<float>(scale));
    image.multiplyAllAlphas(snapshotAlpha);
    // Taken from where the press began: a press at (10, 4) in the row gives (-10, -4), so the
    // image keeps its place under the pointer.
    const auto offset = -event.getEventRelativeTo(row).getMouseDownPosition();
    container.startDragging(juce::var(dragInfo.get()), row, juce::ScaledImage(image, 2.0), false,
                            &offset);
    // The hidden row keeps its place in the order until endDrag shows it again.
    row->setVisible(false);
    dragStarted = dragging = true;
    // The timer notices a drag that ends without a release reaching this arranger.
    startTimerHz(watchRateHz);
    return true;
}

int GUI_ComponentArranger::findTarget(juce::Point<int> position) {
    const auto cells = computeRowBounds();
    if (cells.empty())
        return -1;
    const int current = dragInfo->currentIndex;
    const auto own = juce::isPositiveAndBelow(current, cells.size())
                         ? cells[static_cast<size_t>(current)]
                         : juce::Rectangle<int>();
    // Each cell counts only up to the dragged row's size, or rows of unequal size would swap back
    // and forth. With a row of 20 above one of 60, a pointer at 30 swaps them; the tall row then
    // spans 0 to 60 but counts only to 20, so the pointer does not swap them back.
    for (size_t k = 0; k < cells.size(); ++k) {
        const auto& cell = cells[k];
        const juce::Rectangle<int> limited(
            cell.getX(), cell.getY(), std::max(std::min(cell.getWidth(), own.getWidth()), 0),
            std::max(std::min(cell.getHeight(), own.getHeight()), 0));
        if (limited.contains(position))
            return static_cast<int>(k);
    }
    // Only a horizontal arranger goes on to accept positions a little beyond its first and last
    // cells.
    if (vertical)
        return -1;
    const auto& first = cells.front();
    const auto& last = cells.back();
    const auto level = [&](const juce::Rectangle<int>& cell) {
        return position.y >= cell.getY() && position.y <= cell.getBottom();
    };
    if (level(last) && position.x >= last.getX() && position.x <= last.getRight() + reachBeyondRow)
        return static_cast<int>(cells.size()) - 1;
    if (level(first) && position.x >= first.getX() - reachBeyondRow &&
        position.x <= first.getRight())
        return 0;
    return -1;
}

void GUI_ComponentArranger::followDrag(juce::Point<int> position) {
    if (dragInfo == nullptr)
        return;
    // When no rows can come from elsewhere, the pointer is held inside the layout area, so the row
    // keeps following it from outside. The right and bottom edges are exclusive, hence the 1; the
    // inner maximum keeps the limits in order for an empty area.
    if (!canAcceptFrom) {
        const auto area = getLayoutArea();
        position = {
            juce::jlimit(area.getX(), std::max(area.getRight() - 1, area.getX()), position.x),
            juce::jlimit(area.getY(), std::max(area.getBottom() - 1, area.getY()), position.y)};
    }
    auto& info = *dragInfo;
    const int target = findTarget(position);
    const bool allowed = target >= 0 && (!canMoveTo || canMoveTo(target));
    if (allowed) {
        // An unchanged place returns early, so onMove reports real moves only.
        if (target == info.currentIndex ||
            !juce::isPositiveAndBelow(info.currentIndex, rows.size()))
            return;
        auto* row = rows[static_cast<size_t>(info.currentIndex)];
        // The target is the final index, so removal needs no correction: moving A in A B C D to 2
        // leaves B C D, then gives B C A D.
        rows.erase(rows.begin() + info.currentIndex);
        rows.insert(rows.begin() + std::min(target, static_cast<int>(rows.size())), row);
        info.currentIndex = target;
        layoutRows();
        if (onMove)
            onMove(info.fromIndex, info.currentIndex);
        return;
    }
    if (!canAcceptFrom)
        return;
    const bool outside = position.x < -outsideMargin || position.y < -outsideMargin ||
                         position.x >= getWidth() + outsideMargin ||
                         position.y >= getHeight() + outsideMargin;
    // Sorted copies show whether both lists still hold the same rows. If one was added or removed
    // during the drag, the saved order is out of date and is not restored.
    auto saved = savedOrder, current = rows;
    std::ranges::sort(saved);
    std::ranges::sort(current);
    if (!outside || rows == savedOrder || saved != current)
        return;
    rows = savedOrder;
    // The row is back at its old place, so its index is looked up again before onMove reports it.
    info.currentIndex = indexOf(info.row);
    layoutRows();
    if (onMove)
        onMove(info.fromIndex, info.currentIndex);
}

void GUI_ComponentArranger::released() {
    if (dragging && dragInfo != nullptr)
        endDrag();
    // Cleared here and not in endDrag, so a drag that the timer ended cannot start again within
    // the same press.
    dragStarted = false;
}

void GUI_ComponentArranger::endDrag() {
    for (auto* row : rows)
        row->setVisible(true);
    // Cleared before the callback, so the release and the timer cannot both finish one drag.
    dragging = false;
    stopTimer();
    // Running animations jump to their ends first, so that none moves a row after the final
    // layout.
    animator.cancelAllAnimations(true);
    resized();
    // Called even when the row ends where it began; the receiver can compare the two indices.
    if (dragInfo != nullptr && onMoveFinished)
        onMoveFinished(dragInfo->fromIndex, dragInfo->currentIndex);
}

void GUI_ComponentArranger::timerCallback() {
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (dragging && (container == nullptr || !container->isDragAndDropActive()))
        endDrag();
}

bool GUI_ComponentArranger::isInterestedInDragSource(const SourceDetails& details) {
    auto* info = asDragInfo(details.description);
    // Moves within this arranger go through followDrag, so its own rows are refused here.
    if (info == nullptr || info->source == nullptr || info->source == this || !canAcceptFrom)
        return false;
    return canAcceptFrom(*info->source, info->source->indexOf(info->row));
}

void GUI_ComponentArranger::updateInsertIndex(const SourceDetails& details) {
    const auto position = details.localPosition;
    const auto cells = computeRowBounds();
    int index = -1;
    for (size_t k = 0; k < cells.size() && index < 0; ++k)
        if (cells[k].contains(position))
            index = static_cast<int>(k);
    // Outside the cells only two places count: anywhere in an empty arranger gives 0, and below
    // the last of three rows gives 3, which appends. A gap between rows gives -1, for no
    // insertion.
    if (index < 0 && position.x >= 0 && getLocalBounds().contains(position)) {
        if (cells.empty())
            index = 0;
        else if (position.y > cells.back().getBottom())
            index = static_cast<int>(cells.size());
    }
    if (index != insertIndex) {
        insertIndex = index;
        repaint();
    }
}

void GUI_ComponentArranger::itemDragExit(const SourceDetails&) {
    insertIndex = -1;
    repaint();
}

void GUI_ComponentArranger::itemDropped(const SourceDetails& details) {
    auto* info = asDragInfo(details.description);
    // The source index is looked up at the drop, as the row may have moved within its arranger
    // during the drag. The rows are not changed here; that is left to the callback.
    if (info != nullptr && info->source != nullptr && onDropFrom && insertIndex >= 0)
        onDropFrom(*info->source, info->source->indexOf(info->row), insertIndex);
    insertIndex = -1;
    repaint();
}

} // namespace Kivo
