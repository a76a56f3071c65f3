// Every unit and every insert type, at its defaults but for the clicks that some make by design,
// added to a playing chain, moved up and down in it and taken out of it while a chord sounds, as
// the editor does it: none of these edits may be heard as a click or a cut, nor a move as a swell.

#include "base/files/Files.h"
#include "engine/edits/ChainEdits.h"
#include "engine/edits/LiveEdits.h"
#include "engine/effects/FXChain.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/EffectUnits.h"
#include "model/effects/InsertTypes.h"
#include "samples/bank/ImpulseFile.h"
#include "support/SampleLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

constexpr double settleSeconds = 0.4;
/// After a unit joins, before it is moved: past the first echoes of the delays at their defaults
/// (about 0.25 s for the delay, 0.3 s for the bucket delay) and well into every reverb's tail, so
/// that the move and the removal are made while the unit's wet sound is heard.
constexpr double heardSeconds = 0.6;
constexpr double stepSeconds = 0.2;
/// Read from just before an edit to shortly before the next, beyond the detectors' memories.
constexpr double readBefore = 0.005, readUntil = 0.15;
/// How long the chord's level is followed before and after a move, in steps a little longer than
/// the chord's lowest period.
constexpr double levelSeconds = 0.1, levelStepSeconds = 0.012;
/// From the edit until the units are back in: the loudness read, the glide out and the glide in.
constexpr double moveSeconds = 0.06;
/// A move may lift the chord above its level before and after by no more than this; and where the
/// chord is far below its own dry level, as through a closed gate, nothing is heard to swell.
constexpr double swellDecibels = 3.0, swellFloorDecibels = -25.0;

/// A unit at its defaults, or the first insert slot with one of the types.
struct Case {
    FXId id;
    std::optional<InsertType> type;

    std::string name() const {
        return type ? OSHelpers::FX::getFXName(*type) : OSHelpers::FX::getSlotId(id);
    }
};

/// Two units for a move to pass: a band that colours the chord, so that a unit's input changes
/// when it changes places, and a tool that leaves the chord as it is.
constexpr FXId neighbours[] = {FXId::eq4, FXId::insert5};
/// The band: a peak at the chord's middle.
constexpr EQ_BAND colouring{
    .enabled = 1, .shape = EQ_BAND::Shape::peak, .frequency = 440, .gain = 60, .q = 63};
/// The gate at its defaults holds this chord closed, so that its moves would be silent; opened, it
/// lets the chord through wherever it stands.
constexpr int8_t openGate = 64;

std::vector<Case> everyUnitAndInsertType() {
    std::vector<Case> cases;
    for (const auto id : OSHelpers::FX::getAllFXIds()) {
        if (std::ranges::count(neighbours, id) != 0)
            continue;
        if (id == FXId::insert1)
            for (const auto type : OSHelpers::FX::getAllInsertTypes())
                cases.push_back({id, type});
        else if (OSHelpers::FX::getInsertIndex(id) < 0)
            cases.push_back({id, std::nullopt});
    }
    return cases;
}

struct ChainEditClicks : LiveEditTest {
    static constexpr uint8_t allStepsOn = 0xff;

    ChainEditClicks() {
        EXPECT_TRUE(library.addBuiltRoom("Synth Verb 1"));
        setUpChain(engine);
    }

    /// The main group's chain with the neighbours in it, and every unit and insert type without
    /// the clicks that it makes by design.
    static void setUpChain(OS& engine) {
        auto& units = engine.image().fxGroups[size_t(mainFxGroup)].chain;
        // Crackles and scratches are clicks by design, at random: they would be read as the edit's.
        units.inserts[0].noise.crackle = 0;
        units.vinylizer.crackle = units.vinylizer.scratch = 0;
        units.inserts[0].gate.open = openGate;
        // So are the gate's steps: every step open, it holds the chord at a level.
        for (auto& bits : units.tranceGate.stepBits)
            bits.fill(allStepsOn);
        units.inserts[size_t(OSHelpers::FX::getInsertIndex(FXId::insert5))].properties.type =
            InsertType::tool;
        units.eq[size_t(OSHelpers::FX::getEqBandIndex(FXId::eq4))] = colouring;
        for (const auto id : neighbours)
            OSHelpers::FX::addToChain(engine, mainFxGroup, id, -1);
    }

    static void add(OS& engine, const Case& c) {
        if (c.type)
            engine.image().fxGroups[size_t(mainFxGroup)].chain.inserts[0].properties.type = *c.type;
        OSHelpers::FX::addToChain(engine, mainFxGroup, c.id, -1);
    }

