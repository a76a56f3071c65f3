// The filter, amp and matrix sections of the layers page, driven as a user does while the engine
// plays: each control changes what is stored and what is heard, the filter pictures measure the
// filter that the voices play, and dragged rows take their slots with them.

#include "model/preset/Layer.h"
#include "support/Audio.h"
#include "support/Clicks.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/layers/modulators/GUI_ModEnvelope.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/pages/layers/sections/GUI_Amp.h"
#include "ui/pages/layers/sections/GUI_Filter.h"
#include "ui/pages/layers/sections/GUI_FuncMatrix.h"
#include "ui/pages/layers/sections/GUI_ModMatrix.h"
#include "ui/pages/layers/sections/LayerRows.h"
#include "ui/widgets/EngineContext.h"

#include <array>
#include <cstring>
#include <functional>

namespace Kivo::test {
namespace {

// Edits controls with simulated mouse input, waits until the value reaches the stored layer, then
// renders a held note and compares its level with the one measured before. The fixture opens the
// editor on the layers page and hands out references to the sections and to the live preset
// record, so a write through them changes the preset itself. Where a test writes there directly,
// the engine is updated for the sound and the panels are refreshed for the controls. The meter
// tests instead render audio block by block and call the meter update by hand, so they don't
// depend on a timer.
void choose(juce::ComboBox& box, const juce::String& text) {
    for (int index = 0; index < box.getNumItems(); ++index)
        if (box.getItemText(index) == text) {
            box.setSelectedItemIndex(index, juce::sendNotification);
            return;
        }
    // Reached only when no item matched. The failure is recorded but the function returns
    // normally, so the test goes on with the old selection.
    ADD_FAILURE() << "no item " << text;
}

/// The brightest pixel that a control draws, 0..1.
float brightest(juce::Component& control) {
    const auto image = control.createComponentSnapshot(control.getLocalBounds(), true, 1.0f);
    // Starting at 0 means that a control without any area counts as black.
    float most = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            most = std::max(most, image.getPixelAt(x, y).getBrightness());
    return most;
}

struct LayerSections : EditorTest {
    LayerSections() {
        // The page can be shown only once the editor is open, and the pumped messages let pending
        // layout work run before a test clicks anything.
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(50);
    }

    GUI_Layer& page() {
        return dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
    }
    // The pointer is dereferenced unchecked, so the panel of the asked layer must already have
    // been built. The playhead test therefore selects layer index 1 before it takes that item.
    GUI_LayerItem& item(int layer = 0) { return *page().getFrame().getItem(layer); }
    GUI_LayerItem::GUI_Amp& amp() { return item().getAmpSection(); }
    GUI_LayerItem::GUI_Filter& filter() { return item().getFilterSection(); }
    GUI_LayerItem::GUI_ModMatrix& matrix() { return item().getModMatrixSection(); }
    GUI_LayerItem::GUI_FuncMatrix& functions() { return item().getFuncMatrixSection(); }
    // Returns a reference into the live preset. Binding it with plain auto makes a copy, which the
    // tests use to save a layer, while auto& edits the preset in place.
    LAY_PRESET& layer(int index = 0) { return engine().image().layers[size_t(index)]; }

