// Both bundles, loaded and played as a DAW does it, in an empty home folder.

#include "framework/parameters/HostParameters.h"
#include "hosting/HostedPlugin.h"
#include "hosting/Performance.h"
#include "presets/StateChunk.h"
#include "support/Audio.h"
#include "support/Folders.h"
#include "support/MessageLoop.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

namespace Kivo::test {
namespace {

using hosting::HostedPlugin;
using Message = juce::MidiMessage;

// Renders the given stretch and returns the left channel only. Message times count in seconds from
// the start of this call, and the sequence sorts them, so callers may list them in any order. The
// plug-in keeps its state between calls: a note left down goes on sounding in the next one.
Signal play(HostedPlugin& plugin, double seconds,
            std::vector<std::pair<double, Message>> messages = {}) {
    juce::MidiMessageSequence sequence;
    for (const auto& [time, message] : messages)
        sequence.addEvent(message, time);
    const auto audio = plugin.render(sequence, seconds);
    return {audio.getReadPointer(0), audio.getReadPointer(0) + audio.getNumSamples()};
}

// The velocity is typed as a byte because JUCE also has a form that takes a float from 0 to 1; a
// plain int would fit both equally. Notes and controllers here all go out on channel 1.
Message down(int note) {
    return Message::noteOn(1, note, uint8_t{100});
}

Message up(int note) {
    return Message::noteOff(1, note);
}

Message controller(int number, int value) {
    return Message::controllerEvent(1, number, value);
}

// Runs each test once per bundle, with the file name as parameter. The static helpers that do not
// ask for the parameter also serve the window tests below.
struct Bundle : testing::TestWithParam<const char*> {
    // Depends on GetParam, so it works only inside a parameterised test. The plug-in is returned
    // prepared and can render at once.
    static std::unique_ptr<HostedPlugin> load(double rate = defaultRate, int blockSize = 512) {
        auto plugin = std::make_unique<HostedPlugin>(product(GetParam()));
        plugin->prepare(rate, blockSize);
        return plugin;
    }

    // Returns the first parameter of that name; the reference lives as long as the plug-in does.
    // An unknown name throws, which fails the test with the name as its message.
    static juce::AudioProcessorParameter& parameter(HostedPlugin& plugin, const char* name) {
        for (auto* candidate : plugin.instance().getParameters())
            if (candidate->getName(64) == name)
                return *candidate;
        throw std::runtime_error(name);
    }

    /// The plug-in's own state, read back as the image and the instance records.
    struct Sound {
        std::unique_ptr<OS_PRESET> image = std::make_unique<OS_PRESET>();
        InstanceRecords records;
    };

    static Sound soundOf(HostedPlugin& plugin) {
        const auto chunk = plugin.getChunk();
        Sound sound;
        // This is a view into the chunk, which has to outlive the decoding.
        const auto bytes = asBytes(chunk.getData(), chunk.getSize());
        if (!decodeState(bytes, StateKind::bank, *sound.image, sound.records, {}).ok())
            throw std::runtime_error("unreadable state");
        return sound;
    }

    // Replaces the whole state. A test that wants to change one setting therefore starts from
    // soundOf and alters the field in what it got.
    static void setSound(HostedPlugin& plugin, const Sound& sound) {
        const auto chunk = encodeState(StateKind::bank, *sound.image, sound.records);
        plugin.setChunk({chunk.data(), chunk.size()});
    }

