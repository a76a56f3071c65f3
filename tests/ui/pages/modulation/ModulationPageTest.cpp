// The modulation page in the product's editor: each control stores its field and is heard, the
// matrix moves its records with its rows and keeps its menus whole, and the live values follow
// the engine only while the page shows.

#include "ui/pages/modulation/ModulationPage.h"
#include "modulation/DestIds.h"
#include "modulation/Sources.h"
#include "support/Audio.h"
#include "support/HeldChord.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/support/ModulationPageFixture.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/MenuClicks.h"

#include <cstring>
#include <functional>

namespace Kivo::test {
namespace {

// Drives the modulation page's controls in the editor that the base fixture opens, then checks
// what they did in one of three places: the preset image, the rendered sound or the widgets. Edits
// go through helpers such as toggle, pickItem and setSlider. Where a test writes the image
// directly it bypasses the page, so it calls refresh or update itself when something has to notice
// the write. Queued work runs while messages are pumped, which is why a pump often stands between
// an edit and its check.
struct ModulationPage : ModulationPageTest {
    // A reference into the engine's image, so a read sees the latest edit and a write takes effect
    // without any control being involved.
    OS_PRESET& preset() { return engine().image(); }

    /// The pitch of a held middle C, once it has settled.
    double playedPitch(double seconds = 0.6) {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        const auto played = playStereo(*processor, seconds, note);
        // The note is still held at the end of the first render. All-notes-off and 0.3 s more of
        // playing let it die away before the next call, so that one call's note does not sound in
        // another's. The measured audio is already in `played`.
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        playStereo(*processor, 0.3, off);
        // Measures the second half alone: with the default of 0.6 s that is 0.3 s to 0.6 s, past
        // the attack.
        return pitch(slice(played.left, seconds / 2, seconds));
    }
};

TEST_F(ModulationPage, TakesTheStandInsPlace) {
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getName(), "modulation");
}

// Runs a table of edits, each with the field it must change. The cases share one page and nothing
// is reset between them, so their order matters: the checks after the loop rely on the row still
// being off and the LFO still being synced.
TEST_F(ModulationPage, EveryControlStoresItsFieldAndCommits) {
    ASSERT_NE(page, nullptr);
    auto& sound = engine().instanceRecords().sound;
    // Panel 1 belongs to LFO record 1, and further down row 2 belongs to slot 2. With indices
    // other than zero, a control tied to the first record would not reach the field that is read.
    auto& lfo = preset().lfos[1];
    auto& panel = *page->lfos[1];
    auto& row = *page->matrix.getList().getEntry(2);
    auto& slot = preset().modSlots[2];
    // `stored` is a function and not a value because it has to read the field after the edit. Menu
    // item ids start at 1 while stored values start at 0, so picking item 5 stores 4. The lambdas
    // capture by reference and must run while the page and the references above are alive.
    const struct {
        const char* what;
        std::function<void()> edit;
        std::function<int()> stored;
        int expected;
    } cases[] = {
        {"vibrato on", [&] { toggle(page->vibrato.power); },
         [&] { return preset().vibrato.enabled; }, 1},
        {"vibrato source", [&] { pickItem(page->vibratoSource, 5); },
         [&] { return int(preset().vibrato.source); }, 4},
        {"vibrato speed", [&] { setSlider(page->vibratoSpeed, 99); },
         [&] { return preset().vibrato.speed; }, 99},
        {"vibrato depth", [&] { setSlider(page->vibratoDepth, 120); },
         [&] { return preset().vibrato.depth; }, 120},
        {"vibrato lock", [&] { toggle(page->vibrato.lock); }, [&] { return sound.vibratoLock; }, 1},
        {"bend max", [&] { setSlider(page->bendMax, 12); },
         [&] { return preset().pitchBend.rangeUp; }, 12},
        {"bend min", [&] { setSlider(page->bendMin, -7); },
         [&] { return preset().pitchBend.rangeDown; }, -7},
        {"bend speed", [&] { setSlider(page->bendSpeed, 30); },
         [&] { return preset().pitchBend.speed; }, 30},
        {"bend lock", [&] { toggle(page->pitchBend.lock); }, [&] { return sound.pitchBendLock; },
         1},
        {"pitch bend off", [&] { toggle(page->pitchBend.power); },
         [&] { return preset().pitchBend.enabled; }, 0},
        {"portamento on", [&] { toggle(page->portamento.power); },
         [&] { return preset().portamento.enabled; }, 1},
        {"portamento mode", [&] { pickItem(page->portamentoMode, 3); },
         [&] { return int(preset().portamento.mode); }, 2},
        {"second instant", [&] { pickItem(page->portamentoSpeed, 9); },
         [&] { return preset().portamento.speed; }, 8},
        {"1/1D", [&] { pickItem(page->portamentoSpeed, 24); },
         [&] { return preset().portamento.speed; }, 23},
        {"portamento lock", [&] { toggle(page->portamento.lock); },
         [&] { return sound.portamentoLock; }, 1},
        {"voices", [&] { setSlider(page->voices, 5); },
         [&] { return preset().properties.polyphony; }, 5},
        {"velocity volume", [&] { setSlider(page->velocityVolume, -50); },
         [&] { return preset().properties.velocityToVolume; }, -50},
        {"volume boost", [&] { setSlider(page->volumeBoost, 100); },
         [&] { return preset().properties.volumeBoost; }, 100},
        {"misc lock", [&] { toggle(page->misc.lock); }, [&] { return sound.voicesLock; }, 1},
        {"lfo shape", [&] { pickItem(panel.shape, 5); }, [&] { return int(lfo.shape); }, 4},
        {"lfo sync", [&] { toggle(panel.sync); }, [&] { return lfo.tempoSync; }, 1},
        {"lfo synced speed", [&] { setSlider(panel.syncSpeed, 23); },
         [&] { return lfo.syncedSpeed; }, 23},
        {"lfo speed", [&] { setSlider(panel.speed, 70); }, [&] { return lfo.speed; }, 70},
        {"lfo depth", [&] { setSlider(panel.depth, 40); }, [&] { return lfo.depth; }, 40},
        {"lfo granular", [&] { setSlider(panel.granular, 9); }, [&] { return lfo.granularity; }, 9},
        {"lfo smooth", [&] { setSlider(panel.smooth, 11); }, [&] { return lfo.smoothing; }, 11},
        {"lfo trig", [&] { toggle(panel.trig); }, [&] { return lfo.retrigger; }, 1},
        {"lfo offset", [&] { setSlider(panel.offset, 64); }, [&] { return lfo.startPhase; }, 64},
        {"row off", [&] { toggle(row.enabled); }, [&] { return slot.enabled; }, 0},
        {"row source", [&] { pickItem(row.src, 24 + 1); }, [&] { return slot.source; }, 24},
        {"row shape", [&] { pickItem(row.shaper, 10); }, [&] { return int(slot.curve); }, 9},
        {"row bipolar", [&] { toggle(row.bipolar); }, [&] { return slot.bipolar; }, 1},
        {"row depth", [&] { setSlider(row.depth, -90); }, [&] { return slot.amount; }, -90},
        {"row depth number", [&] { setSlider(row.depthNumber, 33); }, [&] { return slot.amount; },
         33},
        {"layer 1 off", [&] { toggle(page->header.getTab(1)); },
         [&] { return preset().featureMatrix[0].layerOff; }, 1},
    };
    // Each edit reaches the engine by a commit of its own, which counts the engine's changes.
    const auto& changes = engine().getChangeCounters();
    for (const auto& [what, edit, stored, expected] : cases) {
        // Taken before the edit, since a commit made during it would otherwise go unseen.
        // `changes` is a reference, so the condition reads the live counter each time messages
        // have been pumped.
        const auto before = changes.engine;
        edit();
        EXPECT_TRUE(pumpUntil([&] { return changes.engine != before; })) << what << " commits";
        EXPECT_EQ(stored(), expected) << what;
    }
    EXPECT_FLOAT_EQ(row.wrapper.getAlpha(), GUI_mod_Matrix::switchedOffAlpha)
        << "a row that is off is greyed";
    EXPECT_TRUE(panel.syncSpeed.isVisible());
    EXPECT_FALSE(panel.speed.isVisible()) << "sync shows the synced speed";
}

// A range of 12 semitones is 1200 cents and one of -7 is -700. The wheel runs from 0.0, which
// gives the lower range in full, to 1.0, which gives the upper one.
TEST_F(ModulationPage, TheBendRangesAreHeardInCents) {
    ASSERT_NE(page, nullptr);
    // Measured before the ranges change, with the wheel untouched. Cents are a ratio to this
    // pitch, so a result of zero would leave the comparisons below without a meaning, and the test
    // stops there.
    const double centre = playedPitch();
    ASSERT_GT(centre, 0.0);

    setSlider(page->bendMax, 12);
    setSlider(page->bendMin, -7);
    pumpMessages(20);
    const struct {
        float wheel;
        double cents;
    } cases[] = {{1.0f, 1200.0}, {0.0f, -700.0}};
    for (const auto [wheel, cents] : cases) {
        engine().image().pitchWheel = wheel;
        EXPECT_NEAR(centsBetween(playedPitch(), centre), cents, 20.0) << wheel;
    }
    toggle(page->pitchBend.power);
    // The loop left the wheel at 0.0. It is pushed right up again, so a bend that was still
    // working would show as 1200 cents.
    engine().image().pitchWheel = 1.0f;
    EXPECT_NEAR(centsBetween(playedPitch(), centre), 0.0, 20.0) << "the bend is off";
}

/// The lowest and highest pitch of a signal, in cents from `reference`, over windows of 40 ms.
std::pair<double, double> pitchSpread(Samples signal, double reference) {
    constexpr double window = 0.04;
    // Start values beyond any real pitch, so that the first window replaces both. A signal shorter
    // than one window never enters the loop and returns them unchanged.
    double low = 1e9, high = -1e9;
    // Steps through whole windows that do not overlap; a shorter rest at the end is left out. A
    // slice of 0.6 s holds about fifteen of them.
    for (double at = 0; at + window <= double(signal.size()) / defaultRate; at += window) {
        const double cents = centsBetween(pitch(slice(signal, at, at + window)), reference);
        low = std::min(low, cents);
        high = std::max(high, cents);
    }
    return {low, high};
}

TEST_F(ModulationPage, VibratoAndPortamentoAreHeard) {
    ASSERT_NE(page, nullptr);
    preset().layers[0].amp.release = 0; // so that a note's tail hides no other
    // The release was written straight to the image, where no control commits it, so the engine is
    // updated by hand before the first note.
    engine().update();
    const double centre = playedPitch();
    ASSERT_GT(centre, 0.0);
    // Plays one second of middle C and returns its spread from 0.4 s on, after the attack. No
    // note-off is sent: the reset ends the note, so each call starts without the one before.
    const auto heldC = [&] {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 1.0, note);
        engine().reset(true);
        return pitchSpread(slice(played.left, 0.4, 1.0), centre);
    };

