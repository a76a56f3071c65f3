/*
 * Drives the routing page of an open editor and checks three things: the preset data, the cards
 * and wires on the canvas, and the sound of a rendered note. A test clicks a control, drops a wire
 * description, makes a gesture or runs a menu action, lets pending messages run, and then reads
 * the preset or renders. Tests that write straight into the preset tell the engine to update
 * before they listen, and lay the canvas out again before they look at cards. Tests with several
 * undo steps wait between edits so that each edit is recorded by itself. View state lives in the
 * engine's records, so it can be read and damaged while the editor is closed.
 */
#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "model/preset/Queries.h"
#include "support/Audio.h"
#include "support/LogCapture.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/editor/layertabs/GUI_LayerButtonBar.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/routing/GUI_RoutingFXEditor.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/pages/routing/RoutingTestSupport.h"
#include "ui/parts/inspector/GUI_Group_FXInspector.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/parts/oscillators/viewers/GUI_VirtualAnalogViewer.h"
#include "ui/parts/oscillators/viewers/GUI_WavetableViewer.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace Kivo::test {
namespace {

// The constructor leaves the editor open on the routing page, so a test body can use the accessors
// at once. The accessors search anew on each call and keep nothing, so they stay right after a
// test closes and reopens the editor. References that a test took before closing do not.
struct RoutingPage : EditorTest {
    RoutingPage() {
        openEditor();
        showRouting();
    }

    // Messages are pumped after the switch so that work the page has posted runs before the caller
    // looks for its components. Tests that leave the page or reopen the editor have to call this
    // again.
    void showRouting() {
        editor->showPage(PageId::routing);
        pumpMessages(20);
    }
    juce::Component& page() { return front().getPage(PageId::routing).getComponent(); }
    // The search result is dereferenced directly, so this needs an open editor whose routing page
    // holds a canvas. It must not be called between closeEditor() and the next openEditor().
    GUI_RoutingMatrix& canvas() { return *findIn<GUI_RoutingMatrix>(page()); }
    /// After an edit made outside the page: the canvas places its cards again.
    void relayout() {
        // Controls and editor are refreshed from the preset first, then the cards are placed, and
        // the pump at the end lets posted work finish. A test that has written to the preset
        // should call this before it uses a card or a wire path.
        editor->getDirectMemory().refreshAll();
        editor->refreshAll();
        canvas().layoutCards();
        pumpMessages(20);
    }
    // Gives back a card that the user could see, or throws. Hidden cards count as missing because
    // the canvas can hold a card that does not show, as it does for a group that has lost its last
    // wire. Throwing lets the accessor return a reference and lets a test state visibility with
    // EXPECT_NO_THROW.
    template <typename Card>
    Card& card(Routing::CardKind kind, int index) {
        // The cast gives null both for a missing card and for a card of another type, so the
        // single null check below covers both.
        auto* found = dynamic_cast<Card*>(canvas().getCard({kind, index}));
        if (found == nullptr || !found->isVisible())
            throw std::logic_error("the card does not show");
        return *found;
    }
    GUI_RoutingLayerItem& layer(int index) {
        return card<GUI_RoutingLayerItem>(Routing::CardKind::layer, index);
    }
    GUI_RoutingOSCItem& oscillator(int slot) {
        return card<GUI_RoutingOSCItem>(Routing::CardKind::oscillator, slot);
    }

