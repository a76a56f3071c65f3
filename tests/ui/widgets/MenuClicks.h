/// Chooses an item of a popup menu that the test window shows inside itself, with the mouse, as a
/// user does: the menu must have opened with a component of the window as its parent.
#pragma once

#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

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

/// Clicks the item at `index` (headers and separators count) of the open menu. Its action runs on
/// a later turn of the message loop, for which the caller waits. False when no menu or no such
/// item is there.
inline bool clickMenuItem(TestWindow& window, int index) {
    auto* menu = waitForMenu();
    if (menu == nullptr || !juce::isPositiveAndBelow(index, menu->getNumChildComponents()))
        return false;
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
            return true;
    }
    return false;
}

/// The same for a menu that opened on the desktop, in a window of its own: it takes the click
/// without a hover first, once it lets clicks through, and the caller finds its action done. False
/// when no menu or no such item is there, or the menu stayed open.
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
        if (pumpUntil(menuClosed, closeLimit)) {
            deliverPosted(); // the action, which the menu posts as it closes
            return true;
        }
    }
    return false;
}

/// How many items the open menu shows; -1 without one.
inline int countMenuItems() {
    auto* menu = waitForMenu();
    return menu == nullptr ? -1 : menu->getNumChildComponents();
}

} // namespace Kivo::test
