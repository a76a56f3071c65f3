/// The row of equal tabs at the top of the layer sections with several pages ("Filter 1" and
/// "Filter 2", the LFO and step pages, the four envelopes). A click tells the owner, one turn of
/// the message loop later, which tab is on; each tab carries a small power switch that the owner
/// may place, show and bind. For the message thread.
#pragma once

#include "ui/widgets/buttons/GUI_PowerButton.h"

#include <functional>
#include <memory>
#include <vector>

class GUI_TabSelector : public juce::Component, private juce::AsyncUpdater {
public:
    class GUI_TabSelectorButton : public juce::Button {
    public:
        explicit GUI_TabSelectorButton(const juce::String& text);
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

        /// Hidden until the owner shows it.
        Kivo::GUI_PowerButton power{{}, false, false};

        /// The right edge that the text leaves to the switch.
        static constexpr int switchRoom = 22;
    };

    explicit GUI_TabSelector(const juce::StringArray& names);
    ~GUI_TabSelector() override;

    /// With the index of the tab that is on, or -1 when none is.
    std::function<void(int)> onChange;

    int getNumTabs() const { return int(buttons.size()); }
    GUI_TabSelectorButton& getTab(int index) { return *buttons[size_t(index)]; }
    /// The tab that is on, or -1.
    int getSelectedTab() const;

    void resized() override;

    static constexpr int gap = 3;

private:
    void handleAsyncUpdate() override;

    std::vector<std::unique_ptr<GUI_TabSelectorButton>> buttons;
};
