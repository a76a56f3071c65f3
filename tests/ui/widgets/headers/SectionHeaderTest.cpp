/*
 * Tests a section header both with and without its power button, by sending mouse clicks through a
 * skinned window. The fixture puts one header on a page and counts listener calls, so a test can
 * tell a click, which notifies, from setValue, which does not. Clicks on the title are followed by
 * pumping messages before their effect is checked, while clicks on the button itself are checked
 * at once. The last test needs no window and checks where the button is laid out.
 */
#include "ui/widgets/headers/GUI_SectionHeader.h"

#include "support/MessageLoop.h"
#include "ui/graphics/Fonts.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct Changes final : MoraNumericComponent::Listener {
    void numericComponentChanged(MoraNumericComponent&) override { ++count; }
    int count = 0;
};

/// A header on a page, with a listener that counts what it is told.
struct HeaderOnAPage : testing::Test {
    explicit HeaderOnAPage(bool withPowerButton = true) : header("Filter", withPowerButton) {
        skin.add(header, {10, 10, 200, 24});
        header.addListener(&changes);
    }
    // The listener has to go here: changes is declared after header, so it is destroyed first and
    // the header would be left holding a dangling listener.
    ~HeaderOnAPage() override { header.removeListener(&changes); }

    SkinnedWindow skin;
    GUI_SectionHeader header;
    Changes changes;
};

// TEST_F builds its fixture without arguments, so a header without a button needs a type of its
// own.
struct PlainHeaderOnAPage : HeaderOnAPage {
    PlainHeaderOnAPage() : HeaderOnAPage(false) {}
};

TEST_F(HeaderOnAPage, AClickAnywhereSwitchesThePowerAndTellsTheListeners) {
    ASSERT_TRUE(header.hasPowerButton());
    auto& power = *header.getPowerButton();
    EXPECT_TRUE(power.isVisible());
    EXPECT_EQ(power.getName(), "!");
    EXPECT_EQ(power.getTitle(), "Filter");

    skin.window.click({header, {120, 12}}); // on the title: the button is clicked for it
    pumpMessages(20);
    EXPECT_EQ(header.getValue(), 1.0);
    EXPECT_EQ(changes.count, 1);
    skin.window.click(power);
    EXPECT_EQ(header.getValue(), 0.0);
    EXPECT_EQ(changes.count, 2);

    header.setValue(1.0);
    EXPECT_TRUE(power.getToggleState());
    EXPECT_EQ(changes.count, 2) << "a shown value tells nobody";

    int clicks = 0;
    header.onClick = [&] { ++clicks; };
    // The header already shows 1.0. With a callback set, a title click runs the callback and
    // leaves both the value and the count of 2 alone, so the 3 below comes from the button click.
    skin.window.click({header, {120, 12}});
    pumpMessages(20);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(header.getValue(), 1.0) << "the callback takes the click's place";
    skin.window.click(power);
    EXPECT_EQ(clicks, 2) << "the button runs it too, before it tells the listeners";
    EXPECT_EQ(changes.count, 3);
}

TEST_F(PlainHeaderOnAPage, IgnoresClicksWithoutAPowerButtonOrCallback) {
    skin.window.click(header);
    pumpMessages(20);
    EXPECT_EQ(header.getValue(), 0.0);
    EXPECT_EQ(changes.count, 0);
    header.setValue(1.0);
    // Without a button there is no state to switch, so setValue leaves the value at 0.
    EXPECT_EQ(header.getValue(), 0.0);
}

TEST_F(PlainHeaderOnAPage, TakesItsFontFromTheLayoutAndShowsItsNameWithoutATitle) {
    const auto font = [&](int weight, float height) { return getFontFor(header, weight, height); };
    EXPECT_EQ(header.getTitleFont(), font(500, 15.0f));
    header.getProperties().set("size", 12);
    header.getProperties().set("weight", 700);
    EXPECT_EQ(header.getTitleFont(), font(700, 12.0f));

    EXPECT_EQ(header.getShownTitle(), "Filter");
    // An empty title makes getShownTitle fall back to the component's name.
    header.title = {};
    header.setName("filter section");
    EXPECT_EQ(header.getShownTitle(), "filter section");
}

TEST(SectionHeader, CentresAPowerButtonOfTheLayoutsSize) {
    // A checkSize of 0 means the property is left unset. Vertically the button is centred: (24 -
    // 20) / 2 = 2 and (30 - 16) / 2 = 7. Horizontally it sits at 0, unless the header is narrower
    // than the button: (10 - 20) / 2 = -5.
    const struct {
        int width, height, checkSize;
        juce::Rectangle<int> button;
    } cases[] = {
        {200, 24, 0, {0, 2, 20, 20}}, // no property: 20
        {200, 30, 16, {0, 7, 16, 16}},
        {10, 24, 0, {-5, 2, 20, 20}}, // narrower than the button: centred over it
    };
    for (const auto& [width, height, checkSize, button] : cases) {
        GUI_SectionHeader header("Amp", true);
        if (checkSize > 0)
            header.getProperties().set("checkSize", checkSize);
        header.setSize(width, height);
        EXPECT_EQ(header.getPowerButton()->getBounds(), button) << width << " x " << height;
    }
}

} // namespace
} // namespace Kivo::test
