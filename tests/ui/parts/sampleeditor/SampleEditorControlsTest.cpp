// The sample editor's info panel, toolbar and variation tabs: what a typed time, a root, a button
// or a tab stores in the set, what the oscillator then plays, and what is refused.

#include "samples/import/SetEditing.h"
#include "support/Audio.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"
#include "ui/widgets/EngineContext.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using Field = UserSamples::GUI_Info::Field;

// The set is loaded into the oscillator slot before the editor opens on it, so edits can be both
// read from the settings and heard from the engine. At 44100 frames a second the zone is 132300
// frames long.
struct SampleControls : SampleEditorTest {
    /// A zone over three seconds of a 220 Hz tone, looping from 1 s with a 50 ms crossfade.
    SampleControls() {
        tone = makeSet("Tone", {{"Tone.wav", 57}}, 3.0);
        engine().loadOscillatorSample(slot, tone);
        open(tone);
        auto& zone = zoneAt(0);
        zone.loopOn = 1;
        zone.crossfadeOn = 1;
        zone.loopStart = 44100;
        zone.crossfade = 2205;
        // The zone was written directly, without the panel knowing, so the fields have to be
        // refreshed before a test reads or commits them.
        info().update();
    }

    // Looks in variation 0 whichever tab is selected, and does not check the index against
    // numZones.
    SAMPLE_PRESET& zoneAt(int index) { return settings().variations[0].zones[size_t(index)]; }
    UserSamples::GUI_Info& info() { return page()->getInfo(); }
    UserSamples::GUI_Toolbar& toolbar() { return page()->getToolbar(); }
    // triggerClick() only posts a message, so the button acts once the message loop has run.
    void click(juce::Button& button) {
        button.triggerClick();
        pumpMessages(20);
    }
    juce::String shown(Field field) { return info().getField(field).getText(); }
    // Setting the text does not store anything by itself; commit() does, as when the user leaves
    // the field.
    void type(Field field, const juce::String& text) {
        info().getField(field).setText(text, false);
        info().commit(field);
    }

    /// The pitch that the slot's layer plays for the key, once the live update swapped it in.
    double pitchOf(int key) {
        // Without this wait the note could still play the zone as it was before the edit.
        waitForLiveUpdate();
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 0.6, note);
        // The note is never released, so the engine is reset to keep it from sounding into the
        // next measurement.
        engine().reset(true);
        // The first 0.2 seconds are left out, which keeps the note's onset away from the pitch
        // measurement.
        return pitch(slice(played.left, 0.2, 0.6));
    }

    juce::String tone;
};

TEST_F(SampleControls, ShowsTheZoneInSecondsAndItsKeys) {
    EXPECT_EQ(shown(Field::start), "0.00 s");
    EXPECT_EQ(shown(Field::length), "3.00 s");
    EXPECT_EQ(shown(Field::loopStart), "1.00 s");
    EXPECT_EQ(shown(Field::loopLength), "2.00 s");
    EXPECT_EQ(shown(Field::crossfade), "50 ms");
    EXPECT_EQ(info().getRootButton().getButtonText(), info().formatNote(57));
    EXPECT_TRUE(info().formatNote(60).endsWith(" (60)"));
    // " (60)" takes five characters, so four are left for the note name in front of it.
    EXPECT_EQ(info().formatNote(60).length(), 9);

    zoneAt(0).crossfade = 2227; // 50.5 ms rounds to the even 50
    zoneAt(0).loopOn = 0;
    info().update();
    EXPECT_EQ(shown(Field::loopStart), "---");
    // Switching the loop off is enough to disable the crossfade field, even with crossfadeOn still
    // set.
    EXPECT_FALSE(info().getField(Field::crossfade).isEnabled());
}