    /// Brings the last unit of the chain to its front, or the first to its end: every unit changes
    /// places.
    enum class Move { up, down };
    void rotate(Move move) {
        std::vector<int> order(size_t(chain.properties.length()));
        std::iota(order.begin(), order.end(), 0);
        std::ranges::rotate(order, move == Move::up ? order.end() - 1 : order.begin() + 1);
        EXPECT_TRUE(OSHelpers::FX::reorderChain(engine, mainFxGroup, order));
    }

    /// A room that takes far longer to read and cut up than a unit takes to glide in.
    static void writeLongRoom() {
        constexpr double roomSeconds = 30.0;
        ImpulseSamples longRoom{44100, {}, {}};
        const auto left = noise(roomSeconds, 0.5, 1), right = noise(roomSeconds, 0.5, 2);
        for (size_t i = 0; i < left.size(); ++i) {
            const double decay = std::exp(-6.9 * double(i) / double(left.size()));
            longRoom.left.push_back(int16_t(std::lround(left[i] * decay * 32767)));
            longRoom.right.push_back(int16_t(std::lround(right[i] * decay * 32767)));
        }
        const auto file = Paths::folder(Paths::InLibrary::impulses)
                              .getChildFile(juce::String("Long Room") + impulseExtension);
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_TRUE(writeFileSafely(file, encodeImpulse(longRoom, "Long Room")));
    }

    /// All room, so that its coming changes the sound as much as it can.
    static void useLongRoom(FX_CHAIN_PRESET& into) {
        into.impulse.name = "Long Room";
        into.impulse.dry = 0;
        into.impulse.wet = 127;
    }

    /// Makes the edit while a chord plays: the room comes late, without a click or a cut.
    void expectALateRoomWithoutAClick(const std::function<void()>& edit) {
        LivePlayer player(*processor, {keyDown(57), keyDown(64), keyDown(69), keyDown(76)});
        player.waitUntil(settleSeconds);
        const double at = player.playedSeconds();
        const auto start = std::chrono::steady_clock::now();
        edit();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto sound = player.finish(at + took + 0.5);

        EXPECT_GT(took, 2 * FXChain::glideSeconds) << "the room came late";
        expectNoClickInPlaying(player, sound, at - readBefore, at + took + 0.3);
        EXPECT_GT(peak(slice(sound, at + took + 0.3, at + took + 0.5)), 0.01) << "the chord sounds";
    }

    FX_CHAIN_PRESET& chain = image.fxGroups[size_t(mainFxGroup)].chain;
    SampleLibrary library;
};

/// The loudest step of the chord between two times, by its RMS: a distortion flattens the chord's
/// peaks, so that the clean chord at the same loudness peaks higher.
double loudestBetween(const Signal& sound, double from, double to) {
    double loudest = 0.0;
    for (double step = from; step < to; step += levelStepSeconds)
        loudest = std::max(loudest, rms(slice(sound, step, step + levelStepSeconds)));
    return loudest;
}

/// How far a move lifts the chord above where it stands before and after the move, in dB: units
/// that glide out to the passed-by sound and back in, where they play far below it (a gate, a
/// talkbox, a rotary), would let the chord swell for the glide.
double swellOfAMove(const Signal& sound, double at, double dryLevel) {
    const double floor = dryLevel * std::pow(10.0, swellFloorDecibels / 20.0);
    const double during = loudestBetween(sound, at, at + moveSeconds);
    const double around =
        std::max(loudestBetween(sound, at - levelSeconds, at),
                 loudestBetween(sound, at + moveSeconds, at + moveSeconds + levelSeconds));
    return 20.0 * std::log10(std::max(during, floor) / std::max(around, floor));
}

