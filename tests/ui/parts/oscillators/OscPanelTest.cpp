// The oscillator panel of the layers page in the product's editor, driven as a user does while the
// engine plays: the controls of each section store their field and change what is heard, the type
// menu lays out the new type's panel, and the tabs add, delete, copy and paste oscillators.

#include "support/LogCapture.h"
#include "support/SampleLibrary.h"
#include "ui/parts/oscillators/OscLayouts.h"
#include "ui/parts/oscillators/OscPanelFixture.h"
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"
#include "ui/views/FocusHighlighter.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

#include <functional>

namespace Kivo::test {
namespace {

// Searches the component tree depth first and stops at the first visible FocusHighlighter.
// isVisible reads only the component's own flag, so a highlighter under a hidden parent counts as
// well.
bool focusRingShows(juce::Component& root) {
    if (dynamic_cast<FocusHighlighter*>(&root) != nullptr && root.isVisible())
        return true;
    return std::ranges::any_of(root.getChildren(), [](auto* c) { return focusRingShows(*c); });
}

/// The first Tab of a keyboard user, after which the editor frames the control with the focus.
void useTheKeyboard(TestWindow& window, LumarEditor& editor) {
    // The editor takes the focus first, so that the Tab key has a starting point inside it.
    editor.grabKeyboardFocus();
    window.press(juce::KeyPress::tabKey);
    pumpMessages(5);
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(editor.focusHighlighter.isEnabled());
}

// Runs each control through the same four steps: edit, wait for the commit, listen, restore. All
// sound checks are relative to the level and pitch measured at the start, so they don't depend on
// how loud the start-up sound is.
TEST_F(OscillatorPanel, TheControlsOfEachSectionAreStoredAndHeard) {
    const double start = level();
    ASSERT_GT(start, 1e-4) << "the start-up sound plays";
    const double startPitch = pitchOf();
    ASSERT_GT(startPitch, 20.0);
    const auto saved = osc();
    auto& main = item().getMainSection();
    auto& ranges = item().getRangesSection();
    // A hundredth of the starting level, 40 dB down, counts as silence, so a faint remainder
    // doesn't fail a case.
    const auto silent = [&](double heard) { return heard < start * 0.01; };
    // Returns a check to be called later. The semitones are captured by value because the
    // parameter is gone by then. A transpose of 3 must sound 300 cents above the start and a
    // detune of -50 passes in as -0.5 and must sound 50 cents below it, each within 10 cents.
    const auto pitchMatches = [&](double semitones) {
        return [&, semitones] {
            return std::abs(centsBetween(pitchOf(), startPitch) - 100 * semitones) < 10;
        };
    };
    // The lambdas hold references to the sections fetched above and read the fields when called,
    // so a check sees whatever value the drag really reached and not a fixed one.
    const struct {
        const char* what;
        std::function<void()> edit;
        std::function<bool()> stored;
        std::function<bool()> heard;
    } cases[] = {
        {"level down", [&] { window.drag(main.vol, {0, 250}); }, [&] { return osc().level == 0; },
         [&] { return silent(level()); }},
        {"transpose up", [&] { window.drag(main.trs, {0, -40}); },
         [&] { return osc().transpose > 0; }, [&] { return pitchMatches(osc().transpose)(); }},
        {"detune down", [&] { window.drag(main.det, {0, 40}); }, [&] { return osc().detune < 0; },
         [&] { return pitchMatches(osc().detune / 100.0)(); }},
        {"pan to the left", [&] { window.drag(main.pan, {0, 250}); },
         [&] { return osc().pan == 0; },
         [&] {
             // Both channels come from one played note, so the comparison is within a single
             // sound. With pan at 0 the right channel must stay below a tenth of the left.
             const auto heard = play();
             return rms(heard.right) < rms(heard.left) * 0.1;
         }},
        {"mute", [&] { window.click(main.mute); }, [&] { return osc().mute == 1; },
         [&] { return silent(level()); }},
        {"ranges on, lowest key an octave up",
         [&] {
             // The ranges have to be switched on as well as set. The ids of a combo box start at
             // 1, since JUCE keeps 0 for "nothing selected", so a key's id is its note number plus
             // one. The notification makes the box act as it does for a user's choice. Middle C
             // then lies below the range and falls silent, while the octave above it plays.
             window.click(*ranges.getHeader().getPowerButton());
             ranges.keyLow.setSelectedId(middleC + 12 + 1, juce::sendNotification);
         },
         [&] { return osc().rangesEnabled == 1 && osc().keyRange.low == middleC + 12; },
         [&] { return silent(level()) && level(middleC + 12) > start * 0.3; }},
        {"velocities from 64 only",
         [&] {
             // Only the switch goes through the panel here. The limit is written straight into the
             // record, so update() has to pass it on to the engine. With a lowest velocity of 64,
             // a note at 40 is silent and one at 100 is heard.
             window.click(*ranges.getHeader().getPowerButton());
             osc().velocityRange.low = 64;
             engine().update();
         },
         [&] { return osc().velocityRange.low == 64; },
         [&] { return silent(level(middleC, 40)) && level(middleC, 100) > start * 0.3; }},
    };
    for (const auto& [what, edit, stored, heard] : cases) {
        // Stops at an edit that never reached the engine, since listening would then measure the
        // old sound.
        ASSERT_TRUE(editAndCommit(edit, stored)) << what;
        EXPECT_TRUE(heard()) << what;
        // Each case must start from the saved record: the first one sets the level to 0 and would
        // silence all that follow.
        restore(saved);
    }
}

// Takes one reference recording before any edit and compares both halves of the test with it, so
// the record must be back in its saved state before the second half begins.
TEST_F(OscillatorPanel, UnisonAndSyncChangeTheSpectrum) {
    const auto saved = osc();
    const auto reference = play().left;
    auto& unison = item().getUnisonSection();
    ASSERT_TRUE(editAndCommit(
        [&] {
            // The click switches unison on, then the upward drag widens the detune. Both must be
            // stored, because a detune without the switch would leave the sound as it was.
            window.click(*unison.getHeader().getPowerButton());
            window.drag(unison.detune, {0, -120});
        },
        [&] { return osc().unisonEnabled == 1 && osc().unisonDetune > 12; }));
    const auto spread = play().left;
    // Detuned copies beat against each other, so the steady tone's fundamental wavers.
    EXPECT_GT(largestDifference(spread, reference), 0.05);
    // Takes unison away again, so that the difference measured below comes from the sync alone.
    restore(saved);

    auto& mod = item().getModSection();
    ASSERT_TRUE(mod.sync.isEnabled()) << "a saw has sync";
    EXPECT_FALSE(mod.pwm.isEnabled()) << "and no pulse width";
    ASSERT_TRUE(editAndCommit([&] { window.drag(mod.sync, {0, -150}); },
                              [&] { return osc().hardSync > 0; }));
    const auto synced = play().left;
    // Sync may raise or lower a given harmonic, so the size of the change counts and not its
    // direction. A third harmonic going from 0.10 to 0.12 changes by about 1.6 dB and passes; from
    // 0.10 to 0.105 is about 0.4 dB and fails.
    const double before = amplitudeAt(reference, 3 * noteHertz(middleC));
    const double after = amplitudeAt(synced, 3 * noteHertz(middleC));
    EXPECT_GT(std::abs(toDecibels(after) - toDecibels(before)), 1.0);
    restore(saved);
}

// Chooses types by their place in the menu, which differs from the stored number: the entry at
// position 5 stores type 7. Virtual Analog comes last, so that choosing it is a real change from
// Grain and the saw can be heard again after the loop.
TEST_F(OscillatorPanel, ChoosingATypeLaysOutItsPanelAndPlaysIt) {
    auto& main = item().getMainSection();
    const struct {
        int position, type;
        bool sampleShown, fmShown, cloudShown;
    } choices[] = {
        {7, 6, false, true, false}, // "FM"
        {6, 5, true, false, true},  // "Cloud"
        {5, 7, true, false, false}, // "Grain"
        {0, 0, true, false, false}, // "Virtual Analog"
    };
    for (const auto& [position, type, sampleShown, fmShown, cloudShown] : choices) {
        // The notification runs the menu's own handler, which has to write the type; the test
        // doesn't touch the field itself.
        main.mode.setSelectedItemIndex(position, juce::sendNotification);
        ASSERT_TRUE(pumpUntil([&] { return int(osc().type) == type; })) << position;
        // The stored type is waited for first, then the message loop gets more time before the
        // layout is read.
        pumpMessages(30);
        EXPECT_EQ(item().getLayoutIndex(), OscLayouts::indexOfType(type)) << type;
        EXPECT_EQ(item().getSampleSection().isVisible(), sampleShown) << type;
        EXPECT_EQ(item().getFmSection().isVisible(), fmShown) << type;
        EXPECT_EQ(item().getCloudSection().isVisible(), cloudShown) << type;
        EXPECT_TRUE(item().getRangesSection().isVisible()) << type;
        // The menu's ids are the type plus one, whatever the position: position 7 holds type 6
        // under id 7, and position 5 holds type 7 under id 8.
        EXPECT_EQ(main.mode.getSelectedId(), type + 1) << type;
    }
    EXPECT_GT(level(), 1e-4) << "the saw plays again";
    EXPECT_TRUE(item().getPolygonalSection().isVisible());
}

// The panel takes its oscillator's colour as tint only when a skin gives the item its own panel
// colour; otherwise its switches keep the tint of the page around it.
TEST_F(OscillatorPanel, TakesTheOscillatorsTintOnlyUnderItsOwnPanelColour) {
    auto& shown = item();
    // With no tint of its own, the item's colour lookup climbs to its parent; the second argument
    // of findColour asks for that climb.
    EXPECT_FALSE(shown.isColourSpecified(Colour::tint));
    EXPECT_EQ(shown.findColour(Colour::tint, true),
              shown.getParentComponent()->findColour(Colour::tint, true));

    // Giving the item its own panel colour isn't enough by itself: updateLayout is the step after
    // which the tint is expected on the item.
    shown.setColour(Colour::containerFG, juce::Colours::darkgrey);
    shown.updateLayout();
    const auto oscillatorColour = editor->getOscillatorColour(0, true, false, 0.0f).first;
    EXPECT_TRUE(shown.isColourSpecified(Colour::tint));
    // This lookup doesn't climb to the parents, so the colour found is the one set on the item.
    EXPECT_EQ(shown.findColour(Colour::tint), oscillatorColour);
}

// A row that the frame makes after a layer change follows that layer's voices, as the rows made
// before it do.
TEST_F(OscillatorPanel, ARowMadeAfterALayerChangeFollowsThatLayer) {
    auto& frame = page().getOscillators().frame;
    // Reads the layer that a row's sample viewer follows. The row must exist before this is
    // called, and the cast to a reference throws if the sample section is of another class.
    const auto followed = [&](int slot) {
        return dynamic_cast<GUI_SampleDisplay&>(item(slot).getSampleSection())
            .getViewer()
            .getLayerIndex();
    };
    // The layer changes while row 0 exists and row 5 doesn't. Row 0 has to be told of the change,
    // whereas row 5 has to pick up the layer when it is made.
    frame.setLayer(2);
    EXPECT_EQ(followed(0), 2);
    // If row 5 were there already, the rest would only repeat the check of row 0.
    ASSERT_EQ(frame.getItem(5), nullptr);
    // Makes the row for slot 5, which the next check dereferences.
    frame.showOscillator(5, false);
    EXPECT_EQ(followed(5), 2);
}

// One long session in which the steps build on each other: slot 1 is added, slot 0 is copied onto
// it, slot 0 is deleted, and what plays at the end must be the copy. The pitch measured first is
// the base for that last check.
TEST_F(OscillatorPanel, TheTabsAddDeleteCopyAndPaste) {
    auto& preset = engine().image();
    const double startPitch = pitchOf();
    window.click(header().getAddButton());
    ASSERT_TRUE(pumpUntil([&] { return preset.layers[0].sources.plays[1] == 1; }))
        << "the lowest free slot";
    EXPECT_EQ(header().getSelectedOsc(), 1);
    // The row has to exist before item(1) dereferences it below.
    ASSERT_NE(page().getOscillators().frame.getItem(1), nullptr);
    EXPECT_TRUE(item(1).isShowing());
    EXPECT_FALSE(item(0).isShowing());
    EXPECT_TRUE(header().getButtons()[1]->isVisible());

    // A plain click selects, a right click opens the menu and keeps the selection.
    window.click(*header().getButtons()[0]);
    EXPECT_EQ(header().getSelectedOsc(), 0);
    EXPECT_TRUE(item(0).isShowing());
    // The focus frame appears only after keyboard use, so without this step the checks for a stray
    // frame would pass without testing anything.
    useTheKeyboard(window, *editor);
    // Both ways of opening the menu are tried on the tab that isn't selected, so a click that
    // selected it too would show as a 1.
    for (const int modifiers : {rightButton, ctrl}) {
        // dismissAllActiveMenus returns true only when it closed a menu, so the wait below both
        // detects the menu and removes it.
        window.click(*header().getButtons()[1], modifiers);
        // The menu comes up on a later turn of the message loop, later still in a slow build.
        EXPECT_TRUE(pumpUntil([] { return juce::PopupMenu::dismissAllActiveMenus(); }))
            << modifiers << " opens the menu";
        EXPECT_EQ(header().getSelectedOsc(), 0) << modifiers;
        // An open popup menu is modal and keeps clicks from the components below it, so the next
        // pass may start only once it is gone.
        ASSERT_TRUE(
            pumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        pumpMessages(5); // the focus moves on a later turn
        EXPECT_FALSE(focusRingShows(*editor)) << modifiers << ": no stray mark in the tab's corner";
    }

    // Seven semitones mark the record of slot 0, so that the copy can be told from slot 1's former
    // contents by number and by ear.
    osc(0).transpose = 7;
    header().runMenuItem(0, GUI_OscHeader::copyItem);
    // A key held across the paste sounds on, with the pasted slot.
    juce::MidiBuffer held;
    // The buffer has a note-on and no note-off, so the key is still down when the paste happens.
    held.addEvent(juce::MidiMessage::noteOn(1, middleC, uint8_t{100}), 0);
    playStereo(*processor, 0.2, held);
    header().runMenuItem(1, GUI_OscHeader::pasteItem);
    pumpMessages(20);
    // No events are passed in, so what sounds now can only come from the key held since before the
    // paste. The first 0.15 s are left out of the measurement.
    const auto after = playStereo(*processor, 0.3, {});
    EXPECT_GT(rms(slice(after.left, 0.15, 0.3)), 1e-3) << "the held key sounds after the paste";
    juce::MidiBuffer off;
    // Releases the held key and renders half a second more, so that it doesn't sound into the
    // pitch measured at the end.
    off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    playStereo(*processor, 0.5, off);
    EXPECT_EQ(osc(1).transpose, 7);
    EXPECT_EQ(item(1).getMainSection().trs.getValue(), 7) << "the panel shows the pasted record";

    // Slots keep their numbers when one is deleted: slot 0 becomes free and the selection moves to
    // slot 1, which stays slot 1.
    header().runMenuItem(0, GUI_OscHeader::deleteItem);
    pumpMessages(20);
    EXPECT_EQ(preset.layers[0].sources.plays[0], 0);
    EXPECT_EQ(header().getSelectedOsc(), 1) << "the deleted one was selected";
    EXPECT_FALSE(header().getButtons()[0]->isVisible());
    // The last oscillator of a layer cannot be deleted.
    const auto menu = header().buildMenu(1);
    // buildMenu only returns the menu and doesn't open it, so its entries can be read without a
    // popup on the screen.
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
        if (items.getItem().itemID == GUI_OscHeader::deleteItem)
            EXPECT_FALSE(items.getItem().isEnabled);
    // The pasted transpose of 7 semitones is 700 cents above the pitch at the start.
    EXPECT_NEAR(centsBetween(pitchOf(), startPitch), 700, 10) << "the pasted slot plays";
}

TEST_F(OscillatorPanel, AClickOnADialRingsNoOtherControl) {
    // A dial takes no focus; the click hands it to the first control that would.
    const SampleLibrary library;
    // The tone is 440 Hz, which is note 69. The file must be on disk before the engine is asked to
    // load it in the loop.
    writeAudio(library.samples("Pack/wav/Tone/a.wav"), {{toFrames(sine(440.0, 1.0, 0.5))}, 69});
    // Needed for the same reason as in the tab test: the frame can't show before the keyboard has
    // been used.
    useTheKeyboard(window, *editor);
    for (const auto type : {OscillatorType::virtualAnalog, OscillatorType::sample}) {
        osc().type = type;
        // Starting from 0 makes any value above it proof that the drag reached the dial, and so
        // that the click really happened.
        osc().fold = 0;
        if (type == OscillatorType::sample)
            engine().loadOscillatorSample(0, "Pack/Tone");
        // Type and fold were written straight into the record, so the panel has to be refreshed
        // before its dial is looked up and dragged.
        front().refreshAll();
        pumpMessages(20);
        auto& fold = item().getMainSection().fold;
        ASSERT_TRUE(fold.isShowing());
        window.drag(fold, {0, -20});
        pumpMessages(5); // the focus moves on a later turn
        EXPECT_GT(osc().fold, 0) << int(type);
        EXPECT_FALSE(focusRingShows(*editor)) << int(type);
    }
}

// Slot 0 plays in the first layer and slot 3 in the second. The menu of the first layer must offer
// slot 3 alone.
TEST_F(OscillatorPanel, ShiftAddOffersTheSlotsOfOtherLayers) {
    auto& preset = engine().image();
    auto& other = preset.layers[1];
    // The second layer is switched on and given slot 3, and the slot gets a waveform path, before
    // the menu is built.
    other.properties.enabled = 1;
    other.sources.plays[3] = 1;
    preset.oscillatorNames[3].path.assign("OSC/BASIC_SQR");
    engine().update();
    const auto menu = header().buildShiftAddMenu();
    // Entry ids are the slot plus one, because JUCE returns 0 for a menu closed without a choice;
    // slot 3 has id 4.
    std::vector<int> offered;
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
        offered.push_back(items.getItem().itemID - 1);
    EXPECT_EQ(offered, std::vector{3});
}

// Shift has opposite roles on the two buttons: on mute the Shift click clears the other
// oscillator, on solo the plain click does. Written as slot 0 and slot 1, mute goes from 1,0 to
// 0,1 and then 0,0, and solo takes the same path.
TEST_F(OscillatorPanel, ShiftClickOnMuteLeavesOnlyThisOneMutedAndAPlainSoloClearsTheOthers) {
    // The added oscillator is selected, which puts its row on the screen where it can be clicked.
    window.click(header().getAddButton());
    ASSERT_TRUE(pumpUntil([&] { return engine().image().layers[0].sources.plays[1] == 1; }));
    osc(0).mute = 1;
    window.click(item(1).getMainSection().mute, shift);
    EXPECT_EQ(osc(1).mute, 1);
    EXPECT_EQ(osc(0).mute, 0);
    window.click(item(1).getMainSection().mute);
    EXPECT_EQ(osc(1).mute, 0);

    osc(0).solo = 1;
    window.click(item(1).getMainSection().solo);
    EXPECT_EQ(osc(1).solo, 1);
    EXPECT_EQ(osc(0).solo, 0);
    window.click(item(1).getMainSection().solo, shift);
    EXPECT_EQ(osc(1).solo, 0);
}

// The path of the waveform decides which controls are enabled, in the column order pulse width,
// sync, polygon. A path outside the synthetic waveforms, such as a sample's, leaves all three off.
TEST_F(OscillatorPanel, ModAndPolygonFollowTheWaveform) {
    auto& preset = engine().image();
    const std::tuple<const char*, bool, bool, bool> waveforms[] = {
        {"OSC/BASIC_SAW", false, true, false},
        {"OSC/MORPH_SAWSQR", true, true, false},
        {"OSC/POLYGONAL", true, false, true},
        {"Samples/Piano", false, false, false},
    };
    for (const auto& [name, pwm, sync, polygon] : waveforms) {
        preset.oscillatorNames[0].path.assign(name);
        // A refresh names the address of the changed field, and the controls that depend on it
        // follow. No messages are pumped before the checks, so they must have followed by the time
        // the call returns.
        editor->getDirectMemory().refresh(preset.oscillatorNames[0].path.chars.data());
        EXPECT_EQ(item().getModSection().pwm.isEnabled(), pwm) << name;
        EXPECT_EQ(item().getModSection().sync.isEnabled(), sync) << name;
        EXPECT_EQ(item().getPolygonalSection().getPage(0)->isEnabled(), polygon) << name;
    }
}

TEST_F(OscillatorPanel, TheTimestretchModeEnablesItsOptions) {
    auto& stretch = item().getTimestretchSection();
    for (const auto [mode, enabled] :
         {std::pair{TimeStretchMode::solo, false}, std::pair{TimeStretchMode::efficient, false},
          std::pair{TimeStretchMode::pro, true}}) {
        // The mode is written straight into the record, so the refresh by address is what makes
        // the two options follow it.
        osc().stretchMode = mode;
        editor->getDirectMemory().refresh(&osc().stretchMode);
        EXPECT_EQ(stretch.order.isEnabled(), enabled) << int(mode);
        EXPECT_EQ(stretch.factor.isEnabled(), enabled) << int(mode);
    }
    // The order is stored as the number itself, and the box has to show its text with the added
    // description.
    osc().stretchOrder = 512;
    stretch.refreshControls();
    EXPECT_EQ(stretch.order.getText(), "512 (Low pitched)");
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

// Writes the record first and refreshes afterwards, the opposite direction to the tests that drag:
// nothing is clicked, yet the switch, the page behind it and the keyboard must all show the stored
// values.
TEST_F(OscillatorPanel, AStoredSwitchAndRangeShowAfterARefresh) {
    osc().rangesEnabled = 1;
    osc().keyRange = {.fadeIn = 4, .low = 60, .high = 72, .fadeOut = 0};
    editor->getDirectMemory().refreshAll();
    front().refreshAll();
    pumpMessages(20);
    auto& ranges = item().getRangesSection();
    EXPECT_TRUE(ranges.getHeader().getPowerButton()->getToggleState());
    EXPECT_TRUE(ranges.getPage(0)->isEnabled());
    // The order is fade in, lowest, highest, fade out.
    EXPECT_EQ(ranges.keyVis.getKeyboard().getValues(), (OscZones::Values{4, 60, 72, 0}));
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(OscillatorPanel, EveryDialOfEverySectionMovesItsOwnField) {
    // Each type's panel shows its dials; a drag upward must move the field that the dial names
    // and no other of the slot's records.
    auto& preset = engine().image();
    // The sections are fetched once, before the loop changes the type, so the references to their
    // dials rely on the sections staying alive while the layout changes.
    auto& it = item();
    auto& cloud = preset.cloud[0];
    auto& retro = preset.retro[0];
    auto& grain = preset.grain[0];
    auto& o = osc();
    // Switches on the options that some dials belong to. The pro mode is needed because the
    // stretch factor is disabled in the other modes, and a disabled slider ignores the mouse.
    o.rangesEnabled = o.unisonEnabled = o.octaveUp = o.tempoSync = 1;
    o.stretchMode = TimeStretchMode::pro;
    retro.bits = 8;
    // Each row pairs a dial with the one field it must move and the type whose panel shows it. The
    // getters return int, so fields of different widths compare alike.
    const struct {
        int type;
        juce::Slider& dial;
        std::function<int()> field;
    } dials[] = {
        {0, it.getMainSection().vol, [&] { return o.level; }},
        {0, it.getMainSection().ktrk, [&] { return o.keyTracking; }},
        {0, it.getMainSection().rnd, [&] { return o.randomPitch; }},
        {0, it.getMainSection().del, [&] { return o.delay; }},
        {0, it.getMainSection().drv, [&] { return o.drive; }},
        {0, it.getMainSection().asym, [&] { return o.asymmetry; }},
        {0, it.getMainSection().fold, [&] { return o.fold; }},
        {0, it.getModSection().sync, [&] { return o.hardSync; }},
        {0, it.getUnisonSection().width, [&] { return o.unisonWidth; }},
        {0, it.getOneUpSection().vol, [&] { return o.octaveUpLevel; }},
        {0, it.getPhaseSection().min, [&] { return o.startPhaseMin; }},
        {0, it.getPhaseSection().max, [&] { return o.startPhaseMax; }},
        {3, it.getWavetableSection().pos, [&] { return o.wavetablePosition; }},
        {3, it.getWavetableSection().bend, [&] { return o.wavetableBend; }},
        {3, it.getWavetableSection().formant, [&] { return o.wavetableFormant; }},
        {3, it.getWavetableSection().remix, [&] { return o.wavetableRemix; }},
        {3, it.getWavetableSection().mirror, [&] { return o.wavetableMirror; }},
        {3, it.getWavetableSection().sync, [&] { return o.wavetableSync; }},
        {2, it.getTimestretchSection().factor, [&] { return o.stretchFactor; }},
        {5, it.getCloudSection().autoSpeed, [&] { return cloud.autoSpeed; }},
        {5, it.getCloudSection().density, [&] { return cloud.density; }},
        {5, it.getCloudSection().pitchVariation, [&] { return cloud.pitchVariation; }},
        {5, it.getCloudSection().octaveChance, [&] { return cloud.octaveChance; }},
        {5, it.getCloudSection().balanceVariation, [&] { return cloud.balanceVariation; }},
        {5, it.getCloudSection().volumeVariation, [&] { return cloud.volumeVariation; }},
        {5, it.getCloudSection().positionVariation, [&] { return cloud.positionVariation; }},
        {5, it.getCloudSection().reverseChance, [&] { return cloud.reverseChance; }},
        {5, it.getCloudSection().grainLength, [&] { return cloud.grainLength; }},
        {5, it.getCloudSection().grainShape, [&] { return cloud.grainShape; }},
        {4, it.getRetroSection().bits, [&] { return retro.bits; }},
        {4, it.getRetroSection().rate, [&] { return retro.rate; }},
        {7, it.getGrainSection().autoSpeed, [&] { return grain.autoSpeed; }},
    };
    for (const auto& [type, dial, field] : dials) {
        // The refreshes also carry over the records put back at the end of the previous pass,
        // which the controls haven't been told about.
        o.type = OscillatorType(type);
        editor->getDirectMemory().refreshAll();
        front().refreshAll();
        pumpMessages(10);
        ASSERT_TRUE(dial.isShowing()) << dial.getName() << " in type " << type;
        // The tuple holds copies although the names are references, so it keeps the state from
        // before the drag.
        const auto records = std::tuple{o, cloud, retro, grain};
        const int before = field();
        // Down from the top of the range, up from anywhere else.
        window.drag(dial, {0, dial.getValue() >= dial.getMaximum() ? 40 : -40});
        EXPECT_NE(field(), before) << dial.getName() << " in type " << type;
        EXPECT_EQ(int(dial.getValue()), field()) << dial.getName();
        const auto after = std::tuple{o, cloud, retro, grain};
        // Pairs each record with its earlier copy and adds one for each pair whose bytes differ.
        // Dragging the cloud density should give 0 + 1 + 0 + 0 = 1; a write that strayed into a
        // second record would give 2.
        int changedRecords = 0;
        std::apply(
            [&](const auto&... was) {
                std::apply(
                    [&](const auto&... now) { changedRecords = (int(!sameBytes(was, now)) + ...); },
                    after);
            },
            records);
        EXPECT_EQ(changedRecords, 1) << dial.getName();
        // Assigns through the references, which puts the saved bytes back into the engine's image.
        std::tie(o, cloud, retro, grain) = records;
    }
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(OscillatorPanel, EveryTypeLaysOutWithoutALogLineAtBothScales) {
    for (const float scale : {1.0f, 2.0f}) {
        editor->setScaleFactor(scale);
        for (int type = 0; type < numOscillatorTypes; ++type) {
            // A new capture for each type, so that a logged line is reported with the type that
            // caused it.
            const LogCapture log;
            osc().type = OscillatorType(type);
            front().refreshAll();
            // JUCE calls resized only when the size really changes. Going one pixel narrower and
            // back lays the panel out twice more and leaves it at its first width.
            item().setBounds(item().getBounds().withWidth(item().getWidth() - 1));
            item().setBounds(item().getBounds().withWidth(item().getWidth() + 1));
            pumpMessages(10);
            EXPECT_EQ(item().getLayoutIndex(), OscLayouts::indexOfType(type));
            // The message is evaluated only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(log.warnings().empty()) << type << ": " << log.warnings().front();
            EXPECT_TRUE(log.errors().empty()) << type << ": " << log.errors().front();
        }
    }
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(OscillatorPanel, TheRetroAndCloudDialsAreHeardOnASample) {
    const SampleLibrary library;
    const double tone = 440.0;
    writeAudio(library.samples("Pack/wav/Tone/a.wav"), {{toFrames(sine(tone, 1.0, 0.5))}, 69});
    // Dividing the third harmonic by the fundamental leaves the loudness out, so only distortion
    // raises the result. Note 69 plays the sample at its own 440 Hz, which puts the harmonic at
    // 1320 Hz.
    const auto harmonics = [&] {
        const auto heard = play(69).left;
        return amplitudeAt(heard, 3 * tone) / amplitudeAt(heard, tone);
    };

    osc().type = OscillatorType::retro;
    // Sixteen bits give the almost undistorted baseline that the drag is compared with.
    engine().image().retro[0].bits = 16;
    engine().loadOscillatorSample(0, "Pack/Tone");
    front().refreshAll();
    pumpMessages(20);
    auto& retro = item().getRetroSection();
    ASSERT_TRUE(retro.bits.isShowing());
    const double clean = harmonics();
    // The drag is long enough to reach the bottom of the dial, which is 4 bits and not 0.
    window.drag(retro.bits, {0, 250});
    ASSERT_TRUE(pumpUntil([&] { return engine().image().retro[0].bits == 4; }));
    EXPECT_GT(harmonics(), clean * 4) << "four bits distort the sine";

    osc().type = OscillatorType::cloud;
    // The sample is loaded again after the change of type, before the panel is refreshed.
    engine().loadOscillatorSample(0, "Pack/Tone");
    front().refreshAll();
    pumpMessages(20);
    auto& cloud = item().getCloudSection();
    ASSERT_TRUE(cloud.density.isShowing());
    // The level at the initial density is the yardstick: it must be audible, or falling below half
    // of it would mean nothing.
    const double dense = level(69);
    ASSERT_GT(dense, 1e-4);
    window.drag(cloud.density, {0, 250});
    ASSERT_TRUE(pumpUntil([&] { return engine().image().cloud[0].density == 0; }));
    EXPECT_LT(level(69), dense * 0.5) << "no grains, or far fewer";
}

} // namespace
} // namespace Kivo::test