    /// Left and right level of a held note.
    std::pair<double, double> level() {
        // Renders 0.4 s but measures from 0.2 s on, so the start of the note does not count. Each
        // call plays a fresh note, which means a level reflects the preset as it is at the time of
        // the call.
        const auto played = playHeld({.seconds = 0.4});
        return {rms(slice(played.left, 0.2, 0.4)), rms(slice(played.right, 0.2, 0.4))};
    }
    // Adds the two channel levels and does not mix the signals, so opposite phases cannot cancel.
    // Levels of 0.1 left and 0.1 right give 0.2.
    double mono() {
        const auto [left, right] = level();
        return left + right;
    }
    void click(juce::Button& button) {
        // triggerClick() posts the click and returns before the button has acted. Without the pump
        // the caller would check the state from before the click.
        button.triggerClick();
        pumpMessages(10);
    }
};

TEST(RoutingLayerCard, ItsIconFollowsTheLayersName) {
    // A known name picks its icon whatever its capitals, so "Bass" gives "bass". The rest fall
    // back to the general layer icon: a numbered default name, a long name, an empty one, and one
    // shaped like a path, which must not find its way into the icon's path.
    const std::pair<const char*, const char*> cases[] = {
        {"Bass", "layer-icons/bass"},   {"layer3", "layer-icons/layer"},
        {"Drums", "layer-icons/drums"}, {"a very long name", "layer-icons/layer"},
        {"", "layer-icons/layer"},      {"../../x", "layer-icons/layer"}};
    for (const auto& [name, icon] : cases)
        EXPECT_EQ(GUI_RoutingLayerItem::iconFor(name), icon) << name;
}

TEST_F(RoutingPage, TheInitSoundShowsItsOscillatorLayerAndTheMainEffects) {
    const auto& preset = engine().image();
    ASSERT_EQ(OSHelpers::Layer::getSortedLayers(preset).size(), 1u);
    const int first = OSHelpers::Layer::getSortedLayers(preset).front();
    // The accessor throws for a card that is absent or hidden, so these two checks state that the
    // cards show.
    EXPECT_NO_THROW(layer(first));
    for (const int slot : OSHelpers::Layer::getOscillators(preset, first))
        EXPECT_NO_THROW(oscillator(slot));
    EXPECT_TRUE(canvas().getCard({Routing::CardKind::group, Routing::mainGroup})->isVisible());
    // One wire runs from each oscillator to the layer, and one more from the layer to the main
    // effects. A layer with one oscillator therefore gives two wires.
    EXPECT_EQ(canvas().getLayout().wires.size(),
              OSHelpers::Layer::getOscillators(preset, first).size() + 1);

    // The oscillator card pictures what its slot plays, and follows a change of type.
    const int slot = OSHelpers::Layer::getOscillators(preset, first).front();
    // The reference is kept across the change of type and the relayout below, so the test also
    // requires the same viewer to switch its view in place.
    auto& viewer = oscillator(slot).getViewer();
    EXPECT_EQ(viewer.getVisibleView(),
              static_cast<juce::Component*>(&viewer.getVirtualAnalogView()));
    OSHelpers::OSC::setOscillatorType(*editor, slot, int(Kivo::OscillatorType::wavetable));
    relayout();
    EXPECT_EQ(viewer.getVisibleView(), static_cast<juce::Component*>(&viewer.getWavetableView()));
    EXPECT_TRUE(viewer.getVisibleView()->isShowing());
}

TEST_F(RoutingPage, AnOscillatorsHeaderOpensTheLayersPageOnItAndOnALayerThatPlaysIt) {
    auto& preset = engine().image();
    auto& context = static_cast<EditorContext&>(*editor);
    // Layers 2 and 5 are added only where they are not enabled yet. One oscillator of layer 2 is
    // then made a member of layer 5 too, which gives an oscillator with two possible layers to
    // open.
    for (const int index : {2, 5})
        if (!preset.layers[size_t(index)].properties.enabled)
            OSHelpers::Layer::addLayer(context, index);
    const int shared = OSHelpers::Layer::getOscillators(preset, 2).front();
    OSHelpers::OSC::setOscillatorMembership(context, 5, shared, true);
    relayout();
    ASSERT_THAT(OSHelpers::Layer::getLayersUsingOscillator(preset, shared),
                testing::ElementsAre(2, 5));
    auto* layers = dynamic_cast<GUI_Layer*>(&front().getPage(PageId::layers).getComponent());
    ASSERT_NE(layers, nullptr);

    // The layer shown stays when it plays the oscillator, else the first that plays it is shown.
    for (const auto& [selected, expected] : {std::pair{5, 5}, std::pair{0, 2}}) {
        // Clicking the header leaves for the layers page, so each round has to come back to the
        // routing page. With layer 5 selected the selection stays, since 5 plays the oscillator.
        // Layer 0 does not play it, so the first layer that does, 2, is opened.
        editor->selectLayer(selected);
        showRouting();
        // The header has no accessor and is found by its component name among the card's direct
        // children. Renaming it or nesting it deeper would trip the assertion below.
        juce::Button* header = nullptr;
        for (auto* child : oscillator(shared).getChildren())
            if (child->getName() == "edit")
                header = dynamic_cast<juce::Button*>(child);
        ASSERT_NE(header, nullptr);
        click(*header);
        EXPECT_EQ(editor->getCurrentPageId(), PageId::layers) << selected;
        EXPECT_EQ(layers->getSelectedLayer(), expected) << selected;
        EXPECT_EQ(layers->getOscillators().header.getSelectedOsc(), shared) << selected;
    }
}

TEST_F(RoutingPage, AGroupsInputTakesTheFirstLayerColourUntilAWireReachesIt) {
    auto& overlay = *findIn<GUI_RoutingDragWire>(page());
    // This card is built by hand and is not one of the canvas's own, so no wire has been laid to
    // it and its input still has the starting colour.
    const GUI_RoutingGroupItem unwired(*editor, overlay, 3);
    EXPECT_EQ(unwired.wireDestination.colour,
              juce::Colour(Kivo::layerColours.front()).withAlpha(0.4f));
    // The main effects take the wire colour from the wire of the init sound's layer.
    const auto& main = *canvas().getCard({Routing::CardKind::group, Routing::mainGroup});
    EXPECT_EQ(main.wireDestination.colour,
              canvas().findColour(Kivo::Colour::text).withAlpha(0.15f));
}

TEST_F(RoutingPage, EveryControlOfTheCardsChangesWhatIsHeard) {
    const int first = OSHelpers::Layer::getSortedLayers(engine().image()).front();
    const int slot = OSHelpers::Layer::getOscillators(engine().image(), first).front();
    // Each case changes the preset for good, so the whole of it is copied first. Copying it back
    // by assignment replaces the contents in place and leaves references into the engine's image
    // good.
    const auto saved = std::make_unique<OS_PRESET>(engine().image());
    const auto [baseLeft, baseRight] = level();
    // The limits below are fractions of this level. With a silent baseline a silent result could
    // not fall below one hundredth of it, and the other cases would prove nothing.
    ASSERT_GT(baseLeft + baseRight, 1e-3);

    // With a baseline sum of 0.2, silent means below 0.002 and quieter means between 0.002 and
    // 0.14. For leftOnly the right channel must stay below a fifth of the left, which leaves room
    // for some sound on the other side.
    enum class Heard { silent, quieter, leftOnly };
    struct Case {
        const char* what;
        std::function<void()> act;
        Heard heard;
    };
    // Each action looks its card up when it runs, not when the table is built, so it works on the
    // cards as they are after the relayout of the case before. Tab numbers run one ahead of layer
    // numbers, hence first + 1.
    const Case cases[] = {
        {"layer volume down", [&] { layer(first).vol.setValue(20.0); }, Heard::quieter},
        {"layer volume to 0", [&] { layer(first).vol.setValue(0.0); }, Heard::silent},
        {"layer pan left", [&] { layer(first).pan.setValue(0.0); }, Heard::leftOnly},
        {"layer mute", [&] { click(layer(first).mute); }, Heard::silent},
        {"layer bypass", [&] { click(*findIn<Kivo::GUI_PowerButton>(layer(first))); },
         Heard::silent},
        {"the layer's tab", [&] { click(findIn<GUI_LayerButtonBar>(page())->getTab(first + 1)); },
         Heard::silent},
        {"oscillator volume to 0", [&] { oscillator(slot).vol.setValue(0.0); }, Heard::silent},
        {"oscillator pan left", [&] { oscillator(slot).pan.setValue(0.0); }, Heard::leftOnly},
        {"oscillator mute", [&] { click(oscillator(slot).mute); }, Heard::silent},
    };
    for (const auto& c : cases) {
        c.act();
        pumpMessages(10);
        const auto [left, right] = level();
        switch (c.heard) {
        case Heard::silent:
            EXPECT_LT(left + right, 0.01 * (baseLeft + baseRight)) << c.what;
            break;
        case Heard::quieter:
            EXPECT_LT(left + right, 0.7 * (baseLeft + baseRight)) << c.what;
            EXPECT_GT(left + right, 0.01 * (baseLeft + baseRight)) << c.what;
            break;
        case Heard::leftOnly:
            EXPECT_LT(right, 0.2 * left) << c.what;
            break;
        }
        // The engine and then the cards must follow the restored preset before the next case. Mute
        // and bypass are toggles, so a state left over from an earlier case would turn the next
        // click into its opposite.
        engine().image() = *saved;
        engine().update();
        relayout();
    }
}

TEST_F(RoutingPage, AnOscillatorCopiedFromItsCardPastesBackAsItWasAndIsHeard) {
    const int first = OSHelpers::Layer::getSortedLayers(engine().image()).front();
    const int slot = OSHelpers::Layer::getOscillators(engine().image(), first).front();
    // This refers to the slot inside the engine's own preset, so the checks below see what paste
    // and reset write there.
    auto& record = engine().image().oscillators[size_t(slot)];
    // Builds a new menu on each call because an item's enabled state and action belong to the
    // moment the menu was made. The item is returned by value and so outlives that menu. The
    // iterator stays on the top level, where the copy, paste and reset items are expected.
    const auto item = [&](const juce::String& text) {
        const auto menu = oscillator(slot).makeMenu();
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().text == text)
                return it.getItem();
        throw std::logic_error("no such item");
    };
    const auto heard = [&] { return pitch(slice(notePhrase(*processor), 0.05, 0.17)); };
    record.transpose = 12;
    engine().update();
    item("Copy osc").action();
    const double copied = heard();
    EXPECT_TRUE(item("Paste osc").isEnabled);