    /// The init sound's release is over well within this time.
    static bool fallsSilent(HostedPlugin& plugin) {
        // Moves the plug-in on by six seconds and judges the last half second alone. The limit of
        // 1e-4 is 80 dB below full scale.
        return peak(slice(play(plugin, 6.0), 5.5, 6.0)) < 1e-4;
    }
};

// The readable suffix goes by position, so the order of the two file names must match the
// condition.
INSTANTIATE_TEST_SUITE_P(, Bundle, testing::Values("Lumar.vst3", "Lumar.so"),
                         [](const auto& info) { return info.index == 0 ? "VST3" : "VST2"; });

TEST_P(Bundle, OffersItsParametersWithTheirTexts) {
    const auto plugin = load();
    // The plug-in's own 45 come first, from "main filter" at 0 to "aftertouch" at 44; what a
    // format adds lies behind them.
    const auto& parameters = plugin->instance().getParameters();
    ASSERT_GE(parameters.size(), 45); // VST3 adds a bypass and one for every MIDI controller
    EXPECT_EQ(parameters[0]->getName(64), "main filter");
    EXPECT_EQ(parameters[44]->getName(64), "aftertouch");

    // Values are normalised as the host sees them, while the texts show the plug-in's units: the
    // lower end of a two-sided range reads -127, and a macro keeps its fraction.
    const std::tuple<const char*, float, const char*> texts[] = {{"main filter", 1.0f, "enabled"},
                                                                 {"main cutoff", 1.0f, "127"},
                                                                 {"amp-mod pan", 0.0f, "-127"},
                                                                 {"macro 3", 0.25f, "0.25"}};
    for (const auto& [name, value, text] : texts) {
        parameter(*plugin, name).setValueNotifyingHost(value);
        // Gives the plug-in a short stretch of audio in which to take up the new value before its
        // text is read.
        play(*plugin, 0.01);
        EXPECT_EQ(parameter(*plugin, name).getCurrentValueAsText(), text);
    }

    std::set<juce::String> names;
    for (int index = 0; index < 45; ++index) {
        const auto name = parameters[index]->getName(64);
        // The insertion fails on a name already seen. The helper above finds parameters by name,
        // so a duplicate would hide the later one.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(parameters[index]->getCurrentValueAsText().isNotEmpty()) << name;
    }

    // The default controllers move the fields that the parameters stand for.
    play(*plugin, 0.01,
         {{0.0, controller(74, 0)}, {0.0, controller(71, 127)}, {0.0, controller(12, 127)}});
    const auto sound = soundOf(*plugin);
    // The cutoff was set to 127 by the loop over the texts, so a 0 here can only come from
    // controller 74.
    const auto& filter = sound.image->mainGroup().chain.filter;
    EXPECT_EQ(filter.cutoff, 0);
    EXPECT_EQ(filter.resonance, 127);
    EXPECT_EQ(sound.image->macros[0].value, 1.0f);
}

TEST_P(Bundle, AProjectThatIsOpenedAgainHasEveryParameterAsItWasSaved) {
    constexpr int numParameters = 45;
    const auto saved = load();
    const auto& parameters = saved->instance().getParameters();
    // Among them the nine that only feed modulation, which no preset holds. Each gets a value
    // that its field can hold exactly. The wheels stay put: no state holds where a hand left them.
    std::vector<float> expected;
    for (const auto& row : hostParameters()) {
        const bool wheel = row.index == HostParam::pitchWheel || row.index == HostParam::modWheel;
        // Spreads the values between 0 and 1 without touching the ends: index 0 gets 1 / 47 and
        // index 44 gets 45 / 47. Neighbours differ by about 0.02, so a value restored to the wrong
        // parameter shows.
        const float wanted = wheel ? row.defaultValue : float(row.index + 1) / (numParameters + 2);
        const bool whole = row.field != nullptr && row.display != ParameterDisplay::fraction;
        const float range = float(row.max - row.min);
        // Whole-number fields are rounded to one of their steps first. With a range of 127, index
        // 9 wants 10 / 47, which is 27.02 steps, and gets 27 / 127; a switch gets 0 or 1.
        expected.push_back(whole ? std::round(wanted * range) / range : wanted);
        // The value is set by the row's index but noted in the order of the rows. The comparison
        // at the end goes by position, so the rows have to be sorted by index.
        parameters[row.index]->setValueNotifyingHost(expected.back());
    }
    ASSERT_EQ(expected.size(), size_t(numParameters));
    // The changes have to reach the plug-in before its state is taken, and in the same way the
    // restored state before the values are read.
    play(*saved, 0.01);

    juce::MemoryBlock state;
    saved->instance().getStateInformation(state);
    const auto opened = load();
    opened->instance().setStateInformation(state.getData(), int(state.getSize()));
    play(*opened, 0.01);

    std::vector<float> restored;
    for (int index = 0; index < numParameters; ++index)
        restored.push_back(opened->instance().getParameters()[index]->getValue());
    EXPECT_THAT(restored, testing::Pointwise(testing::FloatNear(0.001f), expected));
}

TEST_P(Bundle, FollowsItsParametersAndTheirControllers) {
    const auto plugin = load();
    // Measures the note that is already sounding. The first 0.1 s are left out, so that a change
    // made at the start of the call has settled.
    const auto level = [&](std::vector<std::pair<double, Message>> messages = {}) {
        return rms(slice(play(*plugin, 0.3, std::move(messages)), 0.1, 0.3));
    };
    // The key is not let go, so each later measurement hears this same note.
    play(*plugin, 1.0, {{0.0, down(69)}});
    const double usual = level();

    // The output level rises with the square of its value, which starts at 64.
    EXPECT_NEAR(level({{0.0, controller(9, 32)}}) / usual, 0.25, 0.01);
    // Set through the host this time, as a share of 127: (96 / 64) squared is 2.25. The
    // controller's 32 before it gave (32 / 64) squared, or 0.25.
    parameter(*plugin, "output").setValueNotifyingHost(96.0f / 127);
    EXPECT_NEAR(level() / usual, 2.25, 0.05);

    juce::MemoryBlock state;
    plugin->instance().getStateInformation(state);
    const auto restored = load();
    restored->instance().setStateInformation(state.getData(), int(state.getSize()));
    // The new instance plays its own note. The stretch from 1.1 to 1.3 s after its start is the
    // same one from which the usual level was taken, one second of lead-in and then 0.1 to 0.3 s.
    EXPECT_NEAR(rms(slice(play(*restored, 1.3, {{0.0, down(69)}}), 1.1, 1.3)) / usual, 2.25, 0.05);
}

TEST_P(Bundle, PlaysTheSameAtEveryRateAndBlockSize) {
    const auto plugin = load();
    // Pitches and levels in these tests belong to this sound; if another one were loaded at the
    // start, this line would say so before the measurements go astray.
    EXPECT_EQ(soundOf(*plugin).image->properties.name.view(), "LD Saw Init");
    std::optional<double> firstLevel;
    for (const double rate : {44100.0, 48000.0, 96000.0}) {
        for (const int blockSize : {512, 1, 32, 4096}) {
            SCOPED_TRACE(fmt::format("{} Hz, {} frames", rate, blockSize));
            // The same instance is prepared again for each pair, so the change of rate and block
            // size is tested along with the sound.
            plugin->prepare(rate, blockSize);
            // The key goes up just after the measured stretch, which ends at 0.29 s, and before
            // the next pass begins.
            const auto sound = play(*plugin, 0.3, {{0.0, down(69)}, {0.299, up(69)}});
            const auto steady = slice(sound, 0.1, 0.29, rate);
            // Note 69 sounds at 220 Hz with this sound, an octave below its usual 440 Hz.
            EXPECT_NEAR(centsBetween(pitch(steady, rate), 220.0), 0.0, 1.0);

            const double level = toDecibels(amplitudeAt(steady, 220.0, rate));
            EXPECT_GT(level, -30.0);
            // In the first pass the level is compared with itself. From then on each of the other
            // eleven runs must lie within 0.1 dB of that first one.
            EXPECT_NEAR(level, firstLevel.value_or(level), 0.1);
            firstLevel = firstLevel.value_or(level);
        }
    }
}

TEST_P(Bundle, BendsAndSustains) {
    const auto plugin = load();
    // The pedal goes down before the key, so it holds the note once the key is up at 0.05 s. At
    // the end the note must still sound, raised by the two semitones of a full bend, which are 200
    // cents.
    const auto sound = play(*plugin, 7.0,
                            {{0.0, controller(64, 127)},
                             {0.02, down(69)},
                             {0.05, up(69)},
                             {0.1, Message::pitchWheel(1, 16383)}});
    EXPECT_NEAR(centsBetween(pitch(slice(sound, 6.8, 7.0)), 220.0), 200.0, 1.0);
    // With the key long up, the pedal is the last thing that holds the note.
    play(*plugin, 0.01, {{0.0, controller(64, 0)}});
    EXPECT_TRUE(fallsSilent(*plugin));
}

TEST_P(Bundle, HoldKeepsTheLastChordAndLetsItGo) {
    const auto plugin = load();
    auto sound = soundOf(*plugin);
    sound.records.sound.hold = 1; // the footer's switch, which no host parameter is
    setSound(*plugin, sound);

    // A new chord replaces the held one; the pedal goes up while Hold is on.
    const auto held = play(*plugin, 6.0,
                           {{0.0, controller(64, 127)},
                            {0.02, down(69)},
                            {0.05, up(69)},
                            {0.1, down(76)},
                            {0.15, up(76)},
                            {0.2, controller(64, 0)}});
    // Long after both keys and the pedal are up, only Hold can keep a note sounding.
    const auto late = slice(held, 5.5, 6.0);
    EXPECT_GT(peak(late), 0.05);
    // 1.4983 is seven equal-tempered semitones, 2 to the power of 7 / 12, for the step from note
    // 69 to 76; that gives about 329.6 Hz.
    constexpr double fifthAbove = 220.0 * 1.4983;
    EXPECT_NEAR(centsBetween(pitch(late), fifthAbove), 0.0, 5.0);
    // The first note must be gone and not just covered: less than a hundredth of the new one is
    // left at its pitch.
    EXPECT_LT(amplitudeAt(late, 220.0), 0.01 * amplitudeAt(late, fifthAbove));

    // Switching Hold off has to release the note that it kept. The note played afterwards checks
    // that nothing is held any more.
    sound.records.sound.hold = 0;
    setSound(*plugin, sound);
    EXPECT_TRUE(fallsSilent(*plugin));
    play(*plugin, 0.3, {{0.0, down(62)}, {0.1, up(62)}});
    EXPECT_TRUE(fallsSilent(*plugin));
}

TEST_P(Bundle, LeavesNoNoteHanging) {
    const auto plugin = load();
    std::vector<std::pair<double, Message>> crowd;
    for (int note = 20; note < 100; ++note) { // far more than there are voices
        // The 80 notes start 2 ms apart, from 0.04 to 0.198 s, and all keys go up at 0.3 s. A
        // voice that was taken over by a later note must not be left without its note-off.
        crowd.emplace_back(0.002 * note, down(note));
        crowd.emplace_back(0.3, up(note));
    }
    EXPECT_GT(peak(play(*plugin, 0.31, crowd)), 0.1);
    EXPECT_TRUE(fallsSilent(*plugin));

    // These are the MIDI messages All Sound Off and All Notes Off. One note is held by the pedal
    // and the other by its key as well, and both must stop.
    for (const int panic : {120, 123}) {
        const auto sound = play(*plugin, 0.6,
                                {{0.0, controller(64, 127)},
                                 {0.02, down(50)},
                                 {0.02, down(62)},
                                 {0.05, up(50)},
                                 {0.1, controller(panic, 0)}});
        // Makes sure that something was sounding before the panic message at 0.1 s, since silence
        // would pass the check after it.
        EXPECT_GT(peak(slice(sound, 0.05, 0.08)), 0.01);
        EXPECT_LT(peak(slice(sound, 0.5, 0.6)), 1e-3);
    }
}

TEST_P(Bundle, CanBeLoadedPlayedAndUnloadedAgainAndAgain) {
    const auto countThreads = [] {
        // Linux keeps one folder here for each thread of the process.
        return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
    };
    // Loads and unloads once before counting, so that threads started once for the whole process
    // are already in the number.
    load();
    const int threads = countThreads();
    // The plug-in is a temporary, unloaded at the end of each round's check. A thread left behind
    // per round would raise the count by 20.
    for (int round = 0; round < 20; ++round)
        EXPECT_GT(peak(play(*load(), 0.05, {{0.0, down(60)}})), 0.01);
    EXPECT_EQ(countThreads(), threads);
}

TEST_P(Bundle, OpensItsOwnEditorAtItsDesignSizeWhilePlaying) {
    const auto plugin = load();
    ASSERT_TRUE(plugin->instance().hasEditor());
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->instance().createEditor());
        ASSERT_NE(editor, nullptr);
        // Without the keyboard, at the scale of a fresh instance.
        EXPECT_EQ(editor->getWidth(), 1466);
        EXPECT_EQ(editor->getHeight(), 942);
        EXPECT_GT(peak(play(*plugin, 0.05, {{0.0, down(60)}})), 0.01);
        // JUCE expects this call before an editor is destroyed, which happens at the end of the
        // round. The next round then opens a new one on the same instance.
        plugin->instance().editorBeingDeleted(editor.get());
    }
}

