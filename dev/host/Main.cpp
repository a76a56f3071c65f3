// lumar-host: plays MIDI through a built bundle into a WAV file.

#include "hosting/HostedPlugin.h"
#include "hosting/Performance.h"
#include "hosting/ProgramMain.h"
#include "hosting/WavFile.h"

#include <fmt/format.h>

#include <charconv>
#include <span>
#include <stdexcept>

namespace {

using namespace Kivo::hosting;

constexpr auto usage = R"(Usage: lumar-host render [options] -o OUT.wav

Loads a plug-in as a DAW does and renders MIDI through it.

  --plugin P      a VST3 bundle or VST2 library (default: Lumar.vst3 beside this program)
  --preset X.fxp  the sound to play (default: the init sound)
  --midi X.mid    what to play (default: a short phrase)
  --rate R        sample rate in Hz (default: 44100)
  --block N       block size in samples (default: 512)
  -o OUT.wav      the file to write, in 32-bit floating point
)";

constexpr double tailSeconds = 3.0;
constexpr double longestSeconds = 3600.0;

struct Options {
    juce::File plugin = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                            .getSiblingFile("Lumar.vst3");
    juce::File preset, midi, output;
    int rate = 44100;
    int block = 512;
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
        throw UsageError("Name the command, \"render\"");
    if (const std::string_view command = words[0]; command != "render")
        throw UsageError(fmt::format("Unknown {} {}; the only command is \"render\"",
                                     command.starts_with('-') ? "option" : "command", command));

    Options options;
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
        else if (option == "--rate")
            options.rate = parseNumber(option, value, 8000, 384000);
        else if (option == "--block")
            options.block = parseNumber(option, value, 1, 65536);
        else if (option == "-o")
            options.output = file;
        else
            throw UsageError(fmt::format("Unknown option {}", option));
    }
    if (options.output == juce::File())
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

} // namespace

int main(int argc, char** argv) {
    return runProgram("lumar-host", usage, {argv + 1, argv + argc}, [](auto words) {
        const auto options = parseOptions(words);
        const juce::ScopedJuceInitialiser_GUI juce;
        render(options);
        return 0;
    });
}
