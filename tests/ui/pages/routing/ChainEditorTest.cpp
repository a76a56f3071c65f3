/*
 * Drives the effect chains on the routing page through an open editor and compares the rows shown,
 * the chain stored in the preset and the rendered sound. The fixture writes chains straight into
 * the engine's preset image, then brings the engine's group and the widgets up to date. Tests act
 * on the rows or cards, or call the chain editor directly, and pump messages before they read the
 * results. Those about sound render the same phrase before and after a change and measure the
 * difference against the level of the first render.
 */
#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "model/preset/Queries.h"
#include "support/Audio.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/pages/routing/GUI_RoutingFXEditor.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/pages/routing/RoutingTestSupport.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct ChainEditor : EditorTest {
    ChainEditor() {
        openEditor();
        editor->showPage(PageId::routing);
        pumpMessages(20);
        layer = OSHelpers::Layer::getSortedLayers(engine().image()).front();
    }
    // Returns a reference into the engine's image, so a test that writes through it changes the
    // preset itself, without telling the engine's group or the widgets.
    FX_GROUP_PRESET& group(int index) { return engine().image().fxGroups[size_t(index)]; }
    /// Sends the layer to the group and gives the group these units.
    void route(int index, std::initializer_list<FXId> units) {
        OSHelpers::FX::createFxGroup(*editor, layer, index);
        auto& chain = group(index).chain;
        // Empties the chain first, so that the rows match the given units in number and order.
        chain.properties.count = 0;
        for (const auto unit : units)
            OSHelpers::FX::addToChain(chain, unit);
        // The units were written directly into the preset, so both the engine's group and the
        // editor have to be brought up to date before a test looks or listens.
        engine().getFxGroupForDisplay(index).syncWithPreset();
        editor->refreshAll();
        pumpMessages(20);
    }
    GUI_RoutingFXEditor& chainOf(int index) {
        auto& canvas = *findIn<GUI_RoutingMatrix>(front().getPage(PageId::routing).getComponent());
        // The cast gives null for a missing card as well as for one of another kind; the exception
        // then fails the test instead of letting it use a null pointer.
        auto* card =
            dynamic_cast<GUI_RoutingGroupItem*>(canvas.getCard({Routing::CardKind::group, index}));
        if (card == nullptr)
            throw std::logic_error("no card");
        return card->getChainEditor();
    }
    std::vector<juce::String> rows(int index) {
        std::vector<juce::String> texts;
        for (const auto& toggle : chainOf(index).getToggles())
            texts.push_back(toggle->getButtonText());
        return texts;
    }
    Signal phrase() { return notePhrase(*processor); }
    int layer = 0;
};

TEST_F(ChainEditor, ARowSwitchesItsUnitAloneAndIsHeard) {
    route(0, {FXId::eq1, FXId::delay, FXId::reverb});
    EXPECT_THAT(rows(0), testing::ElementsAre("EQ1", "Delay", "Reverb"));
    // Three rows of 20 and two gaps of 3, on top of the 6 that an empty chain still takes, make
    // 72.
    EXPECT_EQ(chainOf(0).getContentHeight(), 3 * 20 + 2 * 3 + 6);
    EXPECT_EQ(GUI_RoutingFXEditor::contentHeightFor(0), 6);
    auto& chain = group(0).chain;
    chain.delay.mix = 64;
    chain.delay.feedback = 110;
    const auto echoed = phrase();

    // Rows stand in the order of the chain, so index 1 is the delay. The reference is used again
    // after the click, so switching a unit must not replace its row.
    auto& delay = *chainOf(0).getToggles()[1];
    delay.triggerClick();
    pumpMessages(20);
    EXPECT_EQ(chain.delay.enabled, 0);
    EXPECT_EQ(chain.eq[0].enabled, 1);
    EXPECT_EQ(chain.reverb.enabled, 1);
    EXPECT_FALSE(delay.isOn());
    const auto dry = phrase();
    EXPECT_GT(differenceLevel(echoed, dry), 0.2 * rms(echoed)) << "the echo is gone";
}

TEST_F(ChainEditor, ADamagedChainGetsARowForEachEntryUpToTheLimit) {
    route(2, {});
    auto& order = group(2).chain.properties;
    // Even places get a name that belongs to no unit, odd ones repeat the delay, and the count
    // below goes beyond the limit.
    for (size_t k = 0; k < order.slotIds.size(); ++k)
        order.slotIds[k].assign(k % 2 == 0 ? "wobble" : "delay");
    order.count = 100;
    // Lays out the rows directly from the damaged data, without syncing the engine's group.
    chainOf(2).layoutSlots();
    const auto& toggles = chainOf(2).getToggles();
    // An assertion rather than an expectation, since the lines below index into the rows.
    ASSERT_EQ(toggles.size(), size_t(FX_CHAIN_PROP::maxLength));
    EXPECT_FALSE(toggles[0]->unit);
    EXPECT_EQ(toggles[1]->unit, FXId::delay);
    EXPECT_FALSE(toggles[3]->unit) << "a unit is switched at its first place only";
    // A click on a row without a unit must leave the chain as it is, including the count of 100
    // that is over the limit.
    toggles[0]->triggerClick();
    pumpMessages(5);
    EXPECT_EQ(order.count, 100) << "nothing is rewritten";
}

