/*
 * Tests the logging window: which entries it shows, the support text it saves, the contrast of its
 * buttons, and how its place and level are read from and written to a settings file. The window is
 * shared through the logging singleton and reads its settings as it is made, so the fixture writes
 * the file first and closes the window after each test. Tests call entriesChanged themselves to
 * bring the shown rows up to date.
 */
#include "ui/dialogs/LoggingWindow.h"

#include "base/files/Files.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace Kivo::test {
namespace {

struct LogWindow : testing::Test {
    // The window would otherwise outlive the test and bring its settings into the next one. The
    // body runs before `owner` is destroyed.
    ~LogWindow() override { Logging::getInstance()->closeWindow(); }

    // Settings take effect only when no window is open yet: an open one is handed back as it is.
    // Without settings the file is removed, so that the defaults apply.
    LoggingWindow& open(const juce::String& settings = {}) {
        const auto file = LoggingWindow::getSettingsFile();
        file.getParentDirectory().createDirectory();
        if (settings.isEmpty())
            file.deleteFile();
        else
            EXPECT_TRUE(file.replaceWithText(settings));
        return *dynamic_cast<LoggingWindow*>(getLogWindow(owner));
    }

    juce::Component owner;
};

TEST_F(LogWindow, IsOneWindowNamedForTheProduct) {
    auto& window = open();
    EXPECT_EQ(window.getName(), "Kivo Lumar logging window");
    EXPECT_EQ(&window, getLogWindow(owner));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.getBounds(), juce::Rectangle(100, 100, 600, 800));
}

TEST_F(LogWindow, ClearHidesWhatCameBeforeThisSecond) {
    auto& window = open();
    Logging::log("before", LogLevel::info);
    // Clearing works in whole seconds. Waiting for the clock to tick puts "before" in an earlier
    // second than the clear, while "after" may share the clear's second and must still show.
    const auto start = std::time(nullptr);
    while (std::time(nullptr) == start)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    window.clear();
    Logging::log("after", LogLevel::info);
    window.entriesChanged();
    ASSERT_EQ(window.getNumShown(), 1);
    EXPECT_TRUE(window.getRowText(0).endsWith(" - after"));
    // A row past the last is empty text, not an error.
    EXPECT_EQ(window.getRowText(1), "");

    // Each refresh adds what is new, once.
    window.entriesChanged();
    Logging::log("later", LogLevel::warning);
    window.entriesChanged();
    ASSERT_EQ(window.getNumShown(), 2);
    EXPECT_TRUE(window.getRowText(1).endsWith(" - later"));
}

TEST_F(LogWindow, SavesTheSupportTextWithEveryEntryToTheDesktop) {
    // At this level the window leaves out info entries, yet the saved text must hold one.
    auto& window = open(R"({"/log_level": 3})");
    const auto desktop = juce::File::getSpecialLocation(juce::File::userDesktopDirectory);
    ASSERT_TRUE(desktop.deleteRecursively()) << "the folder is made when it is missing";
    Logging::log("only in the support text", LogLevel::info);
    window.entriesChanged();

    juce::Button* save = nullptr;
    for (auto* child : window.getContentComponent()->getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child);
            button != nullptr && button->getButtonText() == "Save to Desktop")
            save = button;
    ASSERT_NE(save, nullptr);
    // Called directly instead of through a click, so the file is written by the time the call
    // returns.
    save->onClick();

    const auto file = desktop.getChildFile("Kivo Lumar Support Info.txt");
    ASSERT_TRUE(file.existsAsFile());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.contains("INFO - only in the support text\r\n")) << "every level";
    // With the CR LF pairs taken out, any LF left over would be a line that ends without its CR.
    EXPECT_FALSE(text.replace("\r\n", "").contains("\n")) << "every line ends in CR LF";
}

