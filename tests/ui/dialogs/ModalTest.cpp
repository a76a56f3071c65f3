#include "ui/dialogs/ModalDialog.h"

#include "support/MessageLoop.h"
#include "support/ThreadClock.h"
#include "support/Timing.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/panels/Spinner.h"

#include <chrono>
#include <cstring>

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct Overlay : testing::Test, WindowWithLook<LookAndFeel> {
    Overlay() {
        window.add(content, {0, 0, 800, 600});
        window.add(field, {20, 20, 100, 24});
        field.setWantsKeyboardFocus(true);
    }

    juce::Component content, field;
};

struct Panel : Modal {
    Panel() { setSize(600, 300); }
    void addButtons(int count) {
        for (int i = 0; i < count; ++i) {
            auto& button = *row.add(std::make_unique<juce::TextButton>());
            button.setSize(100, 35);
            addAndMakeVisible(button);
            addButton(&button);
        }
        resized();
    }
    juce::OwnedArray<juce::TextButton> row;
};

TEST_F(Overlay, LaysOutTheButtonRowAlongTheBottom) {
    for (const auto& [count, x, width] : {std::tuple(3, 40, 166), {4, 36, 124}}) {
        Panel panel;
        panel.addButtons(count);
        const auto first = panel.row[0]->getBounds();
        EXPECT_EQ(first.getX(), x) << count;
        EXPECT_EQ(first.getWidth(), width) << count;
        EXPECT_EQ(first.getBottom(), 300 - 36) << count;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(static_cast<bool>(panel.row[i]->getProperties()["defaultButton"]),
                      i == count - 1);
    }
}

TEST_F(Overlay, KeepsEveryKeyAndGivesTheFocusBackWhenTheLastCloses) {
    field.grabKeyboardFocus();
    Panel first, second;
    first.showIn(content);
    EXPECT_TRUE(Modal::isAnyOpen());
    EXPECT_EQ(first.getParentComponent()->getBounds(), content.getLocalBounds());
    EXPECT_EQ(first.getBounds().getCentre(), content.getLocalBounds().getCentre());
    EXPECT_TRUE(window.press('x'));
    EXPECT_TRUE(window.press(juce::KeyPress::escapeKey));

    second.showIn(content);
    second.close();
    EXPECT_TRUE(Modal::isAnyOpen());
    first.close();
    EXPECT_FALSE(Modal::isAnyOpen());
    EXPECT_TRUE(field.hasKeyboardFocus(false));
}

TEST_F(Overlay, FollowsTheParentsSize) {
    Panel panel;
    panel.showIn(content);
    content.setSize(500, 400);
    EXPECT_EQ(panel.getParentComponent()->getBounds(), content.getLocalBounds());
    EXPECT_EQ(panel.getBounds().getCentre(), juce::Point(250, 200));
    panel.close();
}

TEST_F(Overlay, CountsAsClosedWhenItsParentGoesFirst) {
    auto parent = std::make_unique<juce::Component>();
    window.add(*parent, {0, 0, 400, 400});
    Panel panel;
    panel.showIn(*parent);
    parent.reset();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(Modal::isAnyOpen());
    panel.close();
}

bool samePixels(const juce::Image& a, const juce::Image& b) {
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds() ||
        a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData left(a, juce::Image::BitmapData::readOnly),
        right(b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(left.getLinePointer(y), right.getLinePointer(y),
                        size_t(a.getWidth() * left.pixelStride)) != 0)
            return false;
    return true;
}

// A modal that opens while work goes on beneath (the librarian reading a new library as the
// update notice opens) took the spinner into its still picture, where the arc stayed after the
// work had ended.
TEST_F(Overlay, NoSpinnerThatHasStoppedStaysInAPictureBehindAModal) {
    Spinner spinner;
    spinner.colour = juce::Colours::white;
    content.addChildComponent(spinner);
    // Above the panels: the second's picture shows the first's panel over most of what lies behind,
    // and a spinner beneath that showed there only while its arc turned through the strip above it.
    spinner.setBounds(340, 15, 120, 120);
    Panel without;
    without.showIn(content);
    const auto unchanged = without.getWrapper().snapshot.createCopy();
    without.close();

    spinner.setVisible(true);
    pumpMessages(100); // until it has been drawn and turns
    Panel first, second;
    first.showIn(content);
    second.showIn(content);
    const auto secondBefore = second.getWrapper().snapshot.createCopy();
    ASSERT_FALSE(samePixels(first.getWrapper().snapshot, unchanged));

    spinner.setVisible(false);
    // The picture behind the first shows neither the spinner nor the second modal.
    EXPECT_TRUE(pumpUntil([&] { return samePixels(first.getWrapper().snapshot, unchanged); }));
    EXPECT_FALSE(samePixels(second.getWrapper().snapshot, secondBefore));
    second.close();
    first.close();
}