    // The wheel sets the vibrato's depth: three semitones at the most.
    toggle(page->vibrato.power);
    pickItem(page->vibratoSource, 1); // the mod wheel
    setSlider(page->vibratoDepth, 127);
    setSlider(page->vibratoSpeed, 100);
    preset().modWheel = 0.0f;
    const auto [stillLow, stillHigh] = heldC();
    EXPECT_LT(stillHigh - stillLow, 10.0) << "no wheel, no vibrato";
    preset().modWheel = 1.0f;
    const auto [low, high] = heldC();
    EXPECT_GT(high - low, 100.0) << "a deep vibrato";
    // Vibrato off and the wheel back to zero, or the glide would be measured on a pitch that is
    // itself swinging.
    toggle(page->vibrato.power);
    preset().modWheel = 0.0f;

    // A glide from an octave below takes the time that the speed names.
    const auto afterALeap = [&] {
        juce::MidiBuffer first, second;
        first.addEvent(juce::MidiMessage::noteOn(1, 48, uint8_t{100}), 0);
        playStereo(*processor, 0.3, first);
        second.addEvent(juce::MidiMessage::noteOff(1, 48), 0);
        second.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 0.6, second);
        engine().reset(true);
        return centsBetween(pitch(slice(played.left, 0.03, 0.08)), centre);
    };
    EXPECT_NEAR(afterALeap(), 0.0, 20.0) << "without portamento the new note is there at once";
    toggle(page->portamento.power);
    pickItem(page->portamentoSpeed, 6); // a quarter note
    // More than three semitones short of the target at 30 to 80 ms, where the same leap without
    // portamento was within 20 cents of it.
    EXPECT_LT(afterALeap(), -300.0) << "still on its way up";
}

