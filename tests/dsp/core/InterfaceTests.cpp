/*
 * Checks what effects, the analog wrapper and the small core helpers promise their callers. Fader
 * and FaderCore multiply the signal by a smoothed gain, so a block of ones run through gainAfter()
 * returns that gain directly. Parameter changes set the target, process() glides towards it, and a
 * reset jumps to it.
 */
#include "dsp/core/AudioFormats.h"
#include "dsp/core/CriticalRegion.h"
#include "dsp/core/Effect.h"
#include "dsp/core/FPUState.h"
#include "dsp/core/Random.h"
#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/core/analog/FX.h"

#include <gtest/gtest.h>

#include <future>

namespace Kivo {
namespace {

enum class FaderParam { dry, wet, mix, count };

/// Turns a block of ones into a picture of the effect's gain.
float gainAfter(IEffect& effect, int numSamples) {
    std::vector<float> left(size_t(numSamples), 1.0f), right = left;
    effect.process({left, right});
    return left.back();
}

class Fader final : public fx::Effect<FaderParam> {
public:
    // Hands the smoother to the base class, through which setSampleRate() and reset() have to
    // reach it.
    Fader() { setSmoothedParameters({&gain}); }

    void process(StereoBlock block) override {
        for (int i = 0; i < block.size(); ++i)
            block.setFrame(i, block.frame(i) * gain.next());
    }

private:
    void parameterChanged(Param name, float value) override {
        // A mix has no gain of its own here: it is spread over dry and wet.
        if (name == Param::mix)
            setDryAndWet(value);
        else if (name == Param::wet)
            gain.target = value;
    }

    // The second number is the share of the remaining way covered per sample at 44100 Hz: 0.999 to
    // the power of 1000 leaves about 1/e.
    SmoothedParam gain{0.0f, 0.001f};
};

TEST(Effect, AGlideTakesTheSameTimeAtAnyRateAndEndsAtReset) {
    for (const int rate : {22050, 44100, 88200}) {
        Fader fader;
        fader.setSampleRate(float(rate));
        fader.setParameterMidi(Fader::Param::wet, 127);
        // The same time at each rate: 500, 1000 and 2000 samples.
        EXPECT_NEAR(gainAfter(fader, rate * 1000 / 44100), 1.0 - std::exp(-1.0), 1e-3);
        fader.reset();
        EXPECT_FLOAT_EQ(gainAfter(fader, 1), 1.0f);
    }
}

TEST(Effect, ReportsEachRealChangeOnce) {
    Fader fader;
    fader.setParameter(Fader::Param::mix, 0.5f);
    EXPECT_NEAR(fader.getParameter(Fader::Param::dry), std::sqrt(0.5), 1e-6);
    EXPECT_TRUE(fader.consumeChangedFlag());

    fader.setParameter(Fader::Param::mix, 0.5f);
    // The indices just outside the three parameters: setting them does nothing, and reading them
    // gives 0.
    for (const int missing : {-1, 3}) {
        fader.setParameter(missing, 1.0f);
        EXPECT_EQ(fader.getParameter(missing), 0.0f);
    }
    EXPECT_FALSE(fader.consumeChangedFlag());
}

class FaderCore final : public FX<FaderParam> {
public:
    // Dry 0, wet 0.5 and mix 1, so the gain's first target is 0.5 * 1.
    FaderCore() : FX({0.0f, 0.5f, 1.0f}) {}

    void snapSmoothers() override { gain.snap(); }
    bool hasBuffers() const override { return true; }
    bool allocateBuffers() override { return hasMemory; }
    void process(StereoBlock block) override {
        for (float& sample : block.left)
            sample *= gain.next();
    }

    bool hasMemory = true;

private:
    void prepare() override { gain.setSampleRate(sampleRate); }
    void parameterChanged(Param, float) override {
        gain.target = param(Param::wet) * param(Param::mix);
    }

    FXSmoother gain;
};

TEST(AnalogWrapper, RunsACoreWithBuffersOnlyWhileItHasThem) {
    fx::AAAnalogFXWrapper<FaderCore> effect;
    EXPECT_EQ(effect.getParameter(FaderParam::wet), 0.5f);
    // Not yet activated, the wrapper passes the ones through unchanged.
    EXPECT_EQ(gainAfter(effect, 1), 1.0f);

    effect.activate();
    // The glide starts at 0, and after 441 samples a hundredth of the way is left: 0.495.
    EXPECT_NEAR(gainAfter(effect, 441), 0.5 * 0.99, 1e-4);
    effect.setParameter(FaderParam::wet, 0.25f);
    EXPECT_TRUE(effect.consumeChangedFlag());
    effect.reset();
    EXPECT_EQ(gainAfter(effect, 1), 0.25f);

    effect.core.hasMemory = false;
    // The failed allocation has to leave the effect inactive, so the input passes through again.
    effect.activate();
    EXPECT_FALSE(effect.isActive());
    EXPECT_EQ(gainAfter(effect, 1), 1.0f);
}

TEST(CriticalRegion, AdmitsItsHolderAgainAndTurnsOthersAwayAtOnce) {
    CriticalRegion region;
    const auto anotherThreadGetsIn = [&] {
        // launch::async forces a second thread; a deferred call would run on this one, which may
        // enter again.
        return std::async(std::launch::async, [&] { return bool(region.scopedTryEnter()); }).get();
    };
    region.enter();
    ASSERT_TRUE(region.tryEnter());
    region.exit();
    EXPECT_FALSE(anotherThreadGetsIn());
    // The second exit matches the first enter; only now is the region free.
    region.exit();
    EXPECT_TRUE(anotherThreadGetsIn());
}

TEST(FPUState, FlushesDenormalsUntilItRestoresTheHostsMode) {
    // Volatile, so that the product is computed at run time under the current mode and not
    // beforehand by the compiler.
    volatile float tiny = std::numeric_limits<float>::min();
    const uint32_t hostWord = FPUState::get();
    FPUState state;
    state.push(FPUState::forAudio());
    EXPECT_EQ(FPUState::get(), 0x9FC0u);
    state.push(FPUState::forAudio());
    state.pop();
    // Half the smallest normal float is a denormal. The inner pop has to leave the audio mode on
    // for it to become 0.
    tiny = tiny * 0.5f;
    state.pop();
    EXPECT_EQ(FPUState::get(), hostWord);
    EXPECT_EQ(float(tiny), 0.0f);
}

TEST(Random, TheSharedSequenceRepeatsFromASeedAcrossBorrowers) {
    setRandomSeed(4711);
    // The seed fills both halves of the state: 4711 is 0x1267. Each borrower is a temporary, so
    // the state has to outlive it.
    EXPECT_EQ(SharedRandom().state, 0x12671267u);
    const uint32_t first = 0x12671267u * 196314165u + 907633515u;
    EXPECT_EQ(SharedRandom().next(), first);
    EXPECT_EQ(SharedRandom().next(), first * 196314165u + 907633515u);
}

TEST(AudioFormats, KnowsEveryExtensionAndDefaultsToWav) {
    juce::AudioFormatManager formats;
    registerAudioFormats(formats);
    for (const char* extension : {".wav", ".bwf", ".aiff", ".aif", ".flac", ".ogg", ".mp3"})
        EXPECT_NE(formats.findFormatForFileExtension(extension), nullptr) << extension;
    EXPECT_EQ(formats.getDefaultFormat()->getFormatName(), "WAV file");
}

} // namespace
} // namespace Kivo