    record.transpose = 0;
    engine().update();
    // Twelve semitones are a factor of two in frequency. If the copied sound measures 440 Hz, the
    // slot without transposition should give 220 Hz, within 3 % of 440, about 13 Hz either way.
    EXPECT_NEAR(heard(), copied / 2.0, copied * 0.03);
    item("Paste osc").action();
    pumpMessages(20);
    EXPECT_EQ(record.transpose, 12);
    EXPECT_NEAR(heard(), copied, copied * 0.03) << "an octave up again";

    // Reset: a virtual-analog saw at full volume, centred, an octave down again.
    record.pan = 10;
    record.level = 30;
    // Pan and level have just been moved off the values expected after the reset, and transpose is
    // still 12 from the paste. Each of the three therefore has something to restore; the type is
    // checked as well.
    item("Reset osc").action();
    pumpMessages(20);
    EXPECT_EQ(record.transpose, 0);
    EXPECT_EQ(record.type, Kivo::OscillatorType::virtualAnalog);
    EXPECT_EQ(record.level, 100);
    EXPECT_EQ(record.pan, 64);
    EXPECT_NEAR(heard(), copied / 2.0, copied * 0.03);
}

// Follows a drag that enters the card and leaves it again. A .wav path is accepted and a .txt path
// refused, going by the path given, and the drag-over mark is set on entering and cleared on
// leaving.
TEST_F(RoutingPage, AnAudioFileDroppedOnAnOscillatorCardIsImportedForIt) {
    const int first = OSHelpers::Layer::getSortedLayers(engine().image()).front();
    const int slot = OSHelpers::Layer::getOscillators(engine().image(), first).front();
    auto& card = oscillator(slot);
    EXPECT_EQ(card.getOscillator(), slot);
    EXPECT_TRUE(card.isInterestedInFileDrag({"/music/Tone.wav"}));
    EXPECT_FALSE(card.isInterestedInFileDrag({"/music/notes.txt"}));
    card.fileDragEnter({"/music/Tone.wav"}, 5, 5);
    EXPECT_TRUE(card.isDragOver());
    card.fileDragExit({"/music/Tone.wav"});
    EXPECT_FALSE(card.isDragOver());
}

/// Clicks on mute and solo buttons, each heard in a render of two sources panned apart.
struct SoloAndMute : RoutingPage {
    // The two sources are panned hard to opposite sides, so the side that sounds tells which
    // source is heard. One render is then enough to check a combination of solos and mutes.
    enum class Heard { left, right, both };
    struct Click {
        const char* what;
        // Bound when the list of clicks is built, before the first of them runs. The cards must
        // therefore stay alive for the whole list, and run() does not lay the canvas out in
        // between.
        Kivo::GUI_MuteSolo& button;
        int modifiers;
        Heard heard;
        std::function<bool()> stored; ///< what the button should show
    };
    // The clicks build on one another: each starts from the solo and mute state that the one
    // before has left. Reordering or removing an entry changes what the later entries should give.
    void run(std::initializer_list<Click> clicks) {
        for (const auto& c : clicks) {
            // The click goes through the window and not through triggerClick(), because shift and
            // the right button decide what these buttons do.
            window.click(c.button, c.modifiers);
            pumpMessages(10);
            const auto [left, right] = level();
            switch (c.heard) {
            case Heard::left:
                EXPECT_LT(right, 0.1 * left) << c.what;
                break;
            case Heard::right:
                EXPECT_LT(left, 0.1 * right) << c.what;
                break;
            case Heard::both:
                EXPECT_GT(right, 0.3 * left) << c.what;
                EXPECT_GT(left, 0.3 * right) << c.what;
                break;
            }
            // Compares what the button shows with what the preset holds after the click, so a
            // button that changes the sound but draws the wrong state fails too.
            EXPECT_EQ(c.button.getToggleState(), c.stored()) << c.what;
        }
    }
};

TEST_F(SoloAndMute, OfLayersWithTheirModifiersPickTheLayersHeard) {
    // Two copies of the first layer, one panned hard left and one hard right.
    auto& preset = engine().image();
    // The second index just has to differ from the first: 1 when the first layer is 0, else 0.
    const int a = OSHelpers::Layer::getSortedLayers(preset).front();
    const int b = a == 0 ? 1 : 0;
    preset.layers[size_t(b)] = preset.layers[size_t(a)];
    preset.layers[size_t(a)].amp.pan = 0;
    preset.layers[size_t(b)].amp.pan = 127;
    engine().update();
    relayout();
    // Makes a query that run() calls after the click, so it reads the preset at that time. The
    // index is captured by value because the parameter is gone once this lambda returns; the
    // preset is captured by reference and outlives the run.
    const auto soloed = [&](int l) {
        return [&, l] { return OSHelpers::Layer::isSoloed(preset, l); };
    };
    const auto muted = [&](int l) {
        return [&, l] { return OSHelpers::Layer::isMuted(preset, l); };
    };
    // The soloed set goes {a}, {b}, {a, b}, {a}, and then empty, which lets both be heard again.
    // With mutes the set goes {b}, then {a}, because shift clears the others, and then empty.
    // After a step that empties the soloed set both sides must sound, not neither.
    run({
        {"solo a", layer(a).solo, 0, Heard::left, soloed(a)},
        {"solo b alone", layer(b).solo, 0, Heard::right, soloed(b)},
        {"shift adds a to the soloed", layer(a).solo, shift, Heard::both, soloed(a)},
        {"a right click takes b out", layer(b).solo, rightButton, Heard::left, soloed(b)},
        {"a plain click unsolos a", layer(a).solo, 0, Heard::both, soloed(a)},
        {"mute b", layer(b).mute, 0, Heard::left, muted(b)},
        {"shift mutes a and only a", layer(a).mute, shift, Heard::right, muted(a)},
        {"unmute a", layer(a).mute, 0, Heard::both, muted(a)},
    });
}

TEST_F(SoloAndMute, OfOscillatorsWithTheirModifiersPickTheOscillatorsHeard) {
    // The first layer plays two oscillators, one panned hard left and one hard right.
    auto& preset = engine().image();
    const int first = OSHelpers::Layer::getSortedLayers(preset).front();
    const int a = OSHelpers::Layer::getOscillators(preset, first).front();
    // The second source is a slot that no layer uses yet, so making it a member of the first layer
    // does not disturb another sound.
    const int b = OSHelpers::OSC::getFreeOscillators(preset).front();
    OSHelpers::OSC::setOscillatorMembership(*editor, first, b, true);
    pumpMessages(20);
    preset.oscillators[size_t(a)].pan = 0;
    preset.oscillators[size_t(b)].pan = 127;
    engine().update();
    relayout();
    const auto soloed = [&](int o) {
        return [&, o] { return OSHelpers::OSC::isSoloed(preset, o); };
    };
    const auto muted = [&](int o) { return [&, o] { return OSHelpers::OSC::isMuted(preset, o); }; };
    // Solos go {a}, {a, b}, {b} and empty; mutes go {a}, {b} and empty. As with layers, shift adds
    // to the solos, but on a mute button it leaves just that one muted, so a becomes audible again
    // when b is muted.
    run({
        {"solo a", oscillator(a).solo, 0, Heard::left, soloed(a)},
        {"shift adds b", oscillator(b).solo, shift, Heard::both, soloed(b)},
        {"a right click takes a out", oscillator(a).solo, rightButton, Heard::right, soloed(a)},
        {"a plain click unsolos b", oscillator(b).solo, 0, Heard::both, soloed(b)},
        {"mute a", oscillator(a).mute, 0, Heard::right, muted(a)},
        {"shift mutes b and only b", oscillator(b).mute, shift, Heard::left, muted(b)},
        {"unmute b", oscillator(b).mute, 0, Heard::both, muted(b)},
    });
}

