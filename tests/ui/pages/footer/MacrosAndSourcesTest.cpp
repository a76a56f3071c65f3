// The footer's macros and free sources: names take only what they may, the marks follow the routes
// that use a macro, a dropped macro is heard as its dial moves, each source slot labels itself and
// binds its dial to the field its source runs on, and the menu offers what the preset has.

#include "model/tables/DisplayNames.h"
#include "modulation/DestIds.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/widgets/EngineContext.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using Scope = GUI_ModulationDragSource::Scope;

// Each test starts with an editor already open, because the constructor opens it. The accessors
// look the widgets up again on each call, and their casts to a reference throw std::bad_cast if
// the footer is of another type, so a wrong widget fails the test at once.
struct MacrosAndSources : EditorTest {
    MacrosAndSources() { openEditor(); }

    GUI_Footer& footer() { return dynamic_cast<GUI_Footer&>(front().getFooter().getComponent()); }
    GUI_Macros& macros() { return footer().macros; }
    GUI_ModSources::GUI_ModSource& slot(int i) { return footer().modSources.getSlot(i); }

    /// The texts of a menu's items, and of its sub-menus by their names.
    static std::vector<juce::String> itemsOf(const juce::PopupMenu& menu) {
        // The iterator does not descend, so a sub-menu contributes its own name and not its
        // entries. Texts are copied, so the list stays valid after the menu is gone.
        std::vector<juce::String> texts;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (!it.getItem().isSeparator && it.getItem().text.isNotEmpty())
                texts.push_back(it.getItem().text);
        return texts;
    }
    // The result points into the given menu, which owns its sub-menus, so callers keep that menu
    // in a local for as long as they use the pointer. It is null when no item has the name, and
    // also when the named item has no sub-menu.
    static const juce::PopupMenu* subMenu(const juce::PopupMenu& menu, const juce::String& name) {
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().text == name)
                return it.getItem().subMenu.get();
        return nullptr;
    }
};

TEST_F(MacrosAndSources, AMacroNameTakesOnlyTheAllowedCharacters) {
    auto& name = macros().getMacro(0).name;
    const auto retype = [&name](const juce::String& typed) {
        // With the whole text selected the insertion replaces it. Without the selection the typed
        // text would be added to what an earlier call left behind.
        name.setHighlightedRegion({0, name.getTotalNumChars()});
        name.insertTextAtCaret(typed);
        // The field hears of typing from the message loop.
        pumpMessages();
    };
    // The slash and the exclamation mark are dropped, which leaves the six characters of "Cutoff".
    // The 40 x's then fill only the maxNameLength - 6 places that remain, so this one text tests
    // both the filter and the length limit.
    retype("Cut/off!" + juce::String::repeatedString("x", 40));
    EXPECT_EQ(engine().image().macros[0].name.toString(),
              "Cutoff" + juce::String::repeatedString("x", GUI_Macros::maxNameLength - 6));

    retype("Cutoff");
    EXPECT_EQ(engine().image().macros[0].name.toString(), "Cutoff");
    // The menu is built after the renaming because its entry carries the macro's current name, as
    // "m1:" followed by "Cutoff".
    const auto menu = slot(0).buildMenu();
    const auto* global = subMenu(menu, "global");
    ASSERT_NE(global, nullptr);
    EXPECT_THAT(itemsOf(*global), testing::Contains(juce::String("m1:Cutoff")));
}