struct Dialog : Overlay {
    ModalDialog dialog{"Title", "Save *Pad 1*?", {"Cancel", " Save "}};
};

TEST_F(Dialog, ReturnPressesTheLastButtonOnceTheDialogHasClosed) {
    std::vector<std::pair<int, bool>> results;
    dialog.show(content, [&](int index) { results.emplace_back(index, dialog.isOpen()); });
    EXPECT_EQ(dialog.getName(), "Title");
    EXPECT_FALSE(window.press(juce::KeyPress::escapeKey));
    EXPECT_TRUE(window.press(juce::KeyPress::returnKey));
    pumpMessages(20);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::pair(1, false));
    EXPECT_FALSE(Modal::isAnyOpen());
}

TEST_F(Dialog, AButtonPressedTwiceReportsOnce) {
    int calls = 0;
    dialog.show(content, [&](int) { ++calls; });
    auto* cancel = dynamic_cast<juce::Button*>(dialog.getChildComponent(0));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->getButtonText(), "Cancel");
    cancel->triggerClick();
    cancel->triggerClick();
    pumpMessages(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(Dialog, MayBeReleasedOrShownAgainByItsOwnCallback) {
    auto owned = std::make_unique<ModalDialog>("Title", "Text", juce::StringArray{"OK"});
    owned->show(content, [&](int) { owned.reset(); });
    window.press(juce::KeyPress::returnKey);
    pumpMessages(20);
    EXPECT_EQ(owned, nullptr);

    int second = -1;
    dialog.show(content, [&](int) { dialog.show(content, [&](int index) { second = index; }); });
    window.press(juce::KeyPress::returnKey);
    pumpMessages(20);
    EXPECT_TRUE(dialog.isOpen());
    window.press(juce::KeyPress::returnKey);
    pumpMessages(20);
    EXPECT_EQ(second, 1);
}

/// Pixels of the highlight colour in what the dialog paints.
int highlightedPixels(ModalDialog& dialog) {
    const auto picture = snapshot(dialog);
    int count = 0;
    for (int y = 40; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            count += picture.getPixelAt(x, y).getGreen() > 140 &&
                     picture.getPixelAt(x, y).getRed() < 100;
    return count;
}

TEST_F(Dialog, HighlightsTheRunsBetweenAsterisksOutsideQuotes) {
    for (const auto& [text, highlighted] : {std::pair("Save *Pad 1*?", true),
                                            {"Load \"Glass*Bells\"?", false},
                                            {"No stars at all", false}}) {
        ModalDialog plain("Title", text, {});
        plain.showIn(content);
        EXPECT_EQ(highlightedPixels(plain) > 20, highlighted) << text;
        plain.close();
    }
}

TEST_F(Dialog, LaysItsMessageOutAgainWhenTheParentNarrows) {
    const juce::String words = "A long message that wraps onto further lines once the editor is "
                               "made narrow enough to need them, and not before.";
    dialog.setup("Title", words, {"OK"}, nullptr);
    dialog.showIn(content);
    const int wide = dialog.getHeight();
    content.setSize(400, 600);
    EXPECT_GT(dialog.getHeight(), wide);
    EXPECT_LE(dialog.getWidth(), 400);
    EXPECT_EQ(dialog.getBounds().getCentre(), content.getLocalBounds().getCentre());
    dialog.close();
}

TEST_F(Dialog, StacksItsComponentsAndKeepsFourButtons) {
    ModalDialog progress;
    progress.setup("Working", "", {"1", "2", "3", "4", "5"}, nullptr);
    progress.addProgressBar("files");
    progress.addSpacer(8);
    progress.addProgressBar("bytes");
    progress.showIn(content);
    EXPECT_EQ(progress.getHeight(), 32 + 8 + 32 + 95 + 2 * 80);
    EXPECT_EQ(progress.getWidth(), 268 + 2 * 80);
    ASSERT_NE(progress.getProgressBar("bytes"), nullptr);
    EXPECT_EQ(progress.getProgressBar("bytes")->getX(), 80);
    EXPECT_EQ(progress.getProgressBar("none"), nullptr);
    EXPECT_EQ(progress.getComboBox("files"), nullptr);
    int buttons = 0;
    for (auto* child : progress.getChildren())
        buttons += dynamic_cast<ModalDialog::DialogButton*>(child) != nullptr;
    EXPECT_EQ(buttons, 4);
    progress.close();
}

TEST_F(Dialog, ClosesCleanlyWhenTheWindowGoesWhileItIsOpen) {
    auto host = std::make_unique<TestWindow>();
    auto editor = std::make_unique<juce::Component>();
    host->setLookAndFeel(&look);
    host->add(*editor, {0, 0, 600, 400});
    dialog.show(*editor, [](int) {});
    editor.reset();
    host->setLookAndFeel(nullptr);
    host.reset();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_FALSE(Modal::isAnyOpen());
}

/// A page under the overlay that keeps asking to be painted again, as a playing viewer does.
struct BusyView final : juce::Component {
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::seagreen); }
};

