// The sample browser over an engine with no content installed.

#include "support/MessageLoop.h"
#include "ui/pages/effects/PanelFixture.h"
#include "ui/pages/oscillators/browser/GUI_SampleBrowser.h"
#include "ui/pages/oscillators/viewers/GUI_SampleSelector.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct Browser : PanelTest {
    Browser() {
        selector = std::make_unique<GUI_SampleSelector>(context, 0);
        skin.add(*selector, {40, 600, 400, 22});
    }
    ~Browser() override { selector.reset(); }

    std::unique_ptr<GUI_SampleSelector> selector;
};

TEST_F(Browser, OpensAboveItsFieldAndClosesOnTheNextTurn) {
    selector->openBrowser();
    auto* browser = selector->getBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->getShownSources(),
              (juce::StringArray{"All Samples", "---", "User Samples"}));
    EXPECT_TRUE(browser->getSourceList().isRowSelected(0));
    // The panel's right edge and bottom meet the field's right edge and top.
    const auto field = selector->getBounds();
    EXPECT_EQ(browser->getRight() - 20, field.getRight());
    EXPECT_EQ(browser->getBottom() - 20, field.getY());
    EXPECT_FALSE(browser->hitTest(5, 5)); // the shadow's margin lets clicks through

    browser->close();
    EXPECT_NE(selector->getBrowser(), nullptr);
    pumpMessages(20);
    EXPECT_EQ(selector->getBrowser(), nullptr);
    EXPECT_TRUE(engine().sampleBrowserShowsAll); // "All Samples" was selected
}

TEST_F(Browser, ASecondOpeningReplacesTheFirst) {
    selector->openBrowser();
    auto* first = selector->getBrowser();
    first->getSourceList().selectRow(2);
    selector->openBrowser();
    EXPECT_NE(selector->getBrowser(), nullptr);
    EXPECT_FALSE(engine().sampleBrowserShowsAll);
    EXPECT_TRUE(selector->getBrowser()->getSourceList().isRowSelected(0)); // the slot's own: none
}

} // namespace
} // namespace Kivo::test