TEST_F(MacrosAndSources, MarksTheMacrosThatSomethingUses) {
    struct Case {
        int source, amount, vibrato;
        std::array<bool, 4> used;
    };
    // A macro counts as used through a matrix row or through the vibrato source. Source 25 with
    // amount 0 marks nothing, while amount -5 marks the second macro, so a negative amount counts
    // too. Source 24 is the first macro. The third case has no row source and is marked by the
    // vibrato alone.
    const Case cases[] = {
        {25, 0, 0, {false, false, false, false}},
        {25, -5, 0, {false, true, false, false}},
        {0, 0, int(VibratoSource::macro4), {false, false, false, true}},
        {24, 127, int(VibratoSource::macro1), {true, false, false, false}},
    };
    // Each case overwrites the same matrix row and the same vibrato source, so no route of an
    // earlier case can leave a mark in a later one.
    for (const auto& [source, amount, vibrato, used] : cases) {
        auto& row = engine().image().modSlots[5];
        row.source = int8_t(source);
        row.amount = int8_t(amount);
        row.enabled = 1;
        row.destinationIndex = uint16_t(*lookUpModDest("l1Vol"));
        engine().image().vibrato.source = VibratoSource(vibrato);
        // The routes are written straight into the preset image, past the widgets, so the page has
        // to be refreshed before the marks are read.
        front().refreshAll();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(macros().isInUse(k), used[size_t(k)]) << source << " " << amount << " " << k;
            const auto colour =
                macros().getMacro(k).name.findColour(juce::TextEditor::textColourId);
            // The tolerance covers the rounding of a colour's alpha to 8 bits: 0.7 becomes 178 or
            // 179 out of 255.
            EXPECT_NEAR(colour.getFloatAlpha(), used[size_t(k)] ? 0.7f : 0.21f, 0.01f);
        }
    }
}

TEST_F(MacrosAndSources, ADroppedMacroIsHeardAsItsDialMoves) {
    // A dial of the layers page stands for the first layer's pan.
    GUI_Dial pan;
    front().getPage(PageId::layers).getComponent().addAndMakeVisible(pan);
    // The editor now knows a dial that lives on this test's stack, so the registration must be
    // taken back before the test returns.
    editor->registerModulationTarget(pan, *lookUpModDest("l1Pan"), ModulationPage::layers);
    front().showPage(PageId::layers);

    const auto& handle = macros().getMacro(0).handle;
    EXPECT_EQ(handle.getSourceName(), "macro1");
    // A bare component stands in as the origin of the drag. The description object created for the
    // drag is reference counted and is released together with the details.
    juce::Component from;
    const juce::DragAndDropTarget::SourceDetails details(
        new GUI_ModulationDragSource(handle.getScope(), handle.getSourceName(), handle.getUnit()),
        &from, {});
    ASSERT_TRUE(pan.isInterestedInDragSource(details));
    pan.itemDropped(details);
    EXPECT_TRUE(macros().isInUse(0));

    // Gives the left level divided by the right one for a macro position, so a move to the right
    // makes it smaller. The synchronous notification stores the macro before the note is played,
    // the first 0.2 seconds are left out of the measurement, and the reset ends the note so that
    // the next call starts from silence.
    const auto balance = [&](double macro) {
        macros().getMacro(0).dial.setValue(macro, juce::sendNotificationSync);
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 0.4, note);
        engine().reset(true);
        return rms(slice(played.left, 0.2, 0.4)) / rms(slice(played.right, 0.2, 0.4));
    };
    // Dropping the macro only adds the route and leaves the macro's own value at 0. The first
    // measurement therefore hears the layer with the route present but not turned up.
    EXPECT_FLOAT_EQ(engine().image().macros[0].value, 0.0f);
    const double centred = balance(0.0);
    EXPECT_FLOAT_EQ(engine().image().macros[0].value, 0.0f);
    const double turned = balance(1.0);
    EXPECT_FLOAT_EQ(engine().image().macros[0].value, 1.0f);
    // Both measurements use the same route and differ only in the macro. If the centred ratio is
    // 1.0, the turned one has to fall below 0.3.
    EXPECT_LT(turned, 0.3 * centred) << "the macro pans the layer right";
    editor->unregisterModulationTarget(&pan, ModulationPage::layers);
}