TEST_F(RoutingPage, ALayerCardsMenuCopiesAndPastesWhatIsHeard) {
    // A copy of the first layer, which alone is heard; the first one is much quieter.
    auto& preset = engine().image();
    const int a = OSHelpers::Layer::getSortedLayers(preset).front();
    const int b = a == 0 ? 1 : 0;
    preset.layers[size_t(b)] = preset.layers[size_t(a)];
    // The copy gets the name of its own place, for example "layer2" at index 1. The whole-layer
    // paste at the end has to arrive at the same form of name and not bring the source's along.
    preset.layers[size_t(b)].properties.name.assign("layer" + std::to_string(b + 1));
    preset.layers[size_t(a)].amp.volume = 40;
    // Switching the first layer off leaves the copy as the one layer heard, so mono() measures the
    // paste target alone. The quiet source can still be copied while it is off.
    preset.featureMatrix[size_t(a)].layerOff = 1;
    engine().update();
    relayout();
    const auto item = [&](int layerIndex, const juce::String& text) {
        const auto menu = layer(layerIndex).makeMenu();
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().text == text)
                return it.getItem();
        throw std::logic_error("no such item");
    };
    const double loud = mono();
    ASSERT_GT(loud, 1e-3);
    // Nothing has been copied in this test yet, so paste must be greyed out. After a partial copy
    // just the matching paste item may become available.
    EXPECT_FALSE(item(b, "Paste filter / amp").isEnabled);

    item(a, "Copy filter / amp").action();
    EXPECT_TRUE(item(b, "Paste filter / amp").isEnabled);
    EXPECT_FALSE(item(b, "Paste layer").isEnabled) << "only the part that was copied";
    item(b, "Paste filter / amp").action();
    pumpMessages(20);
    EXPECT_EQ(preset.layers[size_t(b)].amp.volume, 40);
    EXPECT_LT(mono(), 0.7 * loud) << "the quiet amplifier came with the paste";

    // The whole layer comes as it was copied, named for its own place.
    preset.layers[size_t(b)].amp.volume = 127;
    // The target's volume was put back to 127 just above. Otherwise the 40 from the partial paste
    // would still be there, and the check after the whole-layer paste would pass without the paste
    // doing anything.
    item(a, "Copy layer").action();
    item(b, "Paste layer").action();
    pumpMessages(20);
    EXPECT_EQ(preset.layers[size_t(b)].amp.volume, 40);
    EXPECT_EQ(preset.layers[size_t(b)].properties.name.toString(), "layer" + juce::String(b + 1));
}

TEST_F(RoutingPage, BypassingOneLayerSilencesItWhileTheOthersPlayOn) {
    auto& preset = engine().image();
    const int first = OSHelpers::Layer::getSortedLayers(preset).front();
    auto& second = preset.layers[size_t(first == 0 ? 1 : 0)];
    second = preset.layers[size_t(first)];
    relayout();
    engine().update();
    const double both = mono();
    click(*findIn<Kivo::GUI_PowerButton>(layer(first)));
    EXPECT_EQ(preset.featureMatrix[size_t(first)].layerOff, 1);
    const double one = mono();
    // Two equal layers in phase add up to twice one of them, so one alone gives about 0.5. With
    // unrelated phases it is about 0.71. The limits 0.3 and 0.8 take in both and still exclude
    // silence and an unchanged sound.
    EXPECT_GT(one, 0.3 * both) << "the other layer plays on";
    EXPECT_LT(one, 0.8 * both);
}

TEST_F(RoutingPage, WiresDroppedOnCardsRewireTheSoundAndCutsUndoThem) {
    auto& preset = engine().image();
    const int first = OSHelpers::Layer::getSortedLayers(preset).front();
    const int slot = OSHelpers::Layer::getOscillators(preset, first).front();
    const int other = first == 0 ? 1 : 0;
    OSHelpers::Layer::addLayer(static_cast<EditorContext&>(*editor), other);
    relayout();
    ASSERT_TRUE(preset.layers[size_t(other)].properties.enabled);
    // A new layer comes with an oscillator of its own. It is remembered here to tell it from the
    // one that the wire below adds.
    const int ownSlot = OSHelpers::Layer::getOscillators(preset, other).front();
    const double alone = mono();

    // An oscillator's wire onto the other layer: that layer plays it too.
    layer(other).wireDestination.dropped("osc" + juce::String(slot));
    // A dropped wire is described by text: the kind of its source followed by an index, so "osc0"
    // stands for the oscillator in slot 0. The drop changes the preset, and the relayout then
    // brings cards and wires in line with it.
    relayout();
    EXPECT_TRUE(preset.layers[size_t(other)].sources.plays[size_t(slot)]);
    EXPECT_GT(mono(), 1.2 * alone) << "the oscillator sounds in a second layer";

    // A damaged description changes nothing.
    for (const char* bad : {"osc64", "osc-1", "oscx", "layer0"})
        layer(other).wireDestination.dropped(bad);
    // Two are expected: the layer's own oscillator and the one dropped on it. None of the bad
    // descriptions may add or remove one, whether the number is unusable or missing or the
    // description names a layer.
    EXPECT_EQ(OSHelpers::Layer::getOscillators(preset, other).size(), 2u);

    // The layer's wire onto the proposed group: the layer feeds a new group.
    ASSERT_TRUE(OSHelpers::FX::canGetOwnFxGroup(preset, first));
    const int group = OSHelpers::FX::getFreeFxGroups(preset).getFirst();
    auto& overlay = *findIn<GUI_RoutingDragWire>(page());
    // The proposal shows a ghost card for the group but leaves the preset alone. Routing changes
    // when the layer's wire is dropped on the ghost's input, so the ghost has to exist before the
    // drop.
    overlay.createGroupFromWire(first, group);
    ASSERT_NE(overlay.getGhostCard(), nullptr);
    EXPECT_TRUE(overlay.getGhostCard()->wireDestination.isVisible());
    EXPECT_EQ(preset.layers[size_t(first)].properties.fxGroup, Kivo::mainFxGroup)
        << "proposed, not yet routed";
    overlay.getGhostCard()->wireDestination.dropped("layer" + juce::String(first));
    relayout();
    EXPECT_EQ(preset.layers[size_t(first)].properties.fxGroup, group);
    EXPECT_TRUE(canvas().getCard({Routing::CardKind::group, group})->isVisible());
    EXPECT_EQ(findIn<GUI_RoutingInspectorFrame>(page())->getInspector().getShownGroup(), group)
        << "the inspector shows the group that the wire went to";
    EXPECT_TRUE(allFinite(playStereo(*processor, 0.2, juce::MidiBuffer()).left));

    // The scissors: the group wire sends the layer back to the main effects; an oscillator wire
    // takes the oscillator out of the layer.
    const auto cutWhere = [&](Routing::WireKind kind, int destination) {
        // Takes the first wire of that kind that ends at that card and returns the middle of its
        // path, a point on the curve away from both ends. Paths move with the layout, so this must
        // be asked after a relayout and just before the cut.
        for (const auto& wire : canvas().getWires().getWires())
            if (wire.kind == kind && wire.destination.index == destination)
                return wire.path.getPointAlongPath(wire.path.getLength() * 0.5f);
        throw std::logic_error("no such wire");
    };
    EXPECT_TRUE(canvas().cutWireAt(cutWhere(Routing::WireKind::layerToGroup, group)));
    EXPECT_EQ(preset.layers[size_t(first)].properties.fxGroup, Kivo::mainFxGroup);
    relayout();
    EXPECT_FALSE(canvas().getCard({Routing::CardKind::group, group})->isVisible());
    EXPECT_EQ(findIn<GUI_RoutingInspectorFrame>(page())->getInspector().getShownGroup(),
              Routing::mainGroup)
        << "a group that nothing feeds any more leaves the inspector for the main effects";

    EXPECT_TRUE(canvas().cutWireAt(cutWhere(Routing::WireKind::oscillatorToLayer, other)));
    relayout();
    // Two oscillator wires end at this layer and the search above takes whichever comes first. The
    // check therefore asks that not both are left and does not say which one went.
    EXPECT_FALSE(preset.layers[size_t(other)].sources.plays[size_t(slot)] != 0 &&
                 preset.layers[size_t(other)].sources.plays[size_t(ownSlot)] != 0)
        << "one of the two oscillators has left the layer";

    // A layer's wire to the main effects is never cut.
    for (const auto& wire : canvas().getWires().getWires())
        if (wire.kind == Routing::WireKind::layerToMain)
            EXPECT_FALSE(
                canvas().cutWireAt(wire.path.getPointAlongPath(wire.path.getLength() * 0.5f)));
}

