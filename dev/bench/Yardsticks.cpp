/*
 * Measures two other synthesizers by two routes. ZynAddSubFX is loaded into this process and timed
 * by measureHeldNotes, while FluidSynth runs as a child process whose processor time comes from
 * the system when it ends. For FluidSynth, held notes are written as MIDI files into a temporary
 * folder and rendered twice, once without notes, and the difference is shared out among the
 * voices. Either function gives nothing when what it needs is not installed or a run fails.
 */
#include "Yardsticks.h"

#include "Measure.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace Kivo::bench {
namespace {

constexpr const char* zynPlugin = "/usr/lib/vst/ZynAddSubFX.so";
constexpr const char* fluidSynth = "/usr/bin/fluidsynth";
constexpr const char* soundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                      "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
constexpr int organProgram = 19; // General MIDI "Church Organ": sustained and looped

/// Processor time of a child process, in seconds; nothing when it fails.
std::optional<double> runChild(std::vector<std::string> words) {
    // These pointers lead into the strings of `words`, taken by value because posix_spawn wants
    // writable text; leave the strings alone until it has returned.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first word must be a full path.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would add up all the children
    // waited for so far.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

juce::File writeHeldNotes(const juce::File& folder, int voices, double seconds) {
    constexpr int ticksPerBeat = 960;
    // The file sets no tempo, and 120 is the MIDI default: 960 * 2 = 1920 ticks a second, so 10 s
    // end at tick 19200.
    constexpr double ticksPerSecond = ticksPerBeat * 2.0; // at 120 beats a minute
    juce::MidiMessageSequence track;
    track.addEvent(juce::MidiMessage::programChange(1, organProgram), 0);
    for (const int key : chordOf(voices)) {
        track.addEvent(juce::MidiMessage::noteOn(1, key, juce::uint8(100)), 0);
        track.addEvent(juce::MidiMessage::noteOff(1, key), seconds * ticksPerSecond);
    }
    // Added even without keys, so that the silent file lasts as long as the playing one.
    track.addEvent(juce::MidiMessage::controllerEvent(1, 7, 0), seconds * ticksPerSecond);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerBeat);
    midi.addTrack(track);
    const auto file = folder.getChildFile("held" + juce::String(voices) + ".mid");
    juce::FileOutputStream stream(file);
    // A FileOutputStream opens an existing file at its end, so go back and cut it off.
    stream.setPosition(0);
    stream.truncate();
    midi.writeTo(stream);
    return file;
}

} // namespace

std::optional<double> zynAddSubFxShare(double seconds) {
    constexpr int voices = 32;
    if (!juce::File(zynPlugin).existsAsFile())
        return std::nullopt;
    try {
        hosting::HostedPlugin zyn{juce::File(zynPlugin)};
        zyn.prepare(benchRate, benchBlockSize);
        return measureHeldNotes(zyn, chordOf(voices), seconds).meanShare;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<double> fluidSynthShareEachVoice(double seconds, int voices) {
    std::string soundFont;
    for (const char* candidate : soundFonts)
        if (soundFont.empty() && juce::File(candidate).existsAsFile())
            soundFont = candidate;
    if (!juce::File(fluidSynth).existsAsFile() || soundFont.empty())
        return std::nullopt;

    const juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    folder.createDirectory();
    const auto render = [&](int count) {
        const auto output = folder.getChildFile("out.wav").getFullPathName().toStdString();
        return runChild(
            {fluidSynth, "-n",
             "-i",       "-q",
             "-R",       "0",
             "-C",       "0",
             "-r",       "44100",
             "-z",       "512",
             "-o",       "synth.polyphony=256",
             "-o",       "synth.cpu-cores=1",
             "-F",       output,
             soundFont,  writeHeldNotes(folder, count, seconds).getFullPathName().toStdString()});
    };
    const auto silent = render(0);
    const auto playing = render(voices);
    folder.deleteRecursively();
    if (!silent || !playing)
        return std::nullopt;
    // With 2.5 s playing, 0.5 s silent, 10 s of sound and 20 voices: 2.0 / 10 / 20 = 0.01 of a
    // core.
    return (*playing - *silent) / seconds / voices;
}

} // namespace Kivo::bench