TEST_F(SampleControls, TypedTimesStayInsideTheZoneAndItsAudio) {
    struct Case {
        Field field;
        const char* text;
        // A crossfade of -1 means that the row gives no exact value; the upper limit at the end of
        // the loop is still checked.
        int start, end, loopStart, crossfade;
    };
    // Times are in seconds, but the crossfade is in milliseconds: "20" gives 20 * 44.1 = 882
    // frames. A start of 5 s stops 1024 frames before the end and takes the loop start along. A
    // length of 0 leaves 2048 frames, with the loop start pulled from 44100 to 1024. A loop length
    // of 9 s moves the loop to the zone's first frame, where the crossfade is expected to be 0. A
    // decimal comma and a trailing unit are accepted.
    const Case cases[] = {
        {Field::start, "5", 132300 - 1024, 132300, 132300 - 1024, -1},
        {Field::start, "-1", 0, 132300, 44100, 2205},
        {Field::length, "10", 0, 132300, 44100, 2205},
        {Field::length, "0", 0, 2048, 1024, -1},
        {Field::length, "not a number", 0, 132300, 44100, 2205}, // the zone stays
        {Field::loopStart, "0.5", 0, 132300, 22050, 2205},
        {Field::loopLength, "0.5", 0, 132300, 110250, 2205},
        {Field::loopLength, "9", 0, 132300, 0, 0},
        {Field::crossfade, "abc", 0, 132300, 44100, 2205},
        {Field::loopStart, " 0,5 s", 0, 132300, 22050, 2205},
        {Field::crossfade, "20", 0, 132300, 44100, 882},
    };
    for (const auto& [field, text, start, end, loopStart, crossfade] : cases) {
        SCOPED_TRACE(text);
        auto& zone = zoneAt(0);
        // Each row starts from the same zone, as the commit before it may have moved any of these
        // four values.
        zone.start = 0;
        zone.end = 132300;
        zone.loopStart = 44100;
        zone.crossfade = 2205;
        info().update();
        type(field, text);
        EXPECT_EQ(zone.start, start);
        EXPECT_EQ(zone.end, end);
        EXPECT_EQ(zone.loopStart, loopStart);
        if (crossfade >= 0)
            EXPECT_EQ(zone.crossfade, crossfade);
        EXPECT_LE(zone.crossfade, OSHelpers::Samples::getMaxCrossfade(zone, 44100));
    }
}

// The fields show two decimals, so reading them back would move the zone: 12345 frames show as
// 0.28 s, which is 12348 frames. Committing a field whose text did not change must therefore store
// nothing.
TEST_F(SampleControls, LeavingAFieldUntouchedKeepsSampleExactPositions) {
    zoneAt(0).start = 12345;
    zoneAt(0).loopStart = 54321;
    info().update();
    for (const auto field :
         {Field::start, Field::length, Field::loopStart, Field::loopLength, Field::crossfade})
        info().commit(field);
    EXPECT_EQ(zoneAt(0).start, 12345);
    EXPECT_EQ(zoneAt(0).loopStart, 54321);

    info().getField(Field::start).setText("2", false);
    info().update(); // as Escape does
    EXPECT_EQ(shown(Field::start), "0.28 s");
    EXPECT_EQ(zoneAt(0).start, 12345);
}

TEST_F(SampleControls, TheWarningStepsThroughTheZonesOnOneRoot) {
    auto& variation = settings().variations[0];
    // The new zones 1, 2 and 3 join zone 0 on root 57, so 0, 1 and 3 share a root. The count
    // leaves out the first of them, hence 2.
    for (const int root : {57, 60, 57}) {
        auto& zone = variation.zones[variation.prop.numZones++];
        zone = zoneAt(0);
        zone.rootKey = root;
    }
    info().update();
    EXPECT_TRUE(info().getWarning().isVisible());
    EXPECT_EQ(info().getError().getText(), "2 DUPLICATE ROOT NOTES!");
    settings().prop.currentZone = 0;
    info().showNextProblem(false);
    EXPECT_EQ(settings().prop.currentZone, 1);
    // Zone 2 has a root of its own and is skipped.
    info().showNextProblem(false);
    EXPECT_EQ(settings().prop.currentZone, 3);
    settings().prop.currentZone = 0;
    info().showNextProblem(true); // backwards from the first wraps to the last
    EXPECT_EQ(settings().prop.currentZone, 3);
}

