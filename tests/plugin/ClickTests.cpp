// Both bundles, played as a musician plays them, must never click: note starts and ends, stolen
// and retriggered voices, the pedal, fast automation of every parameter, and a new state set
// while notes sound.

#include "Performing.h"
#include "support/Folders.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <thread>

namespace Kivo::test {
namespace {

using Message = juce::MidiMessage;

/// Above this a window's high band stands out from everything around it: a click. A sound's own
/// edges read below 6 dB; on three plain partials a step of 1 % of the level reads 18 dB, a
/// linear fade of 10 ms 0 dB.
constexpr double clickDecibels = 12.0;

/// A drop of more than half the level within a millisecond is a cut. The engine's quickest fade,
/// of a stolen voice, reads about -11 dB, a cut to silence at the waveform's peak -3 dB.
constexpr double cutDecibels = -5.0;

constexpr int numHostParameters = 45;

struct Setting {
    double rate;
    int blockSize;
};
constexpr Setting settings[] = {{44100.0, 32}, {48000.0, 441}, {96000.0, 512}};

void on(Performance& performance, double seconds, int key, int velocity = 100) {
    performance.midi.emplace_back(seconds, Message::noteOn(1, key, uint8_t(velocity)));
}

void off(Performance& performance, double seconds, int key) {
    performance.midi.emplace_back(seconds, Message::noteOff(1, key));
}

Performance chord(double from, double to) {
    Performance performance{.seconds = to + 0.5};
    for (const int key : {48, 60, 64, 67}) {
        on(performance, from, key);
        off(performance, to, key);
    }
    return performance;
}

std::string describe(const ClickReading& reading) {
    return fmt::format("{:.1f} dB at {:.3f} s", reading.decibels, reading.seconds);
}

struct Playing : testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(, Playing, testing::Values("Lumar.vst3", "Lumar.so"),
                         [](const auto& info) { return info.index == 0 ? "VST3" : "VST2"; });

/// A deliberate fault, made on a clean signal.
struct Fault {
    const char* name;
    std::function<void(Signal&, size_t at, double level)> make;
    bool heard;
};

void cut(Signal& s, size_t at, double) {
    std::fill(s.begin() + std::ptrdiff_t(at), s.end(), 0.0f);
}

void fade(Signal& s, size_t at, double) {
    const auto length = size_t(0.01 * defaultRate);
    for (size_t i = at; i < s.size(); ++i)
        s[i] *= float(i < at + length ? 1.0 - double(i - at) / double(length) : 0.0);
}

TEST(Clicks, TheDetectorsHearADeliberateClickOrCutButNotASoundOrAFade) {
    const auto at = size_t(0.5 * defaultRate);
    const Fault clicks[] = {
        {"nothing", [](Signal&, size_t, double) {}, false},
        {"a cut", cut, true},
        {"a step of 1 %",
         [](Signal& s, size_t at, double level) {
             for (size_t i = at; i < s.size(); ++i)
                 s[i] += float(0.01 * level);
         },
         true},
        {"one sample of 1 %",
         [](Signal& s, size_t at, double level) { s[at] += float(0.01 * level); }, true},
        {"a fade of 10 ms", fade, false},
    };
    // Three partials have no edges of their own, so that every click stands out.
    auto smooth = silence(1.0);
    for (const double hertz : {220.0, 330.0, 440.0}) {
        const auto partial = sine(hertz, 1.0, 0.2);
        std::ranges::transform(smooth, partial, smooth.begin(), std::plus{});
    }
    for (const auto& [name, make, heard] : clicks) {
        auto signal = smooth;
        make(signal, at, peak(smooth));
        const auto reading = worstClick(signal, defaultRate, 0.1);
        fmt::print("click in partials, {:<18} {}\n", name, describe(reading));
        EXPECT_EQ(reading.decibels > clickDecibels, heard) << name << ": " << describe(reading);
    }

    // The init sound is a saw, whose own edges are steps: a cut at its peak still stands out.
    hosting::HostedPlugin plugin(product("Lumar.vst3"));
    plugin.prepare(defaultRate, 512);
    const auto saw = perform(plugin, chord(0.05, 0.9), defaultRate, 512).left;
    // Where the waveform is at its largest, so that a cut there is as large as it can be.
    const auto loudest = at + size_t(peakIndex(slice(saw, 0.5, 0.52)));
    const Fault falls[] = {{"nothing", [](Signal&, size_t, double) {}, false},
                           {"a cut", cut, true},
                           {"a fade of 10 ms", fade, false}};
    for (const auto& [name, make, heard] : falls) {
        auto signal = saw;
        make(signal, loudest, peak(saw));
        const auto click =
            worstClick(Samples(signal).first(size_t(0.85 * defaultRate)), defaultRate);
        const auto fall = steepestFall(signal, defaultRate, 0.0, 0.85);
        fmt::print("init sound, {:<18} click {}, fall {}\n", name, describe(click), describe(fall));
        EXPECT_EQ(click.decibels > clickDecibels, heard) << name << ": " << describe(click);
        EXPECT_EQ(fall.decibels > cutDecibels, heard) << name << ": " << describe(fall);
    }
}

TEST_P(Playing, NotesStartEndAndAreStolenWithoutAClick) {
    Performance performance = chord(0.05, 0.6);
    performance.seconds = 8.0;
    on(performance, 1.5, 60); // the same key again while it sounds
    on(performance, 1.8, 60);
    off(performance, 2.1, 60);
    performance.midi.emplace_back(2.6, Message::controllerEvent(1, 64, 127));
    on(performance, 2.65, 62);
    off(performance, 2.8, 62);
    performance.midi.emplace_back(3.3, Message::controllerEvent(1, 64, 0));
    for (int key = 36; key < 76; ++key) { // more than the voices the sound allows
        on(performance, 4.0 + 0.02 * (key - 36), key);
        off(performance, 6.0, key);
    }

    hosting::HostedPlugin plugin(product(GetParam()));
    for (const auto& [rate, blockSize] : settings) {
        SCOPED_TRACE(fmt::format("{} Hz, blocks of {}", rate, blockSize));
        plugin.prepare(rate, blockSize);
        const auto sound = perform(plugin, performance, rate, blockSize);
        EXPECT_GT(peak(sound.left), 0.1);
        const auto click = worstClick(sound, rate);
        const auto fall = steepestFall(sound, rate);
        fmt::print("notes {:<10} {:6.0f} Hz {:4}: click {}, fall {}\n", GetParam(), rate, blockSize,
                   describe(click), describe(fall));
        EXPECT_LT(click.decibels, clickDecibels) << describe(click);
        EXPECT_LT(fall.decibels, cutDecibels) << describe(fall);
    }
}

/// Through its first milliseconds a note's gain follows the envelope's rise without a step at
/// each tick, with the knob that sharpens the onset at its sharpest.
TEST(Clicks, ASlowAttackRisesWithoutSteps) {
    constexpr int8_t slowAttack = 40, sharpestOnset = 0;
    for (const auto& [rate, blockSize] : settings) {
        SCOPED_TRACE(fmt::format("{} Hz, blocks of {}", rate, blockSize));
        hosting::HostedPlugin plugin(product("Lumar.vst3"));
        plugin.prepare(rate, blockSize);
        plugin.setChunk(darkInit(plugin, [](OS_PRESET& image) {
            auto& amp = image.layers.front().amp;
            amp.attack = slowAttack;
            amp.declick = sharpestOnset;
        }));
        const auto reading = worstClick(perform(plugin, chord(0.1, 0.6), rate, blockSize), rate);
        fmt::print("slow attack at {} Hz, {}: {}\n", rate, blockSize, describe(reading));
        EXPECT_LT(reading.decibels, clickDecibels) << describe(reading);
    }
}

/// The parameter jumps across its range and back while a chord sounds, then sweeps there in
/// 10 ms and jumps back.
ClickReading readParameterMoves(hosting::HostedPlugin& plugin, const juce::MemoryBlock& sound,
                                int index) {
    constexpr double jumpAt = 0.4, backAt = 0.7, sweepAt = 1.0, sweepSeconds = 0.01, endAt = 1.3;
    const auto [rate, blockSize] = settings[0];
    plugin.prepare(rate, blockSize);
    plugin.setChunk(sound);
    auto* parameter = plugin.instance().getParameters()[index];
    const float usual = parameter->getValue(), far = usual < 0.5f ? 1.0f : 0.0f;

    auto performance = chord(0.0, endAt + 0.1);
    performance.moves = {{jumpAt, index, far}, {backAt, index, usual}};
    const double step = blockSize / rate;
    for (double t = 0.0; t <= sweepSeconds; t += step)
        performance.moves.push_back(
            {sweepAt + t, index, usual + (far - usual) * float(t / sweepSeconds)});
    performance.moves.push_back({endAt, index, usual});
    return worstClick(perform(plugin, performance, rate, blockSize), rate, jumpAt - 0.05,
                      endAt + 0.05);
}

TEST(Clicks, NoParameterClicksWhenItJumpsOrSweeps) {
    hosting::HostedPlugin plugin(product("Lumar.vst3"));
    struct Sound {
        const char* reverb;
        int firstIndex, endIndex;
    };
    // Every parameter with the one reverb engine, and those of the reverb with the other.
    constexpr int firstReverbIndex = 8, endReverbIndex = 13;
    for (const auto& [reverb, firstIndex, endIndex] :
         {Sound{"solar", 0, numHostParameters}, Sound{"hall", firstReverbIndex, endReverbIndex}}) {
        const auto sound = initWithMainEffects(plugin, reverb);
        ClickReading worst;
        juce::String worstName;
        for (int index = firstIndex; index < endIndex; ++index) {
            const auto name = plugin.instance().getParameters()[index]->getName(64);
            const auto reading = readParameterMoves(plugin, sound, index);
            if (std::getenv("LUMAR_CLICK_VERBOSE"))
                fmt::print("{} {}: {}\n", reverb, name.toStdString(), describe(reading));
            EXPECT_LT(reading.decibels, clickDecibels)
                << reverb << ", " << name << ": " << describe(reading);
            if (reading.decibels > worst.decibels) {
                worst = reading;
                worstName = name;
            }
        }
        fmt::print("worst parameter move with {}, {}: {}\n", reverb, worstName.toStdString(),
                   describe(worst));
    }
}

/// The room-type reverb's low cut switches off at its lowest setting, and on again above it.
TEST(Clicks, TheReverbsLowCutSwitchesOnAgainWithoutAClick) {
    constexpr double offAt = 0.3, onAt = 0.6, length = 0.9;
    hosting::HostedPlugin plugin(product("Lumar.vst3"));
    const auto [rate, blockSize] = settings[0];
    plugin.prepare(rate, blockSize);
    plugin.setChunk(initWithMainEffects(plugin, "hall"));
    const int lowCut = parameterIndex(plugin, "reverb low-cut");
    const float usual = plugin.instance().getParameters()[lowCut]->getValue();
    auto performance = chord(0.0, length);
    performance.moves = {{offAt, lowCut, 0.0f}, {onAt, lowCut, usual}};
    const auto reading =
        worstClick(perform(plugin, performance, rate, blockSize), rate, offAt - 0.05, length);
    fmt::print("reverb low cut off and on: {}\n", describe(reading));
    EXPECT_LT(reading.decibels, clickDecibels) << describe(reading);
}

/// A filter that opens from closed at once glides there, whatever the phase of the sound.
TEST(Clicks, TheMainFilterOpensWithoutAClick) {
    constexpr double closeAt = 0.2, firstOpening = 0.5, openingStep = 0.0037, length = 0.8;
    constexpr int openings = 8;
    hosting::HostedPlugin plugin(product("Lumar.vst3"));
    const auto sound = initWithMainEffects(plugin, "solar");
    const int cutoff = parameterIndex(plugin, "main cutoff");
    const auto [rate, blockSize] = settings[0];
    ClickReading worst;
    for (int opening = 0; opening < openings; ++opening) {
        plugin.prepare(rate, blockSize);
        plugin.setChunk(sound);
        auto performance = chord(0.0, length);
        const double openAt = firstOpening + opening * openingStep;
        performance.moves = {{closeAt, cutoff, 0.0f}, {openAt, cutoff, 1.0f}};
        const auto reading =
            worstClick(perform(plugin, performance, rate, blockSize), rate, openAt - 0.05, length);
        if (reading.decibels > worst.decibels)
            worst = reading;
    }
    fmt::print("main filter opening: {}\n", describe(worst));
    EXPECT_LT(worst.decibels, clickDecibels) << describe(worst);
}

/// How far the sound has faded when it stops: the level of its last millisecond against the
/// level before the change, in dB. 0 dB when it never stops.
double levelWhereItStops(Samples sound, double rate, double changeAt) {
    const auto before = slice(sound, changeAt - 0.05, changeAt, rate);
    const auto from = size_t(changeAt * rate), silentRun = size_t(0.002 * rate);
    size_t zeros = 0;
    for (size_t i = from; i < sound.size(); ++i) {
        zeros = sound[i] == 0.0f ? zeros + 1 : 0;
        if (zeros == silentRun) {
            const size_t end = i + 1 - silentRun, length = size_t(0.001 * rate);
            return toDecibels(peak(sound.subspan(end - length, length)) / peak(before));
        }
    }
    return 0.0;
}

/// A host sets a state from its own thread while the audio thread plays: the engine fades out
/// before it stops to take the new sound.
TEST(Clicks, ANewStateFadesTheSoundOutBeforeItStops) {
    constexpr double changeAt = 0.4, fadedDecibels = -80.0;
    hosting::HostedPlugin plugin(product("Lumar.vst3"));
    juce::MemoryBlock state;
    plugin.instance().getStateInformation(state);
    for (const auto& [rate, blockSize] : {Setting{44100.0, 512}, Setting{48000.0, 441}}) {
        SCOPED_TRACE(fmt::format("{} Hz, blocks of {}", rate, blockSize));
        plugin.prepare(rate, blockSize);
        const auto sound = playLive(plugin, chord(0.0, 0.8), rate, blockSize, [&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(changeAt));
            plugin.instance().setStateInformation(state.getData(), int(state.getSize()));
        });
        const double stop = std::max(levelWhereItStops(sound.left, rate, changeAt),
                                     levelWhereItStops(sound.right, rate, changeAt));
        fmt::print("new state at {} Hz, {}: the sound stops at {:.1f} dB\n", rate, blockSize, stop);
        EXPECT_LT(stop, fadedDecibels);
    }
}

} // namespace
} // namespace Kivo::test