    /// Left and right of a held note, after the edits have reached the engine.
    std::pair<double, double> stereo(int velocity = 100) {
        // Measuring from 0.15 to 0.3 s leaves out the onset of the note. A slow attack is still
        // near its start in that window, so it reads as quiet.
        const auto played = playHeld({.velocity = uint8_t(velocity)});
        return {rms(slice(played.left, 0.15, 0.3)), rms(slice(played.right, 0.15, 0.3))};
    }
    // Only the left channel is measured, so a change of pan alters this figure too.
    double level(int velocity = 100) { return stereo(velocity).first; }
};

// Each case runs alone: edit with the mouse, wait for the stored value, listen, then put the saved
// layer back. A new control needs one more row with its three functions.
TEST_F(LayerSections, EveryKindOfSectionControlIsStoredAndHeardAtOnce) {
    // Both filters start off, so that a click switches each on.
    for (auto& filter : layer().filters)
        filter.enabled = 0;
    engine().update();
    front().refreshAll();
    const double start = level();
    // The checks below are ratios to this level, so they mean something only if the untouched
    // sound can be heard.
    ASSERT_GT(start, 1e-4) << "the start-up sound plays";
    // A copy by value, taken after both filters were switched off, so restoring it also brings
    // back that state.
    const auto saved = layer();
    // The returned function outlives this call, so the factor is captured by value. The start
    // level and the fixture live as long as the test and can be held by reference.
    const auto quieter = [&](double factor) {
        return [&, factor] { return level() < start * factor; };
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        std::function<bool()> stored;
        std::function<bool()> heard;
    } cases[] = {
        {"volume down", [&] { window.drag(amp().volume, {0, 300}); },
         [&] { return layer().amp.volume == 0; }, quieter(0.01)},
        {"pan hard left", [&] { window.drag(amp().pan, {0, 300}); },
         [&] { return layer().amp.pan == 0; },
         [&] {
             // One rendered note supplies both channels. Hard left passes when the right is under
             // a tenth of the left, whatever the overall level.
             const auto [left, right] = stereo();
             return right < left * 0.1;
         }},
        {"a slow attack", [&] { window.drag(amp().attack, {0, -300}); },
         [&] { return layer().amp.attack == 127; }, quieter(0.2)},
        {"filter 1 on with its cutoff down",
         [&] {
             window.click(filter().selector.getTab(0).power);
             window.drag(filter().filter1.cutoff, {0, 300});
         },
         [&] { return layer().filters[0].enabled == 1 && layer().filters[0].cutoff == 0; },
         quieter(0.3)},
        {"filter 2 on as a high pass at the top",
         [&] {
             // The tab is clicked first to bring its page forward, because the drag further down
             // needs the second filter's knob to be on screen. The power switch is a separate
             // target on the same tab.
             window.click(filter().selector.getTab(1));
             pumpMessages(10);
             EXPECT_TRUE(filter().filter2.cutoff.isShowing()) << "the tab shows its page";
             window.click(filter().selector.getTab(1).power);
             choose(filter().filter2.type, "hp24");
             window.drag(filter().filter2.cutoff, {0, -300});
         },
         [&] {
             return layer().filters[1].enabled == 1 &&
                    layer().filters[1].type == FilterType::ecoHighPass24 &&
                    layer().filters[1].cutoff == 127;
         },
         quieter(0.6)},
        {"a route from velocity turns the volume down",
         [&] {
             auto& row = matrix().getRow(0);
             choose(row.src, "vel");
             // The popup handler is run by hand before an item is chosen, as opening the list
             // would do.
             row.dst.onShowPopup();
             choose(row.dst, "volume");
             window.drag(row.depth, {-400, 0});
         },
         [&] {
             // The list shows "volume" but the slot stores the short name "Vol", so the stored
             // text differs from the one chosen above.
             const auto& slot = layer().modSlots[0];
             return slot.source.view() == "vel" && slot.destination.view() == "Vol" &&
                    slot.amount == -127;
         },
         quieter(0.3)},
    };
    for (const auto& [what, edit, stored, heard] : cases) {
        edit();
        // A fatal check, because listening before the edit has arrived would measure the old
        // sound.
        ASSERT_TRUE(pumpUntil(stored)) << what;
        // The text after the check is built only on failure, so the ratio it prints comes from
        // another note rendered at that moment.
        EXPECT_TRUE(heard()) << what << ": " << level() / start;
        // The record is restored first, then the engine takes it over, then the controls read it.
        // Without this the next case would start from an edited sound, and its comparison with the
        // start level would be wrong.
        layer() = saved;
        engine().update();
        front().refreshAll();
        pumpMessages(20);
    }
}

// The route from func1 to the volume stays in place throughout, at -127. Only the function behind
// it changes, from empty to velocity plus velocity to switched off, so each change in level comes
// from the function.
TEST_F(LayerSections, AFunctionIsHeardThroughTheRouteThatReadsIt) {
    const double start = level();
    auto& row = matrix().getRow(0);
    choose(row.src, "func1");
    row.dst.onShowPopup();
    choose(row.dst, "volume");
    window.drag(row.depth, {-400, 0});
    ASSERT_TRUE(pumpUntil([&] { return layer().modSlots[0].amount == -127; }));
    EXPECT_GT(level(), start * 0.5) << "an empty function adds nothing";

    // The matrix is opened before its row is used, since the last step clicks a switch inside that
    // row.
    window.click(functions().expandExtra);
    ASSERT_TRUE(item().isFunctionMatrixExpanded());
    auto& slot = functions().getRow(0);
    choose(slot.src1, "vel");
    choose(slot.src2, "vel");
    choose(slot.func, "a + b");
    ASSERT_TRUE(pumpUntil([&] { return layer().functions[0].sourceB.view() == "vel"; }));
    // The limits leave a gap: below 0.3 of the start level counts as turned down, above 0.5 as
    // untouched.
    EXPECT_LT(level(), start * 0.3) << "velocity through the function turns the volume down";

    window.click(slot.enabled);
    ASSERT_TRUE(pumpUntil([&] { return layer().functions[0].enabled == 0; }));
    // The dimming is read from the wrapper around the row's controls, not from the switch that was
    // clicked.
    EXPECT_LT(slot.wrapper.getAlpha(), 0.5f) << "a slot that is off is dimmed";
    EXPECT_GT(level(), start * 0.5) << "and adds nothing";
}

TEST_F(LayerSections, TheFunctionMatrixExpandsWhileASlotIsUsed) {
    // Both sources of each slot are cleared, because one name in either of them is enough to count
    // a slot as used.
    for (auto& slot : layer().functions)
        slot.sourceA = slot.sourceB = RouteName(noRouteName);
    front().refreshAll();
    pumpMessages(20);
    // The height is taken while the matrix is closed, so the later comparison shows that the
    // section really grows and not just that a flag changes.
    const int collapsed = functions().getHeight();
    EXPECT_FALSE(item().isFunctionMatrixExpanded());

    window.click(functions().expandExtra);
    EXPECT_TRUE(item().isFunctionMatrixExpanded()) << "the user opens it";
    EXPECT_GT(functions().getHeight(), collapsed);
    window.click({functions(), {12, 100}});
    EXPECT_TRUE(item().isFunctionMatrixExpanded()) << "a click beside the rows leaves it open";
    // A refresh works out the state again from the slots, so an opening by hand does not survive
    // it while they are all empty.
    item().refresh();
    EXPECT_FALSE(item().isFunctionMatrixExpanded()) << "a refresh closes it while nothing is used";

    // Only the second source of the fourth slot is set. The slot counts as used although its first
    // source is empty and the slots before it are unused.
    layer().functions[3].sourceB = RouteName("LFO2");
    item().refresh();
    EXPECT_TRUE(item().isFunctionMatrixExpanded());
    EXPECT_TRUE(functions().expand.getToggleState());
    EXPECT_EQ(functions().getRow(3).src2.getText(), "LFO2") << "a refresh shows the slots";
}

TEST_F(LayerSections, TheRoutingSwitchEnablesTheMixAndThePagesFollowTheLayerInUse) {
    auto& routing = filter().routing;
    EXPECT_FALSE(routing.mix.isEnabled()) << "in series";
    window.click(routing.parallel);
    ASSERT_TRUE(pumpUntil([&] { return layer().filterRouting.parallel != 0; }));
    EXPECT_TRUE(routing.mix.isEnabled());
    // A double click brings the mix back to its centre. It is made only after the switch to
    // parallel has enabled the knob.
    window.doubleClick(routing.mix);
    EXPECT_EQ(layer().filterRouting.mix, GUI_FilterRouting::centreMix);

    layer().properties.enabled = 0;
    // The address names the field that changed, so whatever is bound to it is updated without a
    // refresh of the whole panel. The same state is reached through the full refresh further down,
    // and both ways must grey the pages.
    editor->getDirectMemory().refresh(&layer().properties.enabled);
    EXPECT_FALSE(filter().getPage(0)->isEnabled());
    EXPECT_FALSE(amp().getPage(0)->isEnabled());
    EXPECT_TRUE(filter().selector.isEnabled()) << "the tabs and switches stay usable";
    EXPECT_TRUE(routing.parallel.isEnabled());
    layer().properties.enabled = 1;
    editor->getDirectMemory().refresh(&layer().properties.enabled);
    EXPECT_TRUE(amp().getPage(0)->isEnabled());

    // A refresh of the whole panel follows the switch too, as after a load.
    layer().properties.enabled = 0;
    item().refresh();
    EXPECT_FALSE(amp().getPage(0)->isEnabled());
    EXPECT_FALSE(matrix().getRow(0).isEnabled());
    EXPECT_FALSE(functions().getRow(0).isEnabled());
    // The switch, curve and polarity icons of a row grey with the rest of it, as a layer not in
    // use does.
    auto& row = matrix().getRow(0);
    const std::array<juce::Component*, 3> icons{&row.enabled, &row.shaper, &row.bipolar};
    // The brightness is recorded while the layer is off and compared after it is on again, because
    // the same icons can't be drawn in both states at once.
    std::array<float, 3> greyed{};
    for (size_t i = 0; i < icons.size(); ++i)
        greyed[i] = brightest(*icons[i]);
    layer().properties.enabled = 1;
    item().refresh();
    EXPECT_TRUE(filter().getPage(1)->isEnabled());
    EXPECT_TRUE(matrix().getRow(0).isEnabled());
    // The limit is relative to the same icon when enabled: one that reaches 0.5 in use must stay
    // below 0.3 when greyed. Icons of different brightness can thus share one rule.
    for (size_t i = 0; i < icons.size(); ++i)
        EXPECT_LT(greyed[i], brightest(*icons[i]) * 0.6f) << icons[i]->getName();
}

TEST_F(LayerSections, TimeKnobsShowAndReadTimes) {
    auto& attack = amp().attack;
    // The expected times fit a cubic curve up to 15 s: position 51 gives 15000 * (51/127)^3, about
    // 971 ms. Position 52 gives about 1030 ms, which passes one second and is therefore shown as
    // "1.0 s".
    const struct {
        double value;
        const char* text;
    } shown[] = {{0, "0 ms"}, {10, "7 ms"}, {51, "971 ms"}, {52, "1.0 s"}, {127, "15.0 s"}};
    for (const auto& [value, text] : shown)
        EXPECT_EQ(attack.getTextFromValue(value), text) << value;
    // A number without a unit is read as seconds: 0.5 s lies nearest to position 41, at about 505
    // ms. With "ms" the same field reads milliseconds, so 915 ms gives 50. Times outside the range
    // go to its ends, -3 to 0 and 100 to 127.
    const struct {
        const char* text;
        double value;
    } typed[] = {{"0.5", 41}, {"-3", 0}, {"100", 127}, {"915 ms", 50}};
    for (const auto& [text, value] : typed)
        EXPECT_EQ(attack.getValueFromText(text), value) << text;
    EXPECT_EQ(amp().sustain.getTextFromValue(64), "64") << "a level shows its value";
}

TEST_F(LayerSections, ADraggedRowTakesItsSlotAndTheRoutesFollow) {
    auto& slots = layer().modSlots;
    // The four slots differ only in their amounts of 10, 20, 30 and 40, so the amount tells which
    // slot ended up where.
    for (int row = 0; row < 4; ++row)
        slots[size_t(row)] = {.source = RouteName("vel"),
                              .destination = RouteName("Vol"),
                              .amount = int8_t(10 * (row + 1))};
    front().refreshAll();
    pumpMessages(10);
    ASSERT_EQ(matrix().getRow(0).depthNumber.getValue(), 10) << "a refresh shows the slots";
    EXPECT_EQ(matrix().getRow(0).dst.getText(), "volume");
    // Moving row 0 to place 3 takes out the 10 and shifts the three rows after it up by one, which
    // gives 20, 30, 40, 10. The stored slots and the shown rows must both have that order.
    matrix().moveRow(0, 3);
    const int8_t order[] = {20, 30, 40, 10};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(slots[size_t(row)].amount, order[row]) << row;
        EXPECT_EQ(matrix().getRow(row).depthNumber.getValue(), order[row]) << "row " << row;
    }
    matrix().moveRow(2, 2);
    EXPECT_EQ(slots[2].amount, 40) << "a row dropped on its own place stays";

