/// The librarian's category buttons: one per category that the selected folders hold, with its
/// count; Ctrl adds or removes one, Shift a range. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class GUI_Librarian;

class GUI_LibCategories : public juce::Component {
public:
    struct Entry {
        juce::String text; ///< the code, a space and the name
        uint16_t id = 0;   ///< the two letters of the code as one number
        int count = 0;
    };

    explicit GUI_LibCategories(GUI_Librarian& owner);
    ~GUI_LibCategories() override;

    static uint16_t idOfCode(const juce::String& code);

    /// New entries; the selection is kept for the ids that remain.
    void updateButtons(std::vector<Entry> newEntries);
    const std::vector<Entry>& getEntries() const { return entries; }
    std::vector<int> getSelection() const;
    juce::StringArray getSelectedEntries() const;
    void setSelection(const std::vector<int>& indices);
    void clearSelection() { setSelection({}); }

    void resized() override;

private:
    class CategoryButton;
    void clicked(int index, const juce::ModifierKeys& modifiers);

    GUI_Librarian& librarian;
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<CategoryButton>> buttons;
    int anchor = -1;
};
