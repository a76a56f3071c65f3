// The editor's modulation manager over a playing engine: drops write rows that are heard, rings and
// tooltips follow at once, and live values reach only the controls of the page that shows.

#include "engine/LumarAudioProcessor.h"
#include "modulation/DestIds.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/modulation/GUI_ModulationDragSource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kivo::test {
namespace {

using Scope = GUI_ModulationDragSource::Scope;

constexpr int blockSize = 256;

/// What the front panel is to the controls: the component above them that is the manager.
struct Front : juce::Component, juce::DragAndDropContainer, Front_ModulationManager {
    Front(OS& engine, MoraDirectMemory& binder) : Front_ModulationManager(engine, binder) {}
};

/// What the pages are to their controls: their sets register the controls here and hold the
/// rings.
struct Pages : TestContext {
    // Stands between the binding sets and the manager: a set knows only this context, which passes
    // each registration on together with its page.
    Pages(Front_ModulationManager& manager, MoraDirectMemory& binder)
        : manager(manager), pageBinder(binder) {}

    MoraDirectMemory& getDirectMemory() override { return pageBinder; }
    void registerModulationTarget(GUI_ModulationValue& target, int index,
                                  ModulationPage page) override {
        manager.registerTarget(target, index, page);
    }
    void unregisterModulationTarget(const GUI_ModulationValue* target,
                                    ModulationPage page) override {
        manager.unregisterTarget(target, page);
    }

    Front_ModulationManager& manager;
    MoraDirectMemory& pageBinder;
};

// The lookup result is dereferenced unchecked, so the id must be a known destination. Ids count
// layers from one: "l3Cut" belongs to layers[2].
int dest(const char* id) {
    return *lookUpModDest(id);
}

// Holds a real processor, the manager and four dials. Three dials are registered on the layers
// page and one, for the main group's delay feedback, on the routing page, so tests can tell the
// pages apart.
struct ModulationManager : testing::Test {
    ModulationManager() {
        // The processor has to be prepared before any test asks it for audio.
        processor->prepareToPlay(defaultRate, blockSize);
        binder.addAutoParameters(*processor);
        skin.add(front, {0, 0, 600, 400});
        for (auto* dial : {&cutoff3, &cutoff2, &pan1, &mainGroupDial}) {
            front.addAndMakeVisible(*dial);
            dial->setSize(48, 48);
        }
        cutoff3.setTopLeftPosition(40, 40);
        cutoff2.setTopLeftPosition(140, 40);
        pan1.setTopLeftPosition(240, 40);
        mainGroupDial.setTopLeftPosition(340, 40);
        layersPage.registerTarget(cutoff3, dest("l3Cut"));
        layersPage.registerTarget(cutoff2, dest("l2Cut"));
        layersPage.registerTarget(pan1, dest("l1Pan"));
        routingPage.registerTarget(mainGroupDial, dest("xMdlyFbk"));
    }

    // The var holds a reference to the new object and frees it with the last copy, so nobody has
    // to delete it. The unit is the zero-based layer or group the source belongs to.
    static juce::var source(Scope scope, const char* name, uint32_t unit = 0) {
        return new GUI_ModulationDragSource(scope, name, unit);
    }
    // Assigns directly, without first asking the dial whether it wants the source. The dial must
    // be registered, because its index is dereferenced unchecked.
    bool drop(GUI_Dial& dial, const juce::var& description) {
        return front.assignModulation(dial, *front.getTargetIndex(dial),
                                      GUI_ModulationDragSource::from(description));
    }

    /// Left and right level of what the engine plays now.
    std::pair<double, double> play(double seconds, juce::MidiBuffer midi = {}) {
        // Measures the second half only. Without MIDI it simply plays on, so a note held from an
        // earlier call keeps sounding.
        const auto played = playStereo(*processor, seconds, midi);
        return {rms(slice(played.left, seconds / 2, seconds)),
                rms(slice(played.right, seconds / 2, seconds))};
    }

