#include "ui/widgets/selectors/GUI_PageSwitcher.h"

namespace Kivo {

GUI_PageSwitcher::GUI_PageSwitcher(std::initializer_list<Pair> pairs) : pages(pairs) {
    setName("pageSwitcher");
    for (auto [button, page] : pages) {
        addChildComponent(page);
        button->onClick = [this, button, page] {
            const bool on = button->getToggleState();
            page->setVisible(on);
            if (on && onPageChange)
                onPageChange(page->getName());
        };
    }
}

void GUI_PageSwitcher::showPage(const juce::String& name) {
    for (auto [button, page] : pages) {
        const bool shown = page->getName() == name;
        button->setToggleState(shown, juce::dontSendNotification);
        page->setVisible(shown);
    }
}

} // namespace Kivo
