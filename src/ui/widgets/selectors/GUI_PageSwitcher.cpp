/*
 * Keeps buttons and pages in step from both sides: a click makes the page follow its button, and
 * showPage sets both by the page's name. In a radio group JUCE also sends a click to the button
 * that goes off, which hides the old page.
 */
#include "ui/widgets/selectors/GUI_PageSwitcher.h"

namespace Kivo {

GUI_PageSwitcher::GUI_PageSwitcher(std::initializer_list<Pair> pairs) {
    setName("pageSwitcher");
    pages.reserve(pairs.size());
    for (auto [button, page] : pairs)
        pages.push_back({button, page});
    for (size_t i = 0; i < pages.size(); ++i) {
        addChildComponent(pages[i].page);
        // The handler keeps an index into the list, so entries must not be moved or removed later.
        pages[i].button->onClick = [this, i] { clicked(pages[i]); };
    }
}

GUI_PageSwitcher::~GUI_PageSwitcher() {
    // The handlers point to this object, and a button that outlives it would call into freed
    // memory.
    for (auto& entry : pages)
        if (entry.button != nullptr)
            entry.button->onClick = nullptr;
}

void GUI_PageSwitcher::clicked(const Entry& entry) {
    if (entry.button == nullptr || entry.page == nullptr)
        return;
    const bool on = entry.button->getToggleState();
    entry.page->setVisible(on);
    if (on && onPageChange)
        onPageChange(entry.page->getName());
}

// A name that no page has hides every page and turns every button off.
void GUI_PageSwitcher::showPage(const juce::String& name) {
    for (auto& [button, page] : pages) {
        const bool shown = page != nullptr && page->getName() == name;
        if (button != nullptr)
            button->setToggleState(shown, juce::dontSendNotification);
        if (page != nullptr)
            page->setVisible(shown);
    }
}

} // namespace Kivo
