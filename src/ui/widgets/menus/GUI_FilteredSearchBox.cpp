/*
 * Shows a drop-down's menu as a search field above a filtered list. A filter run copies the
 * matching entries out of the menu, ticks the drop-down's current item and hands the copies to the
 * list, which draws them with the look-and-feel's pop-up menu routines. A click on a row goes
 * through the list's onChoose to the drop-down's selection and then to onClose. A listener on the
 * whole desktop closes the box on outside presses and tracks the hovered row.
 */
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"

namespace Kivo {
namespace {

// Shares of the way from the background colour (0) to the text colour (1).
constexpr float placeholderMix = 0.33f, iconMix = 0.33f, iconHoverMix = 0.66f;

bool isSeparator(const juce::PopupMenu::Item& entry) {
    return entry.isSeparator;
}

} // namespace

using SearchBox = GUI_FilteredDropdownMenu::GUI_FilteredSearchBox;
using ListBox = GUI_FilteredDropdownMenu::GUI_FilteredListBox;

ListBox::GUI_FilteredListBox() {
    setRowHeight(rowHeight);
    // It lies on the menu's own background.
    setColour(Colour::listboxBackground, juce::Colours::transparentBlack);
    setModel(this);
}

void ListBox::setEntries(std::vector<juce::PopupMenu::Item> newEntries) {
    entries = std::move(newEntries);
    // Row numbers change meaning with the entries, so an old hover would mark the wrong one; the
    // next mouse move sets it again.
    highlightedRow = -1;
    refresh();
    selectTickedRow();
}

// The first ticked row wins. With none ticked, as when the filter drops the current item, the
// selection is cleared.
void ListBox::selectTickedRow() {
    for (size_t row = 0; row < entries.size(); ++row)
        if (entries[row].isTicked) {
            selectRowCentred(static_cast<int>(row));
            return;
        }
    deselectAllRows();
}

juce::String ListBox::getNameForRow(int row) {
    return juce::isPositiveAndBelow(row, entries.size()) ? entries[static_cast<size_t>(row)].text
                                                         : juce::String();
}

// The unused flag is the list's own selection, which marks the ticked row; the highlight follows
// the mouse through highlightedRow instead.
void ListBox::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool) {
    // A list box may ask for rows past the last entry.
    if (!juce::isPositiveAndBelow(row, entries.size()))
        return;
    const auto& entry = entries[static_cast<size_t>(row)];
    const juce::Rectangle area(0, 0, width, height);
    const juce::PopupMenu::Options options;
    auto& look = getLookAndFeel();
    if (entry.isSectionHeader)
        look.drawPopupMenuSectionHeaderWithOptions(g, area, entry.text, options);
    else
        look.drawPopupMenuItemWithOptions(g, area, row == highlightedRow, entry, options);
}

void ListBox::listBoxItemClicked(int row, const juce::MouseEvent& event) {
    GUI_Listbox::listBoxItemClicked(row, event);
    if (!juce::isPositiveAndBelow(row, entries.size()))
        return;
    const auto& entry = entries[static_cast<size_t>(row)];
    // Headers, separators, sub-menus and disabled items are not a value.
    const bool pickable =
        entry.isEnabled && !entry.isSectionHeader && !entry.isSeparator && entry.subMenu == nullptr;
    if (!pickable)
        return;
    // Choosing closes the box, and detach() then empties onChoose. The copy keeps the running
    // function alive.
    const auto choose = onChoose;
    if (entry.action) {
        // Copied too, since the action may lead to new entries; nothing is read from `entry` after
        // it runs.
        const auto action = entry.action;
        action();
        // Id 0 reports that the item did its own work: the box closes and the drop-down's
        // selection stays.
        if (choose)
            choose(0);
    } else if (entry.itemID != 0 && choose) {
        choose(entry.itemID);
    }
}

void ListBox::resized() {
    GUI_Listbox::resized();
    // The centred position depends on the height, so it is worked out again.
    selectTickedRow();
}

SearchBox::GUI_FilteredSearchBox(GUI_FilteredDropdownMenu& owner, juce::PopupMenu menuToShow)
    : dropdown(owner), menu(std::move(menuToShow)), search(Icons::searchField) {
    search.editor.addListener(this);
    addAndMakeVisible(search);
    addAndMakeVisible(list);
    list.onChoose = [this](int itemId) {
        if (itemId != 0)
            dropdown.setSelectedId(itemId, juce::sendNotificationAsync);
        close();
    };
    juce::Desktop::getInstance().addGlobalMouseListener(&desktopListener);
    // Fills the list for the first time, so it comes after the children and callbacks are set up.
    updateFilter();
}

