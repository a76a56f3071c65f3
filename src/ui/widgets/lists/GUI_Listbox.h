/// The skinned list of the kit: its own model, the row under the mouse, rows in the browser
/// colours, keys that pass over rows that cannot be chosen, and a selection kept near the middle.
/// Subclasses give the rows and paint them. For the message thread.
#pragma once

#include "ui/widgets/lists/GUI_ListBoxMouseMoveHover.h"
#include "ui/widgets/lists/GUI_ListboxParts.h"

#include <functional>
#include <utility>

namespace Kivo {

class GUI_Listbox : public juce::ListBox, public GUI_ListBoxModel, private juce::ChangeListener {
public:
    GUI_Listbox();
    ~GUI_Listbox() override;

    /// Null and listeners already there are ignored.
    void addListener(GUI_ListboxListener* listener);
    void removeListener(GUI_ListboxListener* listener);

    /// Updates the content and repaints the rows.
    void refresh();
    void repaintRows();
    void repaintRow(int row);

    /// What the rows lose at the right while the vertical scroll bar shows.
    int getScrollBarInset() const;

    void selectRowCentred(int row);
    void scrollToSelectedRow();

    /// Upper-cased, on a header that is a GUI_ListBox_header.
    void setHeaderText(const juce::String& text);

    /// The base class keeps this to itself; the keys need it.
    void setMultipleSelectionEnabled(bool shouldBeEnabled);
    bool isMultipleSelectionEnabled() const { return multipleSelection; }

    int getHoverRow() const { return hoverRow; }

    void paintRowBackground(juce::Graphics& g, int width, int height, bool selected, bool hovered);
    /// The first `badgeLength` - 1 characters go into a badge; from `splitAt` on, the text is set
    /// right-aligned in the number colour.
    void paintRowText(const juce::String& text, juce::Graphics& g, int x, int width, int height,
                      bool selected, bool dimmed, bool hovered, int splitAt, int badgeLength,
                      int colourId);

    /// Background and foreground for a row's state.
    std::pair<juce::Colour, juce::Colour> getTextColours(bool selected, bool hovered) const;
    std::pair<juce::Colour, juce::Colour> getIconColours(bool selected, bool hovered) const;
    std::pair<juce::Colour, juce::Colour> getNumberColours(bool selected, bool hovered) const;

    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent& event) override;
    void listWasScrolled() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;

    static constexpr int defaultRowHeight = 20;
    static constexpr int outline = 8; ///< also the rows' inset

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    /// Brings the row towards the middle of the view.
    void scrollNear(int row);
    bool navigate(const juce::KeyPress& key);
    void take(int row, bool extend, int lastSelected);
    void forEachRowComponent(const std::function<void(juce::Component&)>& action);
    void notify(const std::function<void(GUI_ListboxListener&)>& call);
    float getCornerSize() const;

    int hoverRow = -1;
    GUI_ListBoxMouseMoveHover hoverTracker{*this};
    juce::ListenerList<GUI_ListboxListener> listeners;
    bool multipleSelection = false;
};

} // namespace Kivo
