/*
 * Turns the icon field into a search box that grows downwards over a list of earlier terms.
 * Gaining focus opens the list, typing filters it, and arrow keys, Return or a press pick a term;
 * losing focus closes it. Opening changes the height of the control itself, so the row height is
 * remembered to keep the top line in place and to shrink back. Each refresh destroys and rebuilds
 * the rows, so work started inside a row must not rebuild them before its handler returns.
 */
#include "ui/widgets/text/SearchEditor.h"

#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"

namespace Kivo {
namespace {

constexpr int closeDelay = 10; // ms after a row is chosen
constexpr float hoverAlpha = 0.15f;
constexpr int textInset = 2, iconColumn = 35;     // pixels
constexpr int buttonSpace = 30, buttonNudge = 19; // pixels
constexpr int buttonInset = 4;                    // pixels

} // namespace

/// One recent term: a clock, the text, and a delete button while the pointer is over it.
class SearchEditor::HistoryRow final : public juce::Component {
public:
    HistoryRow(SearchEditor& owner, const juce::String& text) : term(text), search(owner) {
        // Neither the row nor its button takes the focus when pressed, so the field keeps
        // receiving the keys.
        setWantsKeyboardFocus(false);
        setMouseClickGrabsKeyboardFocus(false);
        deleteButton.setWantsKeyboardFocus(false);
        deleteButton.setMouseClickGrabsKeyboardFocus(false);
        addChildComponent(deleteButton);
        deleteButton.addMouseListener(&childListener, false);
        deleteButton.onClick = [this] { search.deleteTerm(term); };
    }

    // The listener is declared after the button and is destroyed before it, so the button must let
    // go of it first.
    ~HistoryRow() override { deleteButton.removeMouseListener(&childListener); }

    void setHighlighted(bool shouldBe) {
        if (highlighted != shouldBe) {
            highlighted = shouldBe;
            repaint();
        }
    }

    void mouseEnter(const juce::MouseEvent&) override { followPointer(); }
    void mouseExit(const juce::MouseEvent&) override { followPointer(); }
    void mouseDown(const juce::MouseEvent& event) override {
        if (event.originalComponent == this)
            search.choose(term);
    }

    void resized() override {
        const int width = std::max(getWidth() - buttonSpace, 0);
        const int side = std::min(width, getHeight());
        // In a row of 230 by 24 the side is 24, which puts the button at x 195 with a size of 16
        // by 16.
        deleteButton.setBounds(width - side + buttonNudge, buttonInset,
                               std::max(side, 2 * buttonInset) - 2 * buttonInset,
                               std::max(getHeight(), 2 * buttonInset) - 2 * buttonInset);
    }

    /// The field's text colour, which the owner sets on the inner editor.
    juce::Colour getInk() const {
        return search.editor.findColour(juce::TextEditor::textColourId, true);
    }

    void paint(juce::Graphics& g) override {
        const auto ink = getInk();
        const float h = static_cast<float>(getHeight());
        const float c = search.cornerFactor * h;
        if (mouseOver || highlighted) {
            g.saveState();
            // The clip is the outline of the whole control, shifted up by the row's own position,
            // so the shading of the last row follows the rounded bottom corners.
            juce::Path field;
            field.addRoundedRectangle(
                search.getLocalBounds().toFloat().translated(0.0f, -static_cast<float>(getY())),
                0.5f * c);
            g.reduceClipRegion(field);
            g.setColour(ink.withAlpha(hoverAlpha));
            g.fillAll();
            g.restoreState();
        }
        // With a height of 24 and a corner factor of 1 the margin is 4.8 + 1.2 = 6, which leaves
        // an icon of 12.
        const float margin = 0.2f * h + 0.05f * c;
        const float side = std::max(h - 2.0f * margin, 0.0f);
        g.setColour(ink.withMultipliedAlpha(0.5f));
        g.fillPath(getIconImage(Icons::clock, 0, {0.165f * c + margin, margin, side, side}));
        g.setColour(ink);
        g.setFont(search.editor.getFont());
        auto area = getLocalBounds().reduced(textInset);
        area.removeFromLeft(iconColumn);
        g.drawText(term, area, juce::Justification::centredLeft, false);
    }