TEST_F(ModulationPage, VoicesVelocityAndBoostAreHeard) {
    ASSERT_NE(page, nullptr);
    // Plays a C major chord and returns the number of voices with the left channel's level from
    // 0.2 s to 0.4 s. The voices are counted before the reset, which clears them for the next
    // call.
    const auto chord = [&](int velocity) {
        juce::MidiBuffer notes;
        for (const int key : {60, 64, 67})
            notes.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t(velocity)), 0);
        const auto played = playStereo(*processor, 0.4, notes);
        const int voices = engine().getVoiceCount();
        engine().reset(true);
        return std::pair{voices, rms(slice(played.left, 0.2, 0.4))};
    };
    const auto [allVoices, level] = chord(100);
    setSlider(page->voices, 1);
    EXPECT_LT(chord(100).first, allVoices) << "one voice plays one note of the chord";
    // Back to 32 voices. With one voice left, the later chords would sound a single note and could
    // not be compared with `level`, which was measured on the whole chord.
    setSlider(page->voices, 32);

    // The soft chord at the setting the preset starts with. The check at 0 below expects the same
    // level within 0.5 dB, so it also shows that the starting setting acts like 0.
    const double soft = chord(30).second;
    setSlider(page->velocityVolume, 127);
    EXPECT_LT(toDecibels(chord(30).second / soft), -3.0) << "a soft chord is quieter still";
    setSlider(page->velocityVolume, 0);
    EXPECT_NEAR(toDecibels(chord(30).second / soft), 0.0, 0.5);

    // Velocity to volume is 0 again and the voices are back at 32, so the boost is what differs
    // from the chord that gave `level`. A rise of 3 dB is about 1.4 times the amplitude.
    setSlider(page->volumeBoost, 100);
    EXPECT_GT(toDecibels(chord(100).second / level), 3.0) << "the boost lifts the level";
}