TEST_F(RoutingPage, ADamagedViewStateOpensAsASaneView) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Kind and index are plain integers so that the table can hold values outside the real kinds
    // and cards; they are cast when written to the view state. One case has an ordinary zoom of
    // 1.5 and a bad selection, which tests the selection by itself.
    struct Case {
        float zoom;
        int kind, index;
    };
    const Case cases[] = {{0.0f, 1, 40},     {-2.0f, 7, 0},
                          {nan, 2, 99},      {1e30f, 3, -5},
                          {1.5f, 255, -128}, {std::numeric_limits<float>::infinity(), 1, -1}};
    for (const auto& c : cases) {
        // The damage is written while no editor is open, so the page meets it as it would meet
        // saved state, on opening. The record belongs to the engine and can be reached without an
        // editor.
        closeEditor();
        auto& view = engine().instanceRecords().routing;
        view.zoom = c.zoom;
        // With automatic fitting on, the fit would choose the zoom and the stored value would not
        // be put to the test.
        view.autoFit = 0;
        view.selectionType = Kivo::InspectedKind(c.kind);
        view.selectionIndex = int8_t(c.index);
        view.viewX = std::numeric_limits<int32_t>::min();
        view.viewY = std::numeric_limits<int32_t>::max();
        openEditor();
        showRouting();
        EXPECT_TRUE(std::isfinite(view.zoom)) << c.zoom;
        EXPECT_GT(view.zoom, 0.0f) << c.zoom;
        EXPECT_LE(view.zoom, Routing::maxZoom) << c.zoom;
        // The horizontal scale of the canvas must equal the stored zoom. That shows the corrected
        // value was both written back and applied, and not just corrected in one of the two.
        const auto scale = canvas().getTransform().mat00;
        EXPECT_FLOAT_EQ(scale, view.zoom) << c.zoom;
    }
}

TEST_F(RoutingPage, ZoomAndFitAreKeptInTheViewState) {
    auto& view = engine().instanceRecords().routing;
    canvas().zoomToFit();
    EXPECT_EQ(view.autoFit, 1);
    const float fit = view.zoom;
    // Fitting may shrink the canvas but must not enlarge it beyond its natural size.
    EXPECT_LE(fit, 1.0f);
    // At the fit a step outwards leaves the zoom as it is, yet it still counts as the user's own
    // choice and turns automatic fitting off.
    canvas().zoomStep(false);
    EXPECT_FLOAT_EQ(view.zoom, fit) << "never below the fit";
    EXPECT_EQ(view.autoFit, 0);
    // Twenty steps are more than it takes to reach the limit, so the later ones also check that
    // zooming stops there.
    for (int step = 0; step < 20; ++step)
        canvas().zoomStep(true);
    EXPECT_FLOAT_EQ(view.zoom, Routing::maxZoom);

    // A wheel zooms about the pointer; with Ctrl it scrolls and leaves the zoom.
    auto& frame = *findIn<GUI_RoutingMatrixFrame>(page());
    // The canvas is scaled and scrolled inside its frame, so its centre is converted to the
    // frame's coordinates before the wheel is turned there.
    const Spot over(frame, frame.getLocalPoint(&canvas(), canvas().getLocalBounds().getCentre()));
    window.wheel(over, -0.2f);
    pumpMessages(5);
    EXPECT_LT(view.zoom, Routing::maxZoom);
    const float zoomed = view.zoom;
    const juce::Point<int> before(view.viewX, view.viewY);
    window.wheel(over, -0.2f, ctrl);
    pumpMessages(5);
    EXPECT_FLOAT_EQ(view.zoom, zoomed);
    EXPECT_GT(view.viewY, before.y) << "scrolled down";
    EXPECT_EQ(view.viewX, before.x);
    const float scrolled = float(view.viewY);
    window.wheel(over, -0.2f, ctrl | shift);
    pumpMessages(5);
    EXPECT_GT(view.viewX, before.x) << "scrolled sideways";
    EXPECT_FLOAT_EQ(float(view.viewY), scrolled);
    // Zooms back to the limit so that the reopened page has a known value to keep. The view
    // reference stays good across the closing because the record is the engine's.
    for (int step = 0; step < 20; ++step)
        canvas().zoomStep(true);

    // Reopened, the page keeps the user's zoom.
    closeEditor();
    openEditor();
    showRouting();
    EXPECT_FLOAT_EQ(view.zoom, Routing::maxZoom);
    EXPECT_FLOAT_EQ(canvas().getTransform().mat00, Routing::maxZoom);
}

