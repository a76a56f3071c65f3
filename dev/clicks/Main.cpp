// lumar-clicks: surveys clicks through the built bundles and prints what it measures, for a
// person to read; it judges nothing, so it is a tool and not a test.

#include "Performing.h"
#include "hosting/Performance.h"
#include "hosting/ProgramMain.h"
#include "hosting/TemporaryHome.h"
#include "hosting/WavFile.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <thread>

namespace Kivo::test {
namespace {

// The figures in this text repeat those in the surveys below, and the four names repeat the keys
// of the map in main, so change them together.
constexpr auto usage = R"(Usage: lumar-clicks notes|parameters|blocks|state

Plays the bundles beside this program as a DAW does and prints, one line per sound and setting,
the worst click and the steepest fall that it measures. It plays in a home folder of its own,
into which it copies the example library, and leaves the user's own folders alone.

  notes       every example sound, both bundles, three rates and three block sizes: five
              stretches of a phrase of chords, repeated notes, pedal and a glissando
  parameters  jumps, sweeps and the zipper of the first 45 host parameters over a few sounds
  blocks      every example sound at block sizes 32, 441 and 1 against its render at 512
  state       a pad's own state set again while it plays, from another thread and between
              blocks

These narrow or keep what it plays:
  LUMAR_CLICK_PRESET=NAME    parameters: only this example sound ("=hall": the init sound with
                             the main group's effects and this reverb)
  LUMAR_CLICK_INDEX=N        parameters: only this host parameter
  LUMAR_CLICK_INIT_ONLY=1    blocks: only the init sound
  LUMAR_CLICK_DUMP=FOLDER    parameters and state: write what was played as WAV files
)";

using Message = juce::MidiMessage;

/// The built file beside this program.
juce::File product(const juce::String& path) {
    // Starts from the program's own file and not the working directory, so the tool can be run
    // from anywhere.
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
        .getParentDirectory()
        .getChildFile(path);
}

// Both channels must be equally long, since the length of the left one is used for both copies.
void writeWav(const StereoSignal& sound, double rate, const juce::File& file) {
    juce::AudioBuffer<float> audio(2, int(sound.left.size()));
    audio.copyFrom(0, 0, sound.left.data(), audio.getNumSamples());
    audio.copyFrom(1, 0, sound.right.data(), audio.getNumSamples());
    const auto bytes = hosting::wavFileBytes(audio, rate, 32);
    file.replaceWithData(bytes.getData(), bytes.getSize());
}

// The phrase whose times the segments in notesSurvey are cut to: the chord's start, its release,
// the repeated note, the pedal, and the glissando with its release. An event moved here may need
// its segment moved there.
Performance notes() {
    Performance p{.seconds = 9.0};
    const auto on = [&](double t, int key) {
        p.midi.emplace_back(t, Message::noteOn(1, key, uint8_t{100}));
    };
    const auto off = [&](double t, int key) { p.midi.emplace_back(t, Message::noteOff(1, key)); };
    for (const int key : {48, 60, 64, 67}) {
        on(0.05, key);
        off(0.6, key);
    }
    on(2.0, 60);
    // The same key starts again while it is still held, with no note-off between; one note-off at
    // 2.6 follows both.
    on(2.3, 60);
    off(2.6, 60);
    // The pedal goes down before the two notes and stays down past their note-offs at 3.7, so it
    // is the pedal's release at 4.2 that lets them go.
    p.midi.emplace_back(3.5, Message::controllerEvent(1, 64, 127));
    on(3.55, 62);
    on(3.55, 65);
    off(3.7, 62);
    off(3.7, 65);
    p.midi.emplace_back(4.2, Message::controllerEvent(1, 64, 0));
    // Forty keys, 20 ms apart: the last, 75, starts at 5.5 + 0.02 * 39 = 6.28, so all of them are
    // held together until 7.0. Each note-off is added before the next key's note-on, so the list
    // is not in order of time.
    for (int key = 36; key < 76; ++key) {
        on(5.5 + 0.02 * (key - 36), key);
        off(7.0, key);
    }
    return p;
}

std::vector<juce::File> sounds() {
    // The empty file stands for the init sound. Its name is empty too, so the sort below keeps it
    // first, and blocksSurvey relies on that.
    std::vector<juce::File> files{juce::File()};
    for (const auto& file : product("library/Presets/L5 Factory Presets")
                                .findChildFiles(juce::File::findFiles, false, "*.fxp"))
        files.push_back(file);
    // findChildFiles promises no order; sorting makes the lines of two runs easy to compare.
    std::ranges::sort(files, {}, [](const juce::File& file) { return file.getFileName(); });
    return files;
}

// Four notes from the start until 0.2 s before the end, so `seconds` must be more than 0.2.
// chord(2.4) lets go at 2.2 and chord(1.5) at 1.3, after the windows that the parameters and state
// surveys measure, so the release does not count as a click there.
Performance chord(double seconds) {
    Performance p{.seconds = seconds};
    for (const int key : {48, 60, 64, 67}) {
        p.midi.emplace_back(0.0, Message::noteOn(1, key, uint8_t{100}));
        p.midi.emplace_back(seconds - 0.2, Message::noteOff(1, key));
    }
    return p;
}

void notesSurvey() {
    const auto performance = notes();
    for (const char* bundle : {"Lumar.vst3", "Lumar.so"})
        for (const auto& file : sounds()) {
            hosting::HostedPlugin plugin(product(bundle));
            // An empty block means the init sound: nothing is set, and the plug-in plays as it was
            // created.
            const auto chunk =
                file == juce::File() ? juce::MemoryBlock() : hosting::readPresetChunk(file);
            for (const double rate : {44100.0, 48000.0, 96000.0})
                for (const int blockSize : {32, 441, 512}) {
                    plugin.prepare(rate, blockSize);
                    // Set again after each prepare, so that a preset is loaded afresh for each of
                    // the nine settings.
                    if (chunk.getSize() > 0)
                        plugin.setChunk(chunk);
                    const auto sound = perform(plugin, performance, rate, blockSize);
                    // Start and end in seconds, one row for each part of the phrase in notes().
                    // The events lie inside the rows and not on their edges: the glissando starts
                    // at 5.5 and its row at 5.4.
                    const double segments[][2] = {
                        {0.0, 0.3}, {0.3, 2.0}, {2.0, 3.4}, {3.4, 5.4}, {5.4, 9.0}};
                    // `bundle + 6` skips "Lumar." and leaves "vst3" or "so", so both bundle names
                    // must keep that beginning.
                    std::string line = fmt::format("{:<5} {:<22} {:6.0f} {:4}", bundle + 6,
                                                   file.getFileNameWithoutExtension().toStdString(),
                                                   rate, blockSize);
                    for (const auto& [from, to] : segments) {
                        const auto r = worstClick(sound, rate, from, to);
                        const auto f = steepestFall(sound, rate, from, to);
                        line += fmt::format("  {:6.1f}@{:5.3f} {:5.1f}@{:5.3f}", r.decibels,
                                            r.seconds, f.decibels, f.seconds);
                    }
                    fmt::print("{}\n", line);
                }
        }
}

void parametersSurvey() {
    // Three kinds of name: after "=" comes the reverb to put on the init sound, an empty name is
    // the plain init sound, and the rest are preset files without their extension.
    std::vector<std::string> presets = {
        "=solar",          "=hall",        "", "PD Warm Strings Pad", "SY Macro Morph",
        "ST Saw Ensemble", "PN Glass Keys"};
    // Set but empty, the variable chooses the plain init sound, because getenv then returns an
    // empty string and not null.
    if (const char* only = std::getenv("LUMAR_CLICK_PRESET"))
        presets = {only};
    for (const auto& preset : presets)
        for (const auto& [rate, blockSize] : {std::pair(44100.0, 32), std::pair(48000.0, 441)}) {
            const char* name = preset.c_str();
            hosting::HostedPlugin plugin(product("Lumar.vst3"));
            const auto file = product("library/Presets/L5 Factory Presets")
                                  .getChildFile(juce::String(name) + ".fxp");
            // initWithMainEffects works on the plug-in itself, so the plug-in has to be created
            // before the chunk.
            const auto chunk = *name == '=' ? initWithMainEffects(plugin, name + 1)
                               : *name != 0 ? hosting::readPresetChunk(file)
                                            : juce::MemoryBlock();
            // Called before each render, because a render leaves the parameter where its last move
            // put it, such as 1.0 after `high`. A sound with a chunk gets its own values back
            // here.
            const auto load = [&] {
                plugin.prepare(rate, blockSize);
                if (chunk.getSize() > 0)
                    plugin.setChunk(chunk);
            };
            const char* onlyIndex = std::getenv("LUMAR_CLICK_INDEX");
            // LUMAR_CLICK_INDEX=7 runs from 7 to below 8, so once. The limit of 45 counts only
            // while the variable is unset.
            for (int index = onlyIndex ? std::atoi(onlyIndex) : 0;
                 index < (onlyIndex ? std::atoi(onlyIndex) + 1 : 45); ++index) {
                load();
                auto* parameter = plugin.instance().getParameters()[index];
                const float usual = parameter->getValue();
                // The end of the range farther from the usual value, so that the jump covers at
                // least half of it: 0.3 goes to 1, and 0.5 goes to 0.
                const float far = usual < 0.5f ? 1.0f : 0.0f;
                // Jumps there and back, a sweep there within 10 ms, and the controller's sweep
                // within a block.
                auto jumps = chord(2.4);
                jumps.moves = {{0.5, index, far}, {1.0, index, usual}};
                // A step is about 0.73 ms at either rate, which makes fourteen moves in 10 ms.
                // That is about one move to a block of 32 at 44100 Hz, but some twelve in a block
                // of 441 at 48000 Hz.
                constexpr double sweepStart = 1.3, sweepSeconds = 0.01, step = 32 / 44100.0;
                for (double t = 0; t <= sweepSeconds; t += step)
                    jumps.moves.push_back(
                        {sweepStart + t, index, usual + (far - usual) * float(t / sweepSeconds)});
                // This jump home lies inside the window from 1.25 to 1.8, so the sweep's figure
                // takes it in too.
                jumps.moves.push_back({1.7, index, usual});
                const auto jumped = perform(plugin, jumps, rate, blockSize);
                if (const char* dump = std::getenv("LUMAR_CLICK_DUMP"))
                    writeWav(
                        jumped, rate,
                        juce::File(fmt::format("{}/{}-{}-{}.wav", dump, name, index, blockSize)));
                // The window holds both jumps, at 0.5 and 1.0, and leaves out the start of the
                // chord.
                const auto jump = worstClick(jumped, rate, 0.45, 1.1);
                const auto sweep = worstClick(jumped, rate, 1.25, 1.8);

                // A slow sweep over the whole range, against the sound at either end.
                load();
                auto slow = chord(2.4);
                // Rises evenly from 0 at 0.2 s to 1 at 2.0 s, whatever the usual value is; at 1.1
                // s it stands at 0.5.
                for (double t = 0.2; t < 2.0; t += step)
                    slow.moves.push_back({t, index, float((t - 0.2) / 1.8)});
                const auto swept = perform(plugin, slow, rate, blockSize);
                if (const char* dump = std::getenv("LUMAR_CLICK_DUMP"))
                    writeWav(swept, rate,
                             juce::File(fmt::format("{}/swept-{}-{}.wav", dump, index, blockSize)));
                load();
                // The two references play the same chord for the same time with the parameter
                // fixed at 0 or 1, so that what the sound does by itself can be told from what the
                // movement adds.
                auto low = chord(2.4);
                low.moves = {{0.0, index, 0.0f}};
                const auto atLow = perform(plugin, low, rate, blockSize);
                load();
                auto high = chord(2.4);
                high.moves = {{0.0, index, 1.0f}};
                const auto atHigh = perform(plugin, high, rate, blockSize);
                const auto zipper = worstExcess(swept, atLow, atHigh, rate, 0.25, 2.0);
                fmt::print("{:<20} {:6.0f} {:4} {:2} {:<20} jump {:6.1f}@{:5.3f} sweep "
                           "{:6.1f}@{:5.3f} zipper {:6.1f}@{:5.3f}\n",
                           name, rate, blockSize, index, parameter->getName(64).toStdString(),
                           jump.decibels, jump.seconds, sweep.decibels, sweep.seconds,
                           zipper.decibels, zipper.seconds);
            }
        }
}

void blocksSurvey() {
    auto files = sounds();
    if (std::getenv("LUMAR_CLICK_INIT_ONLY"))
        files.resize(1);
    // Each sound is rendered at four block sizes and the last three are compared with the first,
    // sample by sample.
    for (const auto& file : files)
        for (const double rate : {44100.0, 48000.0, 96000.0}) {
            std::vector<StereoSignal> renders;
            // 512 must stay first, because renders[0] is the reference below. Each size gets a new
            // plug-in, so nothing carries over from the render before.
            for (const int blockSize : {512, 32, 441, 1}) {
                hosting::HostedPlugin plugin(product("Lumar.vst3"));
                plugin.prepare(rate, blockSize);
                if (file != juce::File())
                    plugin.setChunk(hosting::readPresetChunk(file));
                auto p = chord(1.5);
                // A note within the held chord, to show whether events land on the same sample at
                // each block size. At 44100 Hz, 0.7 s is sample 30870: the edge of a block of 441,
                // but 150 samples into a block of 512.
                p.midi.emplace_back(0.7, Message::noteOn(1, 72, uint8_t{90}));
                p.midi.emplace_back(0.9, Message::noteOff(1, 72));
                renders.push_back(perform(plugin, p, rate, blockSize));
            }
            std::string line = fmt::format("{:<24} {:6.0f}",
                                           file.getFileNameWithoutExtension().toStdString(), rate);
            // The difference is given relative to the reference's peak, so that loud and quiet
            // sounds compare. The floor keeps a silent reference from dividing by zero.
            const double level = std::max(peak(renders[0].left), 1e-9);
            for (size_t i = 1; i < renders.size(); ++i) {
                const double difference =
                    std::max(largestDifference(renders[0].left, renders[i].left),
                             largestDifference(renders[0].right, renders[i].right));
                const auto clicks = worstClick(renders[i], rate);
                // Counts the samples before the left channels first differ by 0.0001 or more. If
                // they never do, it ends at the length of the render.
                size_t first = 0;
                while (first < renders[i].left.size() &&
                       std::abs(renders[i].left[first] - renders[0].left[first]) < 1e-4f)
                    ++first;
                line += fmt::format("  diff {:7.1f} dB from {:6} click {:5.1f}@{:5.3f}",
                                    toDecibels(difference / level), first, clicks.decibels,
                                    clicks.seconds);
            }
            // The reference's own worst click, to tell the clicks that a block size adds from
            // those that the sound has anyway.
            line += fmt::format("  click512 {:5.1f}", worstClick(renders[0], rate).decibels);
            fmt::print("{}\n", line);
        }
}

void stateSurvey() {
    const auto pad = hosting::readPresetChunk(
        product("library/Presets/L5 Factory Presets/PD Warm Strings Pad.fxp"));
    for (const char* bundle : {"Lumar.vst3", "Lumar.so"})
        for (const auto& [rate, blockSize] :
             {std::pair(44100.0, 32), std::pair(44100.0, 512), std::pair(48000.0, 441),
              std::pair(96000.0, 512), std::pair(44100.0, 2048)}) {
            hosting::HostedPlugin plugin(product(bundle));
            plugin.prepare(rate, blockSize);
            juce::MemoryBlock state;
            plugin.setChunk(pad);
            // Taken after the pad is loaded, so the state set during play is the one already in
            // use, and a click comes from the setting and not from a change of sound.
            plugin.instance().getStateInformation(state);
            auto p = chord(1.5);
            // The wait is in real time, so the state arrives only roughly at 0.5 s; the window
            // from 0.3 to 1.2 leaves room on both sides.
            const auto sound = playLive(plugin, p, rate, blockSize, [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                plugin.instance().setStateInformation(state.getData(), int(state.getSize()));
            });
            const auto click = worstClick(sound, rate, 0.3, 1.2);
            const auto fall = steepestFall(sound, rate, 0.3, 1.2);
            if (const char* dump = std::getenv("LUMAR_CLICK_DUMP"))
                writeWav(sound, rate,
                         juce::File(fmt::format("{}/live-{}-{}.wav", dump, rate, blockSize)));
            fmt::print("state while playing {:<10} {:6.0f} {:5}: click {:5.1f}@{:5.3f} fall "
                       "{:5.1f}@{:5.3f}\n",
                       bundle, rate, blockSize, click.decibels, click.seconds, fall.decibels,
                       fall.seconds);
            // The same from the thread that plays, between two blocks.
            plugin.prepare(rate, blockSize);
            plugin.setChunk(pad);
            auto q = chord(1.5);
            // Here the moment is fixed in the performance's own time, and the same window is
            // measured, so the two lines can be compared.
            q.states = {{0.5, state}};
            const auto between = perform(plugin, q, rate, blockSize);
            const auto c2 = worstClick(between, rate, 0.3, 1.2);
            const auto f2 = steepestFall(between, rate, 0.3, 1.2);
            fmt::print("state between blocks {:<10} {:6.0f} {:5}: click {:5.1f}@{:5.3f} fall "
                       "{:5.1f}@{:5.3f}\n",
                       bundle, rate, blockSize, c2.decibels, c2.seconds, f2.decibels, f2.seconds);
        }
}

} // namespace
} // namespace Kivo::test

int main(int argc, char** argv) {
    using namespace Kivo;
    return hosting::runProgram(
        "lumar-clicks", test::usage, {argv + 1, argv + argc}, [](auto words) {
            const std::map<std::string_view, void (*)()> surveys = {
                {"notes", test::notesSurvey},
                {"parameters", test::parametersSurvey},
                {"blocks", test::blocksSurvey},
                {"state", test::stateSurvey}};
            // The count is checked before words[0] is read. runProgram is given the usage text
            // along with this function, so mistakes in the words are thrown as UsageError.
            if (words.size() != 1)
                throw hosting::UsageError("Name one survey");
            const auto survey = surveys.find(words[0]);
            if (survey == surveys.end())
                throw hosting::UsageError(fmt::format("Unknown survey {}", words[0]));
            // Has to exist before a survey creates a plug-in, so that the plug-in finds the copied
            // library and not the user's home. Declared before JUCE's initialiser, it is also
            // destroyed after it.
            const hosting::TemporaryHome home("lumar-clicks", test::product("library"));
            const juce::ScopedJuceInitialiser_GUI juce;
            survey->second();
            return 0;
        });
}