TEST_F(MacrosAndSources, ASourceSlotLabelsItselfAndBindsItsDial) {
    auto& preset = engine().image();
    // The field is untyped because the dials run on two kinds of value: a float where the maximum
    // is 1, and an int8_t where it is 127. It is null where the dial hides.
    struct Case {
        GUI_ModSources::Source source;
        juce::String label;
        double maximum; ///< 0 when the dial hides
        void* field;
    };
    // Units count from zero and labels from one, so layer 2 reads "LAY3" and effect group 3 reads
    // "FX4". Group 16 is labelled "FX" without a number. The number in a name is not the array
    // index either: "env2" runs on envelopes[0], while "LFO2" runs on lfos[1].
    const Case cases[] = {
        {{Scope::layer, "env2", 2}, "LAY3: env2", 1.0, &preset.layers[2].envelopes[0].speed},
        {{Scope::effectGroup, "LFO2", 16}, "FX: LFO2", 127.0, &preset.fxGroups[16].lfos[1].speed},
        {{Scope::effectGroup, "LFO1", 3}, "FX4: LFO1", 127.0, &preset.fxGroups[3].lfos[0].speed},
        {{Scope::global, "aftertouch", 0}, "aftertouch", 0.0, nullptr},
        {{Scope::global, "LFO3", 0}, "LFO3", 127.0, &preset.lfos[2].speed},
        {{Scope::global, "m2:Bite", 0}, "m2:Bite", 1.0, &preset.macros[1].value},
        {{Scope::global, "mod wheel", 0}, "mod wheel", 1.0, &preset.modWheel},
    };
    auto& source = slot(1);
    // All cases go through the same slot, so each new source has to bind the dial anew. A binding
    // left from the case before would change the old field and leave the expected one untouched.
    for (const auto& [chosen, label, maximum, field] : cases) {
        source.setSource(chosen);
        EXPECT_EQ(source.label.getText(), label);
        EXPECT_EQ(source.handle.getSourceName(), chosen.name);
        EXPECT_EQ(source.handle.getUnit(), chosen.unit);
        EXPECT_EQ(source.dial.isVisible(), maximum > 0.0) << label;
        // The hidden dial has no field, so the case ends before the null pointer is read.
        if (maximum == 0.0)
            continue;
        EXPECT_EQ(source.dial.getMaximum(), maximum) << label;
        source.dial.setValue(maximum, juce::sendNotificationSync);
        // The maximum also tells which type the field has, so a new case with another range needs
        // its own branch here.
        if (maximum == 127.0)
            EXPECT_EQ(*static_cast<int8_t*>(field), 127) << label;
        else
            EXPECT_FLOAT_EQ(*static_cast<float*>(field), 1.0f) << label;
    }
}

TEST_F(MacrosAndSources, TheMenuOffersTheLayersAndGroupsThatPlay) {
    auto& preset = engine().image();
    // The exact lists below also require that no other layer or group is enabled in the preset the
    // fixture starts with.
    preset.layers[0].properties.enabled = 1;
    preset.layers[2].properties.enabled = 1;
    preset.fxGroups[16].properties.enabled = 1;
    const auto menu = slot(0).buildMenu();
    EXPECT_THAT(itemsOf(menu), testing::ElementsAre("global", "layer", "fx"));

    const auto* layers = subMenu(menu, "layer");
    ASSERT_NE(layers, nullptr);
    EXPECT_THAT(itemsOf(*layers), testing::ElementsAre(OSHelpers::Layer::getLayerName(preset, 0),
                                                       OSHelpers::Layer::getLayerName(preset, 2)));
    const auto* third = subMenu(*layers, OSHelpers::Layer::getLayerName(preset, 2));
    ASSERT_NE(third, nullptr);
    // Separators are not in the list, so its size is the number of sources offered for one layer.
    EXPECT_EQ(itemsOf(*third).size(), size_t(numLayerSources));

    const auto* groups = subMenu(menu, "fx");
    ASSERT_NE(groups, nullptr);
    EXPECT_THAT(itemsOf(*groups), testing::ElementsAre(OSHelpers::FX::getFxGroupName(preset, 16)));
}

TEST_F(MacrosAndSources, TheSourceHandleNamesItsSource) {
    GUI_ModSourceDragger handle;
    // The first argument picks the source and the second the layer: source 4 of layer 2 reads back
    // as "env1" with unit 2.
    handle.setLayerSource(4, 2);
    EXPECT_EQ(handle.getScope(), Scope::layer);
    EXPECT_EQ(handle.getSourceName(), "env1");
    EXPECT_EQ(handle.getUnit(), 2u);
    // Choosing a global source also sets the unit back to 0, so the layer number of the earlier
    // choice does not stay behind.
    handle.setSource(int(GlobalSource::lfo2));
    EXPECT_EQ(handle.getScope(), Scope::global);
    EXPECT_EQ(handle.getSourceName(), "LFO2");
    EXPECT_EQ(handle.getUnit(), 0u);
    // A number that names no source keeps the name.
    handle.setSource(99);
    EXPECT_EQ(handle.getSourceName(), "LFO2");
}

} // namespace
} // namespace Kivo::test
