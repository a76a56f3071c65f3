// The layer tabs: which show and how they share the width, and what renaming, copying and
// pasting a layer change in the sound and in every bar that shows it.

#include "model/tables/DisplayNames.h"
#include "support/Audio.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/layertabs/GUI_LayerButtonBar.h"
#include "ui/pages/layers/GUI_LayerButton.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"

namespace Kivo::test {
namespace {

// Two bars of different styles on one editor, so that a change made through one can be looked for
// in the other.
struct LayerButtonBar : EditorTest {
    LayerButtonBar() {
        openEditor();
        bars[0] = std::make_unique<GUI_LayerButtonBar>(*editor, LayerTab::Style::plain);
        bars[1] = std::make_unique<GUI_LayerButtonBar>(*editor, LayerTab::Style::meters);
        for (int row = 0; row < 2; ++row) {
            // Both bars ask this callback which tabs to show, and it hands them a copy of the
            // list. Changing the list alone moves nothing; a bar has to lay itself out again.
            bars[size_t(row)]->getVisibleTabs = [this] { return shown; };
            window.add(*bars[size_t(row)], {0, 40 * row, 1200, 30});
        }
    }
    // The bars refer to the editor and sit in the window, both of which come from the base
    // fixture, so they are destroyed here before the base is.
    ~LayerButtonBar() override {
        for (auto& each : bars)
            each.reset();
    }

    // Plays for the given time and measures only the second half, leaving out the attack: 0.4 s is
    // measured from 0.2 to 0.4 s. The buffer is taken by value, so the caller's stays as it was.
    double level(double seconds, juce::MidiBuffer midi = {}) {
        return rms(slice(playLeft(*processor, seconds, midi), seconds / 2, seconds));
    }

    std::vector<int> shown{0, 1, 2};
    std::array<std::unique_ptr<GUI_LayerButtonBar>, 2> bars;
    GUI_LayerButtonBar& bar() { return *bars[0]; }
    GUI_LayerButtonBar& other() { return *bars[1]; }
};

TEST_F(LayerButtonBar, ShowsTheListedTabsSideBySideFromTheLeft) {
    EXPECT_EQ(bar().getName(), "buttonbar");
    EXPECT_EQ(bar().getTab(0).getButtonText(), "Main");
    EXPECT_TRUE(bar().getTab(0).getToggleState());
    EXPECT_FALSE(bar().getTab(0).isLayerTab());
    // Tab 0 is Main and belongs to no layer, so tab n stands for layer n - 1. The tests below
    // depend on that shift.
    EXPECT_EQ(bar().getTab(3).getLayerIndex(), 2);

    shown = {0, 3};
    bar().setBounds(0, 0, 1200, 30);
    // The bounds are the ones the bar already has, and JUCE does not report a resize when the size
    // stays the same. The explicit call makes the bar read the new list.
    bar().layout();
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index)
        EXPECT_EQ(bar().getTab(index).isVisible(), index == 0 || index == 3) << index;
    EXPECT_EQ(bar().getTab(0).getBounds(), juce::Rectangle(0, 0, 200, 30));
    // Two tabs could each have almost 600 of the 1200 pixels but stop at 200. The second starts at
    // 200 + 3 = 203, directly after the first, with no room kept for the hidden tabs.
    EXPECT_EQ(bar().getTab(3).getBounds(), juce::Rectangle(203, 0, 200, 30));

    shown.clear();
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index)
        shown.push_back(index);
    // This is 201 pixels. Seventeen tabs of 10 with gaps of 3 need 17 * 10 + 16 * 3 = 218, so the
    // row does not fit. The width has changed this time, so no separate layout call is needed.
    bar().setBounds(0, 0, 17 * 13 - 20, 30);
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index) {
        EXPECT_TRUE(bar().getTab(index).isVisible());
        EXPECT_EQ(bar().getTab(index).getWidth(), 10) << "each keeps its least width";
        EXPECT_EQ(bar().getTab(index).getX(), 13 * index) << "and the row runs over on the right";
    }
}

TEST_F(LayerButtonBar, ARenameShowsAtOnceInEveryBar) {
    auto& tab = dynamic_cast<GUI_LayerButton&>(bar().getTab(5));
    // Calling an empty std::function throws, so the test stops here if the bar has not set the
    // callback.
    ASSERT_TRUE(tab.onRename);
    tab.onRename("bass");
    EXPECT_EQ(engine().image().layers[4].properties.name, "bass");
    // The image keeps the name as typed, "bass", while the tab shows the display form with a
    // capital.
    EXPECT_EQ(bar().getTab(5).getButtonText(), OSHelpers::Layer::getLayerName(engine().image(), 4));
    EXPECT_TRUE(bar().getTab(5).getButtonText().contains("Bass"));
    // Nothing was called on the second bar; it has to follow a change made in the first.
    EXPECT_EQ(other().getTab(5).getButtonText(), bar().getTab(5).getButtonText());

    const juce::String longName = juce::String::repeatedString("x", 80);
    tab.onRename(longName);
    // The 80 characters are shortened to 63, and the name is not refused.
    EXPECT_EQ(engine().image().layers[4].properties.name.view().size(), 63u)
        << "cut so that the terminating zero stays";
}