TEST_F(SampleControls, ARootAnOctaveAndAVariationAreHeardWhileTheEditorIsOpen) {
    EXPECT_NEAR(pitchOf(57), 220.0, 3.0);
    click(toolbar().octUp);
    // The recording stays the same and only its root moves. With the root twelve keys up, key 57
    // lies an octave below it and sounds at 110 Hz; with the root at 45 it lies an octave above
    // and sounds at 440 Hz.
    EXPECT_EQ(zoneAt(0).rootKey, 69);
    EXPECT_NEAR(pitchOf(57), 110.0, 2.0);

    info().chooseRoot(45);
    EXPECT_EQ(zoneAt(0).rootKey, 45);
    EXPECT_NEAR(pitchOf(57), 440.0, 6.0);

    // The edit outlives the editor: the set is saved and played from its file.
    layers().closeSampleEditor();
    EXPECT_EQ(stored(tone).variations[0].zones[0].rootKey, 45);
    EXPECT_NEAR(pitchOf(57), 440.0, 6.0);
}

TEST_F(SampleControls, TheToolbarStepsByStartAndShowsTheFile) {
    // Apart, so that each fills the view that a step frames and the display keeps it selected.
    auto& variation = settings().variations[0];
    // Half-second zones: zone 1 starts at 2 s and zone 2 at 0 s, so that the order by start
    // differs from the order by index.
    for (const int start : {88200, 0}) {
        auto& zone = variation.zones[variation.prop.numZones++];
        zone = zoneAt(0);
        zone.start = start;
        zone.end = start + 22050;
        zone.loopStart = start + 11025;
        zone.crossfade = 0;
    }
    zoneAt(0).start = 44100; // by start: 2, 0, 1
    zoneAt(0).end = 66150;
    zoneAt(0).crossfade = 0;
    settings().prop.currentZone = 0;
    click(toolbar().nextSample);
    EXPECT_EQ(settings().prop.currentZone, 1);
    click(toolbar().prevSample);
    click(toolbar().prevSample);
    // Two steps back from zone 1 pass zone 0 and end at zone 2, the earliest; stepping by index
    // would end elsewhere.
    EXPECT_EQ(settings().prop.currentZone, 2);
    EXPECT_EQ(toolbar().getFileText(), "Tone.wav");

    // The set was made from one file, so index 5 names none and the label must go blank instead of
    // keeping the old name.
    settings().prop.currentAudioFile = 5;
    toolbar().updateFileLabel();
    EXPECT_EQ(toolbar().getFileText(), "");
}

TEST_F(SampleControls, TheToolbarShowsAFileNameWholeWhereItHasRoom) {
    // Quotes, brackets, an ampersand and an accent measure as any letters do; a name longer than
    // the room up to the root's caption ends there.
    const struct {
        const char* file;
        bool fits;
    } cases[] = {
        {"Tom's (Lo) & Hi \xc3\xa9.wav", true},
        {"Grand Felt Piano Soft Pedal Release Layer 3.wav", false},
    };
    // Taken once and used after each open() below, so the toolbar has to stay the same object when
    // another set is opened.
    auto& label = toolbar().file;
    auto& caption = toolbar().root;
    for (const auto& [name, fits] : cases) {
        // The accent is two bytes of UTF-8, so the name has to be decoded as such to compare equal
        // with the label's text.
        const auto file = juce::String::fromUTF8(name);
        SCOPED_TRACE(file);
        open(makeSet(file.upToLastOccurrenceOf(".", false, false), {{file, 57}}));
        ASSERT_EQ(toolbar().getFileText(), file);
        const float width =
            juce::GlyphArrangement::getStringWidth(label.getFont(), toolbar().getFileText());
        // Checked both ways: the short name must fit, and the long one must really be wider than
        // the label, or the second row would prove nothing.
        EXPECT_EQ(width <= float(label.getWidth()), fits) << width << " px in " << label.getWidth();
        EXPECT_LT(label.getRight(), caption.getX());
        EXPECT_TRUE(label.isShowing());
    }
}

