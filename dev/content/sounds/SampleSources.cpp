/*
 * Synthesises the raw audio of the example sounds and has it converted into sample banks. The
 * generators build each tone, drum or wavetable as floats in a `SourceAudio`, with its root key
 * and loop, and `writeWav` levels it and stores it in a temporary source folder. For each of the
 * two packs, `convert` clears that folder, fills it, runs the converter, deletes it and checks how
 * many banks came out.
 */
#include "SampleSources.h"

#include "Synthesis.h"

#include "base/files/Files.h"
#include "hosting/WavFile.h"
#include "samples/sources/Converter.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <random>

namespace Kivo::content {
namespace {

constexpr int bitsPerSample = 16;
constexpr double peakLevel = 0.8; ///< of full scale, so that the converter never clips

/// One file of a multisample or a wavetable, before it is written.
struct SourceAudio {
    std::vector<float> left, right; ///< `right` empty for mono
    int rootKey = 60;
    int loopStart = -1; ///< frames; no loop when negative
    int loopEnd = 0;    ///< the frame after the loop
};

/// The note names that the converter reads from a file name: "C2" is key 60.
std::string noteName(int key) {
    constexpr std::array names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Key 36 is C0, so key 40 becomes "E0" and key 76 "E3".
    constexpr int octaveZeroKey = 36;
    return fmt::format("{}{}", names[size_t(key % 12)], (key - octaveZeroKey) / 12);
}

void normalise(SourceAudio& audio) {
    // One peak is taken over both sides and one gain applied to both, which keeps the stereo
    // balance. A wavetable is also scaled as a whole, so its frames keep their relative levels.
    float peak = 0.0f;
    for (const auto* side : {&audio.left, &audio.right})
        for (const float x : *side)
            peak = std::max(peak, std::abs(x));
    // Silence has no peak to divide by and stays as it is.
    if (peak > 0.0f)
        for (auto* side : {&audio.left, &audio.right})
            for (float& x : *side)
                x *= float(peakLevel / peak);
}

// Takes its own copy of the audio, because levelling changes the samples. False means that no
// bytes were made, or that the folder or the file could not be written.
bool writeWav(const juce::File& file, SourceAudio audio) {
    normalise(audio);
    juce::StringPairArray metadata;
    metadata.set("MidiUnityNote", juce::String(audio.rootKey));
    if (audio.loopStart >= 0) {
        metadata.set("NumSampleLoops", "1");
        metadata.set("Loop0Type", "0");
        metadata.set("Loop0Start", juce::String(audio.loopStart));
        // A WAV loop names its last frame, while `loopEnd` is one past it: a wavetable's loop of
        // 30720 to 32768 is stored as 30720 to 32767.
        metadata.set("Loop0End", juce::String(audio.loopEnd - 1)); // the last frame played
    }
    // The buffer is sized from the left side, so a right side must have the same length.
    const bool stereo = !audio.right.empty();
    juce::AudioBuffer<float> buffer(stereo ? 2 : 1, int(audio.left.size()));
    buffer.copyFrom(0, 0, audio.left.data(), int(audio.left.size()));
    if (stereo)
        buffer.copyFrom(1, 0, audio.right.data(), int(audio.right.size()));

    const auto bytes = hosting::wavFileBytes(buffer, sampleRate, bitsPerSample, metadata);
    return !bytes.isEmpty() && file.getParentDirectory().createDirectory() &&
           writeFileSafely(file,
                           ByteSpan(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize()))
               .ok();
}

// --- Looped tones ------------------------------------------------------------------------------

/// An electric-piano tone: a bright, bell-like onset that settles into a steady, mellow tone,
/// which loops.
SourceAudio glassKeys(int key) {
    constexpr double settleSeconds = 1.2, loopSeconds = 1.0, highestHz = 12000.0;
    constexpr double tineRatio = 5.4, tineLevel = 0.35;

    const auto loop = LoopedPitch::near(keyToHz(key), loopSeconds);
    const int settle = int(settleSeconds * sampleRate);
    SourceAudio audio{.rootKey = key, .loopStart = settle, .loopEnd = settle + loop.frames};
    audio.left.resize(size_t(audio.loopEnd));

    for (int n = 1; n * loop.hz() < highestHz; ++n) {
        const double steady = n == 1 ? 1.0 : 0.5 / std::pow(n, 1.6);
        // The onset lifts high partials more than low ones: 1.6 times the steady level for the
        // first, 2 times for the second, nearing 4 times far up. The fade below mixes the two
        // levels, giving the onset at 1 and the steady level at 0.
        const double onset = steady * (1.0 + 3.0 * n / (n + 4.0));
        for (int i = 0; i < audio.loopEnd; ++i) {
            const double fade = settleCurve(i, settle, 3);
            audio.left[size_t(i)] +=
                float((steady + (onset - steady) * fade) * loop.harmonic(n, i));
        }
    }
    // The tine's inharmonic ring must be gone before the loop starts.
    const double tineHz = tineRatio * loop.hz();
    if (tineHz < highestHz)
        for (int i = 0; i < settle; ++i)
            audio.left[size_t(i)] +=
                float(tineLevel * settleCurve(i, settle, 6) * sine(tineHz * i / sampleRate));
    fadeIn(audio.left, 0.003);
    return audio;
}

/// Three detuned saws, softened, beating against each other; stereo by the mix of the three.
SourceAudio warmPad(int key) {
    constexpr double startSeconds = 0.5, loopSeconds = 2.0, highestHz = 10000.0, softHz = 2500.0;
    constexpr std::array<int, 3> cycleOffsets{-1, 0, 1}; ///< in the loop: about 4 to 12 cents
    // The outer voices mirror each other between left and right and the middle one is equal in
    // both, so neither side is louder by design.
    constexpr std::array<std::array<double, 3>, 2> sideMix{{{0.8, 1.0, 0.5}, {0.5, 1.0, 0.8}}};

    const auto centre = LoopedPitch::near(keyToHz(key), loopSeconds);
    const int start = int(startSeconds * sampleRate);
    SourceAudio audio{.rootKey = key, .loopStart = start, .loopEnd = start + centre.frames};
    audio.left.resize(size_t(audio.loopEnd));
    audio.right.resize(size_t(audio.loopEnd));

    // Seeding with the key makes each build produce the same phases for the same root.
    std::mt19937 random{static_cast<unsigned>(key)};
    for (size_t voice = 0; voice < cycleOffsets.size(); ++voice) {
        // The voices differ by whole cycles over the same number of frames, so all three, and the
        // beating between them, come round together at the loop point.
        const LoopedPitch pitch{centre.cycles + cycleOffsets[voice], centre.frames};
        for (int n = 1; n * pitch.hz() < highestHz; ++n) {
            // A saw's 1/n series, softened by frequency: a partial at 2500 Hz keeps about 37% of
            // its saw level.
            const double level = std::exp(-n * pitch.hz() / softHz) / n;
            // Each partial starts at its own phase, so that the partials do not all peak together.
            // Both sides share the phase and differ only in level.
            const int phase = int(random() % unsigned(pitch.frames));
            for (int i = 0; i < audio.loopEnd; ++i) {
                const double x = level * pitch.harmonic(n, i + phase);
                audio.left[size_t(i)] += float(sideMix[0][voice] * x);
                audio.right[size_t(i)] += float(sideMix[1][voice] * x);
            }
        }
    }
    // The fades take 0.3 s and the loop starts at 0.5 s, so the repeated part is not touched.
    fadeIn(audio.left, 0.3);
    fadeIn(audio.right, 0.3);
    return audio;
}

// --- One-shots ---------------------------------------------------------------------------------

/// A nylon string, plucked a fifth of the way along: its highs die first.
SourceAudio nylonPluck(int key) {
    constexpr double seconds = 3.0, highestHz = 10000.0, pluckPoint = 0.18;
    constexpr double fundamentalDecay = 1.6, stiffness = 0.00008;

    const double hz = keyToHz(key);
    SourceAudio audio{.rootKey = key};
    audio.left.resize(size_t(seconds * sampleRate));
    for (int n = 1; n * hz < highestHz; ++n) {
        // A partial with a node near the pluck point is hardly excited: for the eleventh, 11 *
        // 0.18 = 1.98, almost a whole number, so the sine is about 0.06.
        const double level =
            std::abs(std::sin(n * std::numbers::pi * pluckPoint)) / std::pow(n, 1.1);
        // Stiffness stretches the upper partials: the tenth lies about 0.4% above ten times the
        // fundamental.
        const double partialHz = n * hz * std::sqrt(1.0 + stiffness * n * n);
        // The time in which a partial falls to 1/e. At 220 Hz it is about 1.8 s for the first
        // partial and 0.37 s for the tenth; higher keys die sooner.
        const double decay = fundamentalDecay / (1.0 + 0.04 * n * n) * (220.0 / (hz + 110.0) + 0.5);
        for (size_t i = 0; i < audio.left.size(); ++i) {
            const double t = double(i) / sampleRate;
            audio.left[i] += float(level * std::exp(-t / decay) * sine(partialHz * t));
        }
    }
    addNoiseBurst(audio.left, 0.006, 0.15, unsigned(key));
    fadeIn(audio.left, 0.001);
    // The lowest partials can still be ringing after 3 s, so the end is faded rather than cut.
    fadeOut(audio.left, 0.05);
    return audio;
}

struct KitPiece {
    const char* name;
    int key;
    std::vector<float> (*make)();
};

// Name and key make up the file name, and `make` runs only when that file is written.
constexpr KitPiece kitPieces[] = {
    {"Kick", kitKey::kick, drum::kick},
    {"Snare", kitKey::snare, drum::snare},
    {"Clap", kitKey::clap, drum::clap},
    {"Closed Hat", kitKey::closedHat, drum::closedHat},
    {"Open Hat", kitKey::openHat, drum::openHat},
};

/// Two bars of sixteenths, the whole of it looped.
SourceAudio breakbeat() {
    // Must equal the length of the pattern strings, which are indexed by step.
    constexpr int steps = 32, stepsPerBeat = 4;
    // clang-format off
    constexpr std::array<const char*, 4> pattern{
        "x.....x...x.....x.....x..x......", // kick
        "....x.......x.......x.......x..x", // snare
        "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.", // closed hat
        "..............x...............x.", // open hat
    };
    // clang-format on
    const std::array pieces{drum::kick(), drum::snare(), drum::closedHat(), drum::openHat()};
    // Goes by position, in the same order as `pattern` and `pieces`.
    constexpr std::array<float, 4> levels{1.0f, 0.8f, 0.35f, 0.4f};

    // A step is rounded to whole frames and the loop is exactly 32 of them, so hits and loop end
    // stay on the grid. At 120 beats a minute a step lasts 0.125 s and the loop 4 s.
    const int stepFrames = int(std::lround(sampleRate * 60.0 / breakbeatTempo / stepsPerBeat));
    SourceAudio audio{.rootKey = 60, .loopStart = 0, .loopEnd = steps * stepFrames};
    audio.left.resize(size_t(audio.loopEnd));
    for (size_t piece = 0; piece < pieces.size(); ++piece)
        for (int step = 0; step < steps; ++step) {
            if (pattern[piece][step] != 'x')
                continue;
            // Hits on the beat are full and the others a fifth weaker: an off-beat closed hat
            // comes to 0.35 * 0.8 = 0.28.
            const float accent = step % stepsPerBeat == 0 ? 1.0f : 0.8f;
            // A sound still ringing at the end of the loop comes round to its start.
            for (size_t i = 0; i < pieces[piece].size(); ++i)
                audio.left[(size_t(step * stepFrames) + i) % audio.left.size()] +=
                    levels[piece] * accent * pieces[piece][i];
        }
    return audio;
}

// --- Wavetables --------------------------------------------------------------------------------

constexpr int frameSize = 2048;
constexpr int framesPerTable = 16;

// Lays the frames end to end and loops the last one. The loop bounds rely on each cycle being
// `frameSize` samples long.
SourceAudio wavetable(const std::function<Spectrum(double position)>& spectrumAt) {
    SourceAudio audio{.rootKey = 60,
                      .loopStart = (framesPerTable - 1) * frameSize,
                      .loopEnd = framesPerTable * frameSize};
    for (int frame = 0; frame < framesPerTable; ++frame) {
        // Dividing by 15 rather than 16 makes the positions run from 0 to 1 with both ends
        // included.
        auto cycle = singleCycle(spectrumAt(double(frame) / (framesPerTable - 1)), frameSize);
        audio.left.insert(audio.left.end(), cycle.begin(), cycle.end());
    }
    return audio;
}

struct Table {
    const char* name;
    std::function<Spectrum(double)> spectrumAt;
};

// Each row becomes one WAV file and is counted as one expected bank, so adding a row raises the
// expected count by itself.
const Table tables[] = {
    {"&Basic Shapes", spectra::basicShapes},
    {"&Harmonic Sweep", spectra::harmonicSweep},
    {"&Vocal Formants", spectra::vocalFormants},
};

// --- Writing -----------------------------------------------------------------------------------

constexpr int glassKeysRoots[] = {36, 48, 60, 72, 84};
constexpr int padRoots[] = {36, 48, 60, 72, 84};
constexpr int pluckRoots[] = {40, 52, 64, 76};

// Writes one folder per multisample and one file per root, such as "Nylon Pluck/Nylon Pluck
// E0.wav". A failed file does not stop the rest, but it makes the result false.
bool writeMultisample(const juce::File& wav, const char* name, std::span<const int> roots,
                      SourceAudio (*make)(int)) {
    bool written = true;
    for (const int key : roots)
        written &= writeWav(
            wav.getChildFile(name).getChildFile(fmt::format("{} {}.wav", name, noteName(key))),
            make(key));
    return written;
}

// Fills five folders, the number that `writeSampleBanks` expects as banks; a new one must be
// counted there too. After a failed multisample the next ones are skipped, though the kit is still
// written.
bool writeFactorySources(const juce::File& wav) {
    bool written = writeMultisample(wav, "Glass Keys", glassKeysRoots, glassKeys) &&
                   writeMultisample(wav, "Warm Pad", padRoots, warmPad) &&
                   writeMultisample(wav, "Nylon Pluck", pluckRoots, nylonPluck);
    for (const auto& piece : kitPieces)
        written &=
            writeWav(wav.getChildFile("Analog Kit")
                         .getChildFile(fmt::format("{} {}.wav", piece.name, noteName(piece.key))),
                     {.left = piece.make(), .rootKey = piece.key});
    auto loop = breakbeat();
    return written &&
           writeWav(wav.getChildFile("Breakbeat 120")
                        .getChildFile(fmt::format("Breakbeat 120 {}.wav", noteName(loop.rootKey))),
                    std::move(loop));
}

bool writeWavetableSources(const juce::File& wav) {
    bool written = true;
    for (const auto& table : tables)
        written &= writeWav(wav.getChildFile(juce::String(table.name) + ".wav"),
                            wavetable(table.spectrumAt));
    return written;
}

bool convert(const juce::File& packFolder, bool (*writeSources)(const juce::File&),
             int expectedBanks) {
    const auto wav = packFolder.getChildFile(sourceFolderName);
    // Clearing first keeps leftovers of an earlier run from being converted and counted. If
    // writing fails, the folder stays until the next run clears it.
    if (!wav.deleteRecursively() || !writeSources(wav)) {
        fmt::print(stderr, "Cannot write the audio below {}\n",
                   wav.getFullPathName().toStdString());
        return false;
    }
    // Nothing sets this flag, so the conversion is never asked to stop early.
    const std::atomic<bool> stop = false;
    const int written = convertWavToLmr(ContentPack{.folder = packFolder}, {}, stop);
    // The WAV files are only input to the converter, so they go whether or not the count is right.
    wav.deleteRecursively();
    if (written != expectedBanks) {
        fmt::print(stderr, "The converter wrote {} of the {} banks of {}\n", written, expectedBanks,
                   packFolder.getFullPathName().toStdString());
        return false;
    }
    return true;
}

} // namespace

// The wavetable pack is started only after the factory pack has succeeded.
bool writeSampleBanks(const juce::File& samplesFolder) {
    constexpr int factoryBanks = 5;
    return convert(samplesFolder.getChildFile(factoryPack), writeFactorySources, factoryBanks) &&
           convert(samplesFolder.getChildFile(wavetablePack), writeWavetableSources,
                   int(std::size(tables)));
}

} // namespace Kivo::content
