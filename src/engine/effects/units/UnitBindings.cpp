/*
 * Turns stored unit records plus modulation into effect parameters, and answers the reverse
 * question of which destination moves a given field. Both directions read the same Controls
 * tables, so a row added there serves the push and the lookup alike. Equalizer bands have no
 * table: their frequency has two destinations and their destinations are numbered by band, so
 * pushParameters and the two lookup functions handle them by hand. The trance gate appears only in
 * the lookup, since its unit passes the modulation on itself. The functions keep no state.
 */
#include "engine/effects/units/UnitBindings.h"

#include "dsp/effects/reverb/ReverbEngine.h"
#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/convolution/Impulse.h"
#include "dsp/effects/units/delay/BucketDelay.h"
#include "dsp/effects/units/delay/Delay.h"
#include "dsp/effects/units/dynamics/OttCompressor.h"
#include "dsp/effects/units/eq/BandBoost.h"
#include "dsp/effects/units/eq/Equalizer.h"
#include "dsp/effects/units/gate/Ducker.h"
#include "dsp/effects/units/glitch/Glitch.h"
#include "dsp/effects/units/particle/Particle.h"
#include "dsp/effects/units/vinyl/Vinylizer.h"
#include "dsp/filters/formants/VowelFilterCore.h"
#include "dsp/filters/models/FilterModule.h"

#include "modulation/DestIndex.h"

#include <cmath>
#include <utility>

namespace Kivo {
namespace {

using namespace laws;
using enum GroupDest;

// Serves twice: it scales the old squared modulation in bandFrequency, and it is the divisor that
// turns a band's Hz into the effect's frequency parameter.
constexpr float nyquistHz = referenceRate / 2;

/// Tenths of a decibel, -240..240, as 0..1.
constexpr float within24Decibels(int stored, float modulation) {
    // Stored 0 gives 0.5 and 120, which is 12 dB, gives 0.75. Modulation is added on the 0..1
    // scale, so 0.25 of it is worth 12 dB.
    return clamp01(float(stored + 240) / 480.0f + modulation);
}

/// The middle half of the same scale.
constexpr float within12Decibels(int stored, float modulation) {
    // 0.25 stands for -12 dB and 0.75 for +12 dB. The limit comes after the modulation, so stored
    // 120 cannot be pushed any higher.
    return limit(within24Decibels(stored, modulation), 0.25f, 0.75f);
}

// The stored value that counts as 1 is a template argument, so that each instance fits the plain
// two-argument form of a law. Stored 100 gives 0.5 with a full of 200, and 1 with a full of 100.
template <int full>
constexpr float percentOf(int stored, float modulation) {
    return clamp01(float(stored) / full + modulation);
}

/// Whole steps within an octave either way.
float semitones(int stored, float modulation) {
    // Truncation makes the modulation move in steps: 0.1 is 2.4 semitones and adds 2, -0.1 takes 2
    // away, and less than 1/24 does nothing. Stored 7 with 0.5 would be 19 and is held at 12.
    return limit(float(stored) + std::trunc(24.0f * modulation), -12.0f, 12.0f);
}

// Unlike semitones, this glides without steps. A modulation of 0.25 adds one octave, and a full
// one crosses the range from -2 to 2.
constexpr float octaves(int stored, float modulation) {
    return limit(float(stored) + 4.0f * modulation, -2.0f, 2.0f);
}

// Stored 10 with a modulation of 0.25 gives 26. The lower limit keeps the rate at one grain or
// more, however far the modulation pulls down.
constexpr float grainsPerSecond(int stored, float modulation) {
    return limit(float(stored) + 64.0f * modulation, 1.0f, 64.0f);
}

/// One of 15 note lengths.
constexpr float glitchLength(int stored, float) {
    // The modulation argument is left unnamed because a length is a choice from a list; it is
    // there only to match the other laws. Stored 3 gives 0.2.
    return float(stored) / 15.0f;
}

/// In Hz. Old presets add the square of their modulation; the newer destination moves the band by
/// up to ten octaves.
float bandFrequency(int stored, float legacyModulation, float modulation) {
    // Below this size a modulation counts as absent and its step is skipped. With both absent the
    // stored frequency is returned as it is, without being held to the limits below.
    constexpr float negligible = 0.00001f;
    constexpr float lowestHz = 20.0f, highestHz = 18000.0f;

    auto hz = float(stored);
    // Squaring drops the sign, so the old destination can only raise the band: 0.5 and -0.5 both
    // add a quarter of nyquistHz.
    if (std::abs(legacyModulation) >= negligible)
        hz = limit(hz + nyquistHz * legacyModulation * legacyModulation, lowestHz, highestHz);
    // This step multiplies what the old one left, so their order matters. 1000 Hz with 0.3 moves
    // three octaves to about 8000 Hz, while 0.5 would give 32000 and is held at 18000. Raising hz
    // to at least 1 lets a stored 0 be moved too, since no factor could lift it.
    if (std::abs(modulation) >= negligible)
        hz = limit(std::max(hz, 1.0f) * fastExp2f(10.0f * modulation), lowestHz, highestHz);
    return hz;
}

/// Each unit's table: which field feeds which of its parameters, and which destination moves it.
template <class Record>
struct Controls;

template <>
struct Controls<MAIN_FILTER_PRESET> {
    using Stored = MAIN_FILTER_PRESET;
    using Param = FilterModule::Param;
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::cutoff, &Stored::cutoff, filterCutoff},
        {Param::resonance, &Stored::resonance, filterResonance},
    };
};

