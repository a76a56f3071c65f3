#include "engine/effects/units/UnitBindings.h"

#include "dsp/effects/reverb/ReverbEngine.h"
#include "dsp/effects/units/Follower.h"
#include "dsp/filters/formants/VowelFilterCore.h"
#include "dsp/filters/models/FilterModule.h"

#include <cmath>

namespace Kivo {
namespace {

using namespace laws;
using enum GroupDest;

constexpr float nyquistHz = referenceRate / 2;

/// Tenths of a decibel, -240..240, as 0..1.
constexpr float within24Decibels(int stored, float modulation) {
    return clamp01(float(stored + 240) / 480.0f + modulation);
}

/// The middle half of the same scale.
constexpr float within12Decibels(int stored, float modulation) {
    return limit(within24Decibels(stored, modulation), 0.25f, 0.75f);
}

template <int full>
constexpr float percentOf(int stored, float modulation) {
    return clamp01(float(stored) / full + modulation);
}

/// Whole steps within an octave either way.
float semitones(int stored, float modulation) {
    return limit(float(stored) + std::trunc(24.0f * modulation), -12.0f, 12.0f);
}

constexpr float octaves(int stored, float modulation) {
    return limit(float(stored) + 4.0f * modulation, -2.0f, 2.0f);
}

constexpr float grainsPerSecond(int stored, float modulation) {
    return limit(float(stored) + 64.0f * modulation, 1.0f, 64.0f);
}

/// One of 15 note lengths.
constexpr float glitchLength(int stored, float) {
    return float(stored) / 15.0f;
}

/// In Hz. Old presets add the square of their modulation; the newer destination moves the band by
/// up to ten octaves.
float bandFrequency(int stored, float legacyModulation, float modulation) {
    constexpr float negligible = 0.00001f;
    constexpr float lowestHz = 20.0f, highestHz = 18000.0f;

    auto hz = float(stored);
    if (std::abs(legacyModulation) >= negligible)
        hz = limit(hz + nyquistHz * legacyModulation * legacyModulation, lowestHz, highestHz);
    if (std::abs(modulation) >= negligible)
        hz = limit(std::max(hz, 1.0f) * fastExp2f(10.0f * modulation), lowestHz, highestHz);
    return hz;
}

} // namespace

void pushParameters(IEffect& effect, const EQ_BAND& record, GroupValues values, int band) {
    constexpr float highestQ = 8.0f;
    const auto modulation = [&](GroupDest ofFirstBand) {
        return values[forUnit(ofFirstBand, band)];
    };
    const float hz =
        bandFrequency(record.frequency, modulation(eq1LegacyFrequency), modulation(eq1Frequency));

    effect.setParameter(0, float(record.shape));
    effect.setParameter(1, hz / nyquistHz);
    effect.setParameter(3, within24Decibels(record.gain, modulation(eq1Gain)));
    effect.setParameter(2, limit(fromMidi(record.q) + modulation(eq1Q), 0.0f, highestQ));
}

void pushParameters(IEffect& effect, const MAIN_FILTER_PRESET& record, GroupValues values) {
    using Stored = MAIN_FILTER_PRESET;
    using Param = FilterModule::Param;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {Param::cutoff, &Stored::cutoff, filterCutoff},
        {Param::resonance, &Stored::resonance, filterResonance},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const DELAY_PRESET& record, GroupValues values) {
    using Stored = DELAY_PRESET;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {2, &Stored::mix, delayMix},
        {7, &Stored::feedback, delayFeedback},
        {10, &Stored::modulation, delayModulation},
        {9, &Stored::lowCut, delayLowCut},
        {8, &Stored::highCut, delayHighCut},
    };
    effect.setSync(record.sync != 0);
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const REVERB_PRESET& record, GroupValues values) {
    using Stored = REVERB_PRESET;
    using Param = fx::ReverbParam;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {Param::mix, &Stored::mix, reverbMix},
        {Param::decay, &Stored::decay, reverbDecay},
        {Param::modulation, &Stored::modulation, reverbModulation},
        {Param::lowCut, &Stored::lowCut, reverbLowCut},
        {Param::highCut, &Stored::highCut, reverbHighCut},
        {Param::damping, &Stored::damping, reverbDamping},
        {Param::earlyLate, &Stored::earlyLate, {}, proportional},
        {Param::shimmer, &Stored::shimmer, {}, onOff},
        {Param::shimmerFeedback, &Stored::shimmerFeedback, reverbShimmer},
        {Param::shimmerShift, &Stored::shimmerShift, reverbShift, semitones},
        {Param::shimmerMode, &Stored::shimmerSplit, {}, verbatim},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const IMPULSE_PRESET& record, GroupValues values) {
    using Stored = IMPULSE_PRESET;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {0, &Stored::dry, impulseDry},
        {1, &Stored::wet, impulseWet},
        {4, &Stored::lowCut, impulseLowCut},
        {5, &Stored::highCut, impulseHighCut},
        {6, &Stored::midBoost, impulseMidBoost, within12Decibels},
        {7, &Stored::highBoost, impulseHighBoost, within24Decibels},
        {8, &Stored::outputWidth, impulseWidth, percentOf<200>},
        {10, &Stored::inputWidth, impulseInputWidth, percentOf<100>},
        {9, &Stored::gain, impulseGain, within24Decibels},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const OTTER_PRESET& record, GroupValues values) {
    using Stored = OTTER_PRESET;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {0, &Stored::dry, otterDry},
        {1, &Stored::wet, otterWet},
        {6, &Stored::lowRatio, otterLowRatio, unipolar, otterRatio},
        {7, &Stored::midRatio, otterMidRatio, unipolar, otterRatio},
        {8, &Stored::highRatio, otterHighRatio, unipolar, otterRatio},
        {3, &Stored::lowThreshold, otterLowThreshold, unipolar, otterThreshold},
        {4, &Stored::midThreshold, otterMidThreshold, unipolar, otterThreshold},
        {5, &Stored::highThreshold, otterHighThreshold, unipolar, otterThreshold},
        {9, &Stored::lowSplit, otterLowSplit},
        {10, &Stored::highSplit, otterHighSplit},
        {11, &Stored::lowGain, otterLowGain, bipolar},
        {12, &Stored::midGain, otterMidGain, bipolar},
        {13, &Stored::highGain, otterHighGain, bipolar},
        {14, &Stored::envelopeScale, otterEnvelope},
        {15, &Stored::lowOn, {}, onOff},
        {16, &Stored::midOn, {}, onOff},
        {17, &Stored::highOn, {}, onOff},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const GLITCH_PRESET& record, GroupValues values) {
    using Stored = GLITCH_PRESET;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {0, &Stored::dry, glitchDry},           {1, &Stored::wet, glitchWet},
        {3, &Stored::length, {}, glitchLength}, {4, &Stored::depth, glitchDepth},
        {5, &Stored::shift, glitchShift},       {6, &Stored::smooth, {}, verbatim},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const BAND_BOOST& record, GroupValues values) {
    using Stored = BAND_BOOST;
    // Only the crossover is held to its range: below it, its filter would not be stable.
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {0, &Stored::frequency},
        {1, &Stored::low, {}, proportional},
        {2, &Stored::mid, {}, proportional},
        {3, &Stored::high, {}, proportional},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const ENV_FOLLOWER_PRESET& record, GroupValues values) {
    using Stored = ENV_FOLLOWER_PRESET;
    using Param = fx::Follower::Param;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {Param::gain, &Stored::gain, {}, proportional},
        {Param::attack, &Stored::attack, {}, proportional},
        {Param::release, &Stored::release, {}, proportional},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const DUCKER_PRESET& record, GroupValues values) {
    using Stored = DUCKER_PRESET;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {0, &Stored::depth, duckerDepth},
        {2, &Stored::shape, duckerShape, bipolar},
        {1, &Stored::length, duckerLength},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const VINYLIZER_PRESET& record, GroupValues values) {
    using Stored = VINYLIZER_PRESET;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {0, &Stored::mix, vinylMix},
        {1, &Stored::autoGate},
        {2, &Stored::input, vinylInput},
        {3, &Stored::hum, vinylHum},
        {4, &Stored::humType},
        {5, &Stored::scratch, vinylScratch},
        {6, &Stored::scratchCut, vinylScratchCut},
        {7, &Stored::scratchType},
        {8, &Stored::crackle, vinylCrackle},
        {9, &Stored::crackleCut, vinylCrackleCut},
        {10, &Stored::crackleType},
        {11, &Stored::tone, vinylTone},
        {12, &Stored::toneHorn, vinylToneHorn},
        {13, &Stored::distortion, vinylDistortion},
        {14, &Stored::vintage, vinylVintage},
        {15, &Stored::noise, vinylNoise},
        {16, &Stored::noiseType},
        {17, &Stored::engine, vinylEngine},
        {18, &Stored::engineSpeed, vinylEngineSpeed},
        {19, &Stored::age, vinylAge},
        {20, &Stored::ageOffset, vinylAgeOffset},
        {21, &Stored::rumble, vinylRumble},
        {22, &Stored::rumbleType},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const BBD_PRESET& record, GroupValues values) {
    using Stored = BBD_PRESET;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {2, &Stored::mix, bbdMix},           {3, &Stored::time, bbdTime},
        {4, &Stored::feedback, bbdFeedback}, {5, &Stored::drive, bbdDrive},
        {6, &Stored::age, bbdAge},           {7, &Stored::width, bbdWidth},
        {8, &Stored::highCut, bbdHighCut},   {9, &Stored::lowCut, bbdLowCut},
    };
    effect.setSync(record.sync != 0);
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const VOWEL_FILTER_PRESET& record, GroupValues values) {
    using Stored = VOWEL_FILTER_PRESET;
    using Param = VFX_VowelFilter::Param;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {Param::vowel1, &Stored::vowel1},
        {Param::vowel2, &Stored::vowel2},
        {Param::vowel3, &Stored::vowel3},
        {Param::vowel4, &Stored::vowel4},
        {Param::vowel5, &Stored::vowel5},
        {Param::fader, &Stored::fader, vowelFader},
        {Param::mix, &Stored::mix, vowelMix},
        {Param::output, &Stored::gainOut, vowelOutput},
        {Param::brightness, &Stored::brightness, vowelBrightness},
    };
    pushBindings(effect, bindings, record, values);
}

void pushParameters(IEffect& effect, const PARTICLE_PRESET& record, GroupValues values) {
    using Stored = PARTICLE_PRESET;
    static constexpr Binding<Stored, GroupDest> bindings[] = {
        {2, &Stored::mix, particleMix},
        {3, &Stored::density, particleDensity, grainsPerSecond},
        {4, &Stored::lifetime, particleTime},
        {7, &Stored::width, particleWidth},
        {5, &Stored::variation, particleVariation},
        {6, &Stored::preDelay, particlePreDelay},
        {8, &Stored::space, particleSpace},
        {9, &Stored::feedback, particleFeedback},
        {10, &Stored::lowCut, particleLowCut},
        {11, &Stored::highCut, particleHighCut},
        {12, &Stored::lowRange, particleLowRange, octaves},
        {13, &Stored::highRange, particleHighRange, octaves},
        {14, &Stored::noise, particleNoise},
        {15, &Stored::motion, particleMotion},
    };
    pushBindings(effect, bindings, record, values);
}

} // namespace Kivo