TEST_F(RoutingPage, AWheelAndAPinchZoomAboutThePointUnderThePointer) {
    auto& view = engine().instanceRecords().routing;
    canvas().zoomToFit();
    // At the fit the view cannot zoom out any further, so one step in gives the gestures room in
    // both directions.
    canvas().zoomStep(true);
    pumpMessages(5);
    // Left of the cards, on the background, below the middle; it stays where it is in the window.
    const auto pointer = window.getLocalPoint(&canvas(), canvas().getLocalBounds().getCentre() +
                                                             juce::Point<int>(-40, 30));
    // Maps one fixed window position back into the canvas. If a zoom is centred on the pointer,
    // the canvas point found there is the same before and after; if it is centred elsewhere, the
    // point moves.
    const auto underPointer = [&] { return canvas().getLocalPoint(&window, pointer.toFloat()); };
    // The pointer is moved there first so that the window knows what lies under it, and then the
    // gesture is handed to the window's peer. A scale above 1 opens the pinch; 1.25 and 0.8 are
    // inverse, so the pair comes back to about the same zoom.
    const auto pinch = [&](float scale) {
        window.hover(Spot(window, pointer));
        window.getPeer()->handleMagnifyGesture(juce::MouseInputSource::InputSourceType::mouse,
                                               pointer.toFloat(), juce::Time::currentTimeMillis(),
                                               scale, 0);
    };

    struct Gesture {
        const char* name;
        std::function<void()> make;
        bool zoomsIn;
    };
    const Gesture gestures[] = {
        {"wheel away", [&] { window.wheel(Spot(window, pointer), 0.2f); }, true},
        {"wheel towards", [&] { window.wheel(Spot(window, pointer), -0.2f); }, false},
        {"pinch open", [&] { pinch(1.25f); }, true},
        {"pinch closed", [&] { pinch(0.8f); }, false},
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        const float zoom = view.zoom;
        const auto before = underPointer();
        gesture.make();
        pumpMessages(5);
        EXPECT_EQ(view.zoom > zoom, gesture.zoomsIn) << zoom << " to " << view.zoom;
        EXPECT_LT(underPointer().getDistanceFrom(before), 2.0f) << "the point stays under it";
    }
}

TEST_F(RoutingPage, EachRoutingEditIsOneUndoStepAndUndoAndRedoReturnTheRoutingExactly) {
    auto& preset = engine().image();
    // Flattens the routing into one list that can be compared with ==: enabled flags, the layers'
    // effect groups and played slots, the groups' chain lengths and the oscillator types. Things
    // an edit may touch beyond these, such as levels, are not compared.
    const auto routing = [&] {
        std::vector<int> bytes;
        for (const auto& record : preset.layers) {
            bytes.push_back(record.properties.enabled);
            bytes.push_back(record.properties.fxGroup);
            bytes.insert(bytes.end(), record.sources.plays.begin(), record.sources.plays.end());
        }
        for (const auto& group : preset.fxGroups) {
            bytes.push_back(group.properties.enabled);
            bytes.push_back(group.chain.properties.length());
        }
        for (const auto& oscillator : preset.oscillators)
            bytes.push_back(int(oscillator.type));
        return bytes;
    };
    const int first = OSHelpers::Layer::getSortedLayers(preset).front();
    const int slot = OSHelpers::Layer::getOscillators(preset, first).front();
    // Filled in by the edits themselves and captured by reference. The edits must run in the order
    // of the table, since the wire to the other layer needs the layer that the first edit adds,
    // and the cut needs the group wire.
    int other = -1, group = -1;
    auto& overlay = *findIn<GUI_RoutingDragWire>(page());

    struct Edit {
        const char* name;
        std::function<void()> make;
    };
    const Edit edits[] = {
        {"Add Layer",
         [&] {
             other = OSHelpers::Layer::getFreeLayers(preset).front();
             OSHelpers::Layer::addLayer(static_cast<EditorContext&>(*editor), other);
         }},
        {"Add OSC: Wavetable",
         [&] {
             const auto menu = layer(first).makeMenu();
             // The oscillator types sit in a submenu, so the iterator is told to descend. Asking
             // for an action as well as the text passes over entries that merely carry the name.
             for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
                 if (it.getItem().text == "Wavetable" && it.getItem().action)
                     return it.getItem().action();
             FAIL() << "no Add OSC item";
         }},
        {"a wire from an oscillator to the other layer",
         [&] { layer(other).wireDestination.dropped("osc" + juce::String(slot)); }},
        {"a wire from the layer to the proposed group",
         [&] {
             group = OSHelpers::FX::getFreeFxGroups(preset).getFirst();
             overlay.createGroupFromWire(first, group);
             overlay.getGhostCard()->wireDestination.dropped("layer" + juce::String(first));
         }},
        {"the group wire cut",
         [&] {
             for (const auto& wire : canvas().getWires().getWires())
                 if (wire.kind == Routing::WireKind::layerToGroup)
                     return void(canvas().cutWireAt(
                         wire.path.getPointAlongPath(wire.path.getLength() / 2)));
             FAIL() << "no group wire";
         }},
    };
    // states[k] is the routing after k edits, with the untouched preset at index 0. Five edits
    // give six states.
    std::vector<std::vector<int>> states{routing()};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.make();
        relayout();
        // Waits until the edit is recorded as an undo step of its own. Otherwise two edits could
        // end up in one step, and a single undo would go back too far.
        waitForUndoStep();
        EXPECT_NE(routing(), states.back()) << "the edit changed the routing";
        states.push_back(routing());
    }
    // Walks back one state per undo. At k = 5 the cut is undone and the routing must equal
    // states[4], in which the layer still feeds the new group.
    for (size_t k = states.size() - 1; k > 0; --k) {
        SCOPED_TRACE(edits[k - 1].name);
        editor->undo();
        pumpMessages(50);
        EXPECT_EQ(routing(), states[k - 1]) << "undone";
    }
    for (size_t k = 1; k < states.size(); ++k) {
        SCOPED_TRACE(edits[k - 1].name);
        editor->redo();
        pumpMessages(50);
        EXPECT_EQ(routing(), states[k]) << "redone";
    }
    relayout();
    // After the last redo the cut is in force again, so the added layer has a card while the
    // group, which nothing feeds, has none.
    EXPECT_TRUE(layer(other).isVisible()) << "the canvas follows";
    EXPECT_FALSE(canvas().getCard({Routing::CardKind::group, group})->isVisible());
}

