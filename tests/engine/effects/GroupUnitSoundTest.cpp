/*
 * Moves one modulation destination at a time and checks that the sound changes, then checks that a
 * late glitch echo survives the silence before it. `render()` plays fixed noise through a new
 * group, and `expectEachToChangeTheSound()` compares a low and a high render for each destination.
 * The unit must be set up in the preset and added to the chain beforehand, because every render
 * loads from there. Many settings sit mid-range, so that an amount can act in both directions.
 */
#include "GroupFixture.h"

#include "dsp/effects/units/glitch/Glitch.h"

using namespace Kivo;
using namespace Kivo::test;
using namespace OSHelpers::FX;

namespace {

struct GroupUnitSound : GroupFixture {
    /// Played from a new group after a first key, with one destination moved.
    StereoSignal render(int destination, float amount) {
        // The two renders of a pair may differ in the amount alone, so group and table start over
        // and the noise seeds are fixed. The amount is written before the trigger, so it already
        // counts when the key starts.
        group.reset();
        modulation.clear();
        load();
        modulate(destination, amount);
        group->trigger();
        StereoSignal signal{noise(0.6, 0.5, 1), noise(0.6, 0.5, 2)};
        playInPlace(signal);
        return signal;
    }

    void expectEachToChangeTheSound(std::initializer_list<int> destinations) {
        for (const int destination : destinations) {
            const auto low = render(destination, -0.4f);
            const auto high = render(destination, 0.4f);
            // The larger difference of the two sides decides, since a destination may move one
            // channel and leave the other as it was.
            EXPECT_GT(std::max(largestDifference(low.left, high.left),
                               largestDifference(low.right, high.right)),
                      1e-3)
                << destination;
        }
    }

    // These codes need the group's index, unlike the `ArpGateDest` ones, which are converted
    // without it.
    int dest(GroupDest code) const { return destIndex(index, code); }
};

} // namespace

TEST_F(GroupUnitSound, EveryDestinationOfTheGateDuckerGlitchAndParticleChangesTheSound) {
    using enum GroupDest;
    auto& gate = chain.tranceGate;
    gate = {};
    gate.enabled = 1;
    gate.speed = 2;
    gate.mix = gate.contour = gate.width = gate.shuffle = 64;
    for (int step = 0; step < TG_PRESET::maxSteps; ++step)
        gate.setStepOn(TG_PRESET::right, step, step % 3 == 0);
    add(FXId::tranceGate);
    expectEachToChangeTheSound({destIndex(ArpGateDest::gateSpeed),
                                destIndex(ArpGateDest::gateShift),
                                destIndex(ArpGateDest::gateWidth), destIndex(ArpGateDest::gateMix),
                                destIndex(ArpGateDest::gateContour)});
    resetToDefaults(chain);

    chain.ducker = {.enabled = 1, .depth = 64, .length = 64, .shape = 0};
    add(FXId::ducker);
    expectEachToChangeTheSound({dest(duckerDepth), dest(duckerShape), dest(duckerLength)});
    resetToDefaults(chain);

    chain.glitch.enabled = 1;
    chain.glitch.dry = chain.glitch.wet = 64;
    chain.glitch.length = 2;
    chain.glitch.shift = 30;
    add(FXId::glitch);
    expectEachToChangeTheSound(
        {dest(glitchDry), dest(glitchWet), dest(glitchShift), dest(glitchDepth)});
    resetToDefaults(chain);

    chain.particle.enabled = 1;
    chain.particle.mix = 64;
    chain.particle.density = 32;
    add(FXId::particle);
    expectEachToChangeTheSound(
        {dest(particleMix), dest(particleDensity), dest(particleTime), dest(particleFeedback),
         dest(particleWidth), dest(particleLowRange), dest(particleHighRange), dest(particleLowCut),
         dest(particleHighCut), dest(particleNoise), dest(particleMotion), dest(particleSpace),
         dest(particleVariation), dest(particlePreDelay)});
}

TEST_F(GroupUnitSound, EveryDestinationOfTheVinylizerChangesTheSound) {
    using enum GroupDest;
    // A loop for every slot: a low tone with clicks on it.
    Bytes loop(4410);
    // A click every 441 bytes makes ten in the loop, and the tone between them repeats about every
    // 126 bytes. The samples are signed values held in unsigned bytes: -60 is stored as 196.
    for (size_t i = 0; i < loop.size(); ++i)
        loop[i] = uint8_t(i % 441 == 0 ? 127 : int8_t(60 * std::sin(0.05 * double(i))));
    // The span points into `loop`, which therefore has to outlive the renders below.
    setup.assetData = [&](const juce::String&) { return ByteSpan(loop); };

    auto& vinyl = chain.vinylizer;
    vinyl.enabled = 1;
    vinyl.mix = vinyl.input = vinyl.engine = vinyl.age = vinyl.ageOffset = 64;
    vinyl.engineSpeed = 64;
    vinyl.autoGate = 0;
    add(FXId::vinylizer);
    expectEachToChangeTheSound({dest(vinylMix), dest(vinylInput), dest(vinylHum),
                                dest(vinylScratch), dest(vinylScratchCut), dest(vinylCrackle),
                                dest(vinylCrackleCut), dest(vinylTone), dest(vinylToneHorn),
                                dest(vinylDistortion), dest(vinylVintage), dest(vinylNoise),
                                dest(vinylEngine), dest(vinylEngineSpeed), dest(vinylAge),
                                dest(vinylAgeOffset), dest(vinylRumble)});
}

TEST_F(GroupUnitSound, AGlitchEchoOnePatternLaterOutlastsTheSilenceBeforeIt) {
    // A flat pattern at the top plays everything one pattern, here a bar of 2 s, late.
    auto& glitch = chain.glitch;
    glitch.enabled = 1;
    glitch.dry = 0;
    glitch.wet = 127;
    glitch.length = 3;
    glitch.smooth = 1;
    glitch.patterns[0].points[0] = {0.0f, 1.0f, EnvelopeNode::corner};
    add(FXId::glitch);
    load().trigger();

    auto burst = noise(0.05, 0.5);
    // The resize pads with zeros up to 2.2 s, which leaves room for the echo from 2.0 to 2.05 s.
    // With dry at 0 the chain takes in and puts out silence for almost 2 s, and must not fall
    // asleep meanwhile.
    burst.resize(size_t(2.2 * defaultRate));
    const auto out = play(burst).left;
    EXPECT_LT(peak(slice(out, 0.1, 1.99)), 1e-6);
    EXPECT_NEAR(rms(slice(out, 2.0, 2.05)), rms(slice(burst, 0.0, 0.05)), 0.01);

    // Asleep after the tail, it hears the next sample at once.
    play(silence(2.5));
    // At the bottom of the pattern nothing is delayed, so the wet path must return both samples at
    // once. The new point takes effect through the refreshed curve tables, before the trigger
    // starts the pattern again.
    glitch.patterns[0].points[0].y = 0.0f;
    group->effects.refreshGlitchCurveTables();
    group->trigger();
    const auto first = play(Signal{0.25f, 0.5f}).left;
    EXPECT_EQ(first, (Signal{0.25f, 0.5f}));
}