TEST_F(ChainEditClicks, EveryUnitAndInsertTypeJoinsMovesAndLeavesAPlayingChainWithoutAClick) {
    struct Edit {
        const char* name;
        std::function<void(const Case&)> make;
        double heldFor; ///< until the next edit
    };
    const Edit edits[] = {
        {"added", [&](const Case& c) { add(engine, c); }, heardSeconds},
        {"moved up", [&](const Case&) { rotate(Move::up); }, stepSeconds},
        {"moved down", [&](const Case&) { rotate(Move::down); }, stepSeconds},
        {"removed", [&](const Case& c) { OSHelpers::FX::removeEffect(engine, mainFxGroup, c.id); },
         stepSeconds},
    };

    const auto cases = everyUnitAndInsertType();
    struct Made {
        std::string what;
        double seconds;
    };
    std::vector<Made> made;
    LivePlayer player(*processor, {keyDown(57), keyDown(64), keyDown(69), keyDown(76)});
    double next = settleSeconds;
    for (const auto& c : cases)
        for (const auto& [name, make, heldFor] : edits) {
            player.waitUntil(next);
            made.push_back({c.name() + " " + name, player.playedSeconds()});
            make(c);
            next = std::max(next, player.playedSeconds()) + heldFor;
        }
    const auto sound = player.finish(next);
    ASSERT_GT(peak(slice(sound, 0.1, settleSeconds)), 0.01) << "the chord sounds";
    const double dryLevel = rms(slice(sound, 0.1, settleSeconds));

    ClickReading worst;
    std::string worstEdit;
    for (const auto& [what, seconds] : made) {
        SCOPED_TRACE(what);
        const double from = seconds - readBefore, to = seconds + readUntil;
        expectNoClickInPlaying(player, sound, from, to, what);
        const bool moved = what.find(" moved ") != std::string::npos;
        const double swell = moved ? swellOfAMove(sound, seconds, dryLevel) : 0.0;
        EXPECT_LT(swell, swellDecibels) << what;
        const auto click = worstClick(sound, defaultRate, from, to);
        if (std::getenv("LUMAR_CLICK_VERBOSE"))
            fmt::print("{:<28} {:5.1f} dB at {:.3f} s, falls {:6.1f} dB, swells {:5.1f} dB\n", what,
                       click.decibels, click.seconds - seconds,
                       steepestFall(sound, defaultRate, from, to).decibels, swell);
        if (click.decibels > worst.decibels)
            worst = click, worstEdit = what;
    }
    fmt::print("{} chain edits, the worst {}: {:.1f} dB at {:.3f} s\n", made.size(), worstEdit,
               worst.decibels, worst.seconds);
}

// A unit's glide in may click at one moment of the chord and not at another: a gate fed an input
// that fades in with the glide would open part of the way into it, where the chord's peaks first
// cross its threshold, and its quick attack would click. Played offline, so that each join comes
// where it is asked, every unit joins at moments spread over the chord's lowest period, each on a
// new processor.
TEST_F(ChainEditClicks, EveryUnitAndInsertTypeJoinsAPlayingChordWithoutAClickWhereverItStands) {
    constexpr double lowestPeriod = 1.0 / 110.0; ///< of key 57
    constexpr int moments = 8;
    const auto chord = {keyDown(57), keyDown(64), keyDown(69), keyDown(76)};
    ClickReading worst;
    std::string worstEdit;
    for (const auto& c : everyUnitAndInsertType())
        for (int moment = 0; moment < moments; ++moment) {
            const auto fresh = makeProcessor();
            auto& freshEngine = fresh->getEngine();
            makeDark(freshEngine);
            setUpChain(freshEngine);
            const double at = settleSeconds + lowestPeriod * moment / moments;
            auto sound = playFrames(*fresh, size_t(std::lround(at * defaultRate)), chord);
            add(freshEngine, c);
            const auto after = playFrames(*fresh, size_t(readUntil * defaultRate));
            sound.insert(sound.end(), after.begin(), after.end());

            const auto what = fmt::format("{} added {:.2f} ms into the period", c.name(),
                                          1000.0 * (at - settleSeconds));
            SCOPED_TRACE(what);
            const double from = at - readBefore, to = at + readUntil;
            expectNoClick(sound, from, to);
            const auto click = worstClick(sound, defaultRate, from, to);
            if (std::getenv("LUMAR_CLICK_VERBOSE"))
                fmt::print("{:<44} {:5.1f} dB, falls {:6.1f} dB\n", what, click.decibels,
                           steepestFall(sound, defaultRate, from, to).decibels);
            if (click.decibels > worst.decibels)
                worst = click, worstEdit = what;
        }
    fmt::print("the worst join, {}: {:.1f} dB\n", worstEdit, worst.decibels);
}

// A long room comes while the unit already plays: the chord plays on meanwhile, and the room fades
// in, whether the unit is added or copied from another group.
TEST_F(ChainEditClicks, AnImpulseWhoseRoomComesLateJoinsAPlayingChainWithoutAClick) {
    writeLongRoom();
    useLongRoom(chain);
    expectALateRoomWithoutAClick(
        [&] { OSHelpers::FX::addToChain(engine, mainFxGroup, FXId::impulse, -1); });
}

TEST_F(ChainEditClicks, AnImpulseCopiedFromAnotherGroupJoinsAPlayingChainWithoutAClick) {
    constexpr int otherGroup = 0;
    writeLongRoom();
    useLongRoom(image.fxGroups[size_t(otherGroup)].chain);
    ASSERT_GE(OSHelpers::FX::addToChain(engine, otherGroup, FXId::impulse, -1), 0);
    expectALateRoomWithoutAClick([&] {
        EXPECT_GE(
            OSHelpers::FX::moveToGroup(engine, otherGroup, FXId::impulse, mainFxGroup, -1, true),
            0);
    });
}

} // namespace
} // namespace Kivo::test