// Saves a preset with a vibrato depth of 10, then twice sets the depth to 100 and loads the file.
// Unlocked, the load brings back 10; locked, 100 stays. The unlocked round comes first and proves
// that the file really carries another depth.
TEST_F(ModulationPage, ALockedSectionKeepsItsSettingsThroughAPresetLoad) {
    ASSERT_NE(page, nullptr);
    const TempFolder folder;
    const auto file = folder.file("Shallow.fxp");
    auto& worker = processor->getPresetIO();
    setSlider(page->vibratoDepth, 10);
    worker.savePreset(file);
    // The worker does its job apart from this call, so the test waits for the file to be written
    // before it goes on to change the depth and load it.
    ASSERT_TRUE(waitForPresetWorker());

    for (const bool locked : {false, true}) {
        if (locked)
            toggle(page->vibrato.lock);
        setSlider(page->vibratoDepth, 100);
        worker.loadPreset(file);
        ASSERT_TRUE(waitForPresetWorker());
        const int kept = locked ? 100 : 10;
        EXPECT_EQ(preset().vibrato.depth, kept) << "locked: " << locked;
        EXPECT_EQ(int(page->vibratoDepth.getValue()), kept) << "the dial shows what is kept";
    }
}

TEST_F(ModulationPage, AnLfosSpeedAndDepthAreHeardThroughARow) {
    ASSERT_NE(page, nullptr);
    auto& row = *page->matrix.getList().getEntry(5);
    // Menu ids are one above the source's number.
    pickItem(row.src, int(GlobalSource::lfo1) + 1);
    row.dst.showPopup(); // fills the menu
    row.dst.hidePopup();
    // The map is keyed by the id in lower case and gives the text that the menu shows. The
    // synchronous notification makes the row handle the choice before this call returns.
    row.dst.setText(page->matrix.getIdMap().at("l1pan"), juce::sendNotificationSync);
    setSlider(row.depth, 127);
    auto& lfo = *page->lfos[0];
    setSlider(lfo.depth, 127);
    pumpMessages(20);

    // How often the layer swings between the middle and the right in two seconds.
    const auto swings = [&] {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 2.0, note);
        engine().reset(true);
        constexpr double window = 0.01;
        int changes = 0, side = 0;
        for (double at = 0.1; at + window < 2.0; at += window) {
            const double balance = rms(slice(played.left, at, at + window)) /
                                   rms(slice(played.right, at, at + window));
            const int now = balance > 0.7 ? -1 : balance < 0.3 ? 1 : side;
            // `side` is 0 until the first clear reading, so finding the starting side does not
            // count as a swing.
            changes += now != side && side != 0 ? 1 : 0;
            side = now;
        }
        return changes;
    };
    setSlider(lfo.speed, 20);
    const int slow = swings();
    setSlider(lfo.speed, 90);
    const int fast = swings();
    // Without this, a slow LFO that never swung would let a single fast swing pass the next check.
    EXPECT_GT(slow, 0);
    EXPECT_GT(fast, slow * 2) << slow << " swings slow, " << fast << " fast";
    setSlider(lfo.depth, 0);
    EXPECT_EQ(swings(), 0) << "no depth, no swing";
}

// Moving row 3 to 0 is a rotation: record 3 lands in slot 0, records 0, 1 and 2 each move down
// one, and slots 4 to 23 stay as they were. Whole records are compared byte for byte, so a field
// left behind shows up.
TEST_F(ModulationPage, ARowDraggedFromThreeToZeroTakesItsRecordAlong) {
    ASSERT_NE(page, nullptr);
    auto& slots = preset().modSlots;
    for (int slot = 0; slot < 5; ++slot) {
        // The amounts 10 to 14 tell the five records apart. Since they are written past the page,
        // the destination's id and its index are both set here and have to agree.
        slots[size_t(slot)].amount = int8_t(10 + slot);
        slots[size_t(slot)].destination.assign("l1Pan");
        slots[size_t(slot)].destinationIndex = uint16_t(*lookUpModDest("l1Pan"));
    }
    // A copy of the whole array, unlike `slots`, which refers to the live one.
    const auto before = slots;
    page->matrix.moveRow(3, 0);
    EXPECT_EQ(std::memcmp(&slots[0], &before[3], sizeof(MODMATRIX_SLOT)), 0);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(
            std::memcmp(&slots[size_t(slot)], &before[size_t(slot - 1)], sizeof(MODMATRIX_SLOT)), 0)
            << slot;
    EXPECT_EQ(std::memcmp(&slots[4], &before[4], sizeof(MODMATRIX_SLOT) * 20), 0);
    // Slot 3 was given 10 + 3, so the first row must now show 13: the widgets have to follow the
    // records.
    EXPECT_EQ(page->matrix.getList().getEntry(0)->depth.getValue(), 13.0) << "row 0 shows slot 0";

    const auto after = slots;
    page->matrix.moveRow(5, 5);
    EXPECT_EQ(std::memcmp(&slots, &after, sizeof(slots)), 0) << "a drop on its own place";

    const auto& row = *page->matrix.getList().getEntry(0);
    // A press on one of the row's controls belongs to that control. The row itself and its wrapper
    // are the places where a drag begins.
    for (const auto* control : {static_cast<const juce::Component*>(&row.dst),
                                static_cast<const juce::Component*>(&row.src),
                                static_cast<const juce::Component*>(&row.depth)})
        EXPECT_FALSE(GUI_mod_MatrixList::startsDrag(control)) << control->getName();
    EXPECT_TRUE(GUI_mod_MatrixList::startsDrag(&row));
    EXPECT_TRUE(GUI_mod_MatrixList::startsDrag(&row.wrapper));
    // Both start as true and are filled in by the call, so the check cannot pass on the initial
    // value.
    bool gripTakesClicks = true, childrenTakeClicks = true;
    row.grip.getInterceptsMouseClicks(gripTakesClicks, childrenTakeClicks);
    EXPECT_FALSE(gripTakesClicks) << "the grip lets the row take the press";
    // Rows run from 0 to 23; an index outside them gives null and not a neighbouring row.
    EXPECT_EQ(page->matrix.getList().getEntry(24), nullptr);
    EXPECT_EQ(page->matrix.getList().getEntry(-1), nullptr);
}