TEST_F(ChainEditor, AnInsertDroppedOnAnotherGroupLandsInItsFirstFreeSlot) {
    route(0, {FXId::insert1, FXId::delay});
    group(0).chain.inserts[0].properties.type = InsertType::chorus;
    const int other = Routing::mainGroup;
    auto& main = group(other).chain;
    // Filled by hand because route() would also send the layer to this group.
    main.properties.count = 0;
    OSHelpers::FX::addToChain(main, FXId::insert1);
    OSHelpers::FX::addToChain(main, FXId::insert2);
    main.inserts[0].properties.type = InsertType::flanger;
    editor->refreshAll();
    pumpMessages(20);

    // The arguments are the source chain, its row, the place to drop at and whether to copy; the
    // result is the place where the effect landed. The main group already uses insert1 and
    // insert2, so the chorus, insert1 in its own group, has to become insert3 and take its
    // settings along to inserts[2].
    EXPECT_EQ(chainOf(other).acceptEffect(chainOf(0), 0, 2, true), 2);
    pumpMessages(20);
    EXPECT_EQ(group(other).chain.inserts[2].properties.type, InsertType::chorus);
    EXPECT_EQ(group(other).chain.properties.slotIds[2], "insert3");
    EXPECT_THAT(rows(0), testing::ElementsAre("Chorus", "Delay")) << "a copy keeps it";

    // A place of -1 appends: with three entries at 0 to 2, the delay lands at 3. This one is a
    // move, so its row leaves the source.
    EXPECT_EQ(chainOf(other).acceptEffect(chainOf(0), 1, -1, false), 3);
    pumpMessages(20);
    EXPECT_THAT(rows(0), testing::ElementsAre("Chorus"));
    // Moving the last row empties the source, so the same call once more finds no row 0 and
    // returns -1.
    EXPECT_EQ(chainOf(other).acceptEffect(chainOf(0), 0, 0, false), 0);
    pumpMessages(20);
    EXPECT_EQ(chainOf(other).acceptEffect(chainOf(0), 0, 0, false), -1) << "nothing is left";
}

TEST_F(ChainEditor, ARowDraggedByTheMouseReordersTheChainAndIsHeard) {
    route(0, {FXId::insert1, FXId::delay});
    auto& chain = group(0).chain;
    // Distortion isn't linear, so it matters whether it comes before or after the delay; with two
    // linear effects the swap might not be heard.
    chain.inserts[0].properties.type = InsertType::distortion;
    chain.delay.mix = 100;
    chain.delay.feedback = 100;
    engine().getFxGroupForDisplay(0).syncWithPreset();
    editor->refreshAll();
    pumpMessages(20);
    const auto before = phrase();

    // Dragged by the mouse below the delay's row: the delay now feeds the distortion.
    const auto& toggles = chainOf(0).getToggles();
    // Both centres are converted to the window's coordinates, so their difference is the way the
    // mouse has to go.
    const auto centreOf = [&](juce::Component& row) {
        return window.getLocalPoint(&row, row.getLocalBounds().getCentre());
    };
    // Measured before the button goes down, while the rows are still in their places.
    const auto distance = centreOf(*toggles[1]) - centreOf(*toggles[0]);
    window.buttonDown(*toggles[0]);
    constexpr int steps = 4;
    for (int step = 0; step < steps; ++step) {
        // The division works in whole pixels and drops the remainder: a distance of 23 would be
        // dragged as 4 * 5 = 20. The drop must therefore work a little short of the other row's
        // centre.
        window.moveBy(distance / steps);
        pumpMessages(5);
    }
    window.buttonUp();
    pumpMessages(30);
    EXPECT_EQ(chain.properties.slotIds[0], "delay");
    EXPECT_EQ(chain.properties.slotIds[1], "insert1");
    // The button is released over a toggle, which must not count as a click on it.
    EXPECT_EQ(chain.inserts[0].properties.enabled, 1) << "a drag never switches the unit";
    EXPECT_THAT(rows(0), testing::ElementsAre("Delay", "Distortion"));
    const auto after = phrase();
    // The bound is lower than for a missing echo, because both renders contain the distorted notes
    // and their echoes and differ only in how the echoes sound.
    EXPECT_GT(differenceLevel(before, after), 0.02 * rms(before)) << "the echoes are distorted";
}

TEST_F(ChainEditor, TheGroupsBypassLetsItsInputPassDry) {
    route(0, {FXId::delay});
    auto& chain = group(0).chain;
    chain.delay.mix = 100;
    chain.delay.feedback = 110;
    // The delay's settings were changed after route() had synced the group, so it is synced again
    // before the first render.
    engine().getFxGroupForDisplay(0).syncWithPreset();
    const auto echoed = phrase();
    auto& canvas = *findIn<GUI_RoutingMatrix>(front().getPage(PageId::routing).getComponent());
    auto& card = *canvas.getCard({Routing::CardKind::group, 0});
    window.click(*findIn<Kivo::GUI_PowerButton>(card));
    pumpMessages(20);
    EXPECT_EQ(chain.properties.bypass, 1);
    EXPECT_FALSE(card.isActive());
    const auto dry = phrase();
    EXPECT_GT(differenceLevel(echoed, dry), 0.2 * rms(echoed)) << "the echo is gone";
    // A bypass that muted the group would also pass the check above, so the level that remains is
    // checked as well.
    EXPECT_GT(rms(dry), 0.2 * rms(echoed)) << "the layer still sounds";
}

TEST_F(ChainEditor, AChangeOfInsertTypeRenamesItsRow) {
    route(0, {FXId::insert2});
    auto& type = group(0).chain.inserts[1].properties.type;
    type = InsertType::analogPhaser;
    // Writing the field notifies nobody. The refresh goes by the field's address, so type has to
    // be a reference into the preset and not a copy.
    editor->getDirectMemory().refresh(&type);
    pumpMessages(20);
    EXPECT_THAT(rows(0), testing::ElementsAre("Analog Phaser"));
}

} // namespace
} // namespace Kivo::test
