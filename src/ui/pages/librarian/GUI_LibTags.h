/// The librarian's six character-tag buttons and its like button, each off, required or
/// excluded; together they make the tag word of the filter. For the message thread.
#pragma once

#include "ui/parts/librarymodel/TagFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class GUI_Librarian;

class GUI_LibTags : public juce::Component {
public:
    /// One tri-state button; a click steps off, require, exclude.
    class TagButton;

    explicit GUI_LibTags(GUI_Librarian& owner);
    ~GUI_LibTags() override;

    uint32_t getMask() const;
    void setMask(uint32_t word);
    void clear() { setMask(0); }
    // 0-5 are the tags, 6 the like button.
    juce::Button& getButton(int index);
    /// "", "selected" or "inverted".
    juce::String getStateName(int index) const;

    /// Every button but `keep` goes off, without telling anyone.
    void resetOthers(TagButton& keep);
    /// After a button stepped on: alone unless Shift or Ctrl is held, then the filter runs.
    void onTagClicked(TagButton& button);

    void resized() override;
    // The six tag buttons' hover marks their tag in the result table.
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;

private:
    GUI_Librarian& librarian;
    std::array<std::unique_ptr<TagButton>, Kivo::Librarian::TagFilter::numTags + 1> buttons;
};