    auto& functionSlots = layer().functions;
    functionSlots[4].sourceA = RouteName("func1");
    functionSlots[0].sourceA = RouteName("key");
    // Moving the fifth slot to the front pushes the one with "key" from place 0 to place 1. The
    // text "func1" inside the moved slot isn't renumbered, so it still names the function in first
    // place, whichever slot now stands there.
    functions().moveRow(4, 0);
    EXPECT_EQ(functionSlots[0].sourceA.view(), "func1") << "the names in a moved slot stay";
    EXPECT_EQ(functionSlots[1].sourceA.view(), "key");
    EXPECT_EQ(functions().getRow(0).src1.getText(), "func1");
}

TEST_F(LayerSections, TheRowsShowWhatTheirRoutesAddWhileAVoiceSoundsAndStandStillWhenAsked) {
    auto& slots = layer().modSlots;
    // A slot with amount 0 makes no route, so the engine's first route belongs to the second row.
    // Taking route numbers for row numbers would light up the wrong row.
    slots[0] = {.source = RouteName("LFO1"), .destination = RouteName("Cut"), .amount = 0};
    slots[1] = {.source = RouteName("vel"), .destination = RouteName("Pan"), .amount = 127};
    engine().update();
    front().refreshAll();
    pumpMessages(10);
    auto& settings = engine().getSharedSettings();
    juce::MidiBuffer on, off;
    on.addEvent(juce::MidiMessage::noteOn(1, middleC, uint8_t{127}), 0);
    off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    // The note is never released here, so the voice is still sounding during the meter checks that
    // follow.
    playStereo(*processor, 0.1, on);

    // The limited state is checked while the voice sounds. Zero values and missing marks then come
    // from the setting and not from silence.
    settings.limitAnimations = true;
    item().updateMeters();
    EXPECT_EQ(matrix().getRow(1).depth.getModulatedValue(), 0.0f) << "animations limited";
    EXPECT_TRUE(amp().envelope.getVoiceMarks().empty());
    settings.limitAnimations = false;
    item().updateMeters();
    EXPECT_EQ(amp().envelope.getVoiceMarks().size(), 1u) << "the held voice is marked";
    EXPECT_EQ(matrix().getRow(0).depth.getModulatedValue(), 0.0f) << "an amount of 0 is no route";
    EXPECT_GT(matrix().getRow(1).depth.getModulatedValue(), 0.5f)
        << "the second row shows the first route of the engine";

    // Sends all notes off and renders 1.5 s more, long enough for the release to end, so that the
    // marks must disappear.
    playStereo(*processor, 1.5, off);
    item().updateMeters();
    EXPECT_EQ(matrix().getRow(1).depth.getModulatedValue(), 0.0f) << "no voice sounds";
    EXPECT_TRUE(amp().envelope.getVoiceMarks().empty());
}

TEST_F(LayerSections, TheModulatorsPlayheadsFollowTheSelectedLayersVoicesAndStandStillWhenAsked) {
    // Layer 2 plays, its modulators each routed so that they run; the first layer is in use but
    // never starts a voice.
    const char* routes[][2] = {{"LFO1", "Vol"},  {"LFO2", "Pan"}, {"step1", "Cut"},
                               {"step2", "Res"}, {"env1", "Drv"}, {"env4", "Cut2"}};
    for (size_t slot = 0; slot < std::size(routes); ++slot) {
        auto& row = layer().modSlots[slot];
        row.source.assign(routes[slot][0]);
        row.destination.assign(routes[slot][1]);
        row.amount = 30;
    }
    // The copy is made after the routes are written and before the probability is set to 0. In the
    // other order the second layer would inherit the zero and stay silent too.
    engine().image().layers[1] = layer();
    layer().properties.probability = 0;
    engine().update();
    // The routes were written straight into the slots, so the modulation matrix of both layers is
    // rebuilt explicitly before anything plays.
    for (const int index : {0, 1})
        engine().commit(&SoundEngine::rebuildLayerModMatrix, index);
    front().refreshAll();
    // Selecting the layer comes before its item is used, and makes it the showing one, which the
    // check below confirms.
    page().selectLayer(1);
    pumpMessages(20);
    auto& playing = item(1);
    auto& silent = item(0);
    ASSERT_TRUE(playing.isShowing());

    auto& settings = engine().getSharedSettings();
    juce::MidiBuffer on, off;
    on.addEvent(juce::MidiMessage::noteOn(1, middleC, uint8_t{100}), 0);
    off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    playStereo(*processor, 0.2, on);

    // Collects one position from each of the six routed modulators. Pages count from 0, so "env4"
    // is envelope page 3. A negative value means that there is no voice to follow.
    const auto positions = [](GUI_LayerItem& shown) {
        auto& lfos = shown.getStepLfoSection();
        auto& envelopes = shown.getEnvelopeSection();
        return std::array{lfos.getLFOPage(0).display.getLivePhase(),
                          lfos.getLFOPage(1).display.getLivePhase(),
                          lfos.getStepPage(0).steps.getPlayPosition(),
                          lfos.getStepPage(1).steps.getPlayPosition(),
                          envelopes.getEnvPage(0).envelope.getPlayPosition(),
                          envelopes.getEnvPage(3).envelope.getPlayPosition()};
    };
    const auto envelopeMarks = [](GUI_LayerItem& shown) {
        auto& filters = shown.getFilterSection();
        return std::array{shown.getAmpSection().envelope.getVoiceMarks().size(),
                          filters.getFilterPage(0).envelope.getVoiceMarks().size()};
    };
    playing.updateMeters();
    for (const float position : positions(playing))
        EXPECT_GE(position, 0.0f) << "the held voice of the shown layer is followed";
    for (const size_t marks : envelopeMarks(playing))
        EXPECT_EQ(marks, 1u) << "the amp and filter envelopes mark the voice";
    // Confirms the premise of the next check: the second filter is off in the copied layer. If the
    // start-up sound had it on, a mark there would be right.
    ASSERT_EQ(engine().image().layers[1].filters[1].enabled, 0);
    EXPECT_TRUE(playing.getFilterSection().getFilterPage(1).envelope.getVoiceMarks().empty())
        << "the envelope of a filter that is off marks no voice";
    // The positions are held by value, so the next meter update can't change them. The note is
    // still down during the second stretch, which gets no new events.
    const auto first = positions(playing);
    playStereo(*processor, 0.2, {});
    playing.updateMeters();
    EXPECT_NE(positions(playing), first) << "and moves on as it plays";

    // The first layer is now the shown one while the voice of the second still sounds. A panel
    // that followed voices of another layer would report positions of 0 or more here.
    page().selectLayer(0);
    pumpMessages(20);
    silent.updateMeters();
    for (const float position : positions(silent))
        EXPECT_LT(position, 0.0f) << "the layer without a voice shows none";

    // Back on the layer that has a voice, so the negative positions below can come only from the
    // animation limit.
    page().selectLayer(1);
    pumpMessages(20);
    settings.limitAnimations = true;
    playing.updateMeters();
    for (const float position : positions(playing))
        EXPECT_LT(position, 0.0f) << "nothing is drawn while animations are limited";
    for (const size_t marks : envelopeMarks(playing))
        EXPECT_EQ(marks, 0u) << "no voice is marked while animations are limited";
    settings.limitAnimations = false;
    playStereo(*processor, 1.5, off);
    playing.updateMeters();
    for (const float position : positions(playing))
        EXPECT_LT(position, 0.0f) << "the released voice has gone";
}

TEST_F(LayerSections, AnUndoAndARedoShowTheRestoredValuesInEverySection) {
    // The starting values are copied as numbers before any drag, since the record itself will
    // change.
    const int cutoff = layer().filters[0].cutoff, amount = layer().modSlots[0].amount;
    window.drag(filter().filter1.cutoff, {0, 300});
    window.drag(matrix().getRow(0).depth, {400, 0});
    // Waits for both edits and also for an undo step to exist, because the stored values alone
    // don't show that the history has caught up.
    ASSERT_TRUE(pumpUntil([&] {
        return layer().filters[0].cutoff == 0 && layer().modSlots[0].amount == 127 &&
               engine().canUndo();
    }));
    pumpMessages(300);

    // The number of undo steps isn't assumed. The cutoff was dragged first and so comes back last,
    // which means the route's amount has been restored by the time the loop ends. The second
    // condition ends the loop when the history runs out.
    while (layer().filters[0].cutoff != cutoff && engine().canUndo()) {
        editor->undo();
        // Each undo is awaited before the loop reads the cutoff again, otherwise it could ask for
        // one step too many.
        ASSERT_TRUE(waitForPresetWorker());
    }
    EXPECT_EQ(layer().modSlots[0].amount, amount);
    EXPECT_EQ(filter().filter1.cutoff.getValue(), cutoff) << "the knob shows the restored value";
    EXPECT_EQ(matrix().getRow(0).depthNumber.getValue(), amount);
    editor->redo();
    ASSERT_TRUE(waitForPresetWorker());
    // One redo need not bring back both drags, so the controls are compared with what is stored
    // now and not with the dragged values.
    EXPECT_EQ(filter().filter1.cutoff.getValue(), layer().filters[0].cutoff);
    EXPECT_EQ(matrix().getRow(0).depthNumber.getValue(), layer().modSlots[0].amount);
}

TEST_F(LayerSections, DraggingAKnobOrAnEnvelopeOverAHeldNoteDropsNoBlockAndClicksNot) {
    // A soft filter keeps the saw's own edges out of the detector's band.
    auto& first = layer().filters[0];
    first.enabled = 1;
    first.cutoff = 70;
    engine().update();
    front().refreshAll();
    pumpMessages(20);
    // The decay's end: a drag to the right lengthens the decay, one down lowers the sustain.
    layer().amp.decay = 40;
    layer().amp.sustain = 100;
    // The decay and sustain were written directly, so the controls are refreshed before the
    // geometry is read. Otherwise the corner could be at its former place and the drag would miss
    // it.
    amp().refreshControls();
    amp().envelope.repaint();
    const auto corner = amp().envelope.getGeometry()[adsr::Handle::decayEnd];
    ASSERT_TRUE(corner.has_value());
    // Each step is a mouse movement in pixels made 25 times: the cutoff goes 100 up, and the
    // envelope corner goes 50 right and 25 down.
    const struct {
        const char* what;
        Spot from;
        juce::Point<int> step;
    } drags[] = {
        {"cutoff", filter().filter1.cutoff, {0, -4}},
        {"volume", amp().volume, {0, 4}},
        {"pan", amp().pan, {0, 4}},
        {"an envelope corner", {amp().envelope, corner->toInt()}, {2, 1}},
    };
    constexpr int steps = 25;
    // With 25 steps of 0.02 s the drag lasts 0.5 s, so in the recording it runs from 0.2 to 0.7 s.
    constexpr double stepSeconds = 0.02;
    for (const auto& [what, from, step] : drags) {
        const auto saved = layer();
        juce::MidiBuffer on, off;
        on.addEvent(juce::MidiMessage::noteOn(1, middleC, uint8_t{100}), 0);
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        Signal played = playStereo(*processor, 0.2, on).left;
        window.buttonDown(from);
        // Moving, pumping and rendering alternate in small pieces, so the edits arrive while the
        // note sounds. Rendering after the whole drag would only play its final value.
        for (int i = 0; i < steps; ++i) {
            window.moveBy(step);
            pumpMessages(1);
            const auto block = playStereo(*processor, stepSeconds).left;
            played.insert(played.end(), block.begin(), block.end());
        }
        window.buttonUp();
        // Compares the raw bytes of the record, so a change to any field shows that the drag took
        // hold. Without a change the click check would pass for a drag that missed.
        EXPECT_NE(std::memcmp(&layer(), &saved, sizeof(LAY_PRESET)), 0) << what << " moved";
        // The extra 0.1 s keeps the end of the measured range, 0.7 s, inside the recording.
        const auto tail = playStereo(*processor, 0.1).left;
        played.insert(played.end(), tail.begin(), tail.end());
        // Releases the note and lets it fade before the next drag. This output is thrown away and
        // is not part of the measured signal.
        playStereo(*processor, 1.0, off);

        EXPECT_GT(rms(slice(played, 0.2, 0.2 + steps * stepSeconds)), 1e-4) << what << " sounds";
        // The range begins 0.05 s before the first movement, so the moment the button goes down is
        // included.
        const auto fall = steepestFall(played, defaultRate, 0.15, 0.2 + steps * stepSeconds);
        EXPECT_LT(fall.decibels, -11.0) << what << ": no block dropped at " << fall.seconds;
        const auto click = worstClick(played, defaultRate, 0.15, 0.2 + steps * stepSeconds);
        EXPECT_LT(click.decibels, 12.0) << what << " at " << click.seconds;
        layer() = saved;
        engine().update();
        front().refreshAll();
        pumpMessages(20);
    }
}

// Moving 0 to 3 lifts out the first value, shifts 1, 2 and 3 down one place and puts 0 behind
// them, while 4 stays. Moving a slot onto itself changes nothing, nor does an index of -1 or of 5,
// one past the last slot.
TEST(LayerRows, MovingASlotShiftsThoseBetween) {
    const struct {
        int from, to;
        std::array<int, 5> order;
    } moves[] = {
        {0, 3, {1, 2, 3, 0, 4}}, {4, 0, {4, 0, 1, 2, 3}},  {2, 2, {0, 1, 2, 3, 4}},
        {1, 2, {0, 2, 1, 3, 4}}, {-1, 2, {0, 1, 2, 3, 4}}, {0, 5, {0, 1, 2, 3, 4}},
    };
    for (const auto& [from, to, order] : moves) {
        std::array<int, 5> slots{0, 1, 2, 3, 4};
        moveSlot<int>(slots, from, to);
        EXPECT_EQ(slots, order) << from << " to " << to;
    }
}

} // namespace
} // namespace Kivo::test
