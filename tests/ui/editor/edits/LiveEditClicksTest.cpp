// Every edit that changes the structure of a sound, made through the editor while a chord plays
// in real time: none may click beyond the engine's fade.

#include "engine/edits/ChainEdits.h"
#include "engine/edits/LiveEdits.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/InsertTypes.h"
#include "model/tables/DisplayNames.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/editor/menus/AddEffectMenu.h"
#include "ui/editor/menus/DestinationMenus.h"

#include <functional>
#include <string>

namespace Kivo::test {
namespace {

using namespace OSHelpers::FX;

/// Runs the action of the item with this text, in the menu or one of its sub-menus.
void pick(const juce::PopupMenu& menu, const juce::String& text) {
    for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
        if (items.getItem().text == text && items.getItem().action) {
            items.getItem().action();
            return;
        }
    ADD_FAILURE() << "no item " << text;
}

const juce::PopupMenu& subMenu(const juce::PopupMenu& menu, const juce::String& text) {
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
        if (items.getItem().text == text && items.getItem().subMenu)
            return *items.getItem().subMenu;
    ADD_FAILURE() << "no sub-menu " << text;
    static const juce::PopupMenu none;
    return none;
}

struct Step {
    std::string what;
    std::function<void()> edit;
};

/// A chord on two dark layers, the second on an oscillator of its own a fifth up, as the user
/// would have it while building a sound.
struct LiveChord : EditorTest {
    static constexpr double settleSeconds = 0.3; ///< before the first edit
    static constexpr double stepSeconds = 0.25;  ///< from one edit to the next

    LiveChord() {
        openEditor();
        auto& second = image().layers[2];
        second.properties.enabled = 1;
        second.sources.plays = {};
        second.sources.plays[1] = 1;
        image().oscillators[1].transpose = 7;
        image().oscillatorNames[1].path.assign("OSC/BASIC_SAW");
        engine().getOscillatorSlots().createGenerator(1);
        for (const int layer : {0, 2})
            image().layers[size_t(layer)].filters.front().cutoff = 30;
        engine().update();
        pumpMessages(50);
    }

    OS_PRESET& image() { return engine().image(); }
    juce::String layerName(int layer) { return OSHelpers::Layer::getLayerName(image(), layer); }