    juce::String term;

private:
    struct DeleteButton final : juce::Button {
        DeleteButton() : Button("delete") {}
        void paintButton(juce::Graphics& g, bool isHighlighted, bool) override {
            // The cast holds because the one button of this type is a member of a row, which adds
            // it to itself.
            const auto ink = static_cast<const HistoryRow*>(getParentComponent())->getInk();
            const float h = static_cast<float>(getHeight());
            g.setColour(ink.withMultipliedAlpha(isHighlighted ? 0.8f : 0.5f));
            g.fillPath(
                getIconImage(Icons::deleteRow, 0, {0.415f * h, 0.25f * h, 0.5f * h, 0.5f * h}));
        }
    };

    void followPointer() {
        // Children count as part of the row, so moving onto the delete button does not hide it.
        // Both listeners end here, and the comparison drops the extra enter and exit events.
        const bool over = isMouseOver(true);
        if (over != mouseOver) {
            mouseOver = over;
            deleteButton.setVisible(over);
            repaint();
        }
    }

    /// The pointer may leave the row from its delete button.
    struct ChildListener final : juce::MouseListener {
        explicit ChildListener(HistoryRow& owner) : row(owner) {}
        void mouseEnter(const juce::MouseEvent&) override { row.followPointer(); }
        void mouseExit(const juce::MouseEvent&) override { row.followPointer(); }
        HistoryRow& row;
    };

