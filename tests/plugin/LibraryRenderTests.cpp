// Every example preset of the built library, and every embedded template, played through the VST3
// bundle from the default library: each loads without a warning, plays cleanly and about as loud as
// the others.

#include "hosting/HostedPlugin.h"
#include "hosting/Performance.h"
#include "library/previews/loudness/LoudnessMeter.h"
#include "support/Audio.h"
#include "support/Folders.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Kivo::test {
namespace {

using hosting::addNote;

constexpr double tailSeconds = 3.0;
constexpr double highestPeak = 0.89;   // -1 dBFS: room below full scale for any host
constexpr double loudnessSpread = 3.0; // LU either side of the median
constexpr double quietest = -40.0;     // LUFS: anything quieter did not really play
constexpr int meterSubBlocksPerSecond = 10;
/// A sound that draws by chance (grains, noise, drift) differs in loudness from one render to the
/// next by up to about 2 LU. One that falls outside the spread is judged by the mean of this many.
constexpr int rendersOfAnOutlier = 3;

/// What suits the category in the name: a beat for a kit, a held key for a loop, the phrase an
/// octave down for a bass, and the usual phrase for the rest.
juce::MidiMessageSequence phraseFor(const juce::String& name) {
    constexpr double sixteenth = 0.125; // seconds at 120 beats a minute
    juce::MidiMessageSequence phrase;
    if (name.startsWith("DR ")) {
        for (int step = 0; step < 32; ++step) {
            const double start = step * sixteenth;
            if (step % 8 == 0 || step % 8 == 3)
                addNote(phrase, 36, start, sixteenth);
            if (step % 8 == 4)
                addNote(phrase, 38, start, sixteenth);
            if (step % 2 == 0)
                addNote(phrase, 42, start, sixteenth / 2, 80);
        }
    } else if (name.startsWith("DL ")) {
        addNote(phrase, 60, 0.0, 4.0);
    } else {
        const auto usual = hosting::builtInPhrase();
        const int shift = name.startsWith("BA ") ? -12 : 0;
        for (const auto* event : usual) {
            auto message = event->message;
            if (message.isNoteOnOrOff())
                message.setNoteNumber(message.getNoteNumber() + shift);
            phrase.addEvent(message);
        }
        phrase.updateMatchedPairs();
    }
    return phrase;
}

/// C, E and G held together: keys that stack copies of one loop or one hit must not sum above the
/// peak either.
juce::MidiMessageSequence heldChord() {
    juce::MidiMessageSequence chord;
    for (const int note : {60, 64, 67})
        addNote(chord, note, 0.0, 3.0);
    return chord;
}

double peakOf(const juce::AudioBuffer<float>& audio) {
    double highest = 0.0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel) {
        const Samples side(audio.getReadPointer(channel), size_t(audio.getNumSamples()));
        EXPECT_TRUE(allFinite(side));
        highest = std::max(highest, peak(side));
    }
    return highest;
}

/// The buffer is shared, not changed.
double integratedLoudness(juce::AudioBuffer<float>& audio) {
    constexpr int blockSize = 512;
    LoudnessMeter meter;
    meter.prepare(audio.getNumChannels(), blockSize, meterSubBlocksPerSecond, defaultRate);
    meter.setActive(true);
    for (int start = 0; start < audio.getNumSamples(); start += blockSize) {
        const int length = std::min(blockSize, audio.getNumSamples() - start);
        meter.process(juce::AudioBuffer<float>(audio.getArrayOfWritePointers(),
                                               audio.getNumChannels(), start, length));
    }
    return meter.getIntegratedLoudness();
}

/// The product's log lines of warning or error level that were written since the last call.
class LogWatch {
public:
    std::vector<std::string> newComplaints() {
        std::vector<std::string> complaints;
        for (const auto& file : folder().findChildFiles(juce::File::findFiles, false, "*.txt")) {
            juce::StringArray lines;
            lines.addLines(file.loadFileAsString());
            auto& seen = linesSeen[file.getFileName().toStdString()];
            for (int i = seen; i < lines.size(); ++i)
                if (lines[i].contains(" WARN - ") || lines[i].contains(" ERR  - "))
                    complaints.push_back(lines[i].toStdString());
            seen = std::max(seen, lines.size());
        }
        return complaints;
    }

private:
    static juce::File folder() {
        return juce::File(juce::String::fromUTF8(std::getenv("XDG_STATE_HOME")))
            .getChildFile("Kivo/Lumar/log");
    }

    std::map<std::string, int> linesSeen;
};

/// The product finds its samples and impulses in the default library, as after an install.
void installLibrary() {
    ASSERT_TRUE(installExampleLibrary());
}

juce::AudioBuffer<float> play(const juce::File& preset, const juce::MidiMessageSequence& notes) {
    hosting::HostedPlugin plugin(product("Lumar.vst3"));
    plugin.setChunk(hosting::readPresetChunk(preset));
    plugin.prepare(defaultRate, 512);
    return plugin.render(notes, notes.getEndTime() + tailSeconds);
}

std::vector<juce::File> soundsToPlay() {
    std::vector<juce::File> files;
    for (const auto& folder :
         {product("library/Presets/L5 Factory Presets"), fixture("../resources/templates")})
        for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*.fxp"))
            files.push_back(file);
    std::ranges::sort(files, {}, [](const juce::File& file) { return file.getFileName(); });
    return files;
}

