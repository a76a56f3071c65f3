/// Pairs tab buttons with pages and shows the page of the button that is on. The owner places the
/// buttons, normally in one radio group. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Kivo {

class GUI_PageSwitcher : public juce::Component {
public:
    using Pair = std::pair<juce::ToggleButton*, juce::Component*>;

    /// The pages become hidden children; each button's click handler is replaced.
    GUI_PageSwitcher(std::initializer_list<Pair> pairs);
    /// Takes its click handler back from every button that is still there.
    ~GUI_PageSwitcher() override;

    /// Shows the page of that component name alone and sets the buttons to match, without
    /// calling onPageChange.
    void showPage(const juce::String& name);

    /// With the name of the page that a click showed.
    std::function<void(const juce::String&)> onPageChange;

private:
    /// Either side may be deleted before the switcher; it is then skipped.
    struct Entry {
        juce::Component::SafePointer<juce::ToggleButton> button;
        juce::Component::SafePointer<juce::Component> page;
    };

    void clicked(const Entry& entry);

    std::vector<Entry> pages;
};

} // namespace Kivo