TEST_F(SampleControls, AVariationTabSelectsAZoneThatItHas) {
    settings().prop.currentZone = 0;
    auto& tabs = page()->getVariations();
    EXPECT_TRUE(tabs.getButton(0).getToggleState());
    EXPECT_EQ(tabs.getButton(4).getAlpha(), 0.2f);
    // Three zones make index 2 valid in variation 0. Variation 4 has none, so keeping the index
    // across the switch would point past its zones.
    settings().variations[0].prop.numZones = 3;
    settings().prop.currentZone = 2;
    click(tabs.getButton(4));
    EXPECT_EQ(settings().prop.currentVariation, 4);
    EXPECT_EQ(settings().prop.currentZone, 0);
    EXPECT_TRUE(tabs.getButton(4).getToggleState());
    EXPECT_FALSE(tabs.getButton(0).getToggleState());
    EXPECT_EQ(shown(Field::start), ""); // nothing to show in an empty variation
}

TEST_F(SampleControls, TheToolbarAndTabsTakeTheirButtonColoursFromTheSkinsGroupColours) {
    const auto background = juce::Colour(0xFF102030), text = juce::Colour(0xFFE0D0C0);
    page()->setColour(Colour::groupBackground, background);
    page()->setColour(Colour::groupText, text);
    using P = PathButton;
    // Buttons that are off blend from the background towards the text colour, more strongly under
    // the mouse. Buttons that are on swap the two colours, and only their background changes under
    // the mouse. For example, red goes from 0x10 a tenth of the way to 0xE0, 16 + 20.8, or about
    // 37.
    const std::pair<int, juce::Colour> expected[] = {
        {P::backgroundOffColourId, background.interpolatedWith(text, 0.1f)},
        {P::backgroundOffOverColourId, background.interpolatedWith(text, 0.2f)},
        {P::iconOffColourId, background.interpolatedWith(text, 0.33f)},
        {P::iconOffOverColourId, background.interpolatedWith(text, 0.5f)},
        {P::backgroundOnColourId, text},
        {P::backgroundOnOverColourId, text.interpolatedWith(background, 0.25f)},
        {P::iconOnColourId, background},
        {P::iconOnOverColourId, background},
    };
    for (juce::Component* bar : {static_cast<juce::Component*>(&toolbar()),
                                 static_cast<juce::Component*>(&page()->getVariations())}) {
        // The colours were set on the page, so each bar is told to work out its own again.
        bar->sendLookAndFeelChange();
        // findColour() does not search parent components by default, so a colour set on the page
        // alone would not be found here.
        for (const auto& [id, colour] : expected)
            EXPECT_EQ(bar->findColour(id), colour) << bar->getName() << " " << id;
    }
}

// A name that leads to no drawing gives an empty outline, and the button would show nothing. The
// list is kept by hand: an icon newly used on the page is checked only once it is added here.
TEST(SampleEditorIcons, EveryIconThatThePageNamesHasAnOutline) {
    const juce::String icons[] = {
        Icons::itemOpen,
        Icons::itemClosed,
        Icons::boreal_solidUser,
        Icons::waveform,
        Icons::boreal_plus,
        Icons::boreal_solid_caret_left,
        Icons::boreal_solid_caret_right,
        Icons::keyboard,
        Icons::arpFollow,
        "fx/light_times.svg",
        "solid_download.svg",
        "fx/solid_triangle-exclamation.svg",
    };
    for (const auto& icon : icons)
        EXPECT_FALSE(getIconImage(icon, 0, {0.0f, 0.0f, 16.0f, 16.0f}).isEmpty())
            << icon.upToFirstOccurrenceOf("/", false, false);
}

} // namespace
} // namespace Kivo::test