template <>
struct Controls<DELAY_PRESET> {
    using Stored = DELAY_PRESET;
    using Param = fx::Delay::Param;
    // Time and mode have no row: DelayUnit::update sets them under the critical region, and only
    // when they change.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::mix, &Stored::mix, delayMix},
        {Param::feedback, &Stored::feedback, delayFeedback},
        {Param::modulation, &Stored::modulation, delayModulation},
        {Param::lowCut, &Stored::lowCut, delayLowCut},
        {Param::highCut, &Stored::highCut, delayHighCut},
    };
};

template <>
struct Controls<REVERB_PRESET> {
    using Stored = REVERB_PRESET;
    using Param = fx::ReverbParam;
    // An empty destination marks a control that modulation does not move. The preDelay is left out
    // because ReverbUnit::update sets it, and shimmerMode takes its value from the field
    // shimmerSplit.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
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
};

template <>
struct Controls<IMPULSE_PRESET> {
    using Stored = IMPULSE_PRESET;
    using Param = fx::Impulse::Param;
    // The two boosts share one stored scale but not one range: midBoost is held to 12 dB either
    // way, highBoost may use all 24. The preDelay, pitch and envelope have no row, since
    // ImpulseUnit applies them outside this push.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, impulseDry},
        {Param::wet, &Stored::wet, impulseWet},
        {Param::lowCut, &Stored::lowCut, impulseLowCut},
        {Param::highCut, &Stored::highCut, impulseHighCut},
        {Param::midBoost, &Stored::midBoost, impulseMidBoost, within12Decibels},
        {Param::highBoost, &Stored::highBoost, impulseHighBoost, within24Decibels},
        {Param::width, &Stored::outputWidth, impulseWidth, percentOf<200>},
        {Param::inputWidth, &Stored::inputWidth, impulseInputWidth, percentOf<100>},
        {Param::gain, &Stored::gain, impulseGain, within24Decibels},
    };
};