/// WCAG relative luminance, from 0 for black to 1 for white.
double luminance(juce::Colour colour) {
    // Undoes the sRGB curve, as luminance adds up light and not channel values: channel 128 is
    // 0.502 of the full value but gives about 0.216 of the light.
    const auto linear = [](juce::uint8 channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.getRed()) + 0.7152 * linear(colour.getGreen()) +
           0.0722 * linear(colour.getBlue());
}

TEST_F(LogWindow, ButtonsShowTheirLightTextOnADarkFillThatStandsOutFromTheBar) {
    auto& content = *open().getContentComponent();
    // Taken at scale 1, so that component coordinates are also pixel positions in the picture.
    const auto picture = content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    const auto bar = picture.getPixelAt(1, 1);
    constexpr double readable = 4.5; // contrast ratio for normal text
    int buttons = 0;
    for (auto* child : content.getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child)) {
            ++buttons;
            const auto text = button->findColour(juce::TextButton::textColourOffId);
            // Just inside the left edge at half height, to meet the fill and neither the border
            // nor the text.
            const auto fill =
                picture.getPixelAt(button->getX() + 3, button->getBounds().getCentreY());
            // White on black gives 1.05 / 0.05 = 21. The text is always the upper term, so dark
            // text on a light fill comes out below 1 and fails as well.
            EXPECT_GE((luminance(text) + 0.05) / (luminance(fill) + 0.05), readable)
                << button->getButtonText();
            EXPECT_GT(luminance(fill), luminance(bar)) << button->getButtonText();
        }
    // Makes sure the loop did check buttons.
    EXPECT_EQ(buttons, 2);
}

TEST_F(LogWindow, ReadsItsPlaceAndLevelFromItsSettings) {
    // The "fs" before the four numbers is passed over when the place is read.
    auto& window = open(R"({"/window_pos": "fs 10 20 300 400", "/log_level": 3, "/other": 1})");
    EXPECT_EQ(window.getBounds(), juce::Rectangle(10, 20, 300, 400));
    Logging::log("a note", LogLevel::info);
    Logging::log("a warning", LogLevel::warning);
    window.entriesChanged();
    for (int i = 0; i < window.getNumShown(); ++i)
        EXPECT_FALSE(window.getRowText(i).contains("a note"));

    window.setVisible(true);
    window.setBounds(30, 40, 320, 420);
    // Closing is what writes the new place, and the unknown key has to survive that.
    Logging::getInstance()->closeWindow();
    const auto saved = LoggingWindow::getSettingsFile().loadFileAsString();
    EXPECT_TRUE(saved.contains("\"/window_pos\": \"30 40 320 420\"")) << saved;
    EXPECT_TRUE(saved.contains("\"/other\"")) << saved;
}

TEST_F(LogWindow, FallsBackOnItsDefaultPlaceAndLeavesItsSettingsAloneUntilShown) {
    const auto primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // A place that cannot be used gives the default size. The far-off one is set 100 in from the
    // primary display's usable area, which need not start at 0, 0.
    const struct {
        const char* position;
        juce::Rectangle<int> bounds;
    } cases[] = {
        {"10 20 150 400", {100, 100, 600, 800}}, // too narrow
        {"", {100, 100, 600, 800}},              // none
        {"a b c d", {100, 100, 600, 800}},       // no numbers
        {"-90000 20 300 400", {primary.getX() + 100, primary.getY() + 100, 600, 800}},
    };
    for (const auto& [position, bounds] : cases) {
        const auto settings = juce::String(R"({"/window_pos": ")") + position + "\"}";
        EXPECT_EQ(open(settings).getBounds(), bounds) << position;
        // Closed within the loop, since the next round would otherwise get this same window and
        // its settings would go unread.
        Logging::getInstance()->closeWindow();
        EXPECT_EQ(LoggingWindow::getSettingsFile().loadFileAsString(), settings)
            << "a window that was never shown keeps the file as it was";
    }
}

} // namespace
} // namespace Kivo::test
