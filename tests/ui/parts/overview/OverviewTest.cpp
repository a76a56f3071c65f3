// The overview card beside the librarian in the product's editor, driven as a user does while the
// engine plays: the strips of the layers in use and their controls, the modifier cards with their
// dials and locks, and the tab that the bank remembers.

#include "model/preset/Queries.h"
#include "modulation/DestIndex.h"
#include "support/Audio.h"
#include "support/LogCapture.h"
#include "ui/editor/EditorFixture.h"
#include "ui/parts/overview/GUI_Overview.h"
#include "ui/widgets/EngineContext.h"

#include <span>

namespace Kivo::test {
namespace {

// Searches depth first, testing the root itself before its children, and returns null if the tree
// holds no card. The result belongs to the component tree and is valid only as long as that is.
GUI_Overview* findOverview(juce::Component& root) {
    if (auto* found = dynamic_cast<GUI_Overview*>(&root))
        return found;
    for (auto* child : root.getChildren())
        if (auto* found = findOverview(*child))
            return found;
    return nullptr;
}

/// Two copies of the start-up layer, panned hard left and hard right.
struct Overview : EditorTest {
    // The pans are set after the paste, since pasting overwrites layer 1. The image is written
    // directly here, so the engine gets an update and the editor a refresh before the card reads
    // the new layers.
    Overview() {
        openEditor();
        front().showPage(PageId::librarian);
        auto& os = engine();
        os.getLayerClipboard().copy(os.image().layers[0]);
        os.getLayerClipboard().paste(os, os.image(), 1);
        os.image().layers[0].amp.pan = 0;
        os.image().layers[1].amp.pan = 127;
        os.update();
        editor->getDirectMemory().refreshAll();
        card = findOverview(*editor);
        // A fatal assertion can't be used in a constructor, so a missing card is only skipped here
        // and each test asserts it before use.
        if (card != nullptr)
            card->refresh();
        pumpMessages(30);
    }

    /// Left and right of a held note, after the edits have reached the engine.
    std::pair<double, double> play(double seconds = 0.35) {
        // Measures only the last 0.15 s, by default from 0.20 to 0.35, which keeps the start of
        // the note out of the level. A shorter duration than 0.15 would make the slice begin
        // before zero.
        const auto played = playHeld({.seconds = seconds});
        return {rms(slice(played.left, seconds - 0.15, seconds)),
                rms(slice(played.right, seconds - 0.15, seconds))};
    }
    // Lets the messages that the click posts run before the caller looks at the card.
    void showTab(juce::Button& tab) {
        window.click(tab);
        pumpMessages(10);
    }