SearchBox::~GUI_FilteredSearchBox() {
    detach();
    search.editor.removeListener(this);
}

// Cuts every way back to the owner: after it, close() does nothing. The flag lets the destructor
// call it again without removing the listener twice.
void SearchBox::detach() {
    if (listening)
        juce::Desktop::getInstance().removeGlobalMouseListener(&desktopListener);
    listening = false;
    onClose = nullptr;
    list.onChoose = nullptr;
}

void SearchBox::close() {
    // Held in a local copy, because closing may call detach(), which empties onClose during the
    // call.
    if (const auto closing = onClose)
        closing();
}

void SearchBox::textEditorEscapeKeyPressed(juce::TextEditor&) {
    close();
}

void SearchBox::DesktopListener::mouseDown(const juce::MouseEvent& event) {
    auto* clicked = event.originalComponent;
    // A press on the drop-down is the drop-down's to handle.
    const auto isIn = [clicked](const juce::Component& area) {
        return clicked == &area || area.isParentOf(clicked);
    };
    if (!isIn(box) && !isIn(box.dropdown))
        box.close();
}

void SearchBox::DesktopListener::mouseMove(const juce::MouseEvent& event) {
    // The event may belong to another component, so the position is taken by way of the screen.
    const auto position = box.list.getLocalPoint(nullptr, event.getScreenPosition());
    int row = -1;
    if (box.list.getLocalBounds().contains(position))
        row = box.list.getRowContainingPosition(position.x, position.y);
    // Mouse moves come often; rows are repainted only when the hovered one changes.
    if (row != box.list.highlightedRow) {
        box.list.highlightedRow = row;
        box.list.repaintRows();
    }
}

// Separators pass any filter, then one is cut from each end: "lp" on hp6, separator, lp6,
// separator, bp6 keeps separator, lp6, separator, and so leaves lp6. The iterator doesn't enter
// sub-menus, so these are matched by their own name.
void SearchBox::updateFilter() {
    const auto filter = search.editor.getText();
    std::vector<juce::PopupMenu::Item> kept;
    for (juce::PopupMenu::MenuItemIterator entries(menu); entries.next();) {
        const auto& entry = entries.getItem();
        if (isSeparator(entry) || filter.isEmpty() || entry.text.containsIgnoreCase(filter))
            kept.push_back(entry);
    }
    if (!kept.empty() && isSeparator(kept.front()))
        kept.erase(kept.begin());
    // Checked for emptiness again, as a lone separator has just been removed from the front.
    if (!kept.empty() && isSeparator(kept.back()))
        kept.pop_back();
    const int selected = dropdown.getSelectedId();
    // Ticks follow the drop-down, not the stored menu; entries with id 0 keep their own tick.
    for (auto& entry : kept)
        if (entry.itemID != 0)
            entry.isTicked = entry.itemID == selected;
    list.setEntries(std::move(kept));
}

void SearchBox::paint(juce::Graphics& g) {
    getLookAndFeel().drawPopupMenuBackground(g, getWidth(), getHeight());
}

void SearchBox::resized() {
    auto area = getLocalBounds();
    search.setBounds(area.removeFromTop(std::min(getHeight(), searchHeight)));
    list.setBounds(area);
}

void SearchBox::skinChanged() {
    const auto background = findColour(Colour::groupBackground, true);
    const auto text = findColour(Colour::groupText, true);
    auto& field = search.editor;
    if (auto* look = dynamic_cast<LookAndFeel*>(&getLookAndFeel()))
        field.setFont(look->getFont(FontStyle::normal));
    field.setTextToShowWhenEmpty("SEARCH", background.interpolatedWith(text, placeholderMix));
    field.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    search.setColour(Colour::pathButtonIcon, background.interpolatedWith(text, iconMix));
    search.setColour(Colour::pathButtonIconHover, background.interpolatedWith(text, iconHoverMix));
    // JUCE expects a component to be on screen before it takes the keyboard focus.
    if (isShowing() || isOnDesktop())
        field.grabKeyboardFocus();
}

} // namespace Kivo
