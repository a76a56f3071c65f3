// Every control of an arpeggiator instance and every kind of grid edit, made through the window:
// the field is read back from the state that the host saves, with the tests' own decoder, and the
// rendered notes are measured (how many, when, how high, how long and how loud) against what the
// records say they must be.

#include "support/MessageLoop.h"
#include "support/SavedState.h"
#include "support/TempFolder.h"
#include "ui/pages/arpeggiator/ArpeggiatorFixture.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Kivo::test {
namespace {

/// One note of a rendered arpeggio.
struct HeardNote {
    double start, duration; ///< seconds
    double level;           ///< rms while it sounds
    double earlyLevel;      ///< rms over its first 30 ms
    double hertz;
};
using HeardNotes = std::vector<HeardNote>;

/// The notes of a signal in which each note ends before the next begins (the fixture's amplifier
/// releases at once): a note starts where the level rises past a tenth of the loudest after it
/// fell below a hundredth, and ends where it falls below that again.
HeardNotes notesIn(Samples signal) {
    constexpr double window = 0.002, minimumNote = 0.01;
    const auto windows = size_t(double(signal.size()) / (defaultRate * window));
    std::vector<double> levels;
    for (size_t i = 0; i < windows; ++i)
        levels.push_back(rms(slice(signal, double(i) * window, double(i + 1) * window)));
    const double loudest = levels.empty() ? 0.0 : *std::ranges::max_element(levels);
    HeardNotes notes;
    std::optional<size_t> on;
    const auto close = [&](size_t end) {
        const double from = double(*on) * window, to = double(end) * window;
        // Pitch and level away from the edges, where the note's own envelope moves.
        const auto body = slice(signal, from + 0.004, std::max(from + 0.006, to - 0.002));
        // The tail of a block cut off by the render's end is no note.
        if (to - from >= minimumNote)
            notes.push_back({from, to - from, rms(body),
                             rms(slice(signal, from + 0.002, from + 0.032)), pitch(body)});
        on.reset();
    };
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!on && levels[i] > loudest * 0.1)
            on = i;
        else if (on && levels[i] < loudest * 0.01)
            close(i);
    }
    if (on)
        close(levels.size());
    return notes;
}

double semitonesBetween(double hertz, double reference) {
    return 12.0 * std::log2(hertz / reference);
}

constexpr int lowKey = 60, highKey = 67;
/// At 120 beats a minute an eighth lasts a quarter of a second.
constexpr double eighth = 0.25;
constexpr int baseSteps = 8;

struct ArpeggiatorHeard : ArpeggiatorPage {
    /// Main's arpeggiator on at 1/8 over eight full steps, as every case starts.
    void startFromBase() {
        auto& settings = arp();
        settings.enabled = 1;
        settings.mode = ArpMode::up;
        settings.keyFilter = ArpKeyFilter::all;
        settings.speed = 3;
        settings.extraOctaves = 0;
        settings.gate = 100;
        settings.strum = 0;
        settings.shuffle = 0;
        settings.length = baseSteps;
        settings.loopStart = 0;
        pattern() = {};
        for (int step = 0; step < baseSteps; ++step)
            pattern().steps[size_t(step)] = {.length = 32};
        engine().instanceRecords().sound.arpLock = 0;
        // Edits made while stopped would be auditioned into the first render.
        engine().instanceRecords().arpSeq.auditionPatternNotes = 0;
        // The sound follows velocity in full, so that a step's velocity is heard in its level.
        engine().image().properties.velocityToVolume = 127;
        editor->getDirectMemory().refreshAll();
        editor->refreshAll();
        pumpMessages(10);
    }
    HeardNotes heard(std::vector<int> keys, double seconds = 2.0) {
        return notesIn(
            playHeld({.seconds = seconds, .keys = std::move(keys), .fromReset = true}).left);
    }
    int savedField(const Field& field) {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        return readField(decodeSavedState(state), field);
    }
    void pickFrom(const char* name, int value) {
        control<GUI_DropdownMenu>(name).setSelectedId(value + 1, juce::sendNotificationSync);
        pumpMessages(5);
    }
    void slideTo(const char* name, double value) {
        control<juce::Slider>(name).setValue(value, juce::sendNotificationSync);
        pumpMessages(5);
    }
    void clickOn(const char* name) {
        window.click(control<juce::Component>(name));
        pumpMessages(5);
    }
    /// The pitch of a held key as the sound plays it, without the arpeggiator.
    double keyHertz(int key) {
        const bool was = arp().enabled != 0;
        arp().enabled = 0;
        engine().update();
        const auto notes = heard({key}, 0.5);
        arp().enabled = was ? 1 : 0;
        engine().update();
        return notes.empty() ? 0.0 : notes.front().hertz;
    }
    static Field arpField(size_t offset, size_t size = 1) {
        return {.chunk = "PRST_ARP_PAR", .offset = offset, .size = size};
    }
    static Field stepField(int step, size_t member, size_t size = 1, bool isSigned = true) {
        return {.chunk = "PRST_ARP_PAT",
                .offset = size_t(step) * sizeof(ArpStep) + member,
                .size = size,
                .isSigned = isSigned};
    }
};