    // Not owned: it points into the open editor and must be looked up again once that editor has
    // been replaced.
    GUI_Overview* card = nullptr;
};

TEST_F(Overview, ShowsAStripForEachLayerInUseInKeyZoneOrder) {
    ASSERT_NE(card, nullptr);
    auto& preset = engine().image();
    // Filling slot 2 puts a third layer in use; its strip appears with the refresh below.
    preset.layers[2] = preset.layers[1];
    for (auto [layer, zone] : {std::pair{0, 2}, {1, 0}, {2, 2}})
        preset.layers[size_t(layer)].keyZone = int8_t(zone);
    showTab(card->getLayersTab());
    card->refresh();
    auto& layers = card->getLayers();
    // Strips are fetched by layer number, not by position. With zones 2, 0, 2 the order is layer
    // 1, layer 0, layer 2: the lowest zone comes first and equal zones keep layer order. Each
    // strip is 45 high with a gap of 3, hence 0, 48 and 96.
    EXPECT_EQ(layers.getStrip(1).getBounds(), juce::Rectangle<int>(0, 0, layers.getWidth(), 45));
    EXPECT_EQ(layers.getStrip(0).getY(), 48);
    EXPECT_EQ(layers.getStrip(2).getY(), 96);
    EXPECT_FALSE(layers.getStrip(3).isVisible());
    EXPECT_GT(layers.getStrip(2).arp.getWidth(), 50)
        << "a strip first shown after the card was laid out has its controls in place";
    EXPECT_LE(layers.getStrip(2).meters.getRight(), layers.getWidth()) << "nothing is cut off";
    // Pan is stored as 0 to 127 and shown relative to 64: 70 reads +6, 50 reads -14, and typing 10
    // gives 74.
    EXPECT_EQ(layers.getStrip(0).pan.getTextFromValue(70), "+6");
    EXPECT_EQ(layers.getStrip(0).pan.getTextFromValue(50), "-14");
    EXPECT_EQ(layers.getStrip(0).pan.getValueFromText("10"), 74.0);
}

TEST_F(Overview, TheTabShownIsKeptInTheBankAndEitherLaysItselfOutWithoutComplaint) {
    ASSERT_NE(card, nullptr);
    // Created before the first click so that it catches what is logged by every step that follows.
    const LogCapture log;
    showTab(card->getLayersTab());
    EXPECT_EQ(engine().instanceRecords().overview.mode, OverviewMode::layers);
    EXPECT_TRUE(card->getLayers().isVisible());
    showTab(card->getModifiersTab());
    EXPECT_EQ(engine().instanceRecords().overview.mode, OverviewMode::modifiers);
    // Written behind the card's back, as a loaded bank would do it; the refresh must follow the
    // record and not the last click.
    engine().instanceRecords().overview.mode = OverviewMode::layers;
    card->refresh();
    EXPECT_FALSE(card->showsModifiers());

    for (int layer = 2; layer < numLayers; ++layer)
        engine().image().layers[size_t(layer)] = engine().image().layers[0];
    engine().image().layers[3].properties.name.assign("Bright Keys/Pad");
    card->refresh();
    // JUCE calls resized() only when the size really changes, so one pixel less forces a new
    // layout with all sixteen strips.
    card->setSize(card->getWidth(), card->getHeight() - 1);
    // The image is thrown away; taking it makes the card and its children paint, so complaints
    // from drawing reach the log too.
    card->createComponentSnapshot(card->getLocalBounds());
    EXPECT_TRUE(card->getLayers().getStrip(15).isVisible());
    EXPECT_LE(card->getLayers().getStrip(15).getBottom(), card->getLayers().getHeight())
        << "sixteen strips fit";
    // The message after << is evaluated only if the check fails, so front() is not called on an
    // empty list.
    for (const auto level : {LogLevel::warning, LogLevel::error})
        EXPECT_TRUE(log.lines(level).empty()) << log.lines(level).front();
}

TEST_F(Overview, ComingBackToThePageShowsTheTabAndLayersThatOtherPagesLeft) {
    ASSERT_NE(card, nullptr);
    showTab(card->getLayersTab());
    front().showPage(PageId::layers);
    pumpMessages(5);
    // Both changes are made while another page is shown, and this test never calls refresh() on
    // the card: returning to the page has to pick them up.
    engine().instanceRecords().overview.mode = OverviewMode::modifiers;
    engine().image().layers[2] = engine().image().layers[0];
    front().showPage(PageId::librarian);
    pumpMessages(5);
    EXPECT_TRUE(card->showsModifiers());
    showTab(card->getLayersTab());
    EXPECT_TRUE(card->getLayers().getStrip(2).isVisible());
}

TEST_F(Overview, AStripsDialsAndSwitchesAreStoredAndHeard) {
    ASSERT_NE(card, nullptr);
    showTab(card->getLayersTab());
    const auto [left, right] = play();
    // The later checks compare with fractions of these levels, which a silent start would make
    // meaningless.
    ASSERT_GT(left, 1e-4);
    ASSERT_GT(right, 1e-4);
    auto& strip = card->getLayers().getStrip(0);
    auto& record = engine().image().layers[0];

    // A positive y drags downwards, and 300 px is enough to reach the bottom of the range from the
    // start value. The double click then brings back the default of 89.
    window.drag(strip.vol, {0, 300});
    EXPECT_EQ(record.amp.volume, 0);
    EXPECT_LT(play().first, left * 0.1) << "the left layer is quieter";
    window.doubleClick(strip.vol);
    EXPECT_EQ(record.amp.volume, 89);

    window.hover(strip);
    window.click(strip.mute);
    EXPECT_EQ(record.properties.mute, 1);
    EXPECT_LT(play().first, left * 0.01);
    window.click(strip.mute);
    EXPECT_EQ(record.properties.mute, 0);

    window.click(strip.solo);
    EXPECT_TRUE(OSHelpers::Layer::isSoloed(engine().image(), 0));
    // Solo on layer 0 is heard in the right channel, where layer 1 plays alone because of the hard
    // panning.
    EXPECT_LT(play().second, right * 0.01) << "the other layer is silent";
    // Solo must be off again, or layer 1 would stay silent and the last check on the right channel
    // would fail.
    window.click(strip.solo);

    // Switched off while a note plays: its voices end and the other layer plays on.
    juce::MidiBuffer note;
    // No note-off is sent, so the key is still held in the second block of audio, and the left
    // side can fall silent only because of the power switch.
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    playStereo(*processor, 0.2, note);
    window.click(strip.power);
    // The record stores the switch inverted: non-zero means the layer is off.
    EXPECT_NE(engine().image().featureMatrix[0].layerOff, 0);
    EXPECT_FALSE(strip.vol.isEnabled()) << "greyed while off";
    EXPECT_TRUE(strip.power.isEnabled());
    // The edit has to reach the engine before the next audio is rendered. The levels are then
    // taken from 0.6 s on, which leaves the ended voices time to fade.
    waitForCommit();
    const auto after = playStereo(*processor, 0.8);
    EXPECT_LT(rms(slice(after.left, 0.6, 0.8)), left * 0.05);
    EXPECT_GT(rms(slice(after.right, 0.6, 0.8)), right * 0.5);
}

TEST_F(Overview, TheEditButtonOpensTheArpeggioThatPlaysTheLayer) {
    ASSERT_NE(card, nullptr);
    showTab(card->getLayersTab());
    auto& strip = card->getLayers().getStrip(1);
    // With the preset's arpeggio off, the button leads to tab 2 and the strip shows the layer's
    // own arpeggio with its toggle. With it on, the preset's arpeggio plays the layer, so tab 0
    // opens and the toggle is hidden.
    for (auto [presetArp, tab] : {std::pair{0, 2}, {1, 0}}) {
        engine().image().arp.enabled = uint8_t(presetArp);
        // The byte was written directly, so the controls bound to it must be told to read it
        // again.
        editor->getDirectMemory().refresh(&engine().image().arp.enabled);
        // The second round starts on the arpeggiator page that the first one opened.
        front().showPage(PageId::librarian);
        window.hover(strip.arp);
        EXPECT_TRUE(strip.arpEdit.isVisible());
        EXPECT_EQ(strip.arpToggle.isVisible(), presetArp == 0);
        window.click(strip.arpEdit);
        EXPECT_EQ(front().getCurrentPageId(), PageId::arpeggiator);
        EXPECT_EQ(engine().instanceRecords().arpSeq.selectedTab, tab);
        EXPECT_EQ(strip.arp.getArp(),
                  presetArp ? &engine().image().arp : &engine().image().layers[1].arp);
    }
}

TEST_F(Overview, ModifierDialsAreStoredAndHeardAndTheLockKeepsItsOtherBits) {
    ASSERT_NE(card, nullptr);
    showTab(card->getModifiersTab());
    auto& amp = card->getModifiers().getAmpCard();
    // Dials are counted from zero here, but their names count from one, so index 1 is dial2.
    auto& pan = amp.getDial(1);
    ASSERT_EQ(pan.getName(), "dial2");
    const auto [left, right] = play();
    window.drag(pan, {0, -300});
    EXPECT_EQ(engine().image().ampMod.pan, 127);
    const auto [panLeft, panRight] = play();
    // Comparing the left to right ratio instead of one level keeps the check independent of how
    // loud each take is.
    EXPECT_LT(panLeft / panRight, left / right * 0.5) << "the sound moves right";
    window.doubleClick(pan);
    EXPECT_EQ(engine().image().ampMod.pan, 0);

    window.click(amp.getPower());
    EXPECT_EQ(engine().image().ampMod.enabled, 0);
    EXPECT_FALSE(amp.getDial(0).isEnabled());
    EXPECT_FALSE(amp.getEnvelope().isEnabled());
    // The lock stays usable while the card is off, unlike its dials and envelope.
    EXPECT_TRUE(amp.getLock().isEnabled());
    window.click(amp.getPower());

    auto& filter = card->getModifiers().getFilterCard();
    // A reference to the whole byte, so the checks below also see bits that the button doesn't
    // show.
    auto& lock = engine().instanceRecords().sound.filterModLock.bits;
    // The button shows and flips bit 0 only. From 2 (binary 10) a click gives 3 (11) and the next
    // gives 2 again, so bit 1 survives; storing a plain 0 or 1 would fail the last two cases.
    for (auto [before, after] : {std::pair{0, 1}, {1, 0}, {2, 3}, {3, 2}}) {
        lock = uint8_t(before);
        editor->getDirectMemory().refresh(&lock);
        EXPECT_EQ(filter.getLock().getToggleState(), (before & 1) != 0);
        window.click(filter.getLock());
        EXPECT_EQ(lock, after);
        EXPECT_EQ(filter.getLock().getToggleState(), (after & 1) != 0);
    }
}

/// What each dial of a modifier card shows: its byte, the destination that modulates it and the
/// controller slot that MIDI learn gives it (none for a card's first dial).
struct ModifierDial {
    // A function instead of an address, because the preset is a different object after the state
    // is restored in another instance.
    int8_t* (*byte)(OS_PRESET&);
    GlobalDest destination;
    // A member pointer, applied to the current instance's learn records when it is compared.
    uint8_t MIDILEARN_PRESET::* learn;
};

// Both parameters are member pointers: record picks the part of the preset and field the byte in
// it. Each instantiation is an ordinary function, so its address can stand in a constexpr table.
template <auto record, auto field>
int8_t* byteOf(OS_PRESET& preset) {
    return &(preset.*record.*field);
}

using Filter = FILTER_MOD_PRESET;
using Amp = AMP_MOD_PRESET;
using Learn = MIDILEARN_PRESET;
// These must be constexpr, since they are passed as template arguments to byteOf.
constexpr auto filterMod = &OS_PRESET::filterMod;
constexpr auto ampMod = &OS_PRESET::ampMod;

// The position in the table is the index given to getDial(), so the rows must stay in the order of
// the dials on the card.
constexpr ModifierDial filterDials[] = {
    {byteOf<filterMod, &Filter::velocity>, GlobalDest::filterVelocity, nullptr},
    {byteOf<filterMod, &Filter::envelope>, GlobalDest::filterEnvelope, &Learn::fltModEnvelope},
    {byteOf<filterMod, &Filter::cutoff>, GlobalDest::filterCutoff, &Learn::fltModCutoff},
    {byteOf<filterMod, &Filter::resonance>, GlobalDest::filterResonance, &Learn::fltModResonance},
    {byteOf<filterMod, &Filter::attack>, GlobalDest::filterAttack, &Learn::fltModAttack},
    {byteOf<filterMod, &Filter::decay>, GlobalDest::filterDecay, &Learn::fltModDecay},
    {byteOf<filterMod, &Filter::sustain>, GlobalDest::filterSustain, &Learn::fltModSustain},
    {byteOf<filterMod, &Filter::release>, GlobalDest::filterRelease, &Learn::fltModRelease},
};

// Follows the order of the amp card's dials in the same way; pan in second place matches
// getDial(1) in the test above.
constexpr ModifierDial ampDials[] = {
    {byteOf<ampMod, &Amp::drive>, GlobalDest::drive, nullptr},
    {byteOf<ampMod, &Amp::pan>, GlobalDest::pan, &Learn::ampModPan},
    {byteOf<ampMod, &Amp::spike>, GlobalDest::spike, &Learn::ampModSpike},
    {byteOf<ampMod, &Amp::spread>, GlobalDest::spread, &Learn::ampModSpread},
    {byteOf<ampMod, &Amp::attack>, GlobalDest::ampAttack, &Learn::ampModAttack},
    {byteOf<ampMod, &Amp::decay>, GlobalDest::ampDecay, &Learn::ampModDecay},
    {byteOf<ampMod, &Amp::sustain>, GlobalDest::ampSustain, &Learn::ampModSustain},
    {byteOf<ampMod, &Amp::release>, GlobalDest::ampRelease, &Learn::ampModRelease},
};

// Each dial moves its own byte and no other, is modulated and learnt as its byte's host
// parameter, keeps what it was set to over a saved and restored state, and greys with its card's
// switch.
TEST_F(Overview, EveryModifierDialMovesItsOwnByteAndKeepsItAndGreysWithItsSwitch) {
    ASSERT_NE(card, nullptr);
    showTab(card->getModifiersTab());
    const std::pair<bool, std::span<const ModifierDial>> cards[] = {{true, filterDials},
                                                                    {false, ampDials}};
    // Goes through the card member on each call instead of keeping a reference, so it also finds
    // the right modifier after the editor has been reopened and card reassigned.
    const auto cardOf = [this](bool isFilter) -> GUI_ModOverview::Modifier& {
        auto& modifiers = card->getModifiers();
        return isFilter ? modifiers.getFilterCard() : modifiers.getAmpCard();
    };
    // Every other dial up, the others down, so that two dials that swapped bytes show.
    const auto setting = [](size_t n) { return n % 2 == 0 ? 127 : -127; };
    for (const auto& [isFilter, dials] : cards) {
        auto& modifier = cardOf(isFilter);
        for (size_t n = 0; n < dials.size(); ++n) {
            const auto& expected = dials[n];
            auto& dial = modifier.getDial(int(n));
            SCOPED_TRACE(dial.getTitle());
            window.drag(dial, {0, setting(n) > 0 ? -300 : 300});
            // All bytes are read after each drag, not just the dial's own. After the second dial
            // they must be 127, -127 and then zeros, so a dial that writes a neighbour's byte
            // shows at once. This relies on every byte starting at zero.
            for (size_t other = 0; other < dials.size(); ++other)
                EXPECT_EQ(*dials[other].byte(engine().image()), other <= n ? setting(other) : 0)
                    << "after dial " << n + 1 << ", byte of dial " << other + 1;
            EXPECT_EQ(dial.findTargetIndex(), destIndex(expected.destination));
            const auto& map = engine().instanceRecords().midiLearn;
            EXPECT_EQ(dial.getMidiLearnByte(),
                      expected.learn != nullptr ? &(map.*expected.learn) : nullptr);
        }
        window.click(modifier.getPower());
        for (size_t n = 0; n < dials.size(); ++n)
            EXPECT_FALSE(modifier.getDial(int(n)).isEnabled()) << "dial " << n + 1;
        // Switched on again, which also means that the state saved below has both cards enabled.
        window.click(modifier.getPower());
        EXPECT_TRUE(modifier.getDial(0).isEnabled());
    }

    reopenInAnotherInstance();
    openEditor();
    front().showPage(PageId::librarian);
    // The old pointer belonged to the closed editor, so the card is looked up in the new one
    // before anything uses it.
    card = findOverview(*editor);
    ASSERT_NE(card, nullptr);
    showTab(card->getModifiersTab());
    for (const auto& [isFilter, dials] : cards)
        for (size_t n = 0; n < dials.size(); ++n) {
            // Byte and dial are checked separately: the state may be restored correctly while the
            // dial still shows something else.
            EXPECT_EQ(*dials[n].byte(engine().image()), setting(n)) << "restored, dial " << n + 1;
            EXPECT_EQ(cardOf(isFilter).getDial(int(n)).getValue(), setting(n))
                << "shown, dial " << n + 1;
        }
}

TEST_F(Overview, TheFilterReadoutShowsTwoRowsOnlyWhenBothFiltersAreInUse) {
    ASSERT_NE(card, nullptr);
    showTab(card->getModifiersTab());
    auto& preset = engine().image();
    auto& filter = card->getModifiers().getFilterCard();
    for (auto [first, second, rows] : {std::tuple{1, 0, 1.0f}, {1, 1, 0.48f}, {0, 1, 1.0f}}) {
        for (int layer = 0; layer < 2; ++layer) {
            preset.layers[size_t(layer)].filters[0].enabled = uint8_t(first);
            // The second filter is enabled in layer 1 alone, so one layer is enough to bring up
            // the second row.
            preset.layers[size_t(layer)].filters[1].enabled = uint8_t(layer == 1 ? second : 0);
        }
        filter.refresh();
        // A single row takes the full height whichever filter it shows; two rows take 0.48 each,
        // which leaves 0.04 between them.
        EXPECT_FLOAT_EQ(filter.getEnvelope().getRowHeight(), rows) << first << second;
        EXPECT_EQ(filter.getEnvelope().getSegment(0).enabled, first != 0);
        // The second filter's segments follow the sixteen of the first, one per layer, so 17 = 16
        // + 1 stands for layer 1.
        EXPECT_EQ(filter.getEnvelope().getSegment(17).enabled, second != 0);
    }
    auto& amp = card->getModifiers().getAmpCard();
    amp.refresh();
    EXPECT_FLOAT_EQ(amp.getEnvelope().getRowHeight(), 1.0f);
    // The amp envelope has one row, and only layers 0 and 1 are in use, so segment 1 is the last
    // one enabled.
    EXPECT_TRUE(amp.getEnvelope().getSegment(1).enabled);
    EXPECT_FALSE(amp.getEnvelope().getSegment(2).enabled);
}

} // namespace
} // namespace Kivo::test