TEST_F(ModulationPage, ARowsSourceAndDestinationAreHeard) {
    ASSERT_NE(page, nullptr);
    auto& row = *page->matrix.getList().getEntry(5);
    auto& slot = preset().modSlots[5];
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    const auto centred = playStereo(*processor, 0.3, note);
    // The unpanned ratio of left to right serves as the reference, so the voice need not be
    // perfectly centred for the check at the end.
    const double balance =
        rms(slice(centred.left, 0.15, 0.3)) / rms(slice(centred.right, 0.15, 0.3));

    pickItem(row.src, int(GlobalSource::modWheel) + 1);
    row.dst.showPopup();
    row.dst.hidePopup();
    const auto display = page->matrix.getIdMap().at("l1pan");
    row.dst.setText(display, juce::sendNotificationSync);
    setSlider(row.depth, 127);
    pumpMessages(20);
    // The menu's map uses "l1pan", but the slot stores the catalogue's own spelling. The id and
    // the index are checked separately because the slot holds both.
    EXPECT_EQ(slot.destination, "l1Pan");
    EXPECT_EQ(slot.destinationIndex, *lookUpModDest("l1Pan"));

    preset().modWheel = 1.0f;
    // No new note is sent: the one from the first render is still held, so the pan is heard on a
    // sounding voice.
    const auto panned = playStereo(*processor, 0.3);
    const double after = rms(slice(panned.left, 0.15, 0.3)) / rms(slice(panned.right, 0.15, 0.3));
    EXPECT_LT(after, 0.3 * balance) << "the wheel pans the layer right";
}

// Walks down to each listed sub-menu, picks its items one after another and asks who owns the
// destination that was stored. Comparing the owner and not the item's text is what separates equal
// names in different sub-menus.
TEST_F(ModulationPage, EveryItemOfTheDestinationMenuStoresADestinationOfItsOwnSubMenu) {
    // Layers and groups offer items that the front offers too ("pitch", "lfo1 speed"): each
    // must store the destination of the sub-menu that it was picked from.
    ASSERT_NE(page, nullptr);
    auto& row = *page->matrix.getList().getEntry(2);
    auto& slot = preset().modSlots[2];
    preset().arp.enabled = 1; // so that the arpeggiator's destinations are offered
    // Opening the popup fills the menu, so this has to follow the line that enables the
    // arpeggiator.
    row.dst.showPopup();
    row.dst.hidePopup();
    using Kind = DestOwner::Kind;
    struct Case {
        const char* path;
        DestOwner owner;
    };
    const Case cases[] = {{"front", {Kind::preset, 0}},
                          {"oscillators>osc1", {Kind::oscillator, 0}},
                          {"layers>l1:", {Kind::layer, 0}},
                          {"main", {Kind::group, mainFxGroup}},
                          {"arp / tg", {Kind::preset, 0}}};
    for (const auto& c : cases) {
        // The sub-menu's items, found by their names' beginnings along the path.
        const juce::PopupMenu* menu = row.dst.getRootMenu();
        // Splits at ">" alone, so "arp / tg" stays one step. "layers>l1:" first finds the item
        // that starts with "layers", then the one inside it that starts with "l1:", whatever name
        // the layer has after the colon.
        for (const auto& step : juce::StringArray::fromTokens(c.path, ">", "")) {
            const juce::PopupMenu* inner = nullptr;
            for (juce::PopupMenu::MenuItemIterator it(*menu); it.next();)
                if (auto& item = it.getItem(); item.subMenu && item.text.startsWith(step))
                    inner = item.subMenu.get();
            // Stops the test here, because the next step would otherwise iterate over a null menu.
            ASSERT_NE(inner, nullptr) << c.path;
            menu = inner;
        }
        int picked = 0;
        for (juce::PopupMenu::MenuItemIterator it(*menu); it.next();) {
            const auto& item = it.getItem();
            // Separators and headings have the id 0, and an item that opens a sub-menu stores
            // nothing itself.
            if (item.itemID == 0 || item.subMenu)
                continue;
            pickItem(row.dst, item.itemID);
            pumpMessages(2);
            const int index = slot.destinationIndex;
            const auto owner = ownerOfDest(index);
            EXPECT_TRUE(owner.kind == c.owner.kind && owner.number == c.owner.number)
                << c.path << " " << item.text << " stored " << slot.destination.toString();
            // The text and the index must name the same destination. An index outside the
            // catalogue turns into an empty string here.
            EXPECT_EQ(slot.destination.toString(), juce::String(modDestId(index).value_or("")))
                << item.text;
            ++picked;
        }
        // A sub-menu without items would pass the loop above untested, so a minimum is required.
        EXPECT_GE(picked, 3) << c.path;
    }
}