TEST_F(ArpeggiatorHeard, EveryControlAndGridEditIsSavedAndHeardAsTheRecordsSay) {
    const double low = keyHertz(lowKey);
    ASSERT_GT(low, 20.0);
    struct Case {
        const char* what;
        std::function<void()> edit;
        Field field;
        int stored;
        std::vector<int> keys;
        std::function<void(const HeardNotes&)> check;
    };
    const auto count = [](int expected) {
        return [expected](const HeardNotes& notes) { EXPECT_NEAR(int(notes.size()), expected, 1); };
    };
    const Case cases[] = {
        {"off",
         [&] { clickOn("arpToggle"); },
         arpField(offsetof(ARP_PRESET, enabled)),
         0,
         {lowKey},
         count(1)},
        {"speed 1/16",
         [&] { pickFrom("speed", 2); },
         arpField(offsetof(ARP_PRESET, speed)),
         2,
         {lowKey},
         count(2 * baseSteps)},
        {"octaves 2",
         [&] { slideTo("octaves", 1); },
         arpField(offsetof(ARP_PRESET, extraOctaves)),
         1,
         {lowKey},
         [&](const HeardNotes& notes) {
             ASSERT_GE(notes.size(), 2u);
             EXPECT_NEAR(semitonesBetween(notes[0].hertz, low), 0.0, 0.5);
             EXPECT_NEAR(semitonesBetween(notes[1].hertz, low), 12.0, 0.5) << "an octave up";
         }},
        {"gate 30",
         [&] { slideTo("gate", 30); },
         arpField(offsetof(ARP_PRESET, gate)),
         30,
         {lowKey},
         [&](const HeardNotes& notes) {
             ASSERT_GE(notes.size(), 2u);
             // 100 of 127 of a step before, 30 of 127 now.
             EXPECT_NEAR(notes[1].duration / eighth, 30.0 / 127.0, 0.08);
         }},
        {"mode down",
         [&] { pickFrom("mode", int(ArpMode::down)); },
         arpField(offsetof(ARP_PRESET, mode)),
         int(ArpMode::down),
         {lowKey, highKey},
         [&](const HeardNotes& notes) {
             ASSERT_GE(notes.size(), 2u);
             EXPECT_NEAR(semitonesBetween(notes[0].hertz, low), 7.0, 0.5) << "the high key first";
             EXPECT_NEAR(semitonesBetween(notes[1].hertz, low), 0.0, 0.5);
         }},
        {"key filter highest",
         [&] { pickFrom("filter", int(ArpKeyFilter::highest)); },
         arpField(offsetof(ARP_PRESET, keyFilter)),
         int(ArpKeyFilter::highest),
         {lowKey, highKey},
         [&](const HeardNotes& notes) {
             ASSERT_GE(notes.size(), 4u);
             for (size_t i = 0; i < 4; ++i)
                 EXPECT_NEAR(semitonesBetween(notes[i].hertz, low), 7.0, 0.5) << i;
         }},
        {"strum 40",
         [&] {
             pickFrom("mode", int(ArpMode::chord));
             slideTo("strum", 40);
         },
         arpField(offsetof(ARP_PRESET, strum)),
         40,
         {lowKey, 64, highKey},
         [&](const HeardNotes& notes) {
             ASSERT_GE(notes.size(), 2u);
             // 40 control ticks of a millisecond between the chord's notes: the first sounds alone
             // for the first 30 ms, the whole chord later.
             for (size_t i = 0; i < 2; ++i)
                 EXPECT_LT(notes[i].earlyLevel, notes[i].level * 0.75) << i;
         }},
        {"shuffle 127",
         [&] {
             pickFrom("speed", 2);
             slideTo("shuffle", 127);
         },
         arpField(offsetof(ARP_PRESET, shuffle)),
         127,
         {lowKey},
         [&](const HeardNotes& notes) {
             ASSERT_GE(notes.size(), 5u);
             // A sixteenth is an eighth of a second; the second of each pair comes late.
             constexpr double sixteenth = eighth / 2.0;
             EXPECT_NEAR(notes[2].start, 2.0 * sixteenth, 0.005) << "the pairs keep the beat";
             EXPECT_GT(notes[1].start - sixteenth, 0.3 * sixteenth);
             EXPECT_GT(notes[3].start - 3.0 * sixteenth, 0.3 * sixteenth);
         }},
        {"length 6 with a rest on step 6",
         [&] {
             pattern().steps[5].length = 0;
             slideTo("length", 6);
         },
         arpField(offsetof(ARP_PRESET, length), 2),
         6,
         {lowKey},
         // Steps 0-4 sound and 5 rests: 2 s hold eight steps, of which one rests.
         count(7)},
    };
    for (const auto& [what, edit, field, stored, keys, check] : cases) {
        SCOPED_TRACE(what);
        startFromBase();
        edit();
        EXPECT_EQ(savedField(field), stored);
        check(heard(keys));
    }
}

