/// The librarian's category buttons: one per preset category, in the categories' order, enabled
/// while the selected folders hold a preset of it; Ctrl adds or removes one, Shift a range. For the
/// message thread.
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

    /// The counts of the categories that the selected folders hold; every other one is disabled
    /// and keeps its state.
    void updateButtons(const std::vector<Entry>& counts);
    /// One per button, in button order.
    const std::vector<Entry>& getEntries() const { return entries; }
    std::vector<int> getSelection() const;
    juce::StringArray getSelectedEntries() const;
    void setSelection(const std::vector<int>& indices);
    void clearSelection() { setSelection({}); }
    juce::Button& getButton(int index);

    void resized() override;

private:
    class CategoryButton;
    void clicked(int index);

    GUI_Librarian& librarian;
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<CategoryButton>> buttons;
    int anchor = -1;
};