TEST_F(ModulationPage, RowsPickedAndMovedWhileNotesPlayReachTheAudioThreadWhole) {
    // The audio thread reads the rows at every control tick; each edit is put in place between two.
    ASSERT_NE(page, nullptr);
    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    auto& row = *page->matrix.getList().getEntry(0);
    row.dst.showPopup();
    row.dst.hidePopup();
    pickItem(row.src, int(GlobalSource::modWheel) + 1);
    // A copy of the neighbouring record, taken before the moves; it must come back unchanged at
    // the end.
    const auto second = preset().modSlots[1];
    for (int pick = 0; pick < 20; ++pick) {
        // Even picks choose the pan and odd ones the volume. The last is pick 19, which is odd, so
        // the row has to end on l1Vol.
        const auto* id = pick % 2 == 0 ? "l1pan" : "l1vol";
        row.dst.setText(page->matrix.getIdMap().at(id), juce::sendNotificationSync);
        // The first move swaps rows 0 and 1 and the second swaps them back, so each round ends in
        // the order it began with.
        page->matrix.moveRow(0, 1);
        page->matrix.moveRow(1, 0);
        pumpMessages(2);
    }
    // The player is stopped before the records are compared, so nothing is playing during the
    // final checks.
    player.finish();
    EXPECT_EQ(preset().modSlots[0].destinationIndex, *lookUpModDest("l1Vol"));
    EXPECT_EQ(std::memcmp(&preset().modSlots[1], &second, sizeof second), 0);
}

TEST_F(ModulationPage, MenusStayWholeWhateverTheNames) {
    ASSERT_NE(page, nullptr);
    auto& layer = preset().layers[0];
    // The menu text uses "|" between items and "{" and "}" around sub-menus. A name containing a
    // bar would split into two items, so the bar has to come out as a slash.
    layer.properties.name.assign("Pad|Keys");
    preset().fxGroups[2].properties.enabled = 1;
    preset().fxGroups[2].properties.name.assign("Bus|A");
    editor->getDirectMemory().refresh(&layer.properties.name);
    const auto text = page->matrix.buildDestinationMenuText();
    EXPECT_TRUE(text.contains("l1:Pad/Keys|{|")) << text.substring(0, 200);
    EXPECT_FALSE(text.contains("Pad|Keys"));
    EXPECT_FALSE(text.contains("Bus|A"));
    int depth = 0;
    for (const auto& token : juce::StringArray::fromTokens(text, "|", "")) {
        // Counts the open sub-menus: +1 for "{", -1 for "}". It may not fall below zero on the
        // way, which a closing brace before its opening one would cause even if the total came out
        // even.
        depth += token == "{" ? 1 : token == "}" ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0) << "every sub-menu closes";

    // Tokens beyond the catalogue's positions carry no source.
    page->matrix.rebuildSourceMenu(0, "--- | - | mod wheel" +
                                          juce::String::repeatedString(" | x", 80));
    // The text above has 83 tokens, three plus eighty times "x". The menu must hold as many items
    // as the catalogue has entries with a number of 0 or more, so the surplus tokens add none.
    const auto sources =
        std::ranges::count_if(modSourceItems(), [](const auto& item) { return item.number >= 0; });
    EXPECT_EQ(page->matrix.getList().getEntry(0)->src.getNumItems(), int(sources));
}

TEST_F(ModulationPage, RenamingALayerOrAGroupRenamesTheRowsThatModulateIt) {
    ASSERT_NE(page, nullptr);
    auto& slots = preset().modSlots;
    preset().fxGroups[2].properties.enabled = 1;
    for (const auto& [row, id] : {std::pair{0, "l1Pan"}, std::pair{1, "x3lfo1s"}}) {
        slots[size_t(row)].source = 1;
        slots[size_t(row)].amount = 50;
        slots[size_t(row)].destination.assign(id);
        // The refresh is given the address of the field that was changed, which is how the editor
        // is told what to show anew.
        editor->getDirectMemory().refresh(slots[size_t(row)].destination.chars.data());
    }
    pumpMessages(20);
    auto& layerRow = page->matrix.getList().getEntry(0)->dst;
    auto& groupRow = page->matrix.getList().getEntry(1)->dst;
    // The rows are references and follow the renaming, while these texts are copies that keep the
    // old names for the messages below.
    const auto layerBefore = layerRow.getText(), groupBefore = groupRow.getText();
    ASSERT_NE(groupBefore, "x3lfo1s") << "the row shows the destination's name";

    // As the layer's tab and the group's name field rename them.
    auto& layerName = preset().layers[0].properties.name;
    layerName.assign("Warm Pad");
    editor->getDirectMemory().refresh(&layerName);
    auto& groupName = preset().fxGroups[2].properties.name;
    groupName.assign("Drum Bus");
    editor->getDirectMemory().refresh(&groupName);
    pumpMessages(20);
    EXPECT_TRUE(layerRow.getText().contains("Warm Pad"))
        << layerBefore << " -> " << layerRow.getText();
    EXPECT_TRUE(groupRow.getText().contains("Drum Bus"))
        << groupBefore << " -> " << groupRow.getText();
}