struct Painted {
    double milliseconds; ///< for one paint of the whole window
    juce::Colour page;   ///< what the overlay shows of the page, away from its edges
};

/// Paints the whole window, at the root's scale, with a dialog open.
Painted paintWithDialog(float scale) {
    LookAndFeel look;
    const int width = 900, height = 640;
    TestWindow window{juce::roundToInt(width * scale), juce::roundToInt(height * scale)};
    window.setLookAndFeel(&look);
    juce::Component root;
    BusyView view;
    root.addAndMakeVisible(view);
    view.setBounds(100, 100, 500, 300);
    window.add(root, {0, 0, width, height});
    root.setTransform(juce::AffineTransform::scale(scale));
    ModalDialog dialog{"Title", "Import *it*?", {"Cancel", "Import"}};
    dialog.showIn(root);

    juce::Image frame(juce::Image::RGB, window.getWidth(), window.getHeight(), false);
    const auto paint = [&] {
        juce::Graphics g(frame);
        window.paintEntireComponent(g, true);
    };
    paint(); // anything made once is made now
    constexpr int frames = 12;
    const auto start = ThreadClock::now();
    for (int i = 0; i < frames; ++i)
        paint();
    const std::chrono::duration<double, std::milli> spent = ThreadClock::now() - start;
    const auto spot = (juce::Point(130.0f, 200.0f) * scale).toInt();
    const Painted painted{spent.count() / frames, frame.getPixelAt(spot.x, spot.y)};
    dialog.close();
    window.setLookAndFeel(nullptr);
    return painted;
}

// The overlay of an editor shown at 200 % is drawn pixel for pixel, as at 100 %: a backdrop or
// shadow stretched at every paint cost so much there that a page that kept repainting under the
// dialog left the window no time for the user's clicks.
TEST(OverlayCost, PerPixelTheSameAtTwiceTheScale) {
    if (!timedBuild)
        GTEST_SKIP() << "timings mean nothing under a sanitizer";
    const auto single = paintWithDialog(1.0f), twice = paintWithDialog(2.0f);
    std::printf("a paint of the window with a dialog open: %.2f ms at 100 %%, %.2f ms at 200 %%\n",
                single.milliseconds, twice.milliseconds);
    // Four times the pixels; a stretched image costs several times more per pixel.
    EXPECT_LT(twice.milliseconds, 4.0 * 2.0 * single.milliseconds + 1.0);

    // The same picture at both scales: the page under a half tint of (48, 48, 56).
    const auto expected = juce::Colours::seagreen.interpolatedWith(juce::Colour(48, 48, 56), 0.5f);
    for (const auto& shown : {single.page, twice.page}) {
        EXPECT_NEAR(shown.getRed(), expected.getRed(), 3) << shown.toString();
        EXPECT_NEAR(shown.getGreen(), expected.getGreen(), 3) << shown.toString();
        EXPECT_NEAR(shown.getBlue(), expected.getBlue(), 3) << shown.toString();
    }
}

} // namespace
} // namespace Kivo::test