    // The order of these members matters: the engine and preset references point into the
    // processor, and the front panel takes the binder. Destruction runs backwards, so the binding
    // sets go first, while the dials and the manager still exist.
    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    OS& engine = processor->getEngine();
    OS_PRESET& preset = engine.image();
    MoraDirectMemory binder;
    SkinnedWindow skin;
    Front front{engine, binder};
    GUI_Dial cutoff3, cutoff2, pan1, mainGroupDial;
    Pages pages{front, binder};
    BindingSet layersPage{pages, ModulationPage::layers},
        routingPage{pages, ModulationPage::routing};
};

TEST_F(ModulationManager, AGlobalSourceTakesTheLowestFreeRowAndItsRingShowsAtOnce) {
    // Rows 0 and 1 are taken, so the drop has to land in row 2, the lowest free one.
    for (int row : {0, 1})
        preset.modSlots[size_t(row)].destination.assign("l1Vol");
    preset.modSlots[0].destinationIndex = preset.modSlots[1].destinationIndex =
        uint16_t(dest("l1Vol"));
    // A control on the row's depth, as an open modulation page has one.
    juce::Slider depthOnPage;
    depthOnPage.setRange(-127.0, 127.0, 1.0);
    // Bound before the drop, while the row is still empty. The slider can then show 127 only if
    // the assignment itself brings the binder up to date.
    binder.add(depthOnPage, BoundField(preset.modSlots[2].amount));
    cutoff3.updateModulation();
    EXPECT_FALSE(cutoff3.hasAssignedModulation());

    ASSERT_TRUE(drop(cutoff3, source(Scope::global, "LFO1")));

    const auto& row = preset.modSlots[2];
    EXPECT_EQ(row.destination, "l3Cut");
    // Global rows store the source as a number, here 22 for LFO1. The rows of layers and groups in
    // the tests below store it as text.
    EXPECT_EQ(row.source, 22);
    EXPECT_EQ(row.amount, 127);
    EXPECT_EQ(row.destinationIndex, dest("l3Cut"));
    EXPECT_EQ(row.enabled, 1);
    EXPECT_EQ(row.curve, TransferCurve::linear);
    EXPECT_EQ(row.bipolar, 0);
    EXPECT_EQ(depthOnPage.getValue(), 127.0) << "the binder showed the new row";

    auto& ring = cutoff3.getRing();
    EXPECT_TRUE(ring.isVisible());
    EXPECT_TRUE(ring.isEnabled());
    // The ring is bound to the same field as the slider above, so both show and change one depth.
    EXPECT_EQ(ring.getBoundAddress(), &row.amount);
    EXPECT_EQ(ring.getTextFromValue(ring.getValue()), "LFO1: +127");
}

TEST_F(ModulationManager, ALayerSourceReachesOnlyItsOwnLayer) {
    const auto env1OfLayer2 = source(Scope::layer, "env1", 1);
    // A byte copy of the whole preset. Comparing all of it afterwards shows that a refused drop
    // left no trace, not even in an unrelated field.
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&preset),
                                      reinterpret_cast<uint8_t*>(&preset) + sizeof(preset));
    EXPECT_FALSE(
        front.isIndexInScope(dest("l3Cut"), *GUI_ModulationDragSource::from(env1OfLayer2)));
    EXPECT_FALSE(drop(cutoff3, env1OfLayer2)) << "held to the scope even without the kit's test";
    EXPECT_EQ(std::memcmp(before.data(), &preset, sizeof(preset)), 0);

    // The same source is now dropped on its own layer, index 1. Row 0 is marked as taken, so row 1
    // is the one to be written.
    preset.layers[1].properties.enabled = 1;
    preset.layers[1].modSlots[0].destination.assign("Vol");
    ASSERT_TRUE(drop(cutoff2, env1OfLayer2));
    const auto& row = preset.layers[1].modSlots[1];
    EXPECT_EQ(row.source, "env1");
    // A layer row names its destination without the layer prefix: "l2Cut" is stored as "Cut",
    // since the table already belongs to that layer.
    EXPECT_EQ(row.destination, "Cut");
    EXPECT_EQ(row.amount, 127);
    EXPECT_EQ(row.enabled, 1);
    EXPECT_TRUE(cutoff2.getRing().isEnabled());
    // The tooltip shows the depth passed in and not the one stored: the row holds 127, the text
    // says -30.
    EXPECT_EQ(front.getModulationTooltip(dest("l2Cut"), -30.0), "env1: -30");

    // The row itself is still in place; the layer's switch alone decides that it no longer counts.
    preset.layers[1].properties.enabled = 0;
    EXPECT_FALSE(front.hasModulation(dest("l2Cut"))) << "a switched-off layer's rows do nothing";
}

TEST_F(ModulationManager, AGroupSourceWritesTheLocalNameOfTheMainGroup) {
    const auto lfoOfMain = source(Scope::effectGroup, "LFO2", mainFxGroup);
    // A group's source cannot reach a layer's destination, so the same description is refused here
    // and accepted by the main group's dial below.
    EXPECT_FALSE(drop(cutoff3, lfoOfMain));
    preset.mainGroup().properties.enabled = 1;
    ASSERT_TRUE(drop(mainGroupDial, lfoOfMain));
    // The prefix "xM" is dropped on writing, and the lookup by the full id two lines on still
    // finds the row.
    EXPECT_EQ(preset.mainGroup().modSlots[0].destination, "dlyFbk");
    EXPECT_EQ(preset.mainGroup().modSlots[0].source, "LFO2");
    EXPECT_EQ(front.getModulationSourceName(dest("xMdlyFbk")), "LFO2");
    // Group indices end below numFxGroups, so this unit is one too high and must be refused rather
    // than used as an index.
    EXPECT_FALSE(front.isIndexInScope(
        dest("xMdlyFbk"),
        *GUI_ModulationDragSource::from(source(Scope::effectGroup, "LFO1", numFxGroups))))
        << "a group that does not exist";
}