template <>
struct Controls<OTTER_PRESET> {
    using Stored = OTTER_PRESET;
    using Param = fx::OttCompressor::Param;
    // The ratio and threshold rows end with a further destination that the three bands share, next
    // to the one that each band has for itself. As it is the fifth entry, the law before it has to
    // be written out.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, otterDry},
        {Param::wet, &Stored::wet, otterWet},
        {Param::lowRatio, &Stored::lowRatio, otterLowRatio, unipolar, otterRatio},
        {Param::midRatio, &Stored::midRatio, otterMidRatio, unipolar, otterRatio},
        {Param::highRatio, &Stored::highRatio, otterHighRatio, unipolar, otterRatio},
        {Param::lowThreshold, &Stored::lowThreshold, otterLowThreshold, unipolar, otterThreshold},
        {Param::midThreshold, &Stored::midThreshold, otterMidThreshold, unipolar, otterThreshold},
        {Param::highThreshold, &Stored::highThreshold, otterHighThreshold, unipolar,
         otterThreshold},
        {Param::lowSplit, &Stored::lowSplit, otterLowSplit},
        {Param::highSplit, &Stored::highSplit, otterHighSplit},
        {Param::lowGain, &Stored::lowGain, otterLowGain, bipolar},
        {Param::midGain, &Stored::midGain, otterMidGain, bipolar},
        {Param::highGain, &Stored::highGain, otterHighGain, bipolar},
        {Param::envelopeScale, &Stored::envelopeScale, otterEnvelope},
        {Param::lowOn, &Stored::lowOn, {}, onOff},
        {Param::midOn, &Stored::midOn, {}, onOff},
        {Param::highOn, &Stored::highOn, {}, onOff},
    };
};

template <>
struct Controls<GLITCH_PRESET> {
    using Stored = GLITCH_PRESET;
    using Param = fx::Glitch::Param;
    // Here fade is fed by the field smooth. The key mode and the selected pattern are not rows:
    // GlitchUnit::push sends them after this table.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, glitchDry},
        {Param::wet, &Stored::wet, glitchWet},
        {Param::length, &Stored::length, {}, glitchLength},
        {Param::depth, &Stored::depth, glitchDepth},
        {Param::shift, &Stored::shift, glitchShift},
        {Param::fade, &Stored::smooth, {}, verbatim},
    };
};

// Only the crossover is held to its range: below it, its filter would not be stable.
template <>
struct Controls<BAND_BOOST> {
    using Stored = BAND_BOOST;
    using Param = fx::LMH_Equalizer::Param;
    // No row names a destination, so modulation moves none of these and unitDestinationOf finds
    // nothing for their fields.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::crossover, &Stored::frequency},
        {Param::low, &Stored::low, {}, proportional},
        {Param::mid, &Stored::mid, {}, proportional},
        {Param::high, &Stored::high, {}, proportional},
    };
};

template <>
struct Controls<ENV_FOLLOWER_PRESET> {
    using Stored = ENV_FOLLOWER_PRESET;
    using Param = fx::Follower::Param;
    // These three are not modulated either; their stored values pass through the proportional law.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::gain, &Stored::gain, {}, proportional},
        {Param::attack, &Stored::attack, {}, proportional},
        {Param::release, &Stored::release, {}, proportional},
    };
};

template <>
struct Controls<DUCKER_PRESET> {
    using Stored = DUCKER_PRESET;
    using Param = fx::Ducker::Param;
    // Tempo is not a stored control, so it has no row: DuckerUnit::advance hands it over.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::depth, &Stored::depth, duckerDepth},
        {Param::shape, &Stored::shape, duckerShape, bipolar},
        {Param::length, &Stored::length, duckerLength},
    };
};

template <>
struct Controls<VINYLIZER_PRESET> {
    using Stored = VINYLIZER_PRESET;
    using Param = fx::Vinylizer::Param;
    // The type fields and autoGate name no destination, so only the preset sets them. Note that
    // phono is fed by the field input.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::mix, &Stored::mix, vinylMix},
        {Param::autoGate, &Stored::autoGate},
        {Param::phono, &Stored::input, vinylInput},
        {Param::hum, &Stored::hum, vinylHum},
        {Param::humType, &Stored::humType},
        {Param::scratch, &Stored::scratch, vinylScratch},
        {Param::scratchCut, &Stored::scratchCut, vinylScratchCut},
        {Param::scratchType, &Stored::scratchType},
        {Param::crackle, &Stored::crackle, vinylCrackle},
        {Param::crackleCut, &Stored::crackleCut, vinylCrackleCut},
        {Param::crackleType, &Stored::crackleType},
        {Param::tone, &Stored::tone, vinylTone},
        {Param::toneHorn, &Stored::toneHorn, vinylToneHorn},
        {Param::distortion, &Stored::distortion, vinylDistortion},
        {Param::vintage, &Stored::vintage, vinylVintage},
        {Param::noise, &Stored::noise, vinylNoise},
        {Param::noiseType, &Stored::noiseType},
        {Param::engine, &Stored::engine, vinylEngine},
        {Param::engineSpeed, &Stored::engineSpeed, vinylEngineSpeed},
        {Param::age, &Stored::age, vinylAge},
        {Param::ageOffset, &Stored::ageOffset, vinylAgeOffset},
        {Param::rumble, &Stored::rumble, vinylRumble},
        {Param::rumbleType, &Stored::rumbleType},
    };
};

