/*
 * Checks that the edits behind the editor's menus, and the OSHelpers calls they share, reach the
 * preset image, refresh the page on show and can be heard. A test builds a menu from the current
 * image, reads it as text, runs one item's action directly and then looks at the image again. The
 * Edits fixture supplies an open editor with a second layer switched on. LiveEdits adds a second
 * pitch to that, so that edits made while a key is held can be told apart by frequency. A menu
 * describes the image at the time it was built, so tests build a new one after changing the image.
 */
#include "ui/editor/edits/StructuralEdits.h"
#include "engine/edits/LiveEdits.h"
#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/menus/AddEffectMenu.h"
#include "ui/editor/menus/DestinationMenus.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <functional>

namespace Kivo::test {
namespace {

/// A menu's items as the user reads them: "-" for a separator, "[x]" before a ticked item, "( )"
/// around a disabled one and "…" after one that opens a sub-menu.
std::vector<std::string> readMenu(const juce::PopupMenu& menu) {
    std::vector<std::string> texts;
    // This iterator stays on the top level, so the contents of a sub-menu are not listed; the dots
    // added below are their only trace.
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();) {
        const auto& item = items.getItem();
        if (item.isSeparator) {
            texts.emplace_back("-");
            continue;
        }
        // The marks go on from the inside out: dots, then the tick, then the brackets. A disabled
        // item with a sub-menu therefore reads "(Insert2...)", and the expected texts must follow
        // that order.
        auto text = item.text.toStdString() + (item.subMenu ? "..." : "");
        if (item.isTicked)
            text = "[x] " + text;
        if (!item.isEnabled)
            text = "(" + text + ")";
        texts.push_back(text);
    }
    return texts;
}

/// Runs the action of the item with this text.
void pick(const juce::PopupMenu& menu, const juce::String& text) {
    // The search goes into sub-menus and compares the plain item text, without the marks that
    // readMenu adds. An item with no action is passed over even if its text matches.
    for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
        if (items.getItem().text == text && items.getItem().action) {
            // The action runs before pick returns, so a test can check the image on its next line.
            // The return keeps a second item of the same text from running too.
            items.getItem().action();
            return;
        }
    ADD_FAILURE() << "no item " << text;
}

// The number is the one the user sees and counts from one, so layers[2] is label(3, "Bass"). The
// tests use the same form for layers and for effect groups.
std::string label(int number, const char* word) {
    return OSHelpers::OSC::makeOscillatorName(number, word).toStdString();
}

// Layers 0 and 2 are on and layer 1 is off, so a test that confuses an index with a position in
// the menu fails.
struct Edits : EditorTest {
    Edits() {
        openEditor();
        image().layers[2].properties.enabled = 1;
        image().layers[2].properties.name.assign("bass");
    }