TEST_F(LayerButtonBar, ALayerPastedIntoAnEmptySlotIsHeard) {
    auto& preset = engine().image();
    // Both start conditions are asserted, because the comparison below means nothing unless
    // exactly the first of these two layers sounds.
    ASSERT_NE(preset.layers[0].properties.enabled, 0) << "the start-up sound has its first layer";
    ASSERT_EQ(preset.layers[1].properties.enabled, 0);
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    const double one = level(0.4, note);
    ASSERT_GT(one, 1e-4);

    // The copy goes to the engine's clipboard and the paste reads it from there, so source and
    // target may be different tabs. Tab 1 is layer 0 and tab 2 is layer 1.
    bar().getTab(1).onCopy();
    EXPECT_TRUE(engine().getLayerClipboard().hasLayer);
    bar().getTab(2).onPaste();
    EXPECT_NE(preset.layers[1].properties.enabled, 0);
    // Compares the whole filter block byte for byte, so a field the paste forgot would show up.
    EXPECT_EQ(std::memcmp(&preset.layers[1].filters, &preset.layers[0].filters,
                          sizeof(preset.layers[0].filters)),
              0);

    // The paste ends all voices; a new note sounds on both layers.
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    const double two = level(0.4, note);
    EXPECT_GT(two, one * 1.5) << "two layers play the note";
    EXPECT_EQ(bar().getTab(2).getButtonText(), OSHelpers::Layer::getLayerName(preset, 1));
}

/// Two copies of the start-up layer, the first panned left and the second right, so that each
/// channel tells whether one of them sounds.
struct TwoLayers : LayerButtonBar {
    // Pan 0 is fully left and 127 fully right. The pans are written after the paste, which would
    // otherwise have copied one of them to both layers.
    TwoLayers() {
        bar().getTab(1).onCopy();
        bar().getTab(2).onPaste();
        engine().image().layers[0].amp.pan = 0;
        engine().image().layers[1].amp.pan = 127;
        engine().update();
        shown = {0, 1, 2};
        bar().layout();
    }

    /// Left and right, each against what the note gives with both layers sounding.
    std::pair<double, double> play() {
        juce::MidiBuffer note, off;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        const auto played = playStereo(*processor, 0.35, note);
        // Ends the note and lets its release run for 0.25 s, so that the next call starts from
        // silence and not from the tail of this one.
        playStereo(*processor, 0.25, off);
        return {rms(slice(played.left, 0.2, 0.35)), rms(slice(played.right, 0.2, 0.35))};
    }

    // Takes the tab number and not the layer index: tab(1) is the layer on the left, tab(2) the
    // one on the right.
    GUI_LayerButton& tab(int index) { return dynamic_cast<GUI_LayerButton&>(bar().getTab(index)); }
    void click(Kivo::GUI_MuteSolo& toggle, GUI_LayerButton& on, int modifiers = 0) {
        // The switches of a tab are hidden until the pointer is over it, so the hover has to come
        // before the click.
        window.hover(on);
        ASSERT_TRUE(toggle.isVisible()) << "shown while the tab is hovered";
        window.click(toggle, modifiers);
    }
};

