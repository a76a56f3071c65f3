// While nothing sounds, the engine's ticks take shortcuts that keep only time, and once nothing
// moves but clocks in closed form it rests through whole blocks and catches them up at the next
// one that runs. An engine that has rested so must play what one that did the whole work of every
// tick plays, to the last bit: its sound, its trance gates' places and its LFOs' phases, those
// that displays read during the rest among them. The one exception is a main group that falls
// asleep once its tails have rung out, as every other group does.
#include "dsp/core/stages/SilenceDetector.h"
#include "dsp/effects/units/gate/TranceGate.h"
#include "engine/EngineFixture.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIds.h"

#include <functional>

using namespace Kivo;
using namespace Kivo::test;
using OSHelpers::FX::FXId;

namespace {

constexpr double phraseSeconds = 0.6;

struct RestCase {
    const char* name;
    std::function<void(PlayedEngine&)> setUp;
    /// A phrase before the rest, whose release and tails ring out into it.
    bool playsBefore = false;
    /// An edit in the middle of the rest, as the editor makes one.
    std::function<void(PlayedEngine&)> whileResting = [](PlayedEngine&) {};
    /// An edit between the rest's last block and the phrase's first.
    std::function<void(PlayedEngine&)> beforeNote = [](PlayedEngine&) {};
    /// What the main group does in the rest, where the case is about it.
    enum class MainGroup {
        any,
        /// Falls asleep once its tails are below the floor, and the phrase wakes it.
        sleeps,
        staysAwake,
    } mainGroup = MainGroup::any;
    double restSeconds = 3.0;
    /// Whether the engine rests through whole blocks before the phrase: not while a modulator
    /// that no closed form follows runs, or one that moves reaches the sound.
    bool restsWholly = false;
};

/// What an engine played, and where its clocks stood.
struct Heard {
    std::vector<float> sound, clocks;
    bool mainGroupAsleep = false; ///< when the phrase began
    uint32_t restedSlices = 0;    ///< before the phrase
    /// Where in `sound` the phrase begins, its first ticks end and its release begins.
    size_t phrase = 0, afterWake = 0, release = 0;

    /// How loud the sound is, in dB, from one place to another.
    double levelOf(size_t from, size_t to) const {
        return toDecibels(rms(Samples(sound).subspan(from, to - from)));
    }
    Samples wake() const { return Samples(sound).subspan(phrase, afterWake - phrase); }
};

void useGroup(PlayedEngine& engine, int group, std::initializer_list<FXId> units) {
    auto& record = engine.preset.fxGroups[size_t(group)];
    record.properties.enabled = 1;
    for (const auto unit : units)
        OSHelpers::FX::addToChain(record.chain, unit);
}

/// The layer plays through group 0, whose trance gate keeps the group awake while nothing sounds.
FX_GROUP_PRESET& gateTheLayer(PlayedEngine& engine) {
    useGroup(engine, 0, {FXId::tranceGate});
    engine.layer.properties.fxGroup = 0;
    auto& group = engine.preset.fxGroups[0];
    group.chain.tranceGate.enabled = 1;
    return group;
}

void playEveryStep(TG_PRESET& gate) {
    for (int step = 0; step < TG_PRESET::maxSteps; ++step)
        for (const auto channel : {TG_PRESET::left, TG_PRESET::right})
            gate.setStepOn(channel, step, true);
}

void append(std::vector<float>& to, const Signal& from) {
    to.insert(to.end(), from.begin(), from.end());
}

/// What the engine plays through a rest and the phrase after it, then where its clocks stand.
Heard restThenPlay(const RestCase& sound, bool restsCheaply) {
    const auto engine = makeEngine();
    sound.setUp(*engine);
    engine->load();
    engine->sound.restsCheaply = restsCheaply;
    const auto restedBefore = engine->getRestedSlices();
    if (sound.playsBefore) {
        engine->press({60, 67});
        engine->play(0.3);
        engine->release({60, 67});
    }

    Heard heard;
    const auto hear = [&](double seconds) {
        const auto part = engine->playStereo(seconds);
        append(heard.sound, part.left);
        append(heard.sound, part.right);
    };
    hear(sound.restSeconds / 2);
    sound.whileResting(*engine);
    hear(sound.restSeconds / 2);
    // The group LFOs that rested start afresh with the phrase, so where they stand counts from
    // its first tick; the trance gates keep time throughout. Those of a group that is heard show
    // their phase in the routing inspector while nothing plays, so it must stand where every
    // tick's whole work leaves it before the phrase too.
    for (int group = 0; group < numFxGroups; ++group)
        if (engine->preset.fxGroups[size_t(group)].properties.enabled != 0)
            for (const auto& lfo : engine->sound.fxGroups[size_t(group)].lfos)
                heard.clocks.push_back(lfo.getVoicePhase(sharedVoice));
    for (int lfo = 0; lfo < OS_PRESET::numLfos; ++lfo)
        heard.clocks.push_back(
            engine->sound.globalModulation.lfo(lfo).getVoicePhase(GlobalModulation::lfoVoice));
    heard.restedSlices = engine->getRestedSlices() - restedBefore;
    const auto noteClocks = [&](bool lfos) {
        for (auto& group : engine->sound.fxGroups) {
            for (const auto& lfo : group.lfos)
                if (lfos)
                    heard.clocks.insert(heard.clocks.end(), {lfo.getVoicePhase(sharedVoice),
                                                             lfo.getBipolarOutput(sharedVoice)});
            if (const auto* gate = group.effects.effect<TranceGate>(FXId::tranceGate))
                heard.clocks.push_back(gate->getPlayPosition());
        }
    };
    constexpr double firstTicks = 0.005;
    sound.beforeNote(*engine);
    heard.mainGroupAsleep = engine->sound.fxGroups[mainFxGroup].effects.isAsleep();
    heard.phrase = heard.sound.size();
    engine->press({57, 64});
    hear(firstTicks);
    heard.afterWake = heard.sound.size();
    noteClocks(true);
    hear(phraseSeconds - firstTicks);
    engine->release({57, 64});
    heard.release = heard.sound.size();
    hear(phraseSeconds);
    noteClocks(false);
    return heard;
}

} // namespace