    SearchEditor& search;
    DeleteButton deleteButton;
    ChildListener childListener{*this};
    bool mouseOver = false;
    bool highlighted = false;
};

SearchEditor::SearchEditor(const juce::String& icon)
    : IconTextEditor(icon), clearButton(Icons::clearText, true, 0.2f) {
    cornerFactor = 1.0f;
    editor.setComponentID("Search");
    clearButton.setColour(PathButton::backgroundOffOverColourId, juce::Colours::transparentBlack);
    // Becomes child 1, right after the field, which is the index that the base class lays out and
    // repaints. Its space stays reserved while it is hidden.
    addChildComponent(clearButton);
    editor.keyFilter = [this](const juce::KeyPress& key) { return filterKey(key); };
    editor.addMouseListener(&pressListener, true);
    clearButton.onClick = [this] { editor.setText({}, true); };
    // The rows lie outside the inner field. Without this wider area a press on one would count as
    // a press outside, take the focus away and close the list.
    editor.clickInsideArea = [this] { return getScreenBounds(); };
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

SearchEditor::~SearchEditor() {
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    // The field belongs to the base class and outlives this listener.
    editor.removeMouseListener(&pressListener);
}

juce::String SearchEditor::getRowTerm(int row) const {
    // Any row out of range, such as the -1 of no highlight, gives an empty string.
    return juce::isPositiveAndBelow(row, getNumRows()) ? rows[static_cast<size_t>(row)]->term
                                                       : juce::String();
}

void SearchEditor::updateClearButton() {
    clearButton.setVisible(editor.getText().isNotEmpty());
}

void SearchEditor::textEditorTextChanged(juce::TextEditor& textEditor) {
    updateClearButton();
    IconTextEditor::textEditorTextChanged(textEditor);
    // An owner that empties an unfocused field must not open the drop-down over its page.
    if (historyEnabled && historyProvider && (expanded || hasKeyboardFocus(true)))
        updateHistoryRows();
    // Return picks the highlighted row, so a highlight must not survive a change of the text.
    highlight(-1);
}

void SearchEditor::highlight(int row) {
    // An index that matches no row, such as -1, clears the highlight.
    highlightedRow = row;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setHighlighted(static_cast<int>(i) == row);
}

void SearchEditor::updateHistoryRows() {
    if (!historyProvider)
        return;
    // Read before the control grows below: this closed height becomes the height of each row and
    // the one that closing restores.
    if (rowHeight == 0)
        rowHeight = getHeight();

    auto terms = historyProvider();
    // An empty field shows all terms; "ver" keeps both "Reverb" and "Overdrive". Going backwards,
    // a removal does not shift the entries still to be checked.
    if (const auto text = editor.getText(); text.isNotEmpty())
        for (int i = terms.size(); --i >= 0;)
            if (!terms[i].containsIgnoreCase(text))
                terms.remove(i);
    // Cut after filtering, so the limit counts matches rather than stored terms.
    while (terms.size() > maxRows)
        terms.remove(terms.size() - 1);

    rows.clear();
    for (const auto& term : terms) {
        rows.push_back(std::make_unique<HistoryRow>(*this, term));
        addAndMakeVisible(*rows.back());
    }
    // Saved on the way from closed to open alone. A refresh would otherwise save the list's
    // colour, and closing could not bring back the field's own.
    if (!expanded) {
        savedBackgroundColour = editor.findColour(juce::TextEditor::backgroundColourId, false);
        editor.setColour(juce::TextEditor::backgroundColourId, historyBackgroundColour);
    }
    expanded = true;
    highlightedRow = -1;
    // Three rows of 24 make a height of 96. With no match the height is that of the field, yet the
    // list still counts as expanded.
    setSize(getWidth(), (getNumRows() + 1) * rowHeight);
    // An unchanged size triggers no layout, but the rows are new and still need their bounds.
    resized();
}

void SearchEditor::closeHistory() {
    if (!expanded)
        return;
    // The flag and the rows go first, because the change of size runs the layout, which reads
    // both.
    expanded = false;
    rows.clear();
    highlightedRow = -1;
    setSize(getWidth(), rowHeight);
    editor.setColour(juce::TextEditor::backgroundColourId, savedBackgroundColour);
}

void SearchEditor::resized() {
    IconTextEditor::resized();
    if (rows.empty())
        return;
    auto area = getLocalBounds();
    area.removeFromTop(std::min(getHeight(), rowHeight));
    for (auto& row : rows)
        row->setBounds(area.removeFromTop(std::min(rowHeight, area.getHeight())));
}

void SearchEditor::globalFocusChanged(juce::Component*) {
    if (!historyEnabled)
        return;
    // Focus in any child counts, so a move within the control leaves the list open.
    const bool focused = hasKeyboardFocus(true);
    if (focused && !expanded)
        updateHistoryRows();
    else if (!focused && expanded)
        closeHistory();
}

void SearchEditor::PressListener::mouseDown(const juce::MouseEvent&) {
    // After a choice the list is closed while the field still has the focus, so no focus change
    // would reopen it; a press does. Until the first opening the row height is 0, and that opening
    // is left to the focus change.
    if (!search.expanded && search.rowHeight >= 1)
        search.updateHistoryRows();
}

// Runs before the field handles the key; true means that the key is used up.
bool SearchEditor::filterKey(const juce::KeyPress& key) {
    if (!historyEnabled)
        return false;
    const int count = getNumRows();
    if (key.isKeyCode(juce::KeyPress::downKey)) {
        // With three rows the highlight goes from -1 to 0, 1, 2 and back to 0. The test for no
        // rows avoids a division by zero.
        highlight(count == 0 ? -1 : (highlightedRow + 1) % count);
        return true;
    }
    if (key.isKeyCode(juce::KeyPress::upKey)) {
        // From no highlight or the first row this wraps to the last; with no rows it gives -1.
        highlight(highlightedRow <= 0 ? count - 1 : highlightedRow - 1);
        return true;
    }
    // Without a highlighted row Return falls through to the field's own handling.
    if (key.isKeyCode(juce::KeyPress::returnKey) &&
        juce::isPositiveAndBelow(highlightedRow, count)) {
        choose(getRowTerm(highlightedRow));
        return true;
    }
    return false;
}

void SearchEditor::choose(const juce::String& term) {
    // The text notification refreshes the rows when it arrives; the drop-down closes after it.
    editor.setText(term, true);
    // The control may be deleted during the delay; the pointer is then null.
    juce::Timer::callAfterDelay(closeDelay, [safe = juce::Component::SafePointer(this)] {
        if (safe != nullptr)
            safe->closeHistory();
    });
}

void SearchEditor::deleteTerm(const juce::String& term) {
    const auto copy = term; // the row that holds it goes with the rebuild
    if (onDeleteHistoryItem)
        onDeleteHistoryItem(copy);
    // The request comes from the click handler of a button inside a row, so rebuilding at once
    // would delete that button during its own callback. If the list has closed by then, a refresh
    // would open it again.
    juce::MessageManager::callAsync([safe = juce::Component::SafePointer(this)] {
        if (safe != nullptr && safe->expanded)
            safe->updateHistoryRows();
    });
}

} // namespace Kivo