TEST(Library, EveryExampleSoundPlaysCleanlyAndAsLoudAsTheOthers) {
    installLibrary();

    const auto sounds = soundsToPlay();
    ASSERT_GE(sounds.size(), 40u);

    LogWatch log;
    log.newComplaints();
    std::vector<double> loudness;
    for (const auto& file : sounds) {
        const auto name = file.getFileNameWithoutExtension();
        SCOPED_TRACE(name.toStdString());
        auto audio = play(file, phraseFor(name));
        EXPECT_THAT(log.newComplaints(), testing::IsEmpty());

        const double highest = peakOf(audio);
        const double chordPeak = peakOf(play(file, heldChord()));
        const double lufs = integratedLoudness(audio);
        EXPECT_LT(highest, highestPeak);
        EXPECT_LT(chordPeak, highestPeak);
        EXPECT_GT(lufs, quietest);
        loudness.push_back(lufs);
        fmt::print("{:<24} peak {:6.1f} dBFS, chord {:6.1f} dBFS  {:6.1f} LUFS\n",
                   name.toStdString(), toDecibels(highest), toDecibels(chordPeak), lufs);
    }

    auto sorted = loudness;
    std::ranges::sort(sorted);
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < sounds.size(); ++i) {
        const auto name = sounds[i].getFileNameWithoutExtension();
        if (std::abs(loudness[i] - median) > loudnessSpread) {
            double sum = loudness[i];
            for (int render = 1; render < rendersOfAnOutlier; ++render) {
                auto audio = play(sounds[i], phraseFor(name));
                EXPECT_LT(peakOf(audio), highestPeak);
                sum += integratedLoudness(audio);
            }
            loudness[i] = sum / rendersOfAnOutlier;
            fmt::print("{:<24} {:6.1f} LUFS over {} renders\n", name.toStdString(), loudness[i],
                       rendersOfAnOutlier);
        }
        EXPECT_NEAR(loudness[i], median, loudnessSpread) << name.toStdString();
    }
}

TEST(Library, TheMadeSamplesWavetablesAndTemplatesPlayInTune) {
    struct Tuned {
        const char* name;
        double hertz; ///< of A below middle C, as the sound's oscillators play it
    };
    constexpr Tuned sounds[] = {
        {"PN Glass Keys", 220.0},    {"PN Split Bass Keys", 220.0}, {"GT Nylon Pluck", 220.0},
        {"CL Chamber Harp", 440.0},  {"PL Retro Pluck", 220.0},     {"PD Warm Strings Pad", 220.0},
        {"OR Drawbar Organ", 220.0}, {"BA FM Punch", 220.0},        {"BA Round Sub", 110.0},
        {"RD Nasal Reed", 220.0},
    };
    using namespace std::string_literals;
    constexpr int key = 57; // between the roots of every multisample
    constexpr double toleranceCents = 10.0;
    installLibrary();

    const auto expectPitch = [&](const juce::File& preset, double hertz) {
        SCOPED_TRACE(preset.getFileName().toStdString());
        juce::MidiMessageSequence note;
        addNote(note, key, 0.0, 1.0);
        const auto audio = play(preset, note);
        const Samples left(audio.getReadPointer(0), size_t(audio.getNumSamples()));
        EXPECT_NEAR(centsBetween(pitch(slice(left, 0.2, 0.6)), hertz), 0.0, toleranceCents);
    };
    for (const auto& [name, hertz] : sounds)
        expectPitch(product("library/Presets/L5 Factory Presets").getChildFile(name + ".fxp"s),
                    hertz);
    // Every template plays the key's pitch; the layered one adds a square an octave down.
    for (const auto& file :
         fixture("../resources/templates").findChildFiles(juce::File::findFiles, false, "*.fxp"))
        expectPitch(file, file.getFileName().contains("Layers") ? 110.0 : 220.0);
}

TEST(Library, AMacroMorphsItsSoundFromSineToSquare) {
    constexpr int key = 57;
    constexpr double hertz = 220.0, morphedDecibels = 20.0;
    installLibrary();

    const auto thirdHarmonic = [&](float macro) {
        hosting::HostedPlugin plugin(product("Lumar.vst3"));
        plugin.setChunk(hosting::readPresetChunk(
            product("library/Presets/L5 Factory Presets/SY Macro Morph.fxp")));
        plugin.prepare(defaultRate, 512);
        for (auto* parameter : plugin.instance().getParameters())
            if (parameter->getName(64) == "macro 1")
                parameter->setValueNotifyingHost(macro);
        juce::MidiMessageSequence note;
        addNote(note, key, 0.0, 1.0);
        const auto audio = plugin.render(note, 1.0);
        const auto steady =
            slice({audio.getReadPointer(0), size_t(audio.getNumSamples())}, 0.3, 0.9);
        return toDecibels(amplitudeAt(steady, 3 * hertz) / amplitudeAt(steady, hertz));
    };
    // The shapes run from a sine, which has no third harmonic, to a square, which has one a third
    // as strong as its fundamental.
    EXPECT_GT(thirdHarmonic(1.0f), thirdHarmonic(0.0f) + morphedDecibels);
}

} // namespace
} // namespace Kivo::test
