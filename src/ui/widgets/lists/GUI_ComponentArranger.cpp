#include "ui/widgets/lists/GUI_ComponentArranger.h"

#include <algorithm>

namespace Kivo {
namespace {

constexpr int barThickness = 3;
constexpr float barCorner = 0.75f;
const juce::Colour barColour(0xFFFF0000);

} // namespace

GUI_ComponentArranger::GUI_ComponentArranger() {
    setWantsKeyboardFocus(false);
    addMouseListener(&mouseWatcher, true);
}

GUI_ComponentArranger::~GUI_ComponentArranger() {
    stopTimer();
    animator.cancelAllAnimations(false);
    removeMouseListener(&mouseWatcher);
}

int GUI_ComponentArranger::indexOf(const juce::Component* row) const {
    const auto found = std::ranges::find(rows, row);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

void GUI_ComponentArranger::insertRow(juce::Component* row, int index, bool owned) {
    if (row == nullptr)
        return;
    addAndMakeVisible(row);
    const auto at =
        juce::isPositiveAndBelow(index, rows.size() + 1) ? rows.begin() + index : rows.end();
    rows.insert(at, row);
    if (owned)
        ownedRows.add(row);
    resized();
}

void GUI_ComponentArranger::clear() {
    if (dragging)
        endDrag();
    animator.cancelAllAnimations(false);
    for (auto* row : rows)
        removeChildComponent(row);
    rows.clear();
    ownedRows.clear();
    extraComponents.clear();
    extraOwned.clear();
}

void GUI_ComponentArranger::commitOrder() {
    auto saved = savedOrder, current = rows;
    std::ranges::sort(saved);
    std::ranges::sort(current);
    if (saved != current)
        return;
    rows = savedOrder;
    resized();
}

std::vector<juce::Rectangle<int>> GUI_ComponentArranger::computeRowBounds() {
    if (rows.empty())
        return {};
    using Track = juce::Grid::TrackInfo;
    juce::Grid grid;
    grid.justifyItems = juce::Grid::JustifyItems::stretch;
    grid.alignItems = juce::Grid::AlignItems::stretch;
    grid.justifyContent = juce::Grid::JustifyContent::stretch;
    grid.alignContent = juce::Grid::AlignContent::stretch;
    grid.autoFlow = juce::Grid::AutoFlow::row;
    grid.columnGap = grid.rowGap = juce::Grid::Px(spacing);
    auto& across = vertical ? grid.templateRows : grid.templateColumns;
    auto& along = vertical ? grid.templateColumns : grid.templateRows;
    along.add(Track(juce::Grid::Fr(1)));
    for (size_t i = 0; i < rows.size(); ++i) {
        across.add(Track(juce::Grid::Fr(1)));
        grid.items.add(juce::GridItem());
    }
    grid.performLayout(getLayoutArea());

    std::vector<juce::Rectangle<int>> cells;
    for (const auto& item : grid.items) {
        const auto& bounds = item.currentBounds;
        const int left = juce::roundToInt(bounds.getX()), top = juce::roundToInt(bounds.getY());
        cells.push_back(juce::Rectangle<int>::leftTopRightBottom(
            left, top, juce::roundToInt(bounds.getRight()), juce::roundToInt(bounds.getBottom())));
    }
    return cells;
}

void GUI_ComponentArranger::resized() {
    const auto cells = computeRowBounds();
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setBounds(i < cells.size() ? cells[i] : juce::Rectangle<int>());
}

void GUI_ComponentArranger::layoutRows() {
    const auto cells = computeRowBounds();
    animator.cancelAllAnimations(true);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The animator shows what it moves; the dragged row stays hidden behind its image.
        const bool shown = rows[i]->isVisible();
        animator.animateComponent(rows[i], i < cells.size() ? cells[i] : juce::Rectangle<int>(),
                                  rows[i]->getAlpha(), animationMs, false, 1.0, 1.0);
        rows[i]->setVisible(shown);
    }
}

void GUI_ComponentArranger::paintOverChildren(juce::Graphics& g) {
    if (insertIndex == -1)
        return;
    const auto cells = computeRowBounds();
    const int count = static_cast<int>(cells.size());
    juce::Rectangle<int> bar;
    if (insertIndex < count && cells[static_cast<size_t>(insertIndex)].getWidth() >= 1) {
        const auto& cell = cells[static_cast<size_t>(insertIndex)];
        bar = cell.withHeight(std::min(cell.getHeight(), barThickness));
    } else if (insertIndex != count || count == 0) {
        bar = getLayoutArea().withHeight(barThickness);
    } else {
        const auto& last = cells.back();
        const int height = std::min(last.getHeight(), barThickness);
        bar = {last.getX(), last.getBottom() - height + barThickness, last.getWidth(), height};
    }
    g.setColour(barColour);
    g.fillRoundedRectangle(bar.toFloat(), barCorner);
}

} // namespace Kivo