    // Gives the engine's own image and not a copy: what a test writes here is what the menus and
    // edits see.
    OS_PRESET& image() { return engine().image(); }
};

// The menu belongs to oscillator slot 0. It lists the enabled layers, ticks those that play the
// slot, and a pick turns that link on or off.
TEST_F(Edits, TheOscillatorMenuTicksTheLayersThatPlayItAndSwitchesThem) {
    juce::PopupMenu menu;
    OSHelpers::OSC::buildOSCDestMenu(*editor, menu, 0);
    EXPECT_EQ(readMenu(menu), (std::vector{"[x] " + label(1, "Layer"), label(3, "Bass")}));

    // Both picks use the menu built above. The first adds slot 0 to layer 2, giving users {0, 2};
    // the second takes it from layer 0, which leaves that layer with no oscillator at all.
    pick(menu, OSHelpers::Layer::getLayerName(image(), 2));
    EXPECT_EQ(OSHelpers::Layer::getLayersUsingOscillator(image(), 0), (std::vector{0, 2}));
    pick(menu, OSHelpers::Layer::getLayerName(image(), 0));
    EXPECT_TRUE(OSHelpers::Layer::getOscillators(image(), 0).empty())
        << "the only oscillator of a layer can be taken out";

    // With every layer off there is nothing to list, and the menu has no items rather than a lone
    // separator or a placeholder.
    for (auto& layer : image().layers)
        layer.properties.enabled = 0;
    juce::PopupMenu none;
    OSHelpers::OSC::buildOSCDestMenu(*editor, none, 0);
    EXPECT_EQ(none.getNumItems(), 0);
}

TEST_F(Edits, TheLayerMenuOffersTheGroupsInUseAndANewOneWhenItChangesSomething) {
    // Builds the menu anew on each call, since its items and ticks depend on which groups the
    // layers use at that moment.
    const auto menuFor = [&](int layer) {
        juce::PopupMenu menu;
        OSHelpers::Layer::buildLayerDestMenu(*editor, menu, layer);
        return menu;
    };
    // The separator that would open the groups in use stands alone, so the menu shows one.
    EXPECT_EQ(readMenu(menuFor(0)), (std::vector<std::string>{"[x] Main FX", "-", "New FX Group"}));

    // No group is in use yet, so the first new one is index 0, shown to the user as number 1.
    pick(menuFor(2), "New FX Group");
    EXPECT_EQ(image().layers[2].properties.fxGroup, 0);
    // Layer 5 puts group index 4 in use, shown as number 5. Groups 1 to 3 stay free, so the list
    // has a gap and must go by group and not by count.
    image().layers[5].properties.enabled = 1;
    image().layers[5].properties.fxGroup = 4;
    image().fxGroups[4].properties.name.assign("fxgrp5");
    const std::vector<std::string> groups{"Main FX", "-", "[x] " + label(1, "FXGrp"),
                                          label(5, "FXGrp")};
    EXPECT_EQ(readMenu(menuFor(2)), groups) << "alone in its group, it gains nothing by a new one";
    EXPECT_EQ(readMenu(menuFor(0)).back(), "New FX Group");

    // After these writes layer 0 is in group 0 and layers 2 and 5 share group 4. For layer 0 the
    // last of its two writes counts.
    image().layers[0].properties.fxGroup = 4;
    image().layers[2].properties.fxGroup = 4;
    image().layers[0].properties.fxGroup = 0;
    auto shared = menuFor(0);
    // Entry 0 is the main group and entry 1 the separator, so entry 2 is the first group in use.
    EXPECT_EQ(readMenu(shared)[2], "[x] " + label(1, "FXGrp")) << "groups in their own order";
    EXPECT_EQ(readMenu(menuFor(2)).back(), "New FX Group") << "it shares group 5 with layer 5";
    // Layer 0 holds group 0 and layer 5 still holds group 4, so the lowest group without a layer
    // is 1.
    pick(menuFor(2), "New FX Group");
    EXPECT_EQ(image().layers[2].properties.fxGroup, 1) << "the first free group";
}

TEST_F(Edits, AStructuralEditRefreshesTheLayersPageOnceAndShowsWhatItWrote) {
    auto* layers = &counted(PageId::layers);
    // The page is shown before the count is read, so the refresh that showing it may cause is not
    // taken for one caused by the edit.
    front().showPage(PageId::layers);
    juce::ToggleButton mute;
    // Binds a bare toggle to the mute byte. Nothing here sets the toggle itself, so its state
    // later proves that the edit also brought bound controls up to date.
    editor->getDirectMemory().add(mute, BoundField(image().layers[0].properties.mute));

    const int before = layers->refreshCount;
    OSHelpers::Layer::setMuted(*editor, 0, true);
    EXPECT_EQ(layers->refreshCount, before + 1);
    EXPECT_TRUE(mute.getToggleState());
    // The routing page is hidden, so it is only marked as out of date.
    EXPECT_TRUE(front().isStale(PageId::routing));

    OSHelpers::Layer::addLayer(*editor, 7);
    EXPECT_EQ(layers->refreshCount, before + 2);
    EXPECT_TRUE(image().layers[7].properties.enabled);
}

/// A held key on two dark layers a fifth apart, each on a slot of its own, played in real time
/// while the edits run through the editor on the message thread.
struct LiveEdits : Edits {
    static constexpr int key = 57;                              ///< 110 Hz on a saw
    static constexpr double low = 110.0;                        ///< layer 0, slot 0
    // Seven equal-tempered semitones are a factor of 2^(7/12), about 1.4983, so the second layer
    // sounds near 164.8 Hz.
    static constexpr double fifth = 110.0 * 1.4983070768766815; ///< layer 2, slot 1, 7 semitones up

