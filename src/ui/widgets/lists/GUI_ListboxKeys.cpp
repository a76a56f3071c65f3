// The keys of the kit's lists: size steps, activation, and moves that pass over the rows that
// cannot be chosen.

#include "ui/widgets/lists/GUI_Listbox.h"

namespace Kivo {
namespace {

using Key = juce::KeyPress;

bool isCommand(const Key& key, juce::juce_wchar character) {
    return key.getModifiers().isCommandDown() &&
           (key.getTextCharacter() == character || key.getKeyCode() == character);
}

bool isMovementKey(int keyCode) {
    return keyCode == Key::upKey || keyCode == Key::downKey || keyCode == Key::pageUpKey ||
           keyCode == Key::pageDownKey || keyCode == Key::homeKey || keyCode == Key::endKey;
}

} // namespace

bool GUI_Listbox::keyPressed(const juce::KeyPress& key) {
    if (!isEnabled())
        return false;
    const int code = key.getKeyCode();
    if (isCommand(key, '=') || isCommand(key, '+') || isCommand(key, '-')) {
        const int step = isCommand(key, '-') ? -1 : 1;
        notify([&](GUI_ListboxListener& l) { l.listboxSelectionMoved(*this, step); });
        return true;
    }
    if (code == Key::rightKey) {
        const int row = getLastRowSelected();
        notify([&](GUI_ListboxListener& l) { l.listboxItemActivated(*this, row); });
        return true;
    }
    if (code == Key::returnKey || code == Key::deleteKey || code == Key::backspaceKey)
        return false;

    const bool ownModel = dynamic_cast<GUI_ListBoxModel*>(getListBoxModel()) != nullptr;
    if (!ownModel)
        return ListBox::keyPressed(key);
    if (isMovementKey(code))
        return navigate(key);
    if (isCommand(key, 'a') || isCommand(key, 'A')) {
        if (!multipleSelection)
            return false;
        selectRangeOfRows(0, getNumRows() - 1);
        return true;
    }
    return false;
}

bool GUI_Listbox::navigate(const juce::KeyPress& key) {
    auto& model = *dynamic_cast<GUI_ListBoxModel*>(getListBoxModel());
    const int rows = getNumRows();
    const int last = getLastRowSelected();
    const bool extend = multipleSelection && last >= 0 && key.getModifiers().isShiftDown();
    const int page = std::max(getViewport()->getHeight() / getRowHeight(), 1);

    // The first row that may be chosen, from `from` on in the direction `step`.
    const auto tryRows = [&](int from, int step) {
        for (int row = from; row >= 0 && row < rows; row += step)
            if (model.isRowSelectable(row)) {
                take(row, extend, last);
                return;
            }
    };
    const int code = key.getKeyCode();
    if (code == Key::upKey) {
        if (last >= 1)
            tryRows(last - 1, -1);
    } else if (code == Key::downKey) {
        tryRows(last + 1, 1);
    } else if (code == Key::pageUpKey) {
        tryRows(std::max(last - page, 0), 1);
    } else if (code == Key::pageDownKey) {
        tryRows(std::min(last + page, rows - 1), -1);
    } else if (code == Key::homeKey) {
        tryRows(0, 1);
    } else if (code == Key::endKey) {
        tryRows(rows - 1, -1);
    }
    return true;
}

void GUI_Listbox::take(int row, bool extend, int lastSelected) {
    if (extend)
        selectRangeOfRows(lastSelected, row);
    else
        selectRow(row);
}

bool GUI_Listbox::keyStateChanged(bool) {
    for (const int code :
         {Key::upKey, Key::pageUpKey, Key::downKey, Key::pageDownKey, Key::homeKey, Key::endKey})
        if (Key::isKeyCurrentlyDown(code))
            return true;
    return false;
}

} // namespace Kivo