TEST_F(TwoLayers, MuteAndSoloSwitchesAreHeard) {
    const auto [bothLeft, bothRight] = play();
    ASSERT_GT(bothLeft, 1e-4);
    ASSERT_GT(bothRight, 1e-4);
    // A channel counts as sounding above 0.3 of its level with both layers on. Each side has its
    // own reference, so a difference between left and right does no harm.
    const auto heard = [&](bool left, bool right) {
        const auto [l, r] = play();
        EXPECT_EQ(l > bothLeft * 0.3, left) << "left " << l << " of " << bothLeft;
        EXPECT_EQ(r > bothRight * 0.3, right) << "right " << r << " of " << bothRight;
    };

    click(tab(1).getMuteSwitch(), tab(1));
    EXPECT_TRUE(tab(1).getMuteSwitch().getToggleState());
    heard(false, true);
    // Moves the pointer to the Main tab. A switch that is on stays visible without the hover,
    // while the one on the other layer, being off, hides again.
    window.hover(bar().getTab(0));
    EXPECT_TRUE(tab(1).getMuteSwitch().isVisible()) << "stays while on";
    EXPECT_FALSE(tab(2).getMuteSwitch().isVisible());

    // For mute, shift means this layer alone: the first layer's mute goes off as the second's goes
    // on. Solo below has it the other way round, where the plain click is the exclusive one.
    click(tab(2).getMuteSwitch(), tab(2), shift);
    EXPECT_FALSE(tab(1).getMuteSwitch().getToggleState()) << "a shift-click mutes it alone";
    EXPECT_TRUE(tab(2).getMuteSwitch().getToggleState());
    heard(true, false);
    click(tab(2).getMuteSwitch(), tab(2));
    heard(true, true);

    click(tab(2).getSoloSwitch(), tab(2));
    EXPECT_TRUE(tab(2).getSoloSwitch().getToggleState());
    heard(false, true);
    click(tab(1).getSoloSwitch(), tab(1));
    EXPECT_FALSE(tab(2).getSoloSwitch().getToggleState()) << "a plain click solos it alone";
    heard(true, false);
    click(tab(2).getSoloSwitch(), tab(2), shift);
    // Bit n of the mask is layer n, so 0b11 means both are soloed. Only the low 16 bits are
    // compared.
    EXPECT_EQ(engine().image().properties.layerSoloMask & 0xFFFF, 0b11u)
        << "a shift-click solos beside the others";
    click(tab(1).getSoloSwitch(), tab(1), rightButton);
    // A right click changes just its own layer's bit: taking layer 0 out of 0b11 leaves 0b10, and
    // only the right channel is heard.
    EXPECT_EQ(engine().image().properties.layerSoloMask & 0xFFFF, 0b10u) << "so does a right click";
    heard(false, true);
    click(tab(2).getSoloSwitch(), tab(2));
    EXPECT_EQ(engine().image().properties.layerSoloMask & 0xFFFF, 0u)
        << "a plain click on a soloed layer clears them all";
    heard(true, true);
}

TEST_F(TwoLayers, AShiftClickRunsTheOwnersActionAndARightClickNoPress) {
    int shiftClicks = 0, clicks = 0;
    tab(2).onShiftClick = [&] { ++shiftClicks; };
    tab(2).onClick = [&] { ++clicks; };
    // One shift-click calls both callbacks, so an owner that sets both must expect its ordinary
    // action as well.
    window.click(tab(2), shift);
    EXPECT_EQ(shiftClicks, 1);
    EXPECT_EQ(clicks, 1) << "then the ordinary press";
    window.click(tab(2), rightButton);
    EXPECT_EQ(clicks, 1) << "a right click opens the menu instead";
    // Closes the menu that the right click opened, so it does not stay open after the test. The
    // result is true only if there was one to close.
    EXPECT_NE(juce::PopupMenu::dismissAllActiveMenus(), false);
}

TEST_F(LayerButtonBar, TabsThatShowActivityFollowTheLayerAndDimWhenItIsOff) {
    auto& settings = engine().getSharedSettings();
    // Both buttons stand for layer 0, one in the bar with meters and one in the plain bar, so any
    // difference between them comes from the style.
    auto& meters = dynamic_cast<GUI_LayerButton&>(other().getTab(1));
    auto& plain = dynamic_cast<GUI_LayerButton&>(bar().getTab(1));
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    playLeft(*processor, 0.05, note);

    // The limited case runs first, on a meter that has not moved yet. In the other order the level
    // could still be high from the live case.
    for (const bool still : {true, false}) {
        settings.limitAnimations = still;
        bar().updateMeters();
        other().updateMeters();
        EXPECT_EQ(meters.getLevel() > 0.5f, !still) << "limit animations " << still;
        EXPECT_EQ(plain.getLevel(), 0.0f) << "a plain tab shows no activity";
    }
    settings.limitAnimations = false;

    engine().image().featureMatrix[0].layerOff = 1;
    bar().updateMeters();
    other().updateMeters();
    // Component alpha is stored in 8 bits, in steps of about 0.004, so it does not come back
    // exactly; 0.01 allows for that.
    EXPECT_NEAR(meters.getAlpha(), GUI_LayerButton::dimmedAlpha, 0.01f) << "kept as a byte";
    EXPECT_EQ(plain.getAlpha(), 1.0f);
    EXPECT_EQ(other().getTab(2).getAlpha(), 1.0f) << "the next layer has its own switch";
}

TEST_F(LayerButtonBar, TheMenuOffersTheLayersNumberThenTheUsualNames) {
    const auto menu = bar().getTab(4).getNameMenu(3);
    // The argument is the layer index and counts from zero, while the suggested name counts from
    // one: 3 gives "layer4".
    EXPECT_TRUE(menu.startsWith("layer4|-|claps|crash|"));
    EXPECT_TRUE(menu.endsWith("|synth|vocal"));
    EXPECT_TRUE(menu.contains("|snare|^|arp|"));
}

} // namespace
} // namespace Kivo::test
