#include "ui/widgets/lists/GUI_ListBoxMouseMoveHover.h"

namespace Kivo {

GUI_ListBoxMouseMoveHover::GUI_ListBoxMouseMoveHover(juce::ListBox& listBox) : list(listBox) {
    list.addMouseListener(this, true);
}

GUI_ListBoxMouseMoveHover::~GUI_ListBoxMouseMoveHover() {
    list.removeMouseListener(this);
}

void GUI_ListBoxMouseMoveHover::update(const juce::MouseEvent& event) {
    const auto position = event.getEventRelativeTo(&list).getPosition();
    int found = list.getRowContainingPosition(position.x, position.y);
    if (found >= 0 && (position.x < 0 || position.x > list.getRowPosition(found, true).getWidth()))
        found = -1;
    if (event.eventComponent == &list)
        found = -1;
    setRow(found);
}

void GUI_ListBoxMouseMoveHover::setRow(int newRow) {
    if (newRow >= 0)
        leaveCheck.watch();
    if (newRow == row)
        return;
    row = newRow;
    sendChangeMessage();
}

} // namespace Kivo