TEST_F(ArpeggiatorHeard, StepEditsTheLoopPointAndTheLockAreSavedAndHeard) {
    const double low = keyHertz(lowKey);
    ASSERT_GT(low, 20.0);
    startFromBase();
    auto& group = instance().getPatternEditor();

    // A step raised an octave by the keys, shortened by its end handle, softened on the strip.
    group.getSelection().set({1});
    command(EditorCommand::octaveUp);
    const auto box = grid().getNoteBounds(2);
    // Half a step and a little more, which the handle cuts to a quarter step's multiple.
    window.drag({grid(), {box.getRight() - 2, box.getCentreY()}},
                {-int(0.55f * grid().getStepWidth()), 0});
    auto& strip = group.getVelocityBar();
    window.click({strip, {int(3.5f * grid().getStepWidth()), strip.getHeight() / 2}});
    pumpMessages(5);
    EXPECT_EQ(savedField(stepField(1, offsetof(ArpStep, semitone))) +
                  12 * savedField(stepField(1, offsetof(ArpStep, octave))),
              12);
    EXPECT_EQ(savedField(stepField(2, offsetof(ArpStep, length), 2, false)), 16);
    const int softer = savedField(stepField(3, offsetof(ArpStep, velocity)));
    EXPECT_NEAR(softer, 64, 2);
    const auto notes = heard({lowKey});
    ASSERT_GE(notes.size(), 4u);
    EXPECT_NEAR(semitonesBetween(notes[1].hertz, low), 12.0, 0.5) << "step 1 an octave up";
    const auto& untouched = notes[4];
    EXPECT_NEAR(notes[2].duration / untouched.duration, 0.5, 0.05) << "step 2 half as long";
    // Velocity 64 of 127 on a sound whose volume follows velocity in full.
    EXPECT_NEAR(notes[3].level / untouched.level, 64.0 / 127.0, 0.15) << "step 3 softer";

    // The loop point on step 6: after the first pass only steps 6 and 7 repeat, so step 1's
    // octave sounds once in three seconds instead of twice.
    const auto highNotes = [&](const HeardNotes& played) {
        return std::ranges::count_if(
            played, [&](const HeardNote& note) { return semitonesBetween(note.hertz, low) > 6.0; });
    };
    EXPECT_EQ(highNotes(heard({lowKey}, 3.0)), 2);
    const auto& loop = group.getTimeBar().getLoopPoint();
    window.drag(loop, {int(6 * grid().getStepWidth()), 0});
    pumpMessages(5);
    EXPECT_EQ(savedField(arpField(offsetof(ARP_PRESET, loopStart), 2)), 6);
    EXPECT_EQ(highNotes(heard({lowKey}, 3.0)), 1);

    // Locked, Main's arpeggiator stays through a preset load that brings another.
    clickOn("lock");
    EXPECT_EQ(savedField({.chunk = "BANK_SND", .offset = offsetof(INSTANCE_SOUND_PRESET, arpLock)}),
              1);
    const TempFolder folder;
    const auto file = folder.file("Other.fxp");
    auto& worker = processor->getPresetIO();
    const auto kept = arp();
    arp().enabled = 0;
    worker.savePreset(file);
    ASSERT_TRUE(waitForPresetWorker());
    arp() = kept;
    editor->getDirectMemory().refreshAll();
    worker.loadPreset(file);
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_EQ(savedField(arpField(offsetof(ARP_PRESET, enabled))), 1);
    EXPECT_EQ(savedField(arpField(offsetof(ARP_PRESET, loopStart), 2)), 6);
    EXPECT_GE(heard({lowKey}).size(), size_t(baseSteps - 1)) << "still arpeggiated";
}

