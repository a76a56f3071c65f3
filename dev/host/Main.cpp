// lumar-host: plays MIDI through a built bundle into a WAV file.

#include "hosting/BlockClock.h"
#include "hosting/HostedPlugin.h"
#include "hosting/Performance.h"
#include "hosting/ProgramMain.h"
#include "hosting/WavFile.h"

#include <fmt/format.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <thread>

namespace {

using namespace Kivo::hosting;

constexpr auto usage = R"(Usage: lumar-host render [options] -o OUT.wav
       lumar-host show [options] [--state S] [--note K] [--seconds T] [--window W]

Loads a plug-in as a DAW does. "render" renders MIDI through it into a file; "show" opens its
editor in a window on the display and plays it in real time for T seconds (default: 10): silence,
or key K held. Once the window is up it prints "shown". With "--window empty" the window shows
nothing in place of the editor, at the editor's size: what the host and the instance cost beneath
it.

  --plugin P      a VST3 bundle or VST2 library (default: Lumar.vst3 beside this program)
  --preset X.fxp  the sound to play (default: the init sound)
  --state S       a file of the plug-in's own state, handed to it before --preset
  --midi X.mid    what to play (default: a short phrase)
  --note K        the key to hold, 0 to 127
  --seconds T     how long the editor shows, 1 to 3600
  --window W      "editor" (default) or "empty"
  --rate R        sample rate in Hz (default: 44100)
  --block N       block size in samples (default: 512)
  -o OUT.wav      the file to write, in 32-bit floating point
)";

constexpr double tailSeconds = 3.0;
constexpr double longestSeconds = 3600.0;

struct Options {
    bool show = false;
    juce::File plugin = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                            .getSiblingFile("Lumar.vst3");
    juce::File preset, midi, output, state;
    int rate = 44100;
    int block = 512;
    int note = -1;
    int seconds = 10;
    bool emptyWindow = false;
};

int parseNumber(std::string_view option, std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc{} || end != text.end() || value < lowest || value > highest)
        throw UsageError(
            fmt::format("{} takes a whole number from {} to {}", option, lowest, highest));
    return value;
}

Options parseOptions(std::span<char*> words) {
    if (words.empty())
        throw UsageError("Name the command, \"render\" or \"show\"");
    const std::string_view command = words[0];
    if (command != "render" && command != "show")
        throw UsageError(fmt::format("Unknown {} {}; the commands are \"render\" and \"show\"",
                                     command.starts_with('-') ? "option" : "command", command));

    Options options;
    options.show = command == "show";
    for (size_t i = 1; i < words.size(); i += 2) {
        const std::string_view option = words[i];
        if (i + 1 == words.size())
            throw UsageError(fmt::format("{} needs a value", option));
        const char* value = words[i + 1];
        const auto file =
            juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(value));
        if (option == "--plugin")
            options.plugin = file;
        else if (option == "--preset")
            options.preset = file;
        else if (option == "--midi")
            options.midi = file;
        else if (option == "--state")
            options.state = file;
        else if (option == "--note")
            options.note = parseNumber(option, value, 0, 127);
        else if (option == "--seconds")
            options.seconds = parseNumber(option, value, 1, int(longestSeconds));
        else if (option == "--window") {
            if (std::string_view(value) != "editor" && std::string_view(value) != "empty")
                throw UsageError("--window takes \"editor\" or \"empty\"");
            options.emptyWindow = std::string_view(value) == "empty";
        } else if (option == "--rate")
            options.rate = parseNumber(option, value, 8000, 384000);
        else if (option == "--block")
            options.block = parseNumber(option, value, 1, 65536);
        else if (option == "-o")
            options.output = file;
        else
            throw UsageError(fmt::format("Unknown option {}", option));
    }
    if (options.output == juce::File() && !options.show)
        throw UsageError("Name the file to write with -o");
    return options;
}

void writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double rate) {
    constexpr int floatBits = 32;
    const auto bytes = wavFileBytes(audio, rate, floatBits);
    if (bytes.isEmpty() || !file.getParentDirectory().isDirectory() || file.isDirectory() ||
        !file.replaceWithData(bytes.getData(), bytes.getSize()))
        throw std::runtime_error("Cannot write " + file.getFullPathName().toStdString());
}