// An id that the catalogue does not know keeps its text and gets the index noDest. The text has to
// survive a rebuild of the matrix too, so the user still sees what the preset contains.
TEST_F(ModulationPage, AnUnknownDestinationShowsAsStoredAndModulatesNothing) {
    ASSERT_NE(page, nullptr);
    auto& slot = preset().modSlots[4];
    slot.source = 1;
    slot.amount = 90;
    slot.destination.assign("l1NoSuchDest");
    editor->getDirectMemory().refresh(slot.destination.chars.data());
    EXPECT_EQ(slot.destinationIndex, noDest);
    EXPECT_EQ(page->matrix.getList().getEntry(4)->dst.getText(), "l1NoSuchDest");
    page->refreshMatrix();
    page->refresh();
    EXPECT_EQ(page->matrix.getList().getEntry(4)->dst.getText(), "l1NoSuchDest")
        << "also after the maps are rebuilt";
}

// Live values reach the widgets through the front's tick, called by hand here. While the LFO panel
// shows, its phase is 0 or more, so -1 can stand for "nothing to show" once the panel is hidden.
TEST_F(ModulationPage, ShowsLiveValuesOnlyWhileShownAndMinusOneOnHiddenLfos) {
    ASSERT_NE(page, nullptr);
    preset().modWheel = 1.0f;
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    playStereo(*processor, 0.2, note);
    front().tick();
    auto& first = page->matrix.getList().getEntry(0)->depth;
    EXPECT_NEAR(first.getModulatedValue(), engine().getGlobalRouteOutput(0), 1e-6f);
    EXPECT_NE(first.getModulatedValue(), 0.0f) << "the wheel drives the first row";
    EXPECT_GE(page->lfos[0]->vis.getLivePhase(), 0.0f);

    page->lfos[0]->setVisible(false);
    // Hiding alone is not what is checked: the tick after it is the one that has to leave -1 in
    // the panel.
    front().tick();
    EXPECT_EQ(page->lfos[0]->vis.getLivePhase(), -1.0f);
    EXPECT_EQ(page->lfos[0]->vis.getLiveValue(), -1.0f);

    setSlider(page->matrix.getList().getEntry(0)->depth, 0);
    // There is no tick between the edit and this check, so the control itself has to clear the
    // meter.
    EXPECT_EQ(first.getModulatedValue(), 0.0f) << "a depth of 0 drops the meter at once";
}

TEST_F(ModulationPage, DeletingALayerFromItsTabIsRefusedForTheLastOne) {
    ASSERT_NE(page, nullptr);
    auto& tab = page->header.getTab(1);
    // This asks whether a function is set at all; calling an empty std::function would throw. The
    // next line calls it for the answer.
    ASSERT_TRUE(tab.canDelete);
    EXPECT_FALSE(tab.canDelete()) << "one layer only";
    // Enabled directly in the image, without telling the page. The answer must change all the
    // same, so it has to be worked out at each call and not remembered.
    preset().layers[3].properties.enabled = 1;
    EXPECT_TRUE(tab.canDelete());
    tab.onDelete();
    pumpMessages(20);
    EXPECT_EQ(preset().layers[0].properties.enabled, 0);
}

TEST_F(ModulationPage, ALayerAddedWhileThePageShowsGetsATabThatSwitchesItsNotesAndDeletesIt) {
    ASSERT_NE(page, nullptr);
    const auto level = [&] { return rms(slice(playHeld({.seconds = 0.4}).left, 0.2, 0.4)); };
    OSHelpers::Layer::addLayer(*editor, 3);
    pumpMessages(20);
    ASSERT_NE(preset().layers[3].properties.enabled, 0);
    auto& first = page->header.getTab(1);
    // Tabs count from 1 and layers from 0, so layer 3 has tab 4.
    auto& added = page->header.getTab(4);
    EXPECT_TRUE(added.isVisible()) << "the new layer has its tab";

    // Each tab switches only its own layer's notes: with the first off, the new one still sounds.
    toggle(first);
    ASSERT_EQ(preset().featureMatrix[0].layerOff, 1);
    const double newAlone = level();
    EXPECT_GT(newAlone, 1e-3) << "the new layer plays";
    toggle(added);
    EXPECT_EQ(preset().featureMatrix[3].layerOff, 1);
    // One hundredth of the amplitude is 40 dB down, which leaves room for a faint rest but not for
    // a playing layer.
    EXPECT_LT(level(), newAlone * 0.01) << "its tab switched the new layer's notes off";
    toggle(added);
    toggle(first);

    // "Delete" in its menu takes the layer out of the sound, not only out of the tabs.
    ASSERT_TRUE(added.canDelete && added.canDelete());
    // The first layer is switched off again, so whatever is heard after the deletion could come
    // from the deleted layer alone.
    toggle(first);
    added.onDelete();
    pumpMessages(20);
    EXPECT_EQ(preset().layers[3].properties.enabled, 0);
    EXPECT_FALSE(added.isVisible());
    EXPECT_LT(level(), newAlone * 0.01) << "the deleted layer is silent";
}

