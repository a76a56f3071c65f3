/*
 * Measures how loud a note comes out after one control is edited, and compares it with an unedited
 * note or with a knob known to do the same. The table tests build a new engine for each reading
 * through playEdited, so no edit reaches the next case. The tests on the Levels fixture keep one
 * engine and change it step by step, so the order of their edits and waits matters. The last two
 * tests drive the subsonic filter directly, without an engine.
 */
#include "dsp/effects/CutSubsonic.h"
#include "engine/EngineFixture.h"

#include <numbers>

namespace Kivo::test {
namespace {

using Levels = EngineTest;
using Edit = std::function<void(PlayedEngine&)>;

constexpr double square(double x) {
    return x * x;
}

// The edit runs before the preset is loaded and the note pressed, so it may change preset fields,
// engine settings or controllers alike. The first 0.2 s are played and dropped, so that only the
// settled sound is measured.
StereoSignal playEdited(const Edit& edit, int note = 84, int velocity = 127) {
    const auto engine = makeEngine();
    edit(*engine);
    engine->load();
    engine->press(note, velocity);
    engine->play(0.2);
    return engine->playStereo(0.1);
}

} // namespace

TEST(Level, EachControlScalesTheSoundByItsLaw) {
    const auto macro = [](PlayedEngine& e, GlobalDest dest, float value) {
        e.route(0, GlobalSource::macro1, destIndex(dest), 127);
        e.preset.macros[0].value = value;
    };
    // Each factor is relative to an unedited note at key 84 and velocity 40. Most knobs act by
    // their square: a boost of 32 against the usual 64 gives (32 / 64)^2 = 0.25, and an output of
    // 96 gives (96 / 64)^2 = 2.25. Velocity acts linearly, as 40 / 127, or as (127 - 40) / 127 =
    // 87 / 127 when inverted.
    const std::tuple<const char*, Edit, double> cases[] = {
        {"volume", [](auto& e) { e.layer.amp.volume = 127; }, square(127 / 89.0)},
        {"boost", [](auto& e) { e.preset.properties.volumeBoost = 32; }, 0.25},
        {"output", [](auto& e) { e.preset.properties.outputLevel = 96; }, 2.25},
        {"output gain", [](auto& e) { e.instance.sound.outputGain = OutputGain::minus6dB; }, 0.5},
        {"bad output gain", [](auto& e) { e.instance.sound.outputGain = OutputGain(100); }, 2},
        {"gain up", [](auto& e) { e.layer.properties.gain = 127; }, 16},
        {"gain down", [](auto& e) { e.layer.properties.gain = -64; }, square(63 / 127.0)},
        {"velocity", [](auto& e) { e.layer.amp.velocityTracking = 127; }, 40 / 127.0},
        {"inverse", [](auto& e) { e.preset.properties.velocityToVolume = -127; }, 87 / 127.0},
        {"sustain", [](auto& e) { e.layer.amp.sustain = 64; }, square(64 / 127.0)},
        {"section down", [](auto& e) { e.preset.ampMod.sustain = -64; }, square(63 / 127.0)},
        {"section up",
         [&](auto& e) {
             // The knob is at zero, so the whole sustain comes from the macro: half of 127 is
             // 63.5, which counts as the whole step 63.
             e.layer.amp.sustain = 0;
             macro(e, GlobalDest::ampSustain, 0.5f);
         },
         square(63 / 127.0)},
        {"section locked off",
         [](auto& e) {
             // The same offset as in "section down", but the lock keeps it from acting, so the
             // level stays at the reference.
             e.preset.ampMod.sustain = -64;
             e.instance.sound.ampModLock.bits = SectionLock::globalOffBit;
         },
         1},
        {"global volume", [&](auto& e) { macro(e, GlobalDest::volume, 0.5f); }, square(0.75)},
        {"expression",
         [](auto& e) {
             e.followsVolumeAndExpression = true;
             e.controller(11, 64);
         },
         64 / 127.0},
        {"expression ignored", [](auto& e) { e.controller(11, 64); }, 1},
        {"key fade",
         [](auto& e) {
             // Key 84 lies one key above the range, inside its fade of three keys, and keeps three
             // quarters before squaring.
             e.oscillator.rangesEnabled = 1;
             e.oscillator.keyRange = {.high = 83, .fadeOut = 3};
         },
         square(0.75)},
        {"velocity range",
         [](auto& e) {
             // Velocity 40 is five below the low end and the fade covers only four, so nothing is
             // heard.
             e.oscillator.rangesEnabled = 1;
             e.oscillator.velocityRange = {.fadeIn = 4, .low = 45};
         },
         0},
        {"oscillator mute", [](auto& e) { e.oscillator.mute = 1; }, 0},
        {"unused solo", [](auto& e) { e.preset.oscillators[9].solo = 1; }, 1},
        {"oscillator off", [](auto& e) { e.preset.oscillatorMatrix[0].off = 1; }, 0},
        {"layer mute", [](auto& e) { e.layer.properties.mute = 1; }, 0},
        {"layer off", [](auto& e) { e.preset.featureMatrix[0].layerOff = 1; }, 0},
        {"solo of a disabled layer", [](auto& e) { e.preset.properties.layerSoloMask = 2; }, 1},
        {"solo of another layer",
         [](auto& e) {
             // Bit 1 of the mask solos the second layer. It silences the first only because that
             // layer is enabled here; in the case before, the same mask changes nothing.
             e.preset.layers[1].properties.enabled = 1;
             e.preset.properties.layerSoloMask = 2;
         },
         0},
        {"solo beats mute",
         [](auto& e) { e.preset.properties.layerSoloMask = e.layer.properties.mute = 1; }, 1},
        {"unknown group", [](auto& e) { e.layer.properties.fxGroup = -7; }, 1},
        {"bypassed group",
         [](auto& e) {
             e.layer.properties.fxGroup = 4;
             e.preset.fxGroups[4].properties.enabled = 1;
             e.preset.fxGroups[4].chain.properties.bypass = 1;
         },
         1},
    };

    const auto level = [](const Edit& edit) {
        return amplitudeAt(playEdited(edit, 84, 40).left, noteHertz(84));
    };
    const double reference = level([](auto&) {});
    // The tolerance has a fixed part for the cases that expect silence and a proportional part for
    // the loud ones, such as the gain of 16.
    for (const auto& [name, edit, factor] : cases)
        EXPECT_NEAR(level(edit) / reference, factor, 0.002 + factor * 0.002) << name;
}

TEST(Level, PanControlsPlaceTheVoice) {
    const std::pair<Edit, double> cases[] = {
        {[](auto& e) { e.layer.amp.pan = 32; }, 32 / 127.0},
        {[](auto& e) { e.preset.ampMod.pan = 64; }, 1 - square(63 / 127.0)},
        {[](auto& e) { e.layer.amp.keyTracking = 127; }, 64 / 127.0 + 20 * 0.02},
        {[](auto& e) { e.layer.amp.spread = 64; }, 32 / 127.0},
    };
    // The oscillator has a pan of its own at 64 of 127, slightly right of centre. Its
    // right-to-left ratio is divided out below, so that only the layer's pan is left.
    const double oscillatorBalance = std::tan(std::numbers::pi / 2 * 64 / 127);
    for (const auto& [edit, position] : cases) {
        const auto [left, right] = playEdited(edit);
        // Under an equal-power law the left side is the cosine and the right side the sine of the
        // pan angle, so the arctangent of their ratio gives the position back: 0 is hard left and
        // 1 hard right.
        const double angle = std::atan2(rms(right) / oscillatorBalance, rms(left));
        EXPECT_NEAR(angle / (std::numbers::pi / 2), position, 0.002);
    }
}

TEST(Filters, EveryControlMovesTheCutoffAsTheKnobWould) {
    const auto level = [](const Edit& edit) {
        const auto sound = playEdited(
            [&](PlayedEngine& e) {
                e.layer.filters[1] = {.enabled = 1,
                                      .type = FilterType::qualityLowPass12,
                                      .cutoff = 60,
                                      .envelopeAmount = 0,
                                      .keyTracking = 0,
                                      .velocityTracking = 0,
                                      .sustain = 127};
                edit(e);
            },
            96, 64);
        return toDecibels(amplitudeAt(sound.left, noteHertz(96)));
    };
    const auto filter = [](PlayedEngine& e) -> auto& { return e.layer.filters[1]; };

    // The knobs are chosen so that each result falls on a whole step of the cutoff.
    const std::pair<Edit, int8_t> cases[] = {
        {[&](auto& e) { filter(e).envelopeAmount = 20; }, 80},
        {[&](auto& e) { filter(e).keyTracking = 30; }, 79},       // 30 * 32 keys / 6400
        {[&](auto& e) { filter(e).velocityTracking = -21; }, 55}, // 1 - 21/127 * 64/127
        {[](auto& e) { e.preset.filterMod.cutoff = 19; }, 70},
        {[](auto& e) { e.preset.filterMod.envelope = 15; }, 75},
        {[](auto& e) { e.layer.modSlots[0] = {"key", "Cut2", 33}; }, 85},
    };
    // Each edit must sound like the cutoff knob set to the stated step. From 60, key tracking adds
    // 30 * 32 / 6400 of 127, which is 19, and gives 79; the velocity factor of 0.917 gives 55; the
    // key route adds 33 * 96 / 127 = 25 and gives 85.
    for (const auto& [edit, cutoff] : cases)
        EXPECT_NEAR(level(edit), level([&](auto& e) { filter(e).cutoff = cutoff; }), 0.1)
            << int(cutoff);
    // Shows that the level does react to the cutoff; if it did not, the comparisons above would
    // pass whatever the controls did.
    EXPECT_GT(level(cases[0].first), level([](auto&) {}) + 6);
}

TEST_F(Levels, FiltersRunInSeriesOrInParallel) {
    const FILTER_PRESET closed{.enabled = 1, .cutoff = 0, .envelopeAmount = 0, .keyTracking = 0};
    press(96);
    const double dry = listenToLevel();

    // In series the first filter, closed at cutoff 0, silences everything. The second becomes a
    // high-pass at the same cutoff, which lets the note through once the two run side by side.
    layer.filters = {closed, closed};
    layer.filters[1].type = FilterType::qualityHighPass12;
    sound.update();
    play(0.3);
    EXPECT_LT(listenToLevel(), dry * 0.01);

    layer.filterRouting = {.parallel = 1, .mix = 42};
    sound.update();
    // Only the high-pass branch is heard, so the level is its share of an equal-power mix: sin(pi
    // / 2 * 42 / 127) = 0.50.
    EXPECT_NEAR(listenToLevel() / dry, std::sin(std::numbers::pi / 2 * 42 / 127), 0.02);
}

TEST_F(Levels, TheOnsetIsShapedBySpikeDeclickAndDelay) {
    // The key is high so that a window of 2 ms still holds about eight cycles. The wait after the
    // release lets each note die away before the next one is struck.
    const auto strike = [&] {
        press(108);
        const auto note = play(0.2);
        release(108);
        play(0.3);
        return note;
    };
    const auto plain = strike();
    const auto relativeAt = [&](Samples note, double seconds) {
        return rms(slice(note, seconds, seconds + 0.002)) /
               rms(slice(plain, seconds, seconds + 0.002));
    };

    layer.amp.spike = 127;
    const auto spiked = strike();
    EXPECT_NEAR(relativeAt(spiked, 0.095), 3, 0.05);
    EXPECT_NEAR(relativeAt(spiked, 0.125), 1, 0.05);

    layer.amp.spike = 0;
    layer.amp.declick = 127;
    // The fade-in closes 0.0075 of the remaining gap per sample. After 3 ms, or 132 samples, the
    // level is 1 - exp(-0.99) = 0.63 of the plain note.
    EXPECT_NEAR(relativeAt(strike(), 0.003), 1 - std::exp(-0.0075 * 132), 0.08);

    layer.amp.declick = 0;
    oscillator.delay = 100;
    // Dividing the sample index by 44.1 gives milliseconds, so a delay of 100 is 100 ms.
    EXPECT_NEAR(onsetIndex(strike(), 0.02) / 44.1, 100, 1.5);
}

TEST_F(Levels, MetersAndLightsFollowTheNotes) {
    addLayer(5).keyZone = 1;
    // Layer 5 now answers only from key 70 up. Key 72 starts a voice in both layers and key 60 in
    // the first alone, which makes the three voices below.
    preset.keyZones.zones[1].low = 70;
    load();
    sound.mixer.metering = true;
    EXPECT_FALSE(sound.findDisplayVoice());

    press(72);
    press(60);
    play(0.05);
    EXPECT_EQ(sound.getVoiceCount(), 3);
    EXPECT_NEAR(sound.activity().ofConnection(5, 5), 150, 2);
    EXPECT_EQ(sound.activity().ofConnection(5, 0), 0);
    EXPECT_GT(sound.layers[5].peaks.left, 0.1f);
    // The display follows the newest voice, or the newest within the layer it asks for.
    EXPECT_EQ(sound.findDisplayVoice(), voices().active()[2]->number);
    EXPECT_EQ(sound.findDisplayVoice(Voices::any, 5), voices().active()[1]->number);

    sound.releaseLayerVoices(5);
    play(0.2);
    EXPECT_FALSE(sound.findDisplayVoice(5));
    EXPECT_EQ(sound.layers[5].peaks.left, 0.0f);
    EXPECT_EQ(sound.activity().ofLayer(0), 0);
}

TEST(SubsonicCut, IsFourHighPassesAtThirtyRadiansASecond) {
    fx::CutSubsonic cut;
    cut.setSampleRate(defaultRate);
    auto left = impulse(2.0), right = left;
    cut.process({left, right});
    // Four one-pole high-passes in a row give the square of 1 / (1 + (30 / w)^2). Near 4.8 Hz, w
    // is about 30 and a quarter of the level remains.
    for (const double hertz : {2.0, 4.8, 20.0, 1000.0})
        EXPECT_NEAR(responseAt(right, hertz),
                    square(1 / (1 + square(30 / (2 * std::numbers::pi * hertz)))), 0.003);
}

TEST(SubsonicCut, PassesUntilItKnowsTheRateAndRunsOnThroughAReset) {
    fx::CutSubsonic cut, twin;
    Signal left(512, 0.5f), right = left;
    cut.process({left, right});
    EXPECT_EQ(peak(left), 0.5) << "without a rate it passes the sound";

    // A constant pushed through in blocks, with a reset in between.
    for (auto* unit : {&cut, &twin})
        unit->setSampleRate(defaultRate);
    Signal heard, steady;
    for (int block = 0; block < 2000; ++block) {
        // Only one of the two units is reset, after about 5.8 s, when the constant has long faded.
        // A filter that restarted would let it through again as a new step.
        if (block == 1000)
            cut.reset();
        Signal a(256, 0.5f), b = a, c = a, d = a;
        cut.process({a, b});
        twin.process({c, d});
        heard.insert(heard.end(), a.begin(), a.end());
        steady.insert(steady.end(), c.begin(), c.end());
    }
    EXPECT_EQ(heard, steady) << "a reset must not restart the filter";
    EXPECT_LT(peak(slice(heard, 10.0, 11.0)), 1e-4) << "DC fades to nothing";
}

} // namespace Kivo::test