    LiveEdits() {
        auto& second = image().layers[2];
        // The layer's sources are cleared first so that it plays slot 1 alone. Otherwise the low
        // tone could come from both layers, and its level would no longer tell which one is
        // silent.
        second.sources.plays = {};
        second.sources.plays[1] = 1;
        image().oscillators[1].transpose = 7;
        image().oscillatorNames[1].path.assign("OSC/BASIC_SAW");
        engine().getOscillatorSlots().createGenerator(1);
        for (const int layer : {0, 2})
            image().layers[size_t(layer)].filters.front().cutoff = 30;
        // Hands the direct writes above to the engine before a test starts to play.
        engine().update();
        front().showPage(PageId::layers);
        // Lets messages left from opening the editor and showing the page run now, so they do not
        // fall among the counted refreshes.
        pumpMessages(50);
    }
};

TEST_F(LiveEdits, MutesSolosNewGroupsAndADeletedLayerAreHeardAtOnceWithoutAClickAndAnEffectJoins) {
    auto& layers = counted(PageId::layers);
    LivePlayer player(*processor, {keyDown(key)});
    // One edit with what should be heard once it has settled: the low tone of layer 0, the fifth
    // of layer 2, or both. Most edits are expected to refresh the layers page once.
    struct Step {
        const char* what;
        std::function<void()> edit;
        bool lowHeard, fifthHeard;
        int layersPageRefreshes = 1;
    };
    // The steps build on each other, and each starts from the state the last one left. Every mute
    // or solo is therefore undone by the next step before another is tried.
    const std::vector<Step> steps{
        {"both layers", [] {}, true, true, 0},
        {"slot 1 muted", [&] { OSHelpers::OSC::setMuted(*editor, 1, true); }, true, false},
        {"slot 1 back", [&] { OSHelpers::OSC::setMuted(*editor, 1, false); }, true, true},
        {"layer 2 soloed", [&] { OSHelpers::Layer::setSoloed(*editor, 2, true); }, false, true},
        {"solo off", [&] { OSHelpers::Layer::setSoloed(*editor, 2, false); }, true, true},
        {"layer 2 muted", [&] { OSHelpers::Layer::setMuted(*editor, 2, true); }, true, false},
        {"layer 2 back", [&] { OSHelpers::Layer::setMuted(*editor, 2, false); }, true, true},
        {"layer 2 sent to a new group",
         [&] {
             juce::PopupMenu menu;
             OSHelpers::Layer::buildLayerDestMenu(*editor, menu, 2);
             pick(menu, "New FX Group");
             EXPECT_EQ(image().layers[2].properties.fxGroup, 0);
         },
         true, true},
        {"layer 2 deleted", [&] { OSHelpers::Layer::deleteLayer(*editor, 2); }, true, false},
        // A chain edit concerns the routing page alone.
        {"a bucket delay added to the main chain",
         [&] { pick(OSHelpers::FX::buildAddEffectMenu(*editor, mainFxGroup, 0), "Bucket Delay"); },
         true, false, 0},
    };

    // Each step has 0.35 s, of which the first 0.15 s is not measured, so fades may finish. Step
    // 3, the solo, starts at 1.05 s and is measured from 1.20 to 1.40 s.
    constexpr double stepSeconds = 0.35, settleSeconds = 0.15;
    std::vector<int> refreshes;
    for (size_t i = 0; i < steps.size(); ++i) {
        // The times count from the start of playing and not from the last edit, so a slow edit
        // does not push all later steps out of their stretches.
        player.waitUntil(stepSeconds * double(i));
        // The count is read right before and after the edit, so a refresh that came later through
        // the message loop would not be counted.
        const int before = layers.refreshCount;
        steps[i].edit();
        refreshes.push_back(layers.refreshCount - before);
    }
    const auto sound = player.finish(stepSeconds * double(steps.size()));

    const auto stretch = [&](size_t i) {
        const double from = stepSeconds * double(i) + settleSeconds;
        return slice(sound, from, stepSeconds * double(i + 1));
    };
    // The first stretch, with both layers sounding, is the measure for all others. Both levels
    // must be clearly above zero, as they are divisors below.
    const double lowLevel = amplitudeAt(stretch(0), low);
    const double fifthLevel = amplitudeAt(stretch(0), fifth);
    ASSERT_GT(lowLevel, 1e-3);
    ASSERT_GT(fifthLevel, 1e-3);
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        // Levels are shares of the first stretch. A tone at 0.2 fails either way, because it is
        // neither above 0.5 nor below 0.05, so a half-done mute does not pass.
        const double heardLow = amplitudeAt(stretch(i), low) / lowLevel;
        const double heardFifth = amplitudeAt(stretch(i), fifth) / fifthLevel;
        if (step.lowHeard)
            EXPECT_GT(heardLow, 0.5) << step.what;
        else
            EXPECT_LT(heardLow, 0.05) << step.what;
        if (step.fifthHeard)
            EXPECT_GT(heardFifth, 0.5) << step.what;
        else
            EXPECT_LT(heardFifth, 0.05) << step.what;
    }
    // Checking starts at 0.1 s, which leaves out the attack of the note, and runs over every edit
    // to the end.
    expectNoClickInPlaying(player, sound, 0.1, stepSeconds * double(steps.size()));

    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(refreshes[i], steps[i].layersPageRefreshes) << steps[i].what;
    EXPECT_TRUE(front().isStale(PageId::routing)) << "the hidden page waits to be shown";
    EXPECT_TRUE(image().fxGroups[size_t(mainFxGroup)].chain.bucketDelay.enabled);
}