TEST_F(ModulationManager, ADropWithEveryRowTakenChangesNothing) {
    // A name in the destination is enough to make a row count as taken; source and amount are left
    // alone here. Both tables are filled because the two kinds of source use different ones.
    for (auto& row : preset.modSlots)
        row.destination.assign("l1Vol");
    for (auto& row : preset.layers[0].modSlots)
        row.destination.assign("Vol");
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&preset),
                                      reinterpret_cast<uint8_t*>(&preset) + sizeof(preset));
    EXPECT_FALSE(drop(cutoff3, source(Scope::global, "mod wheel")));
    EXPECT_FALSE(drop(pan1, source(Scope::layer, "LFO1", 0)));
    EXPECT_FALSE(drop(pan1, source(Scope::global, "no such source")));
    EXPECT_EQ(std::memcmp(before.data(), &preset, sizeof(preset)), 0);
}

TEST_F(ModulationManager, DepthAndSourceComeFromTheGlobalRowFirst) {
    const int cut = dest("l3Cut");
    preset.layers[2].properties.enabled = 1;
    // Only the layer's own row drives the destination so far, so this is the row that gets
    // reported. The lower-case "cut" has to match "Cut".
    preset.layers[2].modSlots[3] = {.source = "LFO2", .destination = "cut", .amount = -20};
    EXPECT_EQ(front.getModulationDepthAddress(cut), &preset.layers[2].modSlots[3].amount)
        << "the layer's name in another case still names it";
    EXPECT_EQ(front.getModulationSourceName(cut), "LFO2");

    // A global row for the same destination now takes precedence, although the layer's row is
    // still there. Its source 24 is shown as the macro's number with the name given to it.
    preset.modSlots[5] = {
        .source = 24, .amount = 50, .destinationIndex = uint16_t(cut), .destination = "l3Cut"};
    preset.macros[0].name.assign("Bright");
    EXPECT_EQ(front.getModulationDepthAddress(cut), &preset.modSlots[5].amount);
    EXPECT_EQ(front.getModulationSourceName(cut), "m1:Bright");

    // Values outside the table are answered and not looked up: 0 is no destination, numModDests is
    // one past the last, and a negative index gives an empty name.
    EXPECT_FALSE(front.hasModulation(0));
    EXPECT_EQ(front.getModulationDepthAddress(numModDests), nullptr);
    EXPECT_EQ(front.getModulationSourceName(-3), "");
}

TEST_F(ModulationManager, TooltipsRoundHalvesToEven) {
    // The row supplies only the name in front of the text; the depths come from the table below,
    // not from its amount of 1.
    preset.layers[0].properties.enabled = 1;
    preset.layers[0].modSlots[0] = {.source = "LFO1", .destination = "Pan", .amount = 1};
    const int pan = dest("l1Pan");
    const struct {
        double depth;
        // A half goes to the even neighbour, so 62.5 gives 62 but 63.5 gives 64. Zero has no sign,
        // and -0.4 must not come out as "-0".
        const char* text;
    } cases[] = {{0.0, "LFO1: 0"},    {64.0, "LFO1: +64"}, {-64.0, "LFO1: -64"},
                 {62.5, "LFO1: +62"}, {63.5, "LFO1: +64"}, {-0.4, "LFO1: 0"}};
    for (const auto& [depth, text] : cases)
        EXPECT_EQ(front.getModulationTooltip(pan, depth), text) << depth;
}

TEST_F(ModulationManager, RegistrationsAreFoundByControlAndLeaveTogether) {
    GUI_Dial twice;
    front.registerTarget(twice, 0, ModulationPage::modulation);
    EXPECT_FALSE(front.getTargetIndex(twice).has_value()) << "index 0 is no destination";
    // One control with three records, two on the layers page and one on the routing page. The
    // routing record is made last, so finding it first shows that the page outranks the order of
    // registration.
    front.registerTarget(twice, dest("l1Vol"), ModulationPage::layers);
    front.registerTarget(twice, dest("l2Vol"), ModulationPage::layers);
    front.registerTarget(twice, dest("l3Vol"), ModulationPage::routing);
    EXPECT_EQ(front.getTargetIndex(twice), dest("l3Vol")) << "the lowest page first";
    front.unregisterTarget(&twice, ModulationPage::routing);
    EXPECT_EQ(front.getTargetIndex(twice), dest("l1Vol")) << "then the earliest registration";
    // This removes the last records of the local dial, so the manager holds no pointer to it when
    // the test ends.
    front.unregisterTarget(&twice, ModulationPage::layers);
    EXPECT_FALSE(front.getTargetIndex(twice).has_value()) << "both records of the page went";
    EXPECT_EQ(front.getTargetIndex(cutoff3), dest("l3Cut")) << "the others stay";
}

