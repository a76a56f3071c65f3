/// The toolkit's own file chooser box, which is what a desktop without a chooser program of its own
/// shows, driven as a user does: found wherever it opened, answered through its buttons.
#pragma once

#include "support/MessageLoop.h"
#include "ui/widgets/ComponentSearch.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo::test {

/// The chooser box that shows now, inside a window of the program or in one of its own; null for
/// none.
inline juce::FileChooserDialogBox* openChooserBox() {
    auto& desktop = juce::Desktop::getInstance();
    for (int index = 0; index < desktop.getNumComponents(); ++index)
        for (auto* box : findAllIn<juce::FileChooserDialogBox>(*desktop.getComponent(index)))
            if (box->isShowing())
                return box;
    return nullptr;
}

/// The button of the box that reads `text`; null for none.
inline juce::TextButton* buttonOf(juce::Component& box, const juce::String& text) {
    for (auto* button : findAllIn<juce::TextButton>(box))
        if (button->getButtonText() == text)
            return button;
    return nullptr;
}

/// Picks the file in the open box, as a user does in its list, and presses its action.
inline void chooseInBox(const juce::File& file) {
    ASSERT_TRUE(pumpUntil([] { return openChooserBox() != nullptr; }));
    auto& box = *openChooserBox();
    auto* browser = findIn<juce::FileBrowserComponent>(box);
    ASSERT_NE(browser, nullptr);
    browser->setRoot(file.getParentDirectory());
    const auto verb = browser->isSaveMode() ? juce::translate("Save") : juce::translate("Open");
    auto* action = buttonOf(box, verb);
    ASSERT_NE(action, nullptr) << verb;
    // The listing fills on a thread of its own.
    ASSERT_TRUE(pumpUntil([&] {
        browser->setFileName(file.getFileName());
        return action->isEnabled() && browser->getNumSelectedFiles() == 1 &&
               browser->getSelectedFile(0) == file;
    }));
    action->triggerClick();
    pumpMessages(20);
}

inline void cancelChooserBox() {
    ASSERT_TRUE(pumpUntil([] { return openChooserBox() != nullptr; }));
    auto* cancel = buttonOf(*openChooserBox(), juce::translate("Cancel"));
    ASSERT_NE(cancel, nullptr);
    cancel->triggerClick();
    pumpMessages(20);
}

} // namespace Kivo::test