TEST_F(Edits, TheAddEffectMenuListsEveryUnitInNaturalOrder) {
    const auto menu = OSHelpers::FX::buildAddEffectMenu(*editor, 3, 0);
    const auto texts = readMenu(menu);
    // Gives the position in the menu. A text that is missing gives texts.size(), which is greater
    // than any real position.
    const auto at = [&](const std::string& text) {
        return std::ranges::find(texts, text) - texts.begin();
    };
    // The default chain of a group holds the boost, the bands, two inserts, the gate, the delay
    // and the reverb.
    EXPECT_LT(at("Bucket Delay"), at("(Delay)"));
    // Units already in the chain are listed but disabled, which is why Delay and Insert2 stand in
    // brackets while EQ and Insert3 can be picked.
    EXPECT_LT(at("(Delay)"), at("EQ..."));
    EXPECT_LT(at("(Insert2...)"), at("Insert3..."));
    EXPECT_EQ(texts.size(), 23u - 4u + 1u);

    pick(menu, "Bucket Delay");
    // A reference into the image, so the checks at the end of the test see what the later pick
    // writes.
    const auto& chain = image().fxGroups[3].chain;
    EXPECT_EQ(chain.properties.slotIds[0].view(), "bucket delay");
    EXPECT_TRUE(chain.bucketDelay.enabled);

    // The menu above was built for position 0 and its unit came first in the chain. This one is
    // built with -1, and its unit ends up last, at count - 1.
    const auto again = OSHelpers::FX::buildAddEffectMenu(*editor, 3, -1);
    EXPECT_EQ(std::ranges::count(readMenu(again), "(Bucket Delay)"), 1);
    // Points into the menu "again", which owns its sub-menus and must outlive this pointer.
    const juce::PopupMenu* insert3 = nullptr;
    for (juce::PopupMenu::MenuItemIterator items(again); items.next();)
        if (items.getItem().text == "Insert3")
            insert3 = items.getItem().subMenu.get();
    ASSERT_NE(insert3, nullptr);
    const auto types = readMenu(*insert3);
    EXPECT_EQ(types.size(), 31u);
    EXPECT_LT(std::ranges::find(types, "Analog Phaser"),
              std::ranges::find(types, "Analog Phaser 2"));
    pick(*insert3, "Tube");
    // Insert3 is inserts[2], as the names count from one and the array from zero.
    EXPECT_EQ(chain.inserts[2].properties.type, InsertType::tube);
    EXPECT_EQ(chain.properties.slotIds[size_t(chain.properties.count - 1)].view(), "insert3");
}

// The menu shows one set of names and stores another, so both directions are checked: a display
// name gives the path, and a path gives its display name.
TEST(WaveformMenu, MapsItsTenNamesToTheWaveformsThatItStores) {
    GUI_DropdownMenu menu("wave");
    OSHelpers::OSC::buildWaveformMenu(menu);
    EXPECT_EQ(menu.getNumItems(), 10);
    EXPECT_EQ(menu.getItemText(0), "Sine");
    EXPECT_EQ(menu.mapFromDisplay("Saw -> Square"), "OSC/MORPH_SAWSQR");
    EXPECT_EQ(menu.mapToDisplay("OSC/NOISE_BLUE"), "Pitched Noise");
}

TEST(FmOperatorColours, AreTheLooksFourWarmColours) {
    juce::Component component;
    component.setColour(Colour::red, juce::Colours::red);
    component.setColour(Colour::neonYellow, juce::Colours::yellow);
    EXPECT_EQ(OSHelpers::OSC::getFmOperatorColour(component, 0), juce::Colours::red);
    EXPECT_EQ(OSHelpers::OSC::getFmOperatorColour(component, 3), juce::Colours::yellow);
    // An operator index past the four colours gives the default colour, which is transparent,
    // instead of reading further.
    EXPECT_EQ(OSHelpers::OSC::getFmOperatorColour(component, 4), juce::Colour());
}

} // namespace
} // namespace Kivo::test