// Adds layers 1 to 4 in turn, whose tabs are 2 to 5, and deletes each through a real right-click
// and menu choice while the audio keeps running. Each round leaves the first layer on its own
// again.
TEST_F(ModulationPage, LayersDeletedFromTheirTabsMenuWhileAChordPlaysGoCleanly) {
    ASSERT_NE(page, nullptr);
    constexpr int deleteItem = 3; // after "Copy", "Paste" and a separator
    HeldChordPlayer chord(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return chord.sounding(); }));
    for (int round = 0; round < 4; ++round) {
        OSHelpers::Layer::addLayer(*editor, 1 + round);
        pumpMessages(20);
        auto& tab = page->header.getTab(2 + round);
        ASSERT_TRUE(tab.isVisible()) << round;
        window.click(tab, rightButton);
        ASSERT_TRUE(clickMenuItem(window, deleteItem)) << round;
        pumpMessages(50);
        EXPECT_EQ(preset().layers[size_t(1 + round)].properties.enabled, 0) << round;
        EXPECT_FALSE(tab.isVisible()) << round;
    }
    // A layer added or deleted restarts the voices; the first layer then plays on.
    const int silentSoFar = chord.silentBlocks;
    const int blocksSoFar = chord.blocks;
    // More than twenty further blocks have to pass after the last deletion, and none of them may
    // be silent. The counts are taken before this wait, so silent blocks from the restarts above
    // do not matter.
    ASSERT_TRUE(pumpUntil([&] { return chord.blocks > blocksSoFar + 20; }));
    chord.finish();
    EXPECT_EQ(chord.silentBlocks, silentSoFar) << "the first layer plays on";
}

TEST_F(ModulationPage, ATabsMenuOpensInsideTheEditorAtItsScale) {
    ASSERT_NE(page, nullptr);
    window.click(page->header.getTab(1), rightButton);
    // A menu on the desktop would be drawn at the screen's scale, small beside a zoomed editor.
    auto* menu = waitForMenu();
    ASSERT_NE(menu, nullptr) << "the menu came up";
    EXPECT_TRUE(editor->isParentOf(menu));
    // Closes the menu and lets its messages run, so that none is left open when the fixture is
    // taken down.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages(50);
}

TEST_F(ModulationPage, AMacroPickedAsVibratoSourceIsMarkedInUseInTheFooter) {
    ASSERT_NE(page, nullptr);
    // The cast to a reference throws if the footer is of another type, so a wrong component ends
    // the test instead of being read as one.
    auto& macros = dynamic_cast<GUI_Footer&>(front().getFooter().getComponent()).macros;
    pickItem(page->vibratoSource, 6); // macro3
    pumpMessages(20);
    // Item 6 is the third macro, and the footer counts its macros from 0, hence 2.
    EXPECT_TRUE(macros.isInUse(2));
    pickItem(page->vibratoSource, 1);
    pumpMessages(20);
    EXPECT_FALSE(macros.isInUse(2)) << "the mark goes with the source";
}

// The speeds are shown with two significant digits, as in 0.42, 9.9 and 16, and reach 100 Hz at
// 127. The synced names end at 23, and values outside the range take the nearest end: 99 reads
// like 23 and -5 like 0.
TEST(PresetLfoTexts, SpeedsInHertzAndSyncedSpeedsAsNoteValues) {
    const std::pair<int, const char*> speeds[] = {
        {127, "100 Hz"}, {0, "0.025 Hz"}, {40, "9.9 Hz"}, {8, "0.42 Hz"}, {50, "16 Hz"}};
    for (const auto& [value, text] : speeds)
        EXPECT_EQ(GUI_mod_LFO::speedText(value), juce::String(text)) << value;
    const std::pair<int, const char*> synced[] = {
        {23, "1/16D"}, {8, "4/1T"}, {0, "4/1"}, {99, "1/16D"}, {-5, "4/1"}};
    for (const auto& [value, text] : synced)
        EXPECT_EQ(GUI_mod_LFO::syncedSpeedText(value), juce::String(text)) << value;
}

} // namespace
} // namespace Kivo::test