TEST(Rest, AnEngineThatRestedPlaysAsOneThatDidEveryTicksWholeWork) {
    const RestCase sounds[] = {
        {"a free-running preset LFO on the pitch",
         [](PlayedEngine& engine) {
             engine.preset.lfos[0] = {.shape = PresetLfoShape::sine, .speed = 70};
             engine.route(0, GlobalSource::lfo1, destIndex(GlobalDest::pitch), 30);
         }},
        {"a tempo-synced preset LFO on the cutoff",
         [](PlayedEngine& engine) {
             engine.layer.filters.front() = {.enabled = 1, .cutoff = 60, .resonance = 30};
             engine.preset.lfos[1] = {.tempoSync = 1, .syncedSpeed = 9};
             engine.route(1, GlobalSource::lfo2, destIndex(GlobalDest::filterCutoff), 60);
         }},
        {.name = "a trance gate, and group LFOs without routes, in the layer's group",
         .setUp =
             [](PlayedEngine& engine) {
                 auto& group = gateTheLayer(engine);
                 group.chain.tranceGate.speed = 3;
                 group.chain.tranceGate.mix = 127;
                 group.lfos[0] = {.shape = LfoShape::triangle, .speed = 50};
                 group.lfos[1] = {.shape = LfoShape::square, .speed = 30, .trigger = 1};
             },
         .restsWholly = true},
        // A gate whose group sleeps glides on through its pattern's steps, from the target before
        // each change, and one that plays the same on every step only keeps time. Half a minute of
        // ticks is caught up at once, with the preset's LFOs and the vibrato running on beside.
        {.name = "a long rest of a trance gate, group LFOs and free preset LFOs without routes",
         .setUp =
             [](PlayedEngine& engine) {
                 auto& group = gateTheLayer(engine);
                 group.chain.tranceGate.speed = 5;
                 group.chain.tranceGate.mix = 127;
                 group.chain.tranceGate.length = 13;
                 group.chain.tranceGate.loopStart = 4;
                 playEveryStep(group.chain.tranceGate);
                 group.lfos[0] = {.shape = LfoShape::sine, .speed = 77};
                 engine.preset.lfos[2] = {.shape = PresetLfoShape::triangle, .speed = 90};
                 engine.preset.vibrato = {.speed = 80, .depth = 40, .enabled = 1};
                 engine.preset.modWheel = 0.5f;
             },
         .restSeconds = 30.0,
         .restsWholly = true},
        // The host's new tempo reaches the synced clocks at the tick where it comes, in the
        // middle of the rest.
        {.name = "a tempo change in the middle of the rest, with a gate and a synced group LFO",
         .setUp =
             [](PlayedEngine& engine) {
                 auto& group = gateTheLayer(engine);
                 playEveryStep(group.chain.tranceGate);
                 group.lfos[0] = {.shape = LfoShape::triangle, .speed = 40, .sync = 1};
                 engine.setTempo(100.0);
             },
         .whileResting = [](PlayedEngine& engine) { engine.setTempo(151.0); },
         .restsWholly = true},
        // What it adds moves, so the ticks run on.
        {"a free preset LFO on the delay's mix in the layer's group",
         [](PlayedEngine& engine) {
             useGroup(engine, 0, {FXId::delay});
             engine.layer.properties.fxGroup = 0;
             engine.preset.fxGroups[0].chain.delay.enabled = 1;
             engine.preset.lfos[0] = {.shape = PresetLfoShape::sine, .speed = 70};
             engine.route(0, GlobalSource::lfo1, destIndex(0, GroupDest::delayMix), 100);
         }},
        // A clock whose speed moves from tick to tick follows no closed form, so the ticks run on.
        {"a preset LFO that moves another's speed, which moves the pitch",
         [](PlayedEngine& engine) {
             engine.preset.lfos[0] = {.shape = PresetLfoShape::sine, .speed = 70};
             engine.preset.lfos[1] = {.shape = PresetLfoShape::triangle, .speed = 40};
             engine.route(0, GlobalSource::lfo1, destIndex(GlobalDest::lfo2Speed), 60);
             engine.route(1, GlobalSource::lfo2, destIndex(GlobalDest::pitch), 30);
         }},
        // A square's route stands for half its cycle, and then moves the clock that it reaches.
        {.name = "a slow square preset LFO that moves another's speed",
         .setUp =
             [](PlayedEngine& engine) {
                 engine.preset.lfos[0] = {.shape = PresetLfoShape::square, .speed = 10};
                 engine.preset.lfos[1] = {.shape = PresetLfoShape::triangle, .speed = 40};
                 engine.route(0, GlobalSource::lfo1, destIndex(GlobalDest::lfo2Speed), 60);
             },
         .restSeconds = 12.0},
        // One of no depth adds nothing, and lets the engine rest.
        {.name = "a preset LFO of no depth on the pitch",
         .setUp =
             [](PlayedEngine& engine) {
                 engine.preset.lfos[0] = {.shape = PresetLfoShape::square, .speed = 10, .depth = 0};
                 engine.route(0, GlobalSource::lfo1, destIndex(GlobalDest::pitch), 60);
             },
         .restsWholly = true},
        {"a preset LFO that moves the trance gate's speed",
         [](PlayedEngine& engine) {
             auto& group = gateTheLayer(engine);
             group.chain.tranceGate.mix = 127;
             playEveryStep(group.chain.tranceGate);
             engine.preset.lfos[0] = {.shape = PresetLfoShape::sine, .speed = 70};
             engine.route(0, GlobalSource::lfo1, destIndex(ArpGateDest::gateSpeed), 60);
         }},
        // A random shape draws from the generator that the voices share, with or without a route,
        // so the ticks run on.
        {"a random preset LFO without a route",
         [](PlayedEngine& engine) {
             engine.preset.lfos[3] = {.shape = PresetLfoShape::random, .speed = 60};
         }},
        // Without a retrigger a note-on finds the cycle's place from the time and the speed.
        {"group LFOs, free and tempo-synced, whose speed changes just before the phrase",
         [](PlayedEngine& engine) {
             auto& group = gateTheLayer(engine);
             group.lfos[0] = {.shape = LfoShape::triangle, .speed = 40, .sync = 1};
             group.lfos[1] = {.shape = LfoShape::sine, .speed = 40};
         },
         false, [](PlayedEngine&) {},
         [](PlayedEngine& engine) {
             for (auto& lfo : engine.preset.fxGroups[0].lfos)
                 lfo.speed = 90;
         },
         RestCase::MainGroup::any, 3.0, true},
        // A random shape glides on from where it stands and draws from the shared generator, so
        // it keeps running; this one becomes random in the middle of the rest.
        {"a group LFO that turns random while it rests",
         [](PlayedEngine& engine) {
             auto& group = gateTheLayer(engine);
             group.lfos[0] = {.shape = LfoShape::sine, .speed = 60};
             group.lfos[1] = {.shape = LfoShape::random, .speed = 80};
         },
         false,
         [](PlayedEngine& engine) {
             engine.preset.fxGroups[0].lfos[0].shape = LfoShape::positionLockedRandom;
             engine.sound.updateFxGroupLfos(0);
         }},
        // What keeps time with no key, a layer's step sequence that its voices join and an
        // arpeggio waiting for a key, starts afresh with the layer's next phrase.
        {.name = "a layer's step sequence on the pitch that runs on through the rest",
         .setUp =
             [](PlayedEngine& engine) {
                 engine.layer.stepModulators[0] = {.retrigger = 0, .contour = 0, .speed = 0.6f};
                 engine.layer.modSlots[0] = {
                     .source = "step1", .destination = "Ptch", .amount = 40};
             },
         .restSeconds = 10.0,
         .restsWholly = true},
        {.name = "a strummed arpeggio that waits for a key through the rest",
         .setUp =
             [](PlayedEngine& engine) {
                 engine.layer.arp = {.enabled = 1, .mode = ArpMode::chord, .speed = 1, .strum = 3};
             },
         .restSeconds = 10.0,
         .restsWholly = true},
        // A tail through a group's ducker is pumped while nothing plays.
        {"a ducker that pumps a delay's tail in the layer's group",
         [](PlayedEngine& engine) {
             useGroup(engine, 0, {FXId::delay, FXId::ducker});
             engine.layer.properties.fxGroup = 0;
             auto& chain = engine.preset.fxGroups[0].chain;
             chain.delay.enabled = chain.ducker.enabled = 1;
             chain.delay.feedback = 100;
             chain.ducker.depth = 127;
         },
         true},
        {"a group LFO that moves a delay's mix while its tail rings",
         [](PlayedEngine& engine) {
             useGroup(engine, 0, {FXId::delay});
             engine.layer.properties.fxGroup = 0;
             auto& group = engine.preset.fxGroups[0];
             group.chain.delay.enabled = 1;
             group.chain.delay.feedback = 100;
             group.lfos[0] = {.shape = LfoShape::sine, .speed = 70};
             auto& slot = group.modSlots[0];
             slot.source.assign("LFO1");
             slot.destination.assign("dlyMix");
             slot.amount = 127;
         },
         true},
        {"a delay and a reverb that ring out into the rest",
         [](PlayedEngine& engine) {
             useGroup(engine, 16, {FXId::delay, FXId::reverb});
             auto& chain = engine.preset.fxGroups[16].chain;
             chain.delay.enabled = chain.reverb.enabled = 1;
             chain.delay.feedback = 100;
         },
         true, [](PlayedEngine&) {}, [](PlayedEngine&) {}, RestCase::MainGroup::sleeps, 8.0, true},
        // Its surface hisses between the notes, below the floor that would let a group sleep, and
        // the main group must go on playing it.
        {"a vinylizer in the main group, its surface always on and faint",
         [](PlayedEngine& engine) {
             useGroup(engine, 16, {FXId::vinylizer});
             auto& vinyl = engine.preset.fxGroups[16].chain.vinylizer;
             vinyl = {.enabled = 1,
                      .mix = 1,
                      .autoGate = 0,
                      .hum = 0,
                      .scratch = 0,
                      .crackle = 0,
                      .noise = 4,
                      .engine = 0,
                      .rumble = 0};
         },
         true, [](PlayedEngine&) {}, [](PlayedEngine&) {}, RestCase::MainGroup::staysAwake},
        {.name = "a note held and released, with a long release",
         .setUp = [](PlayedEngine& engine) { engine.layer.amp.release = 90; },
         .playsBefore = true,
         .restSeconds = 8.0,
         .restsWholly = true},
        // The second change waits for the first one's glide, and only a filter that is still
        // advanced while nothing sounds begins it before the next note.
        {"a filter whose type changes twice while it rests",
         [](PlayedEngine& engine) {
             engine.layer.filters.front() = {.enabled = 1, .cutoff = 70, .resonance = 50};
         },
         true,
         [](PlayedEngine& engine) {
             for (const auto type : {FilterType::ecoHighPass6, FilterType::ladderLowPass24}) {
                 engine.layer.filters.front().type = type;
                 engine.sound.updateLayerFilters(0);
             }
         },
         [](PlayedEngine&) {}, RestCase::MainGroup::any, 3.0, true},
    };
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const auto full = restThenPlay(sound, false);
        ASSERT_GT(peak(full.sound), 0.05) << "it sounds";
        const auto cheap = restThenPlay(sound, true);
        EXPECT_EQ(cheap.clocks, full.clocks);
        EXPECT_EQ(full.restedSlices, 0u) << "every tick's whole work rests through nothing";
        EXPECT_EQ(cheap.restedSlices > 0, sound.restsWholly);
        using enum RestCase::MainGroup;
        if (sound.mainGroup != any)
            EXPECT_EQ(cheap.mainGroupAsleep, sound.mainGroup == sleeps);
        if (sound.mainGroup == sleeps) {
            // The wake's first ticks differ by less than the floor, the phrase's level by a
            // hundredth of a decibel and its release's by less than one: what differs is only
            // where the units' own modulators stand, a delay's wobble and a reverb's movement,
            // which go on from where they stood when the group fell asleep.
            EXPECT_LT(largestDifference(cheap.wake(), full.wake()), SilenceDetector::threshold);
            EXPECT_NEAR(cheap.levelOf(cheap.phrase, cheap.release),
                        full.levelOf(full.phrase, full.release), 0.01);
            EXPECT_NEAR(cheap.levelOf(cheap.release, cheap.sound.size()),
                        full.levelOf(full.release, full.sound.size()), 1.0);
        } else
            EXPECT_EQ(cheap.sound, full.sound);
    }
}
