/*
 * Checks popup menus, combo boxes and a dialog button as the look draws them. The menu test opens
 * a real desktop window and has to run the message loop until it appears; the parent test asks the
 * look directly without showing a menu. The others take snapshots of single components and compare
 * them before and after a property, the pointer or the enabled state changes.
 */
#include "support/MessageLoop.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Returns the first desktop window that could be a menu, or null while none is open. The name or
// an empty title is a loose test, so tiny windows and the tests' own windows are ruled out as
// well. The desktop's component is merely borrowed.
juce::Component* findMenuWindow() {
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i);
            window->getName() == "PopupMenu" || window->getTitle().isEmpty())
            if (window->getWidth() > 20 && dynamic_cast<TestWindow*>(window) == nullptr)
                return window;
    return nullptr;
}

TEST(Menu, FillsItsCornersWhereWindowsCannotBeTranslucent) {
    if (juce::Desktop::canUseSemiTransparentWindows())
        GTEST_SKIP() << "this display composites translucent windows";
    LookAndFeel look;
    // The menu is shown without a target component to take a look from, so it falls back to the
    // default one.
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    juce::PopupMenu menu;
    menu.addItem(1, "Lowpass 24");
    menu.addItem(2, "Bandpass 12");
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetScreenArea({100, 100, 10, 10}));
    juce::Component* window = nullptr;
    // The menu opens asynchronously, so its window is polled for while messages run.
    EXPECT_TRUE(pumpUntil([&] { return (window = findMenuWindow()) != nullptr; }));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOpaque());
    const auto picture = window->createComponentSnapshot(window->getLocalBounds());
    EXPECT_EQ(picture.getPixelAt(0, 0), look.findColour(juce::PopupMenu::backgroundColourId));
    juce::PopupMenu::dismissAllActiveMenus();
    // Lets the menu finish closing while its look still exists; the look is a local of this test.
    pumpMessages(20);
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

/// Pixels of the arrow's colour at the right end of a combo box.
int arrowPixels(juce::ComboBox& box) {
    // Counts bright pixels in the last 30 columns, less a 2 pixel border. It can therefore count
    // only a light arrow on a dark box, and any light text reaching that strip would be counted
    // too.
    const auto picture = snapshot(box);
    int count = 0;
    for (int x = box.getWidth() - 30; x < box.getWidth() - 2; ++x)
        for (int y = 2; y < box.getHeight() - 2; ++y)
            count += picture.getPixelAt(x, y).getBrightness() > 0.6f;
    return count;
}

TEST(Menu, OpensInsideTheZoomedPartOfItsWindowSoThatItIsZoomedToo) {
    juce::Component window, zoomed, plain, target;
    window.addChildComponent(zoomed);
    window.addChildComponent(plain);
    zoomed.addChildComponent(target);
    zoomed.setTransform(juce::AffineTransform::scale(2.0f));
    LookAndFeel look;
    const auto parentFor = [&](juce::Component& on) {
        return look.getParentComponentForMenuOptions(
            juce::PopupMenu::Options().withTargetComponent(&on).withParentComponent(&window));
    };
    // The nearest transformed ancestor inside the window is chosen, so the menu inherits the scale
    // of 2. The plain component has none and keeps the parent it asked for.
    EXPECT_EQ(parentFor(target), &zoomed);
    EXPECT_EQ(parentFor(plain), &window);
    EXPECT_EQ(look.getParentComponentForMenuOptions(juce::PopupMenu::Options()), nullptr)
        << "a menu of its own window stays one";
}

TEST(Chrome, ACombosArrowCanBeLeftOut) {
    LookAndFeel look;
    juce::ComboBox box;
    box.setLookAndFeel(&look);
    box.setColour(juce::ComboBox::arrowColourId, juce::Colours::white);
    // Invisible text keeps the letters out of the arrow count.
    box.setColour(juce::ComboBox::textColourId, juce::Colours::transparentBlack);
    box.setBounds(0, 0, 160, 26);
    box.addItem("Lowpass 24", 1);
    box.setSelectedId(1);
    EXPECT_GT(arrowPixels(box), 10);
    const int narrowed = box.getChildComponent(0)->getWidth();
    EXPECT_LT(narrowed, 160);

    box.getProperties().set("drawArrow", false);
    // Setting a property does not lay the box out again. Without this call the label, child 0,
    // would keep the narrower width that leaves room for the arrow.
    box.resized();
    EXPECT_EQ(arrowPixels(box), 0);
    EXPECT_EQ(box.getChildComponent(0)->getWidth(), 160);
    box.setLookAndFeel(nullptr);
}

TEST(Chrome, DarkensACombosColoursUnderThePointerUnlessItIsDisabled) {
    WindowWithLook<LookAndFeel> fixture;
    juce::ComboBox box;
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colours::red);
    fixture.window.add(box, {10, 10, 160, 26});
    const auto background = [&] { return snapshot(box).getPixelAt(20, 13); };
    EXPECT_EQ(background(), juce::Colours::red);
    fixture.window.hover(box);
    EXPECT_EQ(background(), juce::Colours::red.darker(0.2f));
    // The pointer is still over the box, so the grey also shows that the disabled state wins over
    // hovering.
    box.setEnabled(false);
    const auto grey = background();
    EXPECT_EQ(grey.getSaturation(), 0.0f);
    EXPECT_NEAR(grey.getBrightness(), 0.375f, 0.01f);
}

TEST(Chrome, DrawsADialogButtonOutsideAnyDialog) {
    LookAndFeel look;
    ModalDialog::DialogButton button;
    button.setLookAndFeel(&look);
    button.setButtonText("OK");
    button.setSize(120, 35);
    // With no dialog around it the button has no dialog colour to take, so the default background,
    // brightened, is expected. The probe is near the top edge, away from the centred text.
    const auto picture = snapshot(button);
    EXPECT_EQ(picture.getPixelAt(60, 2).withAlpha(1.0f),
              juce::Colour(Modal::defaultBackground).brighter(0.2f));
    button.setLookAndFeel(nullptr);
}

} // namespace
} // namespace Kivo::test
