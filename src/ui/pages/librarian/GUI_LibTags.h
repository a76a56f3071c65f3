/// The librarian's six character-tag buttons and its like button, each off, required or
/// excluded; together they make the tag word of the filter. For the message thread.
#pragma once

#include "ui/pages/librarian/model/TagFilter.h"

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
    TagButton& getTagButton(int tag) { return *buttons[size_t(tag)]; }
    TagButton& getLikeButton() { return *buttons.back(); }

    void resized() override;

private:
    void buttonClicked(TagButton& button, const juce::ModifierKeys& modifiers);
    void hovered(int tag);

    GUI_Librarian& librarian;
    std::array<std::unique_ptr<TagButton>, Kivo::Librarian::TagFilter::numTags + 1> buttons;
};
