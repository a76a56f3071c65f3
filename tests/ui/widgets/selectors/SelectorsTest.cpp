/*
 * Exercises the small selection widgets one by one, mostly with simulated clicks, and checks their
 * values, layouts, callbacks and drawn pixels. Tests that compare the skin's colours or disabled
 * looks use a SkinnedWindow, while the others use a plain TestWindow or none. Several tests delete
 * a button, page or tab while another widget still refers to it, to pin down that the reference is
 * dropped.
 */
#include "model/preset/Preset.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/selectors/GUI_FXSlider.h"
#include "ui/widgets/selectors/GUI_InvisibleDial.h"
#include "ui/widgets/selectors/GUI_LayerNameSelector.h"
#include "ui/widgets/selectors/GUI_PageSwitcher.h"
#include "ui/widgets/selectors/GUI_RadioSelector.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"
#include "ui/widgets/selectors/GUI_ValuePicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace Kivo::test {
namespace {

TEST(RadioSelector, LightsOneDotAndHasItsFirstItemAtTheTop) {
    SkinnedWindow skin;
    GUI_RadioSelector selector({"a", "b", "c", "d"}, true);
    skin.add(selector, {10, 10, 60, 80});
    // Items are numbered from 0, so four of them give a maximum of 3.
    EXPECT_EQ(selector.getMaximum(), 3.0);
    EXPECT_EQ(selector.getSelectedItem(), 0);
    const auto tint = selector.findColour(Colour::tint, true);
    // Four rows in 80 pixels are 20 high each, so y = 10 is the middle of the first.
    const juce::Point topDot(int(13 / 2), 10);
    EXPECT_EQ(snapshot(selector).getPixelAt(topDot.x, topDot.y), tint);

    // y = 75 lies in the last row, 60 to 80; values grow downwards.
    skin.window.click({selector, {30, 75}});
    EXPECT_EQ(selector.getValue(), 3.0) << "the bottom row";
    EXPECT_EQ(selector.getSelectedItem(), 3);

    selector.setValue(0.0);
    selector.setEnabled(false);
    // The dot drops to a fifth of full alpha, 0.2 * 255 = 51.
    EXPECT_NEAR(snapshot(selector).getPixelAt(topDot.x, topDot.y).getAlpha(), 0.2f * 255, 2)
        << "a disabled selector lights no dot";
}

TEST(RadioSelector, AClickPicksTheItemUnderIt) {
    SkinnedWindow skin;
    // Rows of 20 pixels top to bottom, or columns of 50 pixels left to right.
    const struct {
        // The item is the position divided by the row or column size: 45 / 20 gives 2, and 130 /
        // 50 gives 2.
        bool vertical;
        juce::Point<int> at;
        int item;
    } cases[] = {{true, {30, 5}, 0},   {true, {30, 45}, 2},   {true, {30, 75}, 3},
                 {false, {10, 10}, 0}, {false, {130, 10}, 2}, {false, {190, 10}, 3}};
    for (const auto& [vertical, at, item] : cases) {
        GUI_RadioSelector selector({"a", "b", "c", "d"}, vertical);
        skin.add(selector,
                 vertical ? juce::Rectangle{10, 10, 60, 80} : juce::Rectangle{10, 10, 200, 20});
        // No case expects item 1, so a click that does nothing fails in each of them.
        selector.setValue(1.0);
        skin.window.click({selector, at});
        EXPECT_EQ(selector.getSelectedItem(), item) << vertical << " " << at.toString();
    }
}

// The range 0 to 127 is divided into six steps of about 21.17, which gives seven vowels. 63.5 is
// exactly three steps, so it marks the fourth.
TEST(VowelSelector, MarksTheVowelOfEachStep) {
    GUI_VowelSelector vowels("vowel");
    const struct {
        double value;
        const char* vowel;
    } cases[] = {
        {0.0, "Ahh M"}, {127.0 / 6, "Ahh F"}, {63.5, "E"}, {5 * 127.0 / 6, "O"}, {127.0, "U"}};
    for (const auto [value, vowel] : cases) {
        vowels.setValue(value);
        EXPECT_EQ(vowels.getItems()[vowels.getSelectedItem()], vowel) << value;
    }
}

TEST(ValuePicker, WidensTheCurrentCellAndShrinksTheOthersWithTheirDistance) {
    TestWindow window;
    GUI_ValuePicker picker;
    window.add(picker, {0, 0, 140, 24});
    picker.setItems(" half | normal |double| x | y ");
    picker.setValue(2, false);
    // Cell 2 is current, and the cells clicked below come from this layout. It holds until the
    // click on cell 4 changes the value.
    const auto cells = picker.layOutCells();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_FLOAT_EQ(cells[2].getWidth(), 40.0f);
    // 100 pixels left for four cells of at least 1 pixel, grown by 18, 19, 19 and 18.
    EXPECT_NEAR(cells[1].getWidth(), 1.0f + 96.0f * 19 / 74, 0.5f);
    EXPECT_NEAR(cells[0].getWidth(), 1.0f + 96.0f * 18 / 74, 0.5f);
    EXPECT_NEAR(cells[3].getWidth(), cells[1].getWidth(), 0.5f);
    EXPECT_FLOAT_EQ(cells[0].getY(), 2.0f);

    int changes = 0;
    picker.onChange = [&] { ++changes; };
    picker.setValue(2, true);
    window.click({picker, cells[2].getCentre().toInt()});
    EXPECT_EQ(changes, 0) << "the current value is no change";
    window.click({picker, cells[4].getCentre().toInt()});
    EXPECT_EQ(picker.getValue(), 4);
    EXPECT_EQ(changes, 1);
    // Passing false changes the value without calling onChange, so the count stays at 1.
    picker.setValue(1, false);
    EXPECT_EQ(changes, 1);

    GUI_ValuePicker empty;
    window.add(empty, {0, 40, 100, 20});
    window.click(empty);
    EXPECT_EQ(empty.getValue(), 0) << "nothing to pick";
}

TEST(TabFrame, JoinsTheActiveTabToThePanelAndForgetsDeletedTabs) {
    juce::Component owner;
    GUI_TabFrame frame("tabs");
    owner.addAndMakeVisible(frame);
    frame.setBounds(0, 0, 200, 100);
    auto first = std::make_unique<juce::ToggleButton>("one");
    juce::ToggleButton second("two");
    for (auto* tab : {first.get(), &second}) {
        frame.addAndMakeVisible(*tab);
        frame.addTab(*tab);
    }
    first->setBounds(10, 0, 40, 20);
    second.setBounds(60, 0, 40, 20);

    EXPECT_EQ(frame.getActiveTab(), nullptr);
    EXPECT_TRUE(frame.getOutline().contains(5.0f, 5.0f)) << "a plain panel";

    // The buttons share no radio group, so both are on. The second is switched on first to show
    // that the order of registration decides, not the order of switching.
    second.setToggleState(true, juce::dontSendNotification);
    first->setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(frame.getActiveTab(), first.get()) << "the first registered";
    const auto outline = frame.getOutline();
    EXPECT_TRUE(outline.contains(30.0f, 10.0f)) << "the tab";
    // This point lies within the second tab, which is on but not the active one, so it is not
    // joined to the panel.
    EXPECT_FALSE(outline.contains(80.0f, 10.0f)) << "beside the tab, above the panel";
    EXPECT_TRUE(outline.contains(100.0f, 50.0f)) << "the panel";

    // The frame must drop the deleted tab. The second is still on and takes over.
    first.reset();
    EXPECT_EQ(frame.getActiveTab(), &second);
    // A hidden tab does not count as active even though its button is on.
    second.setVisible(false);
    EXPECT_EQ(frame.getActiveTab(), nullptr);
}

TEST(PageSwitcher, ShowsThePageOfTheButtonThatIsOn) {
    TestWindow window;
    juce::ToggleButton a("a"), b("b");
    juce::Component pageA("first"), pageB("second");
    // One shared group makes a click on either button switch the other off.
    for (auto* button : {&a, &b})
        button->setRadioGroupId(1);
    GUI_PageSwitcher switcher{{&a, &pageA}, {&b, &pageB}};
    window.add(switcher, {0, 40, 200, 100});
    window.add(a, {0, 0, 40, 20});
    window.add(b, {50, 0, 40, 20});
    std::vector<juce::String> shown;
    switcher.onPageChange = [&](const juce::String& name) { shown.push_back(name); };

    window.click(b);
    EXPECT_TRUE(pageB.isVisible());
    EXPECT_EQ(shown, std::vector<juce::String>{"second"});

    // Selecting by name sets the buttons as well as the pages but does not call onPageChange.
    switcher.showPage("first");
    EXPECT_TRUE(a.getToggleState());
    EXPECT_TRUE(pageA.isVisible());
    EXPECT_FALSE(pageB.isVisible());
    // An unknown name leaves no page shown and no button on, rather than keeping the last page.
    switcher.showPage("nothing");
    EXPECT_FALSE(a.getToggleState() || b.getToggleState() || pageA.isVisible() ||
                 pageB.isVisible());
    EXPECT_EQ(shown.size(), 1u) << "only clicks report";
}

TEST(PageSwitcher, SkipsWhatWentBeforeItAndLetsGoOfWhatOutlivesIt) {
    TestWindow window;
    juce::ToggleButton kept("kept");
    juce::Component keptPage("first");
    auto gone = std::make_unique<juce::ToggleButton>("gone");
    auto gonePage = std::make_unique<juce::Component>("second");
    auto switcher =
        std::make_unique<GUI_PageSwitcher>(std::initializer_list<GUI_PageSwitcher::Pair>{
            {&kept, &keptPage}, {gone.get(), gonePage.get()}});
    window.add(*switcher, {0, 40, 200, 100});
    window.add(kept, {0, 0, 40, 20});
    // The switcher still lists this pair, so showPage() must pass over it without touching the
    // deleted objects.
    gone.reset();
    gonePage.reset();
    switcher->showPage("first");
    EXPECT_TRUE(kept.getToggleState() && keptPage.isVisible());

    // On its way out the switcher must clear the handler it put on the button that outlives it.
    switcher.reset();
    EXPECT_FALSE(kept.onClick) << "a click would reach the deleted switcher";
    window.click(kept);
}

TEST(FXSlider, DrawsABipolarValueBarFromZero) {
    SkinnedWindow skin;
    GUI_FXSlider slider("amount");
    skin.add(slider, {10, 10, 122, 20});
    slider.setRange(-1.0, 1.0);
    slider.setValue(0.0);
    EXPECT_LT(slider.getValueBar().getWidth(), 0.01f);
    slider.setValue(1.0);
    const auto bar = slider.getValueBar();
    // With 11 pixels at each end the track is 100 wide, from 11 to 111. Zero lies at 61, so the
    // full value draws a bar of 50.
    EXPECT_NEAR(bar.getWidth(), (122.0f - 22.0f) / 2, 1.0f) << "from the middle";
    EXPECT_NEAR(bar.getRight(), 122.0f - 11.0f, 1.0f) << "to the track's end";

    slider.setRange(0.0, 1.0);
    slider.setValue(0.25);
    // Now zero is the left end of the track. A quarter of 100 pixels takes the bar from 11 to 36,
    // so the pixel at x = 20 is inside it.
    EXPECT_NEAR(slider.getValueBar().getX(), 11.0f, 0.5f);
    // Drawn in the skin's tint, not in the black that JUCE gives for no colour.
    const auto tint = slider.findColour(Colour::tint);
    // Stops here if the tint is not defined, as the comparison below would then pass on the
    // fallback colour.
    ASSERT_NE(tint, slider.findColour(0));
    const auto pixel = snapshot(slider).getPixelAt(20, 10);
    EXPECT_EQ(pixel, tint) << pixel.toDisplayString(true);
}

/// The brightest that any pixel of the picture is drawn, its alpha counted.
float brightestOf(const juce::Image& picture) {
    float brightest = 0.0f;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x) {
            const auto pixel = picture.getPixelAt(x, y);
            // Weighting by alpha makes a control that fades out count as darker, as well as one
            // that is drawn in darker colours.
            brightest = std::max(brightest, pixel.getBrightness() * pixel.getFloatAlpha());
        }
    return brightest;
}

