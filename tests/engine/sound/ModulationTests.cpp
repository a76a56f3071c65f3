/*
 * Checks that modulation reaches its target by the right amount and is gone once its route is
 * removed. Most tests send a source to pitch or detune, because the heard pitch then gives the
 * amount directly; the group route is read from the stereo balance and the tremolo from the level.
 * Edits to layer and group routes are followed by an update or a load before listening, while
 * several preset fields are changed under a sounding note without one. Timings assume a beat of
 * half a second.
 */
#include "engine/EngineFixture.h"
#include "framework/parameters/HostParameters.h"
#include "modulation/DestIds.h"

namespace Kivo::test {
namespace {

using Modulation = EngineTest;

constexpr double semitonesPerStep = 48.0 / 127; ///< of a route to a layer's pitch

/// The pitch every 20 ms.
std::vector<double> pitchTrace(Samples signal) {
    // Entry i covers the 20 ms that start at i * 20 ms, so index 13 begins at 260 ms. A remainder
    // shorter than a window is dropped.
    std::vector<double> trace;
    for (double at = 0; (at + 0.02) * defaultRate <= double(signal.size()); at += 0.02)
        trace.push_back(midiPitch(slice(signal, at, at + 0.02)));
    return trace;
}

} // namespace

TEST_F(Modulation, GlobalRoutesAddUpAndLeaveNothingBehind) {
    const int pitch = destIndex(0, LayerDest::pitch);
    route(0, GlobalSource::macro1, pitch, 16);
    route(1, GlobalSource::macro1, pitch, 8);
    preset.modSlots[1].curve = TransferCurve::soft;
    preset.modSlots[1].bipolar = 1;
    preset.macros[0].value = 0.25f;
    press(72);

    // At a macro value of 0.25 the first route gives 16 * 0.25 = 4 steps and the bipolar soft one
    // -8 * 0.25 = -2. Together they make 2 steps, or 0.76 semitones.
    const double both = 72 + (16 * 0.25 - 8 * 0.25) * semitonesPerStep;
    EXPECT_NEAR(listenToPitch(), both, 0.02);
    sound.update();
    EXPECT_NEAR(midiPitch(play(0.02)), both, 0.05) << "a commit must not add them again";

    preset.modSlots[0].amount = 0;
    EXPECT_NEAR(listenToPitch(), 72 - 8 * 0.25 * semitonesPerStep, 0.02);
    // An index beyond the known destinations must leave the route without effect.
    preset.modSlots[1].destinationIndex = 60000;
    EXPECT_NEAR(listenToPitch(), 72, 0.02);
}

TEST_F(Modulation, EveryKindOfGlobalSourceArrives) {
    bindParameter(HostParam::modWheel, &preset.modWheel);
    // With the wheel's own bend off, only the route under test can move the pitch.
    preset.pitchBend.enabled = 0;
    press(72);

    using enum GlobalSource;
    const std::pair<GlobalSource, std::function<void()>> sources[] = {
        {modWheel, [&] { controller(1, 127); }},
        {cc23, [&] { controller(23, 127); }},
        {pitchBend, [&] { bend(16383); }},
        {aftertouch, [&] { setParameter(HostParam::aftertouch, 1); }},
        {automation8, [&] { setParameter(HostParam::automationSource1 + 7, 1); }},
        {macro4, [&] { preset.macros[3].value = 1; }},
    };
    for (const auto& [source, raise] : sources) {
        // Each pass reuses slot 0, so a source raised earlier no longer counts. A full detune
        // route is one semitone; the bend wheel rests at its middle and so already adds half of it
        // before it is raised.
        route(0, source, destIndex(0, OscDest::detune), 127);
        EXPECT_NEAR(listenToPitch(), source == pitchBend ? 72.5 : 72, 0.02) << int(source);
        raise();
        EXPECT_NEAR(listenToPitch(), 73, 0.02) << int(source);
    }
}

TEST_F(Modulation, APresetLfoRunsInTimeAtItsDepth) {
    preset.lfos[2] = {.shape = PresetLfoShape::square,
                      .tempoSync = 1,
                      .syncedSpeed = 5, // a beat
                      .depth = 64,
                      .smoothing = 0,
                      .retrigger = 1};
    route(0, GlobalSource::lfo3, destIndex(0, OscDest::detune), 127);
    sound.update();
    press(84);
    const auto trace = pitchTrace(play(0.6));
    // The square is low for the first half of its beat and high for the second, changing at 250
    // and 500 ms. The readings stand on both sides of those edges, and a depth of 64 / 127 makes
    // the upper pitch 84.504.
    for (const auto [at, pitch] : {std::pair{11, 84.0}, {13, 84.504}, {23, 84.504}, {26, 84.0}})
        EXPECT_NEAR(trace[size_t(at)], pitch, 0.03) << at;
}

TEST_F(Modulation, ALayerRouteMovesEachVoiceByItsOwnAmount) {
    layer.modSlots[0] = {.source = "vel", .destination = "Ptch", .amount = 16};
    sound.update();
    press(72, 127);
    press(60, 32);
    const auto chord = play(0.4);
    // Both voices share the route but not the velocity: the first rises by the full 6.05
    // semitones, the second by 32 / 127 of that, or 1.52.
    EXPECT_GT(amplitudeAt(chord, noteHertz(72 + 16 * semitonesPerStep)), 0.2);
    EXPECT_GT(amplitudeAt(chord, noteHertz(60 + 16 * semitonesPerStep * 32 / 127)), 0.2);

    layer.modSlots[0] = {};
    sound.update();
    release(60);
    EXPECT_NEAR(listenToPitch(), 72, 0.02);
}

TEST_F(Modulation, AFunctionCombinesTwoSources) {
    constexpr uint8_t multiply = 6;
    layer.functions[2] = {.sourceA = "vel", .sourceB = "key", .operation = multiply};
    layer.modSlots[0] = {.source = "func3", .destination = "Ptch", .amount = 32};
    sound.update();
    press(72, 64);
    // The product of velocity and key is 0.504 * 0.567 = 0.286, and 32 steps are 12.09 semitones,
    // so the pitch rises by 3.46.
    EXPECT_NEAR(listenToPitch(), 72 + 32 * semitonesPerStep * (64 / 127.0) * (72 / 127.0), 0.02);

    layer.functions[2].enabled = 0;
    sound.update();
    EXPECT_NEAR(listenToPitch(), 72, 0.02);
}

TEST_F(Modulation, AnEnvelopeRestartsWithEachNoteOrRunsOnForTheLayer) {
    // The default shape is a triangle over one bar of two seconds.
    layer.modSlots[0] = {.source = "env2", .destination = "Dtn", .amount = 127};
    for (const bool retrigger : {true, false}) {
        layer.envelopes[1].retrigger = retrigger;
        sound.update();
        press(48);
        play(0.5);
        press(84);
        release(48);
        // The triangle climbs one semitone in its first second. Restarted by the second note it is
        // heard near 0.1; running on from the first note, half a second earlier, near 0.6.
        EXPECT_NEAR(listenToPitch(), retrigger ? 84.1 : 84.6, 0.03);
        release(84);
        play(0.05);
    }
}

TEST_F(Modulation, AGroupRouteMovesItsEffectAndLeavesNothingBehind) {
    layer.properties.fxGroup = 2;
    auto& group = preset.fxGroups[2];
    group.properties.enabled = 1;
    group.chain.inserts[0].properties.enabled = 1;
    group.chain.inserts[0].properties.type = InsertType::tool;
    group.lfos[1].shape = LfoShape::constant;
    load();
    press(72);
    const auto balance = [&] {
        play(0.1);
        const auto [left, right] = playStereo(0.05);
        return rms(right) / rms(left);
    };
    const double centred = balance();

    // The route must do just what the knob does.
    auto& knob = group.chain.inserts[0].tool.pan;
    knob += 30;
    const double turned = balance();
    EXPECT_GT(turned, centred * 1.2);
    // The knob goes back first, or the route would add its 30 to a pan that is already turned.
    knob -= 30;
    group.modSlots[0] = {.source = "LFO2", .amount = 30};
    group.modSlots[0].destination.assign(localDestId(destIndex(2, 0, InsertDest::toolPan)));
    sound.update();
    EXPECT_NEAR(balance(), turned, 0.01);

    group.modSlots[0] = {};
    sound.update();
    EXPECT_NEAR(balance(), centred, 0.01);
}

TEST_F(Modulation, ALayerLfoMakesTremoloAndFadesIn) {
    layer.lfos[0] = {.shape = LfoShape::square,
                     .speed = 28, // a beat
                     .trigger = LfoTrigger::noteOn,
                     .smoothing = 0,
                     .toVolume = 64};
    sound.update();
    press(84);
    const auto tremolo = play(0.5);
    // The two windows lie in opposite halves of the beat. The low half loses 64 of 127 and keeps
    // 63.
    EXPECT_NEAR(rms(slice(tremolo, 0.1, 0.2)) / rms(slice(tremolo, 0.35, 0.45)), 63.0 / 127, 0.01);
    release(84);

    layer.lfos[0] = {.shape = LfoShape::constant,
                     .depth = 0,
                     .depthEnvelope = {.delay = 30, .attack = 30, .level = 127}}; // 198 ms each
    layer.modSlots[0] = {.source = "LFO1", .destination = "Dtn", .amount = 127};
    sound.update();
    play(0.05);
    press(84);
    const auto trace = pitchTrace(play(0.5));
    // The reading at 160 ms falls within the delay, the one centred on 290 ms is (290 - 198) / 198
    // = 0.46 into the attack, and the one at 440 ms comes after its end.
    for (const auto [at, pitch] : {std::pair{8, 84.0}, {14, 84.46}, {22, 85.0}})
        EXPECT_NEAR(trace[size_t(at)], pitch, 0.03) << at;
}

TEST_F(Modulation, AnArpeggiatorLfoRunsOnAcrossTheSteps) {
    layer.arp.enabled = 1;
    layer.arp.gate = 64; // eighths, of which a bar holds eight
    layer.lfos[1] = {.shape = LfoShape::square, .speed = 22, .smoothing = 0}; // two beats
    layer.modSlots[0] = {.source = "LFO2", .destination = "Dtn", .amount = 127};
    for (const auto trigger : {LfoTrigger::arpeggiator, LfoTrigger::noteOn}) {
        layer.lfos[1].trigger = trigger;
        sound.update();
        press(72);
        // A step lasts 250 ms and the LFO turns high after 500 ms. Running on, it raises the third
        // and fourth steps and is low again for the fifth; restarted by each step's note, it never
        // gets that far.
        const int later = trigger == LfoTrigger::arpeggiator ? 73 : 72;
        EXPECT_EQ(notesOf(transcribe(play(1.2))), (std::vector{72, 72, later, later, 72}));
        release(72);
        play(0.4);
    }
}

TEST_F(Modulation, TheWheelBendsWithinItsRangesAtItsSpeed) {
    preset.pitchBend = {.rangeUp = 12, .rangeDown = -3, .speed = 0}; // 100 semitones a second
    press(84);
    bend(16383);
    const auto rise = play(0.2);
    // The window is centred on 60 ms, by which time the glide has covered 6 of its 12 semitones.
    EXPECT_NEAR(midiPitch(slice(rise, 0.056, 0.064)), 90, 0.2);
    EXPECT_NEAR(midiPitch(slice(rise, 0.13, 0.2)), 96, 0.02);

    bend(0);
    // From 12 up to 3 down is 15 semitones, which takes exactly these 150 ms.
    play(0.15);
    EXPECT_NEAR(listenToPitch(), 81, 0.02);
    preset.pitchBend.enabled = 0;
    // Switching the bend off does not glide: at the wheel's speed the 3 semitones would take 30
    // ms, yet the pitch is back after 5.
    EXPECT_NEAR(midiPitch(slice(play(0.03), 0.005, 0.03)), 84, 0.03);
}

TEST_F(Modulation, VibratoFollowsTheSquareOfTheModWheel) {
    preset.vibrato = {.speed = 36, .depth = 127, .enabled = 1}; // 2 Hz, three semitones
    preset.modWheel = 0.5f;
    press(84);
    // One cycle lasts 0.5 s, so the trace meets both extremes. Half the wheel gives a quarter of
    // the depth: 3 * 0.25 = 0.75 semitones each way.
    const auto [lowest, highest] = std::ranges::minmax(pitchTrace(play(0.6)));
    EXPECT_NEAR(highest, 84.75, 0.03);
    EXPECT_NEAR(lowest, 83.25, 0.03);
}

} // namespace Kivo::test