TEST_F(RoutingPage, AddOscOfEachTypeOnALayerCardAddsThatOscillatorAndIsHeard) {
    auto& preset = engine().image();
    const int first = OSHelpers::Layer::getSortedLayers(preset).front();
    struct Item {
        const char* text;
        OscillatorType type;
    };
    const Item items[] = {
        {"Virtual Analog", OscillatorType::virtualAnalog},
        {"Sampler", OscillatorType::sample},
        {"Timestretcher", OscillatorType::timeStretch},
        {"Wavetable", OscillatorType::wavetable},
        {"Retro", OscillatorType::retro},
        {"Grain", OscillatorType::grain},
        {"Cloud", OscillatorType::cloud},
        {"FM", OscillatorType::fm},
    };
    const auto alone = notePhrase(*processor);
    for (const auto& [text, type] : items) {
        SCOPED_TRACE(text);
        // Read before the menu action, which is expected to take the first free slot. Afterwards
        // the front of the list would be another slot.
        const int slot = OSHelpers::OSC::getFreeOscillators(preset).front();
        const auto menu = layer(first).makeMenu();
        bool chosen = false;
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next() && !chosen;)
            if (it.getItem().text == text && it.getItem().action) {
                it.getItem().action();
                chosen = true;
            }
        ASSERT_TRUE(chosen);
        pumpMessages(200);
        relayout();
        EXPECT_TRUE(preset.layers[size_t(first)].sources.plays[size_t(slot)]);
        EXPECT_EQ(preset.oscillators[size_t(slot)].type, type);
        EXPECT_TRUE(oscillator(slot).isVisible());
        // Compared with the render made before the loop. The difference has to reach a tenth of
        // that sound's level, so an oscillator that is added but stays silent fails.
        const auto together = notePhrase(*processor);
        EXPECT_GT(differenceLevel(together, alone), 0.1 * rms(alone)) << "the new one sounds";
        // Takes the new oscillator away again, so the next type starts from the same single sound
        // and the render made at the start stays a valid reference.
        editor->undo();
        pumpMessages(50);
        relayout();
        EXPECT_FALSE(preset.layers[size_t(first)].sources.plays[size_t(slot)]);
    }
}

TEST_F(RoutingPage, ACutIsOneUndoStep) {
    auto& preset = engine().image();
    const int first = OSHelpers::Layer::getSortedLayers(preset).front();
    const int group = OSHelpers::FX::getFreeFxGroups(preset).getFirst();
    OSHelpers::FX::createFxGroup(*editor, first, group);
    relayout();
    // Closes the step that created the group, so that the cut becomes a separate one. If both
    // shared a step, the undo below would remove the group as well and the layer would not feed it
    // again.
    waitForUndoStep();
    // The loop is left right after the cut, because cutting can change the list of wires that is
    // being walked.
    for (const auto& wire : canvas().getWires().getWires())
        if (wire.kind == Routing::WireKind::layerToGroup) {
            ASSERT_TRUE(canvas().cutWireAt(wire.path.getPointAlongPath(wire.path.getLength() / 2)));
            break;
        }
    EXPECT_EQ(preset.layers[size_t(first)].properties.fxGroup, Kivo::mainFxGroup);
    waitForUndoStep();
    editor->undo();
    pumpMessages(50);
    EXPECT_EQ(preset.layers[size_t(first)].properties.fxGroup, group);
    relayout();
    EXPECT_TRUE(canvas().getCard({Routing::CardKind::group, group})->isVisible());
}

TEST_F(RoutingPage, ALayerThatACutLeavesWithoutOscillatorsLeavesTheTabsToo) {
    auto& preset = engine().image();
    const int first = OSHelpers::Layer::getSortedLayers(preset).front();
    const int other = first == 0 ? 1 : 0;
    OSHelpers::Layer::addLayer(static_cast<EditorContext&>(*editor), other);
    relayout();
    waitForUndoStep();
    // The reference is kept through the cut and the undo, and no relayout follows either of them.
    // The tab bar has to follow both by itself.
    auto& tab = findIn<GUI_LayerButtonBar>(page())->getTab(other + 1);
    ASSERT_TRUE(tab.isVisible());
    for (const auto& wire : canvas().getWires().getWires())
        if (wire.kind == Routing::WireKind::oscillatorToLayer && wire.destination.index == other) {
            ASSERT_TRUE(canvas().cutWireAt(wire.path.getPointAlongPath(wire.path.getLength() / 2)));
            break;
        }
    // The new layer had one oscillator, so cutting that wire leaves it with nothing to play. It is
    // then switched off and not kept as an empty layer, and one undo has to bring back both the
    // layer and its tab.
    EXPECT_FALSE(preset.layers[size_t(other)].properties.enabled);
    EXPECT_FALSE(tab.isVisible()) << "no tab for a layer that is switched off";
    waitForUndoStep();
    editor->undo();
    pumpMessages(50);
    EXPECT_TRUE(preset.layers[size_t(other)].properties.enabled);
    EXPECT_TRUE(tab.isVisible());
}

TEST_F(RoutingPage, TheCollapseButtonHidesTheInspectorAndWidensTheCanvas) {
    auto& view = engine().instanceRecords().routing;
    ASSERT_EQ(view.showInspector, 1);
    juce::Button* collapse = nullptr;
    // The button is found by component names two levels down: first the wrapper, then the button
    // inside it. Both names are part of what this test relies on.
    for (auto* child : page().getChildren())
        if (child->getName() == "zoomWrapper")
            for (auto* button : child->getChildren())
                if (button->getName() == "collapse")
                    collapse = dynamic_cast<juce::Button*>(button);
    ASSERT_NE(collapse, nullptr);
    auto* viewport = findIn<juce::Viewport>(page());
    const int narrow = viewport->getWidth();
    click(*collapse);
    EXPECT_EQ(view.showInspector, 0);
    // Hiding the inspector also clears the selection, since nothing is being inspected. Showing it
    // again does not leave it empty but selects the main effects.
    EXPECT_EQ(view.selectionType, Kivo::InspectedKind::nothing);
    EXPECT_GT(viewport->getWidth(), narrow + 400);
    click(*collapse);
    EXPECT_EQ(view.showInspector, 1);
    EXPECT_EQ(viewport->getWidth(), narrow);
    EXPECT_EQ(view.selectionType, Kivo::InspectedKind::fxGroup) << "the main effects";
    EXPECT_EQ(view.selectionIndex, Kivo::mainFxGroup);
}