template <>
struct Controls<BBD_PRESET> {
    using Stored = BBD_PRESET;
    using Param = fx::BucketDelay::Param;
    // Time is an ordinary modulated row here, unlike that of DELAY_PRESET, which its unit sets on
    // change.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::mix, &Stored::mix, bbdMix},
        {Param::time, &Stored::time, bbdTime},
        {Param::feedback, &Stored::feedback, bbdFeedback},
        {Param::drive, &Stored::drive, bbdDrive},
        {Param::age, &Stored::age, bbdAge},
        {Param::width, &Stored::width, bbdWidth},
        {Param::highCut, &Stored::highCut, bbdHighCut},
        {Param::lowCut, &Stored::lowCut, bbdLowCut},
    };
};

template <>
struct Controls<VOWEL_FILTER_PRESET> {
    using Stored = VOWEL_FILTER_PRESET;
    using Param = VFX_VowelFilter::Param;
    // The five vowels are fixed by the preset; modulation moves the fader instead. The output
    // parameter is fed by gainOut.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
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
};

template <>
struct Controls<PARTICLE_PRESET> {
    using Stored = PARTICLE_PRESET;
    using Param = fx::Particle::Param;
    // The preDelay is a modulated row here, whereas the reverb and impulse units set theirs from
    // update. Both ranges are stored in octaves and density in grains per second, hence their own
    // laws.
    static constexpr Binding<Stored, GroupDest, Param> bindings[] = {
        {Param::mix, &Stored::mix, particleMix},
        {Param::density, &Stored::density, particleDensity, grainsPerSecond},
        {Param::lifetime, &Stored::lifetime, particleTime},
        {Param::width, &Stored::width, particleWidth},
        {Param::variation, &Stored::variation, particleVariation},
        {Param::preDelay, &Stored::preDelay, particlePreDelay},
        {Param::space, &Stored::space, particleSpace},
        {Param::feedback, &Stored::feedback, particleFeedback},
        {Param::lowCut, &Stored::lowCut, particleLowCut},
        {Param::highCut, &Stored::highCut, particleHighCut},
        {Param::lowRange, &Stored::lowRange, particleLowRange, octaves},
        {Param::highRange, &Stored::highRange, particleHighRange, octaves},
        {Param::noise, &Stored::noise, particleNoise},
        {Param::motion, &Stored::motion, particleMotion},
    };
};
} // namespace

// The destinations are written for the first band, and forUnit shifts them to the band asked for,
// counted from 0. So band has to be the record's own index in the chain, or another band's
// modulation would be applied.
void pushParameters(IEffect& effect, const EQ_BAND& record, GroupValues values, int band) {
    constexpr float highestQ = 8.0f;
    const auto modulation = [&](GroupDest ofFirstBand) {
        return values[forUnit(ofFirstBand, band)];
    };
    const float hz =
        bandFrequency(record.frequency, modulation(eq1LegacyFrequency), modulation(eq1Frequency));

    using Param = fx::Equalizer::Param;
    effect.setParameter(Param::type, float(record.shape));
    effect.setParameter(Param::frequency, hz / nyquistHz);
    effect.setParameter(Param::gain, within24Decibels(record.gain, modulation(eq1Gain)));
    // Modulation is added after fromMidi, and the sum is held to 0..8 rather than to 0..1 like the
    // gain above.
    effect.setParameter(Param::q, limit(fromMidi(record.q) + modulation(eq1Q), 0.0f, highestQ));
}

template <class Record>
void pushParameters(IEffect& effect, const Record& record, GroupValues values) {
    // Decided at compile time for each record type, so a record without a sync field compiles and
    // simply skips the call.
    if constexpr (requires { record.sync; })
        effect.setSync(record.sync != 0);
    pushBindings(effect, Controls<Record>::bindings, record, values);
}

