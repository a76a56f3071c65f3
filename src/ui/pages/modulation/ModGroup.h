/// The rounded panels of the modulation page and their plain captions. For the message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"

#include <memory>
#include <vector>

/// A caption whose component name is its text followed by "L", its layout id.
class GUI_mod_Label : public juce::Component {
public:
    GUI_mod_Label(const juce::String& text, float fontHeight);

    void paint(juce::Graphics& g) override;
    void enablementChanged() override;

    const juce::String text;
    const float fontHeight;
};

class GUI_mod_Group : public Kivo::SkinnedComponent {
public:
    explicit GUI_mod_Group(const juce::String& name);
    ~GUI_mod_Group() override;

    /// Owned by the group, shown in `parent`, or in the group when there is none.
    GUI_mod_Label& addLabel(const juce::String& text, juce::Component* parent = nullptr);

    void paint(juce::Graphics& g) override;

    bool drawBackground = true;
    bool drawInner = true;

    static constexpr float labelHeight = 12.0f;
    static constexpr float outerCorner = 5.0f, innerCorner = 3.0f;
    static constexpr int innerInset = 4, titleStrip = 33;

private:
    std::vector<std::unique_ptr<GUI_mod_Label>> labels;
};
