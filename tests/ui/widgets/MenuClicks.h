/// Chooses an item of a popup menu that the test window shows inside itself, with the mouse, as a
/// user does: the menu must have opened with a component of the window as its parent.
#pragma once

#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Kivo::test {

/// The menu that is open now, once it has come up; null when none comes.
inline juce::Component* waitForMenu() {
    juce::Component* menu = nullptr;
    (void)pumpUntil([&] {
        menu = juce::Component::getCurrentlyModalComponent();
        return menu != nullptr && menu->isShowing();
    });
    return menu;
}

/// What the open menu returns as it closes: an item's id once one was chosen, 0 when it closed
/// without a choice, and nothing while it is open.
inline std::shared_ptr<std::optional<int>> watchMenuResult(juce::Component& menu) {
    auto result = std::make_shared<std::optional<int>>();
    juce::ModalComponentManager::getInstance()->attachCallback(
        &menu, juce::ModalCallbackFunction::create([result](int chosen) { *result = chosen; }));
    return result;
}

/// Once the menu has closed: its result and the action that it posts with it, both delivered on
/// later turns of the message loop, which a pump of a fixed time may not reach on a busy machine.
/// True when the menu chose an item, whose action has then run.
inline bool menuChoseAnItem(const std::shared_ptr<std::optional<int>>& result) {
    deliverPosted();
    if (!result->has_value()) {
        ADD_FAILURE() << "the menu closed and never said what it chose";
        return false;
    }
    if (**result == 0) {
        ADD_FAILURE() << "the menu closed without choosing the clicked item";
        return false;
    }
    return true;
}

/// Clicks the item at `index` (headers and separators count) of the open menu, and returns once
/// the item's action has run. False when no menu or no such item is there, or the menu stayed
/// open or closed without choosing it.
inline bool clickMenuItem(TestWindow& window, int index) {
    auto* menu = waitForMenu();
    if (menu == nullptr || !juce::isPositiveAndBelow(index, menu->getNumChildComponents()))
        return false;
    const auto result = watchMenuResult(*menu);
    const juce::Component::SafePointer<juce::Component> item(menu->getChildComponent(index));
    const auto menuClosed = [&] { return juce::Component::getCurrentlyModalComponent() != menu; };
    // Without the focus of the desktop, a menu closes as soon as the pointer is not over it; and it
    // ignores a release that comes too soon after it opened. A menu that a busy machine let miss
    // the click is still open and has chosen nothing, so the click is made again, as a user would.
    constexpr int settleMs = 300;
    constexpr int attempts = 3;
    constexpr std::chrono::seconds closeLimit{20};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (item == nullptr)
            return false;
        window.hover(*item);
        pumpMessages(settleMs);
        if (item == nullptr)
            return false;
        window.hover({*item, item->getLocalBounds().getCentre().translated(1, 0)});
        window.click(*item);
        if (pumpUntil(menuClosed, closeLimit))
            return menuChoseAnItem(result);
    }
    return false;
}

/// The same for a menu that opened on the desktop, in a window of its own: it takes the click
/// without a hover first, once it lets clicks through, and the caller finds its action done.
inline bool clickDesktopMenuItem(TestWindow& window, int index) {
    auto* menu = waitForMenu();
    if (menu == nullptr || !juce::isPositiveAndBelow(index, menu->getNumChildComponents()))
        return false;
    // A menu inside the editor lies in the test window, which is moved under the pointer for the
    // click; moved itself, it would leave the editor on a display larger than the editor.
    if (!menu->isOnDesktop()) {
        ADD_FAILURE() << "the menu opened inside a component: choose with clickMenuItem";
        return false;
    }
    const auto result = watchMenuResult(*menu);
    const juce::Component::SafePointer<juce::Component> item(menu->getChildComponent(index));
    const auto menuClosed = [&] { return juce::Component::getCurrentlyModalComponent() != menu; };
    // A menu lets the release of the click that opened it pass for a quarter of a second; one that
    // a busy machine let miss the click is still open, and is clicked again.
    constexpr int settleMs = 300;
    constexpr int attempts = 3;
    constexpr std::chrono::seconds closeLimit{20};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        juce::Thread::sleep(settleMs);
        if (item == nullptr)
            return false;
        // The menu follows the real pointer, which stays where it is: the menu's window goes
        // under it with the item, as the test window does for its own components.
        const auto itemCentre = menu->getLocalPoint(item, item->getLocalBounds().getCentre());
        menu->setTopLeftPosition(juce::Desktop::getMousePosition() - itemCentre);
        window.click(*item);
        if (pumpUntil(menuClosed, closeLimit))
            return menuChoseAnItem(result);
    }
    return false;
}

/// How many items the open menu shows; -1 without one.
inline int countMenuItems() {
    auto* menu = waitForMenu();
    return menu == nullptr ? -1 : menu->getNumChildComponents();
}

} // namespace Kivo::test
