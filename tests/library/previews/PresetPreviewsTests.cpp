/*
 * Renders, moves, deletes and maintains preset previews in library folders of the tests' own, and
 * checks the resulting files, tags and log lines. Previews ties the parts together: its manager
 * gets ToneSynth as the processor and a fixed bank and name, so the audio is predictable. The
 * tests set up files or tags, call the manager and then look at the disk, where decode and
 * loudnessOf judge the audio and userTags reads the stored tags. The catalogue comes from
 * getInstance, so a test that changes its content properties has to undo that.
 */
#include "library/previews/PresetPreviews.h"

#include "library/LibraryFolders.h"
#include "library/catalogue/PresetNameCache.h"
#include "library/previews/loudness/LoudnessMeter.h"
#include "support/LogCapture.h"
#include "support/MessageLoop.h"
#include "support/SilentProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace Kivo {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// Plays a sine at the pitch of each held note; its level is fixed, whatever the preset.
class ToneSynth final : public Kivo::test::SilentProcessor {
public:
    explicit ToneSynth(float amplitude)
        : SilentProcessor(BusesProperties().withOutput("Out", juce::AudioChannelSet::stereo())),
          amplitude(amplitude) {}

    void prepareToPlay(double rate, int) override { sampleRate = rate; }
    // Applies MIDI events at their own sample, so a note starts and stops exactly where the clip
    // puts it and the length of a rendered preview can be computed.
    void processBlock(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override {
        audio.clear();
        // The iterator lives outside the sample loop and only moves forward. The buffer is ordered
        // by position, so each event is applied once, before the sample at its position is made.
        auto event = midi.begin();
        for (int i = 0; i < audio.getNumSamples(); ++i) {
            for (; event != midi.end() && (*event).samplePosition <= i; ++event) {
                const auto message = (*event).getMessage();
                if (message.isNoteOn())
                    held[message.getNoteNumber()] = 0.0;
                else if (message.isNoteOff())
                    held.erase(message.getNoteNumber());
            }
            float sample = 0.0f;
            for (auto& [note, phase] : held) {
                // The phase is read before it advances, so a note begins at sin(0) = 0. Middle C,
                // note 60, is about 261.6 Hz and advances by about 0.037 radians a sample at 44.1
                // kHz.
                sample += amplitude * static_cast<float>(std::sin(phase));
                phase += 2.0 * std::numbers::pi * juce::MidiMessage::getMidiNoteInHertz(note) /
                         sampleRate;
            }
            for (int channel = 0; channel < audio.getNumChannels(); ++channel)
                audio.setSample(channel, i, sample);
        }
    }

    const juce::String getName() const override { return "tone"; }

private:
    float amplitude;
    double sampleRate = 44100.0;
    // Kept from block to block, so a note that spans several blocks goes on at its phase; a second
    // note-on for a held note restarts it at 0.
    std::map<int, double> held; ///< note to phase
};

/// Library folders of their own, and a manager whose processors play a quiet tone.
struct Previews {
    // With loads false the load function returns null, like a preset that can't be loaded. The
    // flag is captured by value because the parameter is gone once the constructor returns.
    explicit Previews(bool loads = true)
        : manager({.load = [loads](const juce::File&) -> std::unique_ptr<juce::AudioProcessor> {
                       if (!loads)
                           return nullptr;
                       // An amplitude of 0.05 peaks near -26 dBFS, clearly below the -19 LUFS
                       // expected of a preview, so audio that was never levelled fails the
                       // loudness check.
                       return std::make_unique<ToneSynth>(0.05f);
                   },
                   .identify =
                       [](juce::AudioProcessor&) {
                           return std::pair<juce::String, juce::String>("Bank", "My Pad");
                       }},
                  catalogue) {
        folders.user("User presets").createDirectory();
    }

    juce::File userPreset(const juce::String& name) const {
        return folders.user("User presets").getChildFile(name);
    }

    /// The user tags file as key and value.
    std::map<juce::String, juce::String> userTags() const {
        std::map<juce::String, juce::String> tags;
        for (const auto& line :
             juce::StringArray::fromLines(folders.user("user_tags.csv").loadFileAsString())) {
            // The last comma splits the line, so commas in a preset's name stay in the key: "User
            // presets/A, B",123456 gives the key User presets/A, B and the value 123456.
            const int comma = line.lastIndexOfChar(',');
            // A line without a comma gives -1 and one with nothing before its comma gives 0;
            // neither has a key.
            if (comma > 0)
                tags[line.substring(0, comma).unquoted()] = line.substring(comma + 1);
        }
        return tags;
    }