TEST_F(ModulationManager, LiveValuesMoveOnlyOnTheCurrentPage) {
    preset.modWheel = 1.0f;
    // Both dials get the same source, fully up, so only the page passed to the update can make
    // them differ.
    ASSERT_TRUE(drop(pan1, source(Scope::global, "mod wheel")));
    ASSERT_TRUE(drop(mainGroupDial, source(Scope::global, "mod wheel")));
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    // The engine has to run for a moment with a note, as the values shown come from playing and
    // not from the preset.
    play(0.1, note);

    front.updateModulationValues(ModulationPage::routing);
    EXPECT_EQ(pan1.getModulationValue(), 0.0f) << "pan1 lives on the layers page";
    EXPECT_NEAR(mainGroupDial.getModulationValue(), 1.0f, 1e-4f);

    // Switches off one record without removing it. The update for the right page then skips it
    // until it is enabled again, after which the value arrives.
    front.setTargetEnabled(dest("l1Pan"), ModulationPage::layers, false);
    front.updateModulationValues(ModulationPage::layers);
    EXPECT_EQ(pan1.getModulationValue(), 0.0f) << "a disabled record";
    front.setTargetEnabled(dest("l1Pan"), ModulationPage::layers, true);
    front.updateModulationValues(ModulationPage::layers);
    EXPECT_NEAR(pan1.getModulationValue(), 1.0f, 1e-4f);
}

TEST_F(ModulationManager, ADroppedSourceIsHeard) {
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    const auto [left, right] = play(0.3, note);
    ASSERT_GT(left, 1e-4) << "the start-up preset plays";
    // The ratio has to start near 1, or a low ratio after the drop would not prove that the pan
    // had moved.
    ASSERT_NEAR(left / right, 1.0, 0.05) << "in the middle";

    preset.modWheel = 1.0f;
    ASSERT_TRUE(drop(pan1, source(Scope::global, "mod wheel")));
    // No new note is sent: the one from the first call is still held, so the drop must act on a
    // voice that is already sounding.
    const auto [leftAfter, rightAfter] = play(0.3);
    EXPECT_LT(leftAfter / rightAfter, 0.3) << "the wheel, fully up, pans the layer to the right";
}

TEST_F(ModulationManager, ADialTakesADraggedSourceOnlyWhereItMay) {
    juce::Component handle;
    front.addAndMakeVisible(handle);
    preset.layers[2].properties.enabled = 1;
    // The details the drag-and-drop kit would pass to a target, made by hand so that the dial's
    // own methods can be called without moving a mouse.
    const juce::DragAndDropTarget::SourceDetails lfoOfLayer3(source(Scope::layer, "LFO1", 2),
                                                             &handle, {});
    front.beginDragHighlight(handle);
    EXPECT_TRUE(front.isDragging());
    EXPECT_EQ(front.getDragSource(), &handle);
    // The source belongs to layer 3, so the dial of layer 2 declines it and the dial of layer 3
    // takes it.
    EXPECT_FALSE(cutoff2.isInterestedInDragSource(lfoOfLayer3));
    ASSERT_TRUE(cutoff3.isInterestedInDragSource(lfoOfLayer3));
    // Entering sets the highlight property on the dial, and the checks below expect it to be gone
    // after the drop.
    cutoff3.itemDragEnter(lfoOfLayer3);
    EXPECT_TRUE(bool(cutoff3.getProperties()[GUI_ModSlider::modDragOverProperty]));
    cutoff3.itemDropped(lfoOfLayer3);
    // Ends the drag while the handle still exists; it is a local component that the manager refers
    // to until now.
    front.endDragHighlight();

    EXPECT_FALSE(front.isDragging());
    EXPECT_FALSE(bool(cutoff3.getProperties()[GUI_ModSlider::modDragOverProperty]));
    // A drop through the dial writes the same kind of row as a direct assignment: first free row,
    // local name, source as text.
    EXPECT_EQ(preset.layers[2].modSlots[0].destination, "Cut");
    EXPECT_EQ(preset.layers[2].modSlots[0].source, "LFO1");
    EXPECT_TRUE(cutoff3.getRing().isEnabled());
    EXPECT_EQ(cutoff3.getRing().getTextFromValue(127.0), "LFO1: +127");
}

} // namespace
} // namespace Kivo::test
