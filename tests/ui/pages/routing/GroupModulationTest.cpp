/*
 * Tests the modulation section of an effect group in the routing page's inspector: its LFO strips,
 * its slots of source, destination and depth, and the text of an LFO's speed. The fixture opens
 * the editor on the routing page and shows the main group. A test then works a widget and reads
 * the preset record in the engine's image, or writes the record and reads the widget. The widgets
 * follow memory addresses, so a record written directly needs a refresh of its bytes, and a chain
 * written directly needs syncWithPreset before it is played or shown.
 */
#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIndex.h"
#include "modulation/DestLists.h"
#include "support/Audio.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/pages/routing/RoutingTestSupport.h"
#include "ui/parts/inspector/GUI_Group_ModInspector.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

TEST(GroupLfoSpeed, ReadsAsANoteValueOrARate) {
    struct Case {
        int value;
        bool synced;
        const char* text;
    };
    // The values sit on both sides of a change in the text. Synced, 5 is still 4/1 and 6 is 3/1,
    // while 122 and 127 share 1/16D. Unsynced, 12 gives 0.92, 13 gives 1.1 and 41 gives 10: two
    // decimals below 1, one below 10 and none from there on.
    const Case cases[] = {
        {0, true, "4/1"},    {5, true, "4/1"},     {6, true, "3/1"},     {64, true, "1/2T"},
        {121, true, "1/8D"}, {122, true, "1/16D"}, {127, true, "1/16D"}, {0, false, "0.03"},
        {12, false, "0.92"}, {13, false, "1.1"},   {40, false, "9.9"},   {41, false, "10"},
        {100, false, "62"},  {127, false, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(groupLfoSpeedText(c.value, c.synced), c.text) << c.value << " " << c.synced;
}

struct GroupModulation : EditorTest {
    GroupModulation() {
        openEditor();
        editor->showPage(PageId::routing);
        pumpMessages(20);
        frame().getInspector().showFXInspector(Routing::mainGroup);
        // Clicked only while the frame is collapsed, since the button is a toggle. The synchronous
        // notification runs its handler before the messages are pumped.
        if (!frame().isExpanded())
            frame().getExpandButton().setToggleState(true, juce::sendNotificationSync);
        pumpMessages(10);
    }
    GUI_RoutingInspectorFrame& frame() {
        return *findIn<GUI_RoutingInspectorFrame>(front().getPage(PageId::routing).getComponent());
    }
    // Looked up on each call, because showing another group puts a new section in the frame; a
    // reference kept from before that would be stale. The frame must be showing a group.
    GUI_Group_ModInspector& section() {
        return *dynamic_cast<GUI_Group_ModInspector*>(frame().getGroupLfos());
    }
    FX_GROUP_PRESET& main() { return engine().image().mainGroup(); }
    // The slots' widgets don't notice a write to the record by themselves. This announces the
    // bytes of each slot, so whatever is bound to any field in them reads it again.
    void refreshSlots() {
        for (auto& slot : main().modSlots)
            editor->getDirectMemory().refreshRange(&slot, sizeof slot);
    }
};

TEST_F(GroupModulation, TheTriggerSwitchEnablesTheOffset) {
    auto& strip = section().getStrip(0);
    EXPECT_EQ(main().lfos[0].trigger, 0);
    EXPECT_FALSE(strip.offset.isEnabled());
    // The notification is synchronous, so the stored byte and the offset's enablement are checked
    // at once, without pumping messages.
    strip.trig.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(main().lfos[0].trigger, 1);
    EXPECT_TRUE(strip.offset.isEnabled());
    EXPECT_FALSE(section().getStrip(1).offset.isEnabled()) << "each strip has its own";
}

TEST_F(GroupModulation, SpeedAndDepthAreTheGroupsDestinationsOnThePageThatShowsThem) {
    auto* manager = dynamic_cast<Front_ModulationManager*>(GUI_ModulationMapping::find(section()));
    ASSERT_NE(manager, nullptr);
    // Yields an optional: comparing it with an index also fails for a dial that isn't registered,
    // and has_value tells that case apart.
    const auto targetOf = [&](juce::Component& dial) { return manager->getTargetIndex(dial); };
    // The librarian's overview shows the main effects in a frame of its own.
    GUI_RoutingInspectorFrame overview(PageId::librarian, *editor, nullptr);
    overview.getInspector().showFXInspector(Routing::mainGroup);
    auto& shown = *dynamic_cast<GUI_Group_ModInspector*>(overview.getGroupLfos());

    for (int lfo = 0; lfo < FX_GROUP_PRESET::numLfos; ++lfo) {
        const int speed = destIndex(mainFxGroup, forUnit(GroupDest::lfo1Speed, lfo));
        const int depth = destIndex(mainFxGroup, forUnit(GroupDest::lfo1Depth, lfo));
        auto& strip = section().getStrip(lfo);
        EXPECT_EQ(targetOf(strip.speed), speed) << lfo;
        EXPECT_EQ(targetOf(strip.depth), depth) << lfo;
        // These three dials are no modulation destinations, so the manager must hold no target for
        // them.
        for (auto* fixed : {&strip.granular, &strip.smooth, &strip.offset})
            EXPECT_FALSE(targetOf(*fixed).has_value()) << lfo << " " << fixed->getName();

        auto& other = shown.getStrip(lfo);
        EXPECT_EQ(targetOf(other.speed), speed) << lfo;
        // The same destination has a dial on two pages at once. Unregistering under the wrong page
        // must leave the dial's target in place; only the page it was registered for removes it.
        // The order matters, as the second call ends the registration.
        manager->unregisterTarget(&other.speed, ModulationPage::routing);
        EXPECT_EQ(targetOf(other.speed), speed) << "the overview's dial is the librarian's";
        manager->unregisterTarget(&other.speed, ModulationPage::librarian);
        EXPECT_FALSE(targetOf(other.speed).has_value());
    }
}

TEST_F(GroupModulation, ARefreshKeepsTheSectionAndAnotherGroupGetsOneOfItsOwn) {
    auto* built = frame().getGroupLfos();
    // A plain write that no widget hears of; the refresh below has to carry it to the dial.
    main().lfos[0].speed = 99;
    editor->getDirectMemory().refreshAll();
    editor->refreshAll();
    pumpMessages(10);
    EXPECT_EQ(frame().getGroupLfos(), built) << "the same group, the same destinations";
    EXPECT_EQ(section().getStrip(0).speed.getValue(), 99.0) << "and it shows the sound as it is";

    // Another group gets a section of its own.
    engine().image().fxGroups[2].properties.enabled = 1;
    frame().getInspector().showFXInspector(2);
    pumpMessages(10);
    EXPECT_EQ(section().getGroup(), 2);
    // A section is built for a group together with its list of destinations, so the same section
    // must accept group 2 and refuse the main group.
    EXPECT_TRUE(section().isBuiltFor(
        2, getFxGroupModDestList(engine().image(), 2, GUI_Group_ModInspector::destinationOptions)));
    EXPECT_FALSE(section().isBuiltFor(
        mainFxGroup, getFxGroupModDestList(engine().image(), mainFxGroup,
                                           GUI_Group_ModInspector::destinationOptions)));
}

TEST_F(GroupModulation, AMovedSlotKeepsItsRouteAndTheOthersShift) {
    auto& slots = main().modSlots;
    // Distinct amounts mark the slots. Moving slot 0 to 7 turns 1, 2, 3 to 8 into 2, 3 to 8, 1:
    // the slots between close up by one and the moved one lands last.
    for (int i = 0; i < GUI_Group_ModInspector::numSlots; ++i)
        slots[size_t(i)].amount = int8_t(i + 1);
    refreshSlots();
    section().moveSlot(0, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(slots[size_t(i)].amount, i + 2);
    EXPECT_EQ(slots[7].amount, 1);
    EXPECT_EQ(section().getList().getEntry(7)->depthNumber.getValue(), 1.0);

    // Compared byte by byte, so a move onto its own place may not touch any field.
    const auto before = slots;
    section().moveSlot(3, 3);
    EXPECT_EQ(std::memcmp(&before, &slots, sizeof slots), 0);
}

TEST_F(GroupModulation, ASlotRoutedToTheDelayIsHeardAndOnlyActiveSlotsTakeRoutes) {
    auto& chain = main().chain;
    chain.properties.count = 0;
    OSHelpers::FX::addToChain(chain, FXId::delay);
    // With no mix the delay is inaudible, and the long feedback gives the LFO something to reveal
    // once it opens the mix.
    chain.delay.mix = 0;
    chain.delay.feedback = 90;
    engine().getFxGroupForDisplay(mainFxGroup).syncWithPreset();
    // The main group is already shown, and showing it again would keep the old panels. Clearing
    // first makes the inspector build from the new chain.
    frame().getInspector().clearInspector();
    frame().getInspector().showFXInspector(Routing::mainGroup);
    pumpMessages(10);

    const auto phrase = [&] { return notePhrase(*processor); };
    const auto dry = phrase();

    juce::String mix;
    for (const auto& entry : getFxGroupModDestList(engine().image(), mainFxGroup, {}))
        if (entry.id.endsWithIgnoreCase("dlyMix"))
            mix = entry.id;
    ASSERT_TRUE(mix.isNotEmpty());
    auto& slots = main().modSlots;
    // Slot 0 asks for nothing; slot 1 routes LFO 1 into the delay's mix.
    slots[0].source.assign("LFO1");
    slots[1].source.assign("LFO1");
    slots[1].destination.assign(mix);
    slots[1].amount = 127;
    main().lfos[0].shape = LfoShape::square;
    refreshSlots();
    // The shape lies in the LFO's record, outside the slots, so refreshSlots doesn't reach it.
    editor->getDirectMemory().refresh(&main().lfos[0].shape);
    const auto wet = phrase();
    EXPECT_GT(differenceLevel(wet, dry), 0.1 * rms(dry)) << "the LFO opens the delay";

    juce::MidiBuffer held;
    // No note-off follows, so the note is still held when the display reads the live modulation
    // values.
    held.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    playStereo(*processor, 0.3, held);
    section().refreshDisplay();
    EXPECT_EQ(section().getList().getEntry(0)->depth.getModulatedValue(), 0.0f);
    // Slot 0 has a source but no destination and takes no route, so slot 1 owns the first one.
    // Reading live values by slot number would show them on the wrong row.
    EXPECT_NE(section().getList().getEntry(1)->depth.getModulatedValue(), 0.0f)
        << "slot 1 shows route 0";

    // Switched off, a slot dims and drops its live value.
    section().getList().getEntry(1)->enabled.triggerClick();
    // triggerClick only posts the click; the slot changes once messages run.
    pumpMessages(10);
    EXPECT_EQ(slots[1].enabled, 0);
    EXPECT_FLOAT_EQ(section().getList().getEntry(1)->wrapper.getAlpha(),
                    GUI_Group_ModInspector::switchedOffAlpha);
    EXPECT_EQ(section().getList().getEntry(1)->depth.getModulatedValue(), 0.0f);
}

TEST_F(GroupModulation, TheMenusOfASlotStoreItsSourceAndTheDestinationsId) {
    auto& chain = main().chain;
    chain.properties.count = 0;
    OSHelpers::FX::addToChain(chain, FXId::delay);
    engine().getFxGroupForDisplay(mainFxGroup).syncWithPreset();
    frame().getInspector().clearInspector();
    frame().getInspector().showFXInspector(Routing::mainGroup);
    pumpMessages(10);

    Kivo::ModDestEntry mix;
    for (const auto& entry : getFxGroupModDestList(engine().image(), mainFxGroup, {}))
        if (entry.id.endsWithIgnoreCase("dlyMix"))
            mix = entry;
    ASSERT_TRUE(mix.id.isNotEmpty());
    // Picks by the visible text and notifies synchronously, so the slot is already written on
    // return. False means the menu has no such item.
    const auto choose = [](juce::ComboBox& menu, const juce::String& text) {
        for (int i = 0; i < menu.getNumItems(); ++i)
            if (menu.getItemText(i) == text) {
                menu.setSelectedItemIndex(i, juce::sendNotificationSync);
                return true;
            }
        return false;
    };
    auto& row = *section().getList().getEntry(2);
    auto& slot = main().modSlots[2];
    ASSERT_TRUE(choose(row.src, "LFO2"));
    EXPECT_EQ(slot.source, "LFO2");
    // Called directly in place of opening the menu; this is where its items are built, so it comes
    // before the choice.
    row.dst.onShowPopup();
    ASSERT_TRUE(choose(row.dst, mix.text)) << mix.text;
    EXPECT_EQ(slot.destination.toString(), mix.id) << "the id is stored, the display name shown";
    EXPECT_EQ(row.dst.getText(), mix.text);
    row.dst.onShowPopup();
    EXPECT_EQ(row.dst.getText(), mix.text) << "the rebuilt menu still shows the stored choice";
    ASSERT_TRUE(choose(row.dst, "---"));
    EXPECT_EQ(slot.destination, "---");
}

TEST_F(GroupModulation, ASlotThatNamesAnUnknownDestinationIsResetAndShowsIt) {
    auto& slot = main().modSlots[4];
    slot.source.assign("LFO1");
    slot.destination.assign("nowhere");
    slot.amount = 40;
    // The refresh is what makes the section check the slot. The unknown name costs the whole
    // route: destination and source go back to the empty choice and the amount of 40 to 0.
    refreshSlots();
    pumpMessages(10);
    EXPECT_EQ(slot.destination, "---");
    EXPECT_EQ(slot.amount, 0);
    auto& row = *section().getList().getEntry(4);
    EXPECT_EQ(row.src.getText(), "---");
    EXPECT_EQ(row.depthNumber.getValue(), 0.0);
}

TEST_F(GroupModulation, TheDestinationMenusOfferTheGroupsOwnLfos) {
    const auto all = getFxGroupModDestList(engine().image(), mainFxGroup,
                                           GUI_Group_ModInspector::destinationOptions);
    ASSERT_FALSE(all.empty());
    const auto& speed = all.front();
    EXPECT_EQ(speed.id, "lfo1s") << "LFO 1's speed comes first";
    auto& row = *section().getList().getEntry(0);
    row.dst.onShowPopup();
    bool listed = false;
    // The item is found by its display text, while the slot must end up with the id.
    for (int i = 0; i < row.dst.getNumItems() && !listed; ++i)
        if (row.dst.getItemText(i) == speed.text) {
            row.dst.setSelectedItemIndex(i, juce::sendNotificationSync);
            listed = true;
        }
    EXPECT_TRUE(listed) << speed.text;
    EXPECT_EQ(main().modSlots[0].destination.toString(), speed.id);
    EXPECT_EQ(row.dst.getText(), speed.text) << "its name, not its id";
}

} // namespace
} // namespace Kivo::test