    // Goes through the catalogue while userTags reads the file, so the tests see what reached the
    // disk and not just what is in memory.
    void setUserTag(const juce::String& key, const juce::String& value) const {
        catalogue->updateUserTags([&](UserTagScores& tags) { tags.set(key, value); });
    }

    // Members are initialised in the order of their declaration, and the manager is built from
    // catalogue, so manager has to stay last. It is also destroyed first, while the folders still
    // exist.
    test::LibraryFolders folders;
    std::shared_ptr<PresetNameCache> catalogue = PresetNameCache::getInstance();
    PresetPreviews manager;
};

// A file that no basic format can open gives an empty buffer, so a missing or broken preview shows
// up as 0 samples in the length check.
juce::AudioBuffer<float> decode(const juce::File& file) {
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio(2, static_cast<int>(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

// Feeds the clip as one block, so the meter is prepared for a block as long as the clip. The rate
// is fixed at 44.1 kHz and not taken from the file.
float loudnessOf(const juce::AudioBuffer<float>& audio) {
    LoudnessMeter meter;
    meter.prepare(2, audio.getNumSamples(), 10, 44100.0);
    meter.process(audio);
    return meter.getIntegratedLoudness();
}

TEST(PresetPreviews, savesALevelledPreviewBesideAUserPresetAndTagsIt) {
    Previews previews;
    const auto preset = previews.userPreset("My Pad.fxp");
    preset.create();
    const auto preview = preset.withFileExtension(".ogg");
    ASSERT_TRUE(previews.manager.renderPresetPreview(preset, preview));

    const auto audio = decode(preview);
    // The default clip holds middle C for a bar of 2 s; 100 ms of tail are kept.
    EXPECT_NEAR(audio.getNumSamples(), 88200 + 4410, 10);
    EXPECT_NEAR(loudnessOf(audio), -19.0, 0.5);

    const auto tags = previews.userTags();
    // The key comes from the preset's path: its folder is User presets although the identified
    // bank is Bank.
    ASSERT_TRUE(tags.contains("User presets/My Pad"));
    const auto& digits = tags.at("User presets/My Pad");
    EXPECT_EQ(digits.length(), 6);
    EXPECT_TRUE(digits.containsOnly("0123456789"));
    EXPECT_EQ(digits[4], '0'); // the synth plays the same in both channels
}

TEST(PresetPreviews, tagsContentPresetsOnlyOutsideTheKnownContentFolders) {
    Previews previews;
    const auto properties = PresetNameCache::contentPropertiesFile();
    ASSERT_TRUE(properties.getParentDirectory().createDirectory());
    properties.replaceWithText(R"([{"name": "Factory", "preset_folders": "Factory"}])");
    previews.catalogue->loadContentProperties();
    // Runs on every return from the test, including a failed ASSERT. The file has to go before the
    // catalogue loads again, or the Factory folder would stay known to later users of the same
    // catalogue. Being declared after previews, the guard runs while previews still exists.
    const juce::ScopeGuard forget{[&] {
        properties.deleteFile();
        previews.catalogue->loadContentProperties();
    }};
    for (const char* folder : {"Factory", "Mine"}) {
        const auto preset = previews.folders.presets(folder).getChildFile("BA Deep.fxp");
        preset.create();
        ASSERT_TRUE(previews.manager.renderPresetPreview(
            preset, PresetPreviews::previewFileOf(juce::String("dir/") + folder + "/BA Deep")));
    }
    const auto tags = previews.userTags();
    EXPECT_TRUE(tags.contains("Mine/BA Deep"));
    EXPECT_FALSE(tags.contains("Factory/BA Deep"));
    // Leaving out the tag must not mean leaving out the preview: the Factory one is still written.
    EXPECT_TRUE(previews.folders.content("NKS/Factory/.previews/BA Deep.nksf.ogg").existsAsFile());
}

TEST(PresetPreviews, keepsTheOldPreviewAndLogsWhenARenderFails) {
    // Each case stops the render for a different reason: the processor doesn't load, the clip
    // isn't found, or the file can't be written.
    struct Case {
        const char* what;
        bool loads;
        const char* configuration;
        const char* previewName;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"no processor", false, nullptr, "A.ogg", {"Can't load preset: A.fxp"}},
        {"no clip",
         true,
         R"({"midi_overrides": {"*": "x/y/Clip.mid"}})",
         "A.ogg",
         {"MIDI file not found: x/y/Clip.mid", "Can't load MIDI to generate preview"}},
        {"no encoder",
         true,
         nullptr,
         "A.mp3",
         {"Could not create: ", "Failed to save preview: A.mp3"}},
    };
    for (const auto& [what, loads, configurationText, previewName, logged] : cases) {
        SCOPED_TRACE(what);
        Previews previews(loads);
        const auto preset = previews.userPreset("A.fxp");
        preset.create();
        const auto preview = previews.userPreset(previewName);
        preview.replaceWithText("the old preview");
        // A default File has no path and stands for no configuration.
        juce::File configuration;
        if (configurationText != nullptr) {
            configuration = previews.folders.user("config.json");
            configuration.replaceWithText(configurationText);
        }
        const test::LogCapture log;
        EXPECT_FALSE(previews.manager.renderPresetPreview(preset, preview, configuration));
        EXPECT_EQ(preview.loadFileAsString(), "the old preview");
        // Of this message only the prefix is compared. The number and order of the errors still
        // count, so the missing clip has to be logged before the message about the preview.
        auto errors = log.errors();
        for (auto& error : errors)
            if (error.starts_with("Could not create: "))
                error = "Could not create: ";
        EXPECT_EQ(errors, logged);
        // In the last case both processor and clip are available, yet without a saved file no tag
        // may appear.
        EXPECT_TRUE(previews.userTags().empty());
    }
}

TEST(PresetPreviews, movesAndDeletesPreviewsWithTheirTags) {
    // The files are paths below the folder that holds user and library, and the tags are keys of
    // the tag file. The id dir/Bass/BA Deep has its preview at library/NKS/Bass/.previews/BA
    // Deep.nksf.ogg and its tag under Bass/BA Deep, while a usr preview lies directly beside its
    // preset.
    struct Case {
        const char* from;
        const char* to; ///< empty to delete
        const char* file;
        const char* movedFile;
        const char* tag;
        const char* movedTag;
    };
    const Case cases[] = {
        {"usr/User presets/A", "usr/User presets/B", "user/User presets/A.ogg",
         "user/User presets/B.ogg", "User presets/A", "User presets/B"},
        // The text after the last dot belongs to the name.
        {"usr/User presets/Pad 1.5", "usr/User presets/Pad 2", "user/User presets/Pad 1.5.ogg",
         "user/User presets/Pad 2.ogg", "User presets/Pad 1.5", "User presets/Pad 2"},
        // A name listed with the unknown-category prefix has files and tags without it.
        {"usr/User presets/-- Deep", "usr/User presets/-- Deeper", "user/User presets/Deep.ogg",
         "user/User presets/Deeper.ogg", "User presets/Deep", "User presets/Deeper"},
        {"dir/Bass/BA Deep", "dir/Bass/BA Deeper", "library/NKS/Bass/.previews/BA Deep.nksf.ogg",
         "library/NKS/Bass/.previews/BA Deeper.nksf.ogg", "Bass/BA Deep", "Bass/BA Deeper"},
        {"usr/User presets/A", "", "user/User presets/A.ogg", "", "User presets/A", ""},
        {"usr/User presets/-- Deep", "", "user/User presets/Deep.ogg", "", "User presets/Deep", ""},
        {"dir/Bass/BA Deep", "", "library/NKS/Bass/.previews/BA Deep.nksf.ogg", "", "Bass/BA Deep",
         ""},
    };
    for (const auto& [from, to, file, movedFile, tag, movedTag] : cases) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        Previews previews;
        const auto root = previews.folders.user().getParentDirectory();
        // Taking .5 for an extension would turn Pad 1.5 into Pad 1 and so hit this file, which no
        // case may touch.
        const auto bystander = previews.userPreset("Pad 1.ogg");
        bystander.create();
        ASSERT_TRUE(root.getChildFile(file).create());
        previews.setUserTag(tag, "123456");

        if (juce::String(to).isEmpty())
            previews.manager.deletePreview(PresetPath(from));
        else
            previews.manager.renamePreview(PresetPath(from), PresetPath(to));

        EXPECT_FALSE(root.getChildFile(file).existsAsFile());
        if (juce::String(movedFile).isNotEmpty())
            EXPECT_TRUE(root.getChildFile(movedFile).existsAsFile());
        EXPECT_TRUE(bystander.existsAsFile());
        std::map<juce::String, juce::String> expected;
        if (juce::String(movedTag).isNotEmpty())
            expected[movedTag] = "123456";
        // Comparing the whole map shows that the old key is gone and that the value moved
        // unchanged; after a deletion the map has to be empty.
        EXPECT_EQ(previews.userTags(), expected);
    }
}

TEST(PresetPreviews, movesTheTagOfAPresetWithoutAPreview) {
    Previews previews;
    previews.setUserTag("User presets/A", "900000");
    // There is no file to move here, and that must not keep the tag from following the preset.
    previews.manager.renamePreview(PresetPath("usr/User presets/A"),
                                   PresetPath("usr/User presets/B"));
    EXPECT_THAT(previews.userTags(), ElementsAre(std::pair<const juce::String, juce::String>(
                                         "User presets/B", "900000")));
}

TEST(PresetPreviews, touchesNothingOutsideThePreviewFolders) {
    Previews previews;
    const auto root = previews.folders.user().getParentDirectory();
    // Taken literally, usr/../secret names user/../secret.ogg, which is this file.
    const auto secret = root.getChildFile("secret.ogg");
    secret.create();
    const auto contentSecret = previews.folders.content("secret.nksf.ogg");
    contentSecret.create();
    const auto userPresets = previews.folders.user("User presets");
    const auto nks = previews.folders.content("NKS");
    // The last id leaves /tmp/secret behind its prefix. That is an absolute path on POSIX systems,
    // which getChildFile returns as it is instead of placing it below the folder.
    for (const char* id : {"usr/../secret", "usr/User presets/../../secret", "dir/../secret",
                           "dir/Bass/../../secret", "dir/../../secret", "dir//tmp/secret"}) {
        const auto file = PresetPreviews::previewFileOf(id);
        EXPECT_TRUE(file == juce::File() || file.isAChildOf(userPresets) || file.isAChildOf(nks))
            << id << ": " << file.getFullPathName();
        previews.manager.deletePreview(PresetPath(id));
        // The target is a valid id, so a file moved by mistake would turn up as Moved.ogg, which
        // is checked after the loop.
        previews.manager.renamePreview(PresetPath(id), PresetPath("usr/User presets/Moved"));
    }
    EXPECT_TRUE(secret.existsAsFile());
    EXPECT_TRUE(contentSecret.existsAsFile());
    EXPECT_FALSE(previews.userPreset("Moved.ogg").existsAsFile());
}

TEST(PresetPreviews, maintainsThePreviewsOfUserPresets) {
    Previews previews;
    // Kept has a preset and a preview, New only a preset and Gone only a preview; the library
    // folder repeats the last two situations.
    previews.userPreset("Kept.fxp").create();
    // The text isn't audio, so rendering this preview again would replace it and be noticed.
    previews.userPreset("Kept.ogg").replaceWithText("kept");
    previews.userPreset("New.fxp").create();
    previews.userPreset("Gone.ogg").create();
    previews.folders.presets("Mine").createDirectory();
    previews.folders.presets("Mine/BA Deep.fxp").create();
    previews.folders.content("NKS/Mine/.previews/Gone.nksf.ogg").create();

    const test::LogCapture log;
    previews.manager.maintainPreviews();
    // The new previews may appear only after maintainPreviews has returned, so the message loop
    // runs until both are there. The checks below don't wait, so the deletions have to be done by
    // then too.
    EXPECT_TRUE(test::pumpUntil([&] {
        return previews.userPreset("New.ogg").existsAsFile() &&
               previews.folders.content("NKS/Mine/.previews/BA Deep.nksf.ogg").existsAsFile();
    }));
    EXPECT_EQ(previews.userPreset("Kept.ogg").loadFileAsString(), "kept");
    EXPECT_FALSE(previews.userPreset("Gone.ogg").existsAsFile());
    EXPECT_FALSE(previews.folders.content("NKS/Mine/.previews/Gone.nksf.ogg").existsAsFile());
    EXPECT_THAT(log.lines(LogLevel::info), Contains("Deleting un-needed preview: Gone.ogg"));
}

} // namespace
} // namespace Kivo