    /// Plays the steps one after the other and expects no click from each edit until the next.
    void expectCleanWhilePlaying(const std::vector<Step>& steps) {
        LivePlayer player(*processor, {keyDown(57), keyDown(60), keyDown(64)});
        for (size_t i = 0; i < steps.size(); ++i) {
            player.waitUntil(settleSeconds + stepSeconds * double(i));
            steps[i].edit();
        }
        const auto sound = player.finish(settleSeconds + stepSeconds * double(steps.size()));
        ASSERT_GT(peakBetween(sound, 0.1, settleSeconds), 0.05) << "the chord sounds";
        for (size_t i = 0; i < steps.size(); ++i) {
            const double from = settleSeconds + stepSeconds * double(i);
            expectNoClickInPlaying(player, sound, from, from + stepSeconds,
                                   steps[i].what + ", edited at " + std::to_string(from) + " s");
        }
    }
};

TEST_F(LiveChord, EveryUnitOfTheAddEffectMenuJoinsAndLeavesAPlayingChainWithoutAClick) {
    auto& chain = image().fxGroups[size_t(mainFxGroup)].chain;
    std::vector<Step> steps;
    const auto addAndRemove = [&](FXId unit, const juce::String& what, std::function<void()> add) {
        steps.push_back({("adding " + what).toStdString(), [&chain, unit, add] {
                             add();
                             EXPECT_TRUE(isInChain(chain, unit)) << getSlotId(unit);
                         }});
        // As the routing page's inspector takes a unit out.
        steps.push_back({("removing " + what).toStdString(), [this, &chain, unit] {
                             removeEffect(engine(), mainFxGroup, unit);
                             EXPECT_FALSE(isInChain(chain, unit)) << getSlotId(unit);
                         }});
    };

    for (const auto unit : getAllFXIds())
        if (getInsertIndex(unit) < 0) {
            const auto name = getDisplayName(getSlotId(unit));
            addAndRemove(unit, name, [this, name] {
                pick(buildAddEffectMenu(*editor, mainFxGroup, -1), name);
            });
        }
    // Every type, each slot in turn.
    for (const auto type : getAllInsertTypes()) {
        const auto unit = insertIds[size_t(type) % insertIds.size()];
        const auto slot = getDisplayName(getSlotId(unit));
        const auto name = getDisplayName(getFXName(type));
        addAndRemove(unit, slot + " " + name, [this, slot, name] {
            pick(subMenu(buildAddEffectMenu(*editor, mainFxGroup, -1), slot), name);
        });
    }
    expectCleanWhilePlaying(steps);
}

TEST_F(LiveChord, EveryStructuralEditIsMadeWithoutAClick) {
    const auto oscillatorMenu = [this](int slot, int layer) {
        juce::PopupMenu menu;
        OSHelpers::OSC::buildOSCDestMenu(*editor, menu, slot);
        pick(menu, layerName(layer));
    };
    const auto layerMenu = [this](int layer, const juce::String& item) {
        juce::PopupMenu menu;
        OSHelpers::Layer::buildLayerDestMenu(*editor, menu, layer);
        pick(menu, item);
    };
    const std::vector<Step> steps{
        {"layer 1 also playing oscillator 2", [&] { oscillatorMenu(1, 0); }},
        {"layer 1 letting oscillator 2 go", [&] { oscillatorMenu(1, 0); }},
        // A wavetable rather than FM: the peaks of an FM tone come and go within a millisecond,
        // which the detector of cuts would take for one.
        {"oscillator 2 turned to a wavetable",
         [&] { OSHelpers::OSC::setOscillatorType(*editor, 1, int(OscillatorType::wavetable)); }},
        {"oscillator 2 back to virtual analog",
         [&] {
             OSHelpers::OSC::setOscillatorType(*editor, 1, int(OscillatorType::virtualAnalog));
         }},
        {"oscillator 2 muted", [&] { OSHelpers::OSC::setMuted(*editor, 1, true); }},
        {"oscillator 2 unmuted", [&] { OSHelpers::OSC::setMuted(*editor, 1, false); }},
        {"oscillator 2 soloed", [&] { OSHelpers::OSC::setSoloed(*editor, 1, true); }},
        {"oscillator 2 solo off", [&] { OSHelpers::OSC::setSoloed(*editor, 1, false); }},
        {"layer 3 muted", [&] { OSHelpers::Layer::setMuted(*editor, 2, true); }},
        {"layer 3 unmuted", [&] { OSHelpers::Layer::setMuted(*editor, 2, false); }},
        {"layer 3 soloed", [&] { OSHelpers::Layer::setSoloed(*editor, 2, true); }},
        {"layer 3 solo off", [&] { OSHelpers::Layer::setSoloed(*editor, 2, false); }},
        {"layer 3 sent to a new group", [&] { layerMenu(2, "New FX Group"); }},
        {"layer 1 sent to the same group",
         [&] { layerMenu(0, getFxGroupName(image(), image().layers[2].properties.fxGroup)); }},
        {"layer 1 back to the main group", [&] { layerMenu(0, "Main FX"); }},
        {"layer 6 added", [&] { OSHelpers::Layer::addLayer(*editor, 5); }},
        {"layer 6 deleted", [&] { OSHelpers::Layer::deleteLayer(*editor, 5); }},
        {"layer 3 deleted", [&] { OSHelpers::Layer::deleteLayer(*editor, 2); }},
    };
    expectCleanWhilePlaying(steps);
}

} // namespace
} // namespace Kivo::test