// The editor closed while notes play on the audio thread and a drag or a menu of the page is under
// way: nothing that outlives the editor points into it, and the audio goes on. Meant to run under
// the address and thread sanitizers too.
TEST_F(RoutingPage, ClosesCleanlyWhileNotesPlayDuringADragOrWithAMenuOpen) {
    using OSHelpers::FX::FXId;
    // The chain is set up before the audio thread starts, which reads it on every tick.
    auto& main = engine().image().mainGroup().chain;
    main.properties.count = 0;
    for (const auto unit : {FXId::delay, FXId::reverb, FXId::eq1})
        OSHelpers::FX::addToChain(main, unit);
    // Brings the effect objects in line with the chain just written. This has to happen before the
    // next line starts the audio thread, because from then on that thread reads the chain.
    engine().getFxGroupForDisplay(Routing::mainGroup).syncWithPreset();
    PlayingNote audio(*processor, editorTestBlock);
    const int first = OSHelpers::Layer::getSortedLayers(engine().image()).front();
    const int slot = OSHelpers::Layer::getOscillators(engine().image(), first).front();
    // Calls mouseUp() on the component directly with a made-up event at the given position, which
    // opens its menu without a press beforehand. Modifiers of 0 stand for a release with no button
    // flag, as the wire end's menu uses.
    const auto release = [&](juce::Component& target, juce::Point<float> at, int mods) {
        const auto time = juce::Time::getCurrentTime();
        target.mouseUp(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                        juce::ModifierKeys(mods), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                        &target, &target, time, at, time, 1, false));
    };
    // This and the inspector below are looked up on each use, because every round destroys the
    // editor and builds a new one.
    const auto mainChain = [&]() -> GUI_RoutingFXEditor& {
        return dynamic_cast<GUI_RoutingGroupItem&>(
                   *canvas().getCard({Routing::CardKind::group, Routing::mainGroup}))
            .getChainEditor();
    };
    const auto inspector = [&]() -> GUI_RoutingInspector& {
        return findIn<GUI_RoutingInspectorFrame>(page())->getInspector();
    };
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a layer's wire dragged",
         [&] {
             window.buttonDown(layer(first).wireSource);
             window.moveBy({0, 40});
             EXPECT_NE(findIn<GUI_RoutingDragWire>(page())->getGhostCard(), nullptr);
         }},
        {"an oscillator's wire dragged",
         [&] {
             window.buttonDown(oscillator(slot).wireSource);
             window.moveBy({30, 60});
             EXPECT_TRUE(findIn<GUI_RoutingDragWire>(page())->isVisible());
         }},
        {"a chain row dragged",
         [&] {
             window.buttonDown(*mainChain().getToggles().front());
             window.moveBy({0, 16});
             EXPECT_TRUE(mainChain().isDragging());
         }},
        {"an inspector panel dragged",
         [&] {
             auto& panel = *inspector().getPanels().front();
             window.buttonDown(Spot(panel, {panel.getWidth() / 2, 12}));
             window.moveBy({0, 40});
             EXPECT_TRUE(inspector().isDragging());
         }},
        {"a layer card's menu", [&] { layer(first).showMenu(); }},
        {"an oscillator card's menu",
         [&] { release(oscillator(slot), {70.0f, 120.0f}, rightButton); }},
        {"the canvas menu",
         [&] { release(*findIn<GUI_RoutingMatrixFrame>(page()), {5.0f, 5.0f}, rightButton); }},
        {"a wire end's menu", [&] { release(layer(first).wireSource, {6.0f, 6.0f}, 0); }},
    };
    // Twenty rounds over eight cases run the first four three times and the other four twice, so
    // each also meets an editor that was reopened after an earlier closing.
    for (int round = 0; round < 20; ++round) {
        const auto& c = cases[size_t(round) % std::size(cases)];
        SCOPED_TRACE(c.what);
        relayout();
        c.open();
        front().tick();
        pumpMessages(2);
        // The editor goes while the button is still down and the drag is unfinished. The release
        // afterwards then arrives at a window whose drag target no longer exists, which must do no
        // harm.
        closeEditor();
        window.buttonUp();
        pumpMessages(2);
        EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0)
            << "no menu outlives its editor";
        openEditor();
        showRouting();
    }
    closeEditor();
    pumpMessages(5);
    // Stopped after the last closing, so that this one too happens while notes play. The render
    // below uses the same processor from this thread, so the audio thread has to be finished
    // first.
    audio.stop();
    EXPECT_TRUE(allFinite(playStereo(*processor, 0.2, juce::MidiBuffer()).left));
}

TEST_F(RoutingPage, TheCardsAndThePageArePlacedWithoutALogLine) {
    // Capturing starts once the fixture has opened the editor, so it covers what the steps below
    // write to the log and not the opening itself.
    const LogCapture log;
    for (const float scale : {1.0f, 2.0f}) {
        editor->setScale(scale);
        // Setting the same bounds again would not trigger a new layout. One pixel wider and then
        // back gives two real size changes and ends at the original size.
        page().setBounds(page().getBounds().withWidth(page().getWidth() + 1));
        page().setBounds(page().getBounds().withWidth(page().getWidth() - 1));
        OSHelpers::Layer::addLayer(static_cast<EditorContext&>(*editor),
                                   OSHelpers::Layer::getFreeLayers(engine().image())[0]);
        relayout();
        // The inspector with its modulation section open, over a panel of each kind of unit.
        auto& frame = *findIn<GUI_RoutingInspectorFrame>(page());
        auto& main = engine().image().mainGroup().chain;
        main.properties.count = 0;
        for (const auto unit : OSHelpers::FX::getAllFXIds())
            if (unit != OSHelpers::FX::FXId::impulse) // its file is not installed here
                OSHelpers::FX::addToChain(main, unit);
        // The chain has just been rewritten behind the inspector's back. Clearing it before
        // showing the group again makes it build its panels from the new chain.
        frame.getInspector().clearInspector();
        frame.getInspector().showFXInspector(Routing::mainGroup);
        // Set to the opposite of the current state so that the button really changes in each
        // round, with the notification sent at once so that the layout follows before the pump.
        frame.getExpandButton().setToggleState(!frame.isExpanded(), juce::sendNotificationSync);
        pumpMessages(10);
    }
    EXPECT_THAT(log.errors(), testing::IsEmpty());
    EXPECT_THAT(log.warnings(), testing::IsEmpty());
}

TEST_F(RoutingPage, AClickOnTheCanvasOrACardsBodyGivesNoControlTheFocus) {
    auto& main = engine().image().mainGroup().chain;
    main.properties.count = 0;
    OSHelpers::FX::addToChain(main, OSHelpers::FX::FXId::delay);
    relayout();
    auto& mainCard = *canvas().getCard({Routing::CardKind::group, Routing::mainGroup});
    const int first = OSHelpers::Layer::getSortedLayers(engine().image()).front();
    auto& inspector = *findIn<GUI_RoutingInspectorFrame>(page());
    auto& panel = *inspector.getInspector().getPanels().front();
    // The background beside the cards, a card's body away from its controls, the inspector's
    // header and a panel's title strip.
    const Spot spots[] = {Spot(canvas(), {2, 2}),
                          Spot(mainCard, {mainCard.getWidth() / 2, 28}),
                          Spot(layer(first), {layer(first).getWidth() - 8, 40}),
                          Spot(inspector, {inspector.getWidth() / 2, 4}),
                          Spot(inspector.getExpandArea()),
                          Spot(panel, {panel.getWidth() / 2, 12})};
    for (const auto& spot : spots) {
        // Clears the focus before each click, so that focus left by an earlier spot cannot be
        // blamed on this one.
        juce::Component::unfocusAllComponents();
        window.click(spot);
        pumpMessages(5);
        const auto* focused = juce::Component::getCurrentlyFocusedComponent();
        // Focus on nothing, or on something outside the canvas frame and the inspector, is
        // accepted. What fails is focus on a control inside either of them.
        EXPECT_FALSE(focused != nullptr &&
                     (findIn<GUI_RoutingMatrixFrame>(page())->isParentOf(focused) ||
                      inspector.isParentOf(focused)))
            << spot.component.getName() << " gave the focus to " << focused->getName();
    }
}

} // namespace
} // namespace Kivo::test