TEST(BundleWindow, AStateRestoredWhileTheEditorShowsResizesTheHostsWindow) {
    // The host's own window around the plug-in's view, as a DAW shows it: the scale that a
    // restored state brings reaches it through the format's resize request, both ways, and also
    // when it comes before the editor has fitted a window too large for the screen.
    HostedPlugin plugin(product("Lumar.vst3"));
    plugin.prepare(defaultRate, 512);
    const auto restore = [&plugin](float scale) {
        // Starts from the current state so that the scale is the only thing that changes.
        auto sound = Bundle::soundOf(plugin);
        sound.records.ui.scale = scale;
        Bundle::setSound(plugin, sound);
    };
    restore(2.0f); // wider than the test's display
    juce::DocumentWindow window("host", juce::Colours::black, juce::DocumentWindow::closeButton);
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.instance().createEditor());
    ASSERT_NE(editor, nullptr);
    // The window fits itself to the editor but does not own it; the unique_ptr deletes it.
    window.setContentNonOwned(editor.get(), true);
    window.setVisible(true);

    // The sizes are the design size of 1466 by 942 times the scale. At 0.75 that is 1099.5 by
    // 706.5, hence the tolerance of one pixel for rounding.
    for (const auto& [scale, width, height] :
         {std::tuple{0.75f, 1100, 706}, std::tuple{1.0f, 1466, 942}, std::tuple{0.5f, 733, 471}}) {
        SCOPED_TRACE(scale);
        restore(scale);
        // The new size arrives through the message loop, so the test keeps it running until the
        // editor has changed or the wait ends.
        EXPECT_TRUE(pumpUntil([&] {
            return std::abs(editor->getWidth() - width) <= 1 &&
                   std::abs(editor->getHeight() - height) <= 1;
        })) << editor->getWidth()
            << " x " << editor->getHeight();
        const auto* content = window.getContentComponent();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->getWidth(), editor->getWidth()) << "the host's window follows";
        EXPECT_EQ(content->getHeight(), editor->getHeight());
        // The tolerance is one pixel of the design width. A scale worked out again from the
        // rounded window size may differ by that much.
        EXPECT_NEAR(Bundle::soundOf(plugin).records.ui.scale, scale, 1.0f / 1466)
            << "kept as it was restored";
    }
    // The window was declared first and so outlives the editor. It has to give up its content
    // before the editor is deleted.
    window.clearContentComponent();
    plugin.instance().editorBeingDeleted(editor.get());
}

TEST(BundleWindow, TheEditorLetsAHostResizeItsWindow) {
    // The host asks the view whether it may resize it, and then its size constraint, which is the
    // editor's own: the ratio and limits that its corner keeps (the editor's window tests).
    HostedPlugin plugin(product("Lumar.vst3"));
    plugin.prepare(defaultRate, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.instance().createEditor());
    ASSERT_NE(editor, nullptr);
    // Asked on the editor that the host gets for the view, so the answer has passed through the
    // plug-in format.
    EXPECT_TRUE(editor->isResizable());
    plugin.instance().editorBeingDeleted(editor.get());
}

} // namespace
} // namespace Kivo::test
