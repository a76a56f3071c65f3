/// A search field with a clear button and a drop-down of recent terms, which its owner keeps. For
/// the message thread.
#pragma once

#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/text/IconTextEditor.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kivo {

class SearchEditor : public IconTextEditor, private juce::FocusChangeListener {
public:
    static constexpr int maxRows = 10;

    explicit SearchEditor(const juce::String& iconName);
    ~SearchEditor() override;

    void setHistoryOption(bool enabled) { historyEnabled = enabled; }
    bool isExpanded() const { return expanded; }
    int getNumRows() const { return static_cast<int>(rows.size()); }
    juce::String getRowTerm(int row) const;
    int getHighlightedRow() const { return highlightedRow; }

    void updateClearButton();
    /// Opens or refreshes the drop-down.
    void updateHistoryRows();
    void closeHistory();

    int getIconSize() override { return expanded ? rowHeight : getHeight(); }
    void resized() override;
    void textEditorTextChanged(juce::TextEditor& textEditor) override;

    /// The stored terms, in the order in which they are shown.
    std::function<juce::StringArray()> historyProvider;
    std::function<void(const juce::String&)> onDeleteHistoryItem;
    juce::Colour historyBackgroundColour;

    PathButton clearButton;

private:
    class HistoryRow;

    /// Hears presses on the inner field.
    struct PressListener final : juce::MouseListener {
        explicit PressListener(SearchEditor& owner) : search(owner) {}
        void mouseDown(const juce::MouseEvent&) override;
        SearchEditor& search;
    };

    void globalFocusChanged(juce::Component* focused) override;
    bool filterKey(const juce::KeyPress& key);
    void highlight(int row);
    void choose(const juce::String& term);
    void deleteTerm(const juce::String& term);

    PressListener pressListener{*this};
    std::vector<std::unique_ptr<HistoryRow>> rows;
    bool historyEnabled = false;
    bool expanded = false;
    int rowHeight = 0;
    int highlightedRow = -1;
    juce::Colour savedBackgroundColour;
};

} // namespace Kivo