TEST_F(ArpeggiatorHeard, SequenceNotesAreSavedAndHeardWhereHowHighHowLongAndHowLoud) {
    const double low = keyHertz(lowKey);
    ASSERT_GT(low, 20.0);
    startFromBase();
    pickFrom("mode", int(ArpMode::sequence));
    auto& sequence = instance().getSequenceEditor();
    auto& roll = sequence.getGrid();
    ASSERT_TRUE(roll.isShowing());
    const float width = roll.getStepWidth(), row = sequence.getRowHeight();
    const auto cell = [&](float step, int pitch) {
        return juce::Point<int>{int((step + 0.5f) * width),
                                int((float(SeqNotes::highestPitch - pitch) + 0.5f) * row)};
    };

    // Drawn on steps 1 and 4, the first lengthened to two steps by its end, the second softened.
    window.click({roll, cell(1.0f, 0)});
    window.click({roll, cell(4.0f, 7)});
    const auto first = roll.getNoteBounds(0);
    window.drag({roll, {first.getRight() - 3, first.getCentreY()}}, {int(width), 0});
    auto& strip = sequence.getVelocityBar();
    window.click({strip, {int(4.5f * width), strip.getHeight() / 2}});
    pumpMessages(10);

    const auto field = [&](size_t offset, size_t size, bool isSigned = true) {
        return savedField(
            {.chunk = "PRESET_SEQ", .offset = offset, .size = size, .isSigned = isSigned});
    };
    constexpr size_t notesStart = offsetof(SEQUENCE_PRESET, notes);
    const auto noteField = [&](int index, size_t member, size_t size, bool isSigned) {
        return field(notesStart + size_t(index) * sizeof(SequenceNote) + member, size, isSigned);
    };
    ASSERT_EQ(field(offsetof(SEQUENCE_PRESET, count), 2), 2);
    EXPECT_EQ(noteField(0, offsetof(SequenceNote, delta), 2, false), 32) << "starts on step 1";
    EXPECT_EQ(noteField(0, offsetof(SequenceNote, length), 2, false), 64);
    EXPECT_EQ(noteField(0, offsetof(SequenceNote, pitch), 1, true), 0);
    EXPECT_EQ(noteField(1, offsetof(SequenceNote, delta), 2, false), 96) << "three steps later";
    EXPECT_EQ(noteField(1, offsetof(SequenceNote, pitch), 1, true), 7);
    const int softer = noteField(1, offsetof(SequenceNote, velocity), 1, false);
    EXPECT_NEAR(softer, 64, 2);

    const auto notes = heard({lowKey});
    ASSERT_GE(notes.size(), 2u);
    EXPECT_NEAR(notes[0].start, 1.0 * eighth, 0.01);
    EXPECT_NEAR(notes[1].start, 4.0 * eighth, 0.01);
    EXPECT_NEAR(semitonesBetween(notes[0].hertz, low), 0.0, 0.5);
    EXPECT_NEAR(semitonesBetween(notes[1].hertz, low), 7.0, 0.5);
    EXPECT_NEAR(notes[0].duration / notes[1].duration, 2.0, 0.2) << "twice as long";
    EXPECT_NEAR(notes[1].level / notes[0].level, double(softer) / 127.0, 0.15);
}

} // namespace
} // namespace Kivo::test
