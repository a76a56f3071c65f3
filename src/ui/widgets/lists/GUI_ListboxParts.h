/// What the kit's list boxes are made of besides the list: a model that can refuse rows to the
/// keyboard, the listener that hears clicks, activations, scrolling and size steps, and the header
/// whose text the list sets. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_Listbox;

class GUI_ListBoxModel : public juce::ListBoxModel {
public:
    /// Rows that the arrow and page keys pass over.
    virtual bool isRowSelectable(int) { return true; }
};

class GUI_ListboxListener {
public:
    virtual ~GUI_ListboxListener() = default;

    virtual void listboxScrolled(GUI_Listbox&, juce::Point<int> /*viewPosition*/) {}
    virtual void listboxItemClicked(GUI_Listbox&, int /*row*/, const juce::MouseEvent&) {}
    /// +1 or -1: Ctrl with the wheel, "+" or "-".
    virtual void listboxSelectionMoved(GUI_Listbox&, int /*step*/) {}
    /// A double-click or the right arrow; the row is -1 when none is selected.
    virtual void listboxItemActivated(GUI_Listbox&, int /*row*/) {}
};

/// The owner draws it; the list only sets its text.
class GUI_ListBox_header : public juce::Component {
public:
    void setText(const juce::String& newText) {
        text = newText;
        repaint();
    }
    const juce::String& getText() const { return text; }

private:
    juce::String text;
};

} // namespace Kivo