void render(const Options& options) {
    const auto sequence =
        options.midi == juce::File() ? builtInPhrase() : readMidiFile(options.midi);
    const double seconds = sequence.getEndTime() + tailSeconds;
    if (!(seconds <= longestSeconds))
        throw std::runtime_error("The MIDI file is longer than an hour");

    HostedPlugin plugin(options.plugin);
    if (options.preset != juce::File())
        plugin.setChunk(readPresetChunk(options.preset));
    plugin.prepare(options.rate, options.block);
    const auto audio = plugin.render(sequence, seconds);

    const float peak = audio.getMagnitude(0, audio.getNumSamples());
    if (peak == 0.0f)
        throw std::runtime_error(
            "The plug-in stayed silent: the preset did not load, or no note sounded");
    writeWav(options.output, audio, options.rate);
    fmt::print("Wrote {} ({:.1f} s, peak {:.1f} dBFS)\n",
               options.output.getFullPathName().toStdString(), seconds,
               juce::Decibels::gainToDecibels(peak));
}

/// Plays blocks in real time on a thread of its own, as a host's audio thread does, with one key
/// held or none, for the show's length, and then ends the message loop, so that the show needs no
/// timer. Like a sound card's callback, the thread wakes only when a block is due.
class RealTimePlayer {
public:
    RealTimePlayer(HostedPlugin& played, const Options& options)
        : plugin(played), rate(options.rate), blockSize(options.block), note(options.note),
          blocks(int64_t(std::ceil(options.seconds * rate / blockSize))),
          thread([this] { run(); }) {}
    ~RealTimePlayer() {
        stop = true;
        thread.join();
    }

private:
    void run() {
        // The instrument writes the whole of every block, and nothing here listens to it: the
        // block is handed on as the last one left it.
        juce::AudioBuffer<float> block(2, blockSize);
        block.clear();
        juce::MidiBuffer midi;
        if (note >= 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, note, juce::uint8(100)), 0);
        BlockClock clock(rate, blockSize);
        while (!stop && clock.blocksPassed() < blocks) {
            plugin.process(block, midi);
            midi.clear();
            clock.waitForNextBlock();
        }
        if (!stop)
            juce::MessageManager::getInstance()->stopDispatchLoop();
    }

    HostedPlugin& plugin;
    const double rate;
    const int blockSize, note;
    const int64_t blocks; ///< the show's length
    std::atomic<bool> stop = false;
    std::thread thread;
};

void show(const Options& options) {
    HostedPlugin plugin(options.plugin);
    if (options.state != juce::File()) {
        juce::MemoryBlock state;
        if (!options.state.loadFileAsData(state))
            throw std::runtime_error("Cannot read " +
                                     options.state.getFullPathName().toStdString());
        plugin.setChunk(state);
    }
    if (options.preset != juce::File())
        plugin.setChunk(readPresetChunk(options.preset));
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.instance().createEditor());
    if (editor == nullptr)
        throw std::runtime_error("The plug-in has no editor");
    juce::Component empty;
    if (options.emptyWindow) {
        empty.setSize(editor->getWidth(), editor->getHeight());
        plugin.instance().editorBeingDeleted(editor.get());
        editor.reset();
    }
    plugin.prepare(options.rate, options.block);
    {
        const RealTimePlayer player(plugin, options);
        // On the desktop itself, not in a window of the framework's: such a window starts the
        // framework's timer thread for its checks of the focus, and that thread then wakes ten
        // times a second for as long as the process lives.
        auto& shown = editor ? static_cast<juce::Component&>(*editor) : empty;
        shown.setName("Lumar.vst3");
        shown.addToDesktop(juce::ComponentPeer::windowHasTitleBar |
                           juce::ComponentPeer::windowHasCloseButton |
                           juce::ComponentPeer::windowAppearsOnTaskbar);
        shown.setVisible(true);
        shown.toFront(true);
        fmt::print("shown\n");
        std::fflush(stdout);
        // The loop sleeps until its next event, as a host's does, until the player ends it; the
        // framework's loop for a while would look every millisecond instead.
        juce::MessageManager::getInstance()->runDispatchLoop();
        shown.removeFromDesktop();
    }
    if (editor)
        plugin.instance().editorBeingDeleted(editor.get());
}

} // namespace

int main(int argc, char** argv) {
    return runProgram("lumar-host", usage, {argv + 1, argv + argc}, [](auto words) {
        const auto options = parseOptions(words);
        // JUCE's own handler of X errors, which it installs only for an application, for the
        // editor that "show" puts on the display.
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* {
            return {};
        };
        const juce::ScopedJuceInitialiser_GUI juce;
        if (options.show)
            show(options);
        else
            render(options);
        return 0;
    });
}