// The tables are local to this file, so the template can only be instantiated here. A new kind of
// record needs its Controls table and a line in this list, or its callers will not link.
template void pushParameters(IEffect&, const MAIN_FILTER_PRESET&, GroupValues);
template void pushParameters(IEffect&, const DELAY_PRESET&, GroupValues);
template void pushParameters(IEffect&, const REVERB_PRESET&, GroupValues);
template void pushParameters(IEffect&, const IMPULSE_PRESET&, GroupValues);
template void pushParameters(IEffect&, const OTTER_PRESET&, GroupValues);
template void pushParameters(IEffect&, const GLITCH_PRESET&, GroupValues);
template void pushParameters(IEffect&, const BAND_BOOST&, GroupValues);
template void pushParameters(IEffect&, const ENV_FOLLOWER_PRESET&, GroupValues);
template void pushParameters(IEffect&, const DUCKER_PRESET&, GroupValues);
template void pushParameters(IEffect&, const VINYLIZER_PRESET&, GroupValues);
template void pushParameters(IEffect&, const BBD_PRESET&, GroupValues);
template void pushParameters(IEffect&, const VOWEL_FILTER_PRESET&, GroupValues);
template void pushParameters(IEffect&, const PARTICLE_PRESET&, GroupValues);

// Compares addresses, not values, so field has to point into this very chain; the same field in a
// copy gives noDest. A pointer into the middle of a field matches nothing in the gate and
// equalizer checks.
int unitDestinationOf(const FX_CHAIN_PRESET& chain, int group, const void* field) {
    const auto& gate = chain.tranceGate;
    // These belong to the instance, so destIndex is called without the group. The field shuffle is
    // moved by gateShift.
    const std::pair<const void*, ArpGateDest> gateFields[] = {
        {&gate.speed, ArpGateDest::gateSpeed},
        {&gate.mix, ArpGateDest::gateMix},
        {&gate.contour, ArpGateDest::gateContour},
        {&gate.width, ArpGateDest::gateWidth},
        {&gate.shuffle, ArpGateDest::gateShift}};
    for (const auto& [address, destination] : gateFields)
        if (field == address)
            return destIndex(destination);

    for (int band = 0; band < numEqBands; ++band) {
        const auto& record = chain.eq[size_t(band)];
        // Mirrors by hand the destinations that the equalizer's pushParameters reads. The gain at
        // index 2 gives forUnit(eq1Gain, 2). The older frequency destination is left to
        // legacyFrequencyDestinationOf, as one call can return only one.
        for (const auto& [address, destination] :
             {std::pair<const void*, GroupDest>{&record.frequency, eq1Frequency},
              {&record.gain, eq1Gain},
              {&record.q, eq1Q}})
            if (field == address)
                return destIndex(group, forUnit(destination, band));
    }
    // The type of the record passed in picks the table, so a call cannot pair a record with the
    // wrong one.
    const auto in = [field]<class Record>(const Record& record) {
        return destinationAt(Controls<Record>::bindings, record, field);
    };
    // The list is built in full before the loop starts, so all thirteen tables are searched even
    // when the first has the answer. A new table-driven unit has to be added here as well, or its
    // fields would report noDest.
    for (const auto destination :
         {in(chain.filter), in(chain.delay), in(chain.reverb), in(chain.impulse), in(chain.otter),
          in(chain.glitch), in(chain.boost), in(chain.follower), in(chain.ducker),
          in(chain.vinylizer), in(chain.bucketDelay), in(chain.vowelFilter), in(chain.particle)})
        if (destination)
            return destIndex(group, *destination);
    return noDest;
}

// Answers only for a band's frequency, for which unitDestinationOf gives the newer destination; a
// caller that wants both has to ask both functions.
int legacyFrequencyDestinationOf(const FX_CHAIN_PRESET& chain, int group, const void* field) {
    for (int band = 0; band < numEqBands; ++band)
        if (field == &chain.eq[size_t(band)].frequency)
            return destIndex(group, forUnit(eq1LegacyFrequency, band));
    return noDest;
}

} // namespace Kivo