TEST(Selectors, GreyOutWhenDisabled) {
    SkinnedWindow skin;
    TestContext context;
    auto preset = std::make_unique<OS_PRESET>();
    preset->layers[1].properties.name.assign("bass");
    const struct {
        const char* what;
        // A factory and not a finished control, so each one is made in its own pass and deleted at
        // the end of it.
        std::function<std::unique_ptr<juce::Component>()> make;
    } cases[] = {
        {"effect slider",
         [] {
             auto slider = std::make_unique<GUI_FXSlider>("amount");
             slider->setRange(0.0, 1.0);
             slider->setValue(0.6);
             return slider;
         }},
        {"tab frame", [] { return std::make_unique<GUI_TabFrame>("tabs"); }},
        {"layer name",
         [&] { return std::make_unique<GUI_LayerNameSelector>("name", context, *preset, 1); }},
    };
    for (const auto& [what, make] : cases) {
        const auto control = make();
        skin.add(*control, {10, 10, 140, 40});
        const float enabled = brightestOf(snapshot(*control));
        control->setEnabled(false);
        const float disabled = brightestOf(snapshot(*control));
        // Makes sure that the enabled control draws something clearly visible, so that the
        // comparison with the disabled one means something.
        EXPECT_GT(enabled, 0.2f) << what;
        EXPECT_LT(disabled, enabled * 0.5f) << what;
    }
}

TEST(InvisibleDial, ReportsAClickButNotADrag) {
    TestWindow window;
    GUI_InvisibleDial dial("wave");
    window.add(dial, {10, 10, 40, 40});
    int clicks = 0;
    dial.onClick = [&] { ++clicks; };
    // A drag also presses and releases the button, so the dial has to tell the two apart by the
    // movement.
    window.drag(dial, {0, -30});
    EXPECT_EQ(clicks, 0);
    window.click(dial);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Kivo::test
