/*
 * Carries the stored settings of an insert slot to the parameters of the effect that plays there.
 * A table for each type with controls ties a parameter number to a field of the record and, where
 * wanted, to a modulation destination and a law that converts the stored value. `pushParameters`
 * picks a function by type, and that function hands its table, the matching part of the record,
 * the modulation values and the scope to `pushBindings`. The tables are constant and nothing is
 * remembered between calls.
 */
#include "engine/effects/InsertBindings.h"

#include "dsp/effects/inserts/colour/FreqShifter.h"
#include "dsp/effects/inserts/colour/Magnetic.h"
#include "dsp/effects/inserts/colour/Noise.h"
#include "dsp/effects/inserts/colour/Talkbox.h"
#include "dsp/effects/inserts/distortion/Degrader.h"
#include "dsp/effects/inserts/distortion/Distortion.h"
#include "dsp/effects/inserts/distortion/Fuzzer.h"
#include "dsp/effects/inserts/distortion/Razor.h"
#include "dsp/effects/inserts/distortion/Tube.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/inserts/dynamics/Limiter.h"
#include "dsp/effects/inserts/dynamics/Puncher.h"
#include "dsp/effects/inserts/stereo/StereoEnhancer.h"
#include "dsp/effects/inserts/stereo/Tool.h"
#include "dsp/effects/inserts/stereo/WideMono.h"

namespace Kivo {
namespace {

using namespace laws;
using enum InsertDest;

// Clamps before it subtracts, so the result stays within 0..1 whatever is stored. The second
// argument is there to fit the signature of a law and is not used.
constexpr float inverted(int stored, float) {
    return 1.0f - clamp01(fromMidi(stored));
}

/// 1..16 as 0..1.
constexpr float phaserStages(int stored, float) {
    // One stage gives 0, four give 3/15 = 0.2 and sixteen give 1. A stored 0 would come out below
    // zero and is clamped to 0.
    return clamp01(float(stored - 1) * (1.0f / 15.0f));
}

// Counts up to 32 as a share: 8 gives 0.25 and 32 gives 1. Anything above stays at 1, anything
// negative at 0.
constexpr float puncherSections(int stored, float) {
    return clamp01(float(stored) / 32.0f);
}

// The numbers are those of the effect's parameters and have gaps: 2, 3 and 7 are not pushed from
// here. A row's place in the table says nothing about its number.
struct ChorusControls {
    using Stored = ChorusSettings;
    // `time` names no destination, so its row offers modulation nothing to move; the other five
    // rows name one.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, chorusDry},
        {1, &Stored::wet, chorusWet},
        {4, &Stored::time},
        {5, &Stored::speed, chorusSpeed},
        {6, &Stored::depth, chorusDepth},
        {8, &Stored::width, chorusWidth},
    };
};

// Numbered like the chorus up to the depth, but the last row is feedback at 7 where the chorus has
// its width at 8.
struct FlangerControls {
    using Stored = FlangerSettings;
    // Again `time` is the one row without a destination.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, flangerDry},
        {1, &Stored::wet, flangerWet},
        {4, &Stored::time},
        {5, &Stored::speed, flangerSpeed},
        {6, &Stored::depth, flangerDepth},
        {7, &Stored::feedback, flangerFeedback},
    };
};

// Speed, depth and feedback sit at 3, 4 and 5 here, not at 5, 6 and 7 as in the flanger, so rows
// can't be copied between the two tables.
struct PhaserControls {
    using Stored = PhaserSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, phaserDry},           {1, &Stored::wet, phaserWet},
        {3, &Stored::speed, phaserSpeed},       {4, &Stored::depth, phaserDepth},
        {5, &Stored::feedback, phaserFeedback},
    };
};

// The same numbers and fields as the chorus, but with destinations of its own, so that modulation
// meant for one type does not name the other's controls.
struct EnsembleControls {
    using Stored = EnsembleSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, ensembleDry},
        {1, &Stored::wet, ensembleWet},
        {4, &Stored::time},
        {5, &Stored::speed, ensembleSpeed},
        {6, &Stored::depth, ensembleDepth},
        {8, &Stored::width, ensembleWidth},
    };
};

// Takes its parameter numbers from the effect's own `Param`, so a renumbering there is followed
// here without an edit.
struct DegraderControls {
    using Stored = DegraderSettings;
    using Param = fx::Degrader::Param;
    // The six rows each name a destination; `highCut` goes by `degraderHigh`.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, degraderDry},
        {Param::wet, &Stored::wet, degraderWet},
        {Param::rate, &Stored::rate, degraderRate},
        {Param::bits, &Stored::bits, degraderBits},
        {Param::distortion, &Stored::distortion, degraderDistortion},
        {Param::highCut, &Stored::highCut, degraderHigh},
    };
};

// Names differ between the sides: the stored `frequency` sets the effect's `tone`, and the stored
// `gain` its `output`.
struct DistortionControls {
    using Stored = DistortionSettings;
    using Param = fx::Distortion::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, distortionDry},
        {Param::wet, &Stored::wet, distortionWet},
        {Param::tone, &Stored::frequency, distortionFrequency},
        {Param::drive, &Stored::drive, distortionDrive},
        {Param::output, &Stored::gain, distortionGain},
    };
};

// Parameter 2 is not pushed from here. The two corner frequencies are separate rows, and nothing
// in this table keeps the lower one below the upper.
struct AnalogPhaserControls {
    using Stored = AnalogPhaserSettings;
    // `stages` is a count and needs its own law. The empty braces before it fill the place of the
    // destination, because the law comes fourth in a row.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, analogPhaserDry},
        {1, &Stored::wet, analogPhaserWet},
        {3, &Stored::preFilter, analogPhaserFilter},
        {4, &Stored::stages, {}, phaserStages},
        {5, &Stored::lowerFrequency, analogPhaserLower},
        {6, &Stored::upperFrequency, analogPhaserUpper},
        {7, &Stored::lfoRate, analogPhaserLfo},
        {8, &Stored::feedback, analogPhaserFeedback, centred},
        {9, &Stored::phase},
    };
};

// These settings drive the effect class `StereoEnhancer`; the stored and the effect's names for
// the type differ.
struct StereoWidenerControls {
    using Stored = StereoWidenerSettings;
    using Param = fx::StereoEnhancer::Param;
    // Width and gain use the `centred` law and can be modulated. The two cuts name neither a
    // destination nor a law.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::width, &Stored::width, stereoWidth, centred},
        {Param::gain, &Stored::gain, stereoGain, centred},
        {Param::lowCut, &Stored::lowCut},
        {Param::highCut, &Stored::highCut},
    };
};

// The ring modulator's settings are played by the `FreqShifter` class, whose `Param` the rows use.
struct RingModControls {
    using Stored = RingModSettings;
    using Param = fx::FreqShifter::Param;
    // The width is moved by the destination called `ringModPhase`; look for that name when tracing
    // its modulation.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::depth, &Stored::depth, ringModDepth},
        {Param::frequency, &Stored::frequency, ringModFrequency},
        {Param::width, &Stored::width, ringModPhase},
        {Param::timbre, &Stored::timbre, ringModTimbre},
    };
};

// Opening and closing have separate thresholds, `open` and `close`, stored and pushed
// independently.
struct GateControls {
    using Stored = GateSettings;
    using Param = fx::Gate::Param;
    // The destination `gateThreshold` reaches `open` alone, so modulation shifts the opening point
    // while `close` stays where it is stored. `invert` uses the `verbatim` law and names no
    // destination.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::open, &Stored::open, gateThreshold},
        {Param::close, &Stored::close},
        {Param::hold, &Stored::hold},
        {Param::floor, &Stored::floor, gateFloor},
        {Param::attack, &Stored::attack, gateAttack},
        {Param::release, &Stored::release, gateRelease},
        {Param::invert, &Stored::invert, {}, verbatim},
        {Param::gain, &Stored::gain, gateGain},
    };
};

// The stored `ratio` feeds the parameter `amount`, and the stored `gain` feeds `makeUp`.
struct CompressorControls {
    using Stored = CompressorSettings;
    using Param = fx::Compressor::Param;
    // Those two rows are the ones with a destination; threshold, times and cuts follow the record
    // alone.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::threshold, &Stored::threshold},
        {Param::attack, &Stored::attack},
        {Param::release, &Stored::release},
        {Param::makeUp, &Stored::gain, compressorGain},
        {Param::amount, &Stored::ratio, compressorRatio},
        {Param::lowCut, &Stored::lowCut},
        {Param::highCut, &Stored::highCut},
    };
};

// The five controls all name a destination, so modulation can reach the whole table.
struct TalkboxControls {
    using Stored = TalkboxSettings;
    using Param = fx::Talkbox::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, talkboxDry},
        {Param::wet, &Stored::wet, talkboxWet},
        {Param::speed, &Stored::speed, talkboxSpeed},
        {Param::offset, &Stored::offset, talkboxOffset},
        {Param::formant, &Stored::formant, talkboxFormant},
    };
};

// The stored `threshold` sets the `ceiling` and the stored `type` the `mode`; the two gains are
// `gain` before and `outGain` after.
struct LimiterControls {
    using Stored = LimiterSettings;
    using Param = fx::Limiter::Param;
    // No row names a destination, so the limiter's controls come from the record without
    // modulation.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::inputGain, &Stored::gain}, {Param::ceiling, &Stored::threshold},
        {Param::attack, &Stored::attack},  {Param::release, &Stored::release},
        {Param::mode, &Stored::type},      {Param::outputGain, &Stored::outGain},
    };
};

// Here the rows are not in the order of their numbers: `type` is parameter 5 but stands before 3
// and 4. Parameter 2 is not pushed from here.
struct OverdriveControls {
    using Stored = OverdriveSettings;
    // `type` is the one row that names no destination.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, overdriveDry},
        {1, &Stored::wet, overdriveWet},
        {5, &Stored::type},
        {3, &Stored::inGain, overdriveInputGain},
        {4, &Stored::outGain, overdriveOutputGain},
        {6, &Stored::drive, overdriveDrive},
        {7, &Stored::modulation, overdriveModulation},
    };
};

// Crackle and noise have a level each, and the crackle a rate of its own besides.
struct NoiseControls {
    using Stored = NoiseSettings;
    using Param = fx::Noise::Param;
    // The destination of the `noise` row is `noiseLevel`. `follow` and `tail` name none.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::crackle, &Stored::crackle, noiseCrackle},
        {Param::noise, &Stored::noise, noiseLevel},
        {Param::follow, &Stored::follow},
        {Param::tail, &Stored::tail},
        {Param::damping, &Stored::damping, noiseDamping},
        {Param::crackleRate, &Stored::crackleRate, noiseCrackleRate},
    };
};

// Dry and wet are pushed as two separate parameters, so neither is derived from the other here.
struct RazorControls {
    using Stored = RazorSettings;
    using Param = fx::Razor::Param;
    // `pattern` names no destination, unlike the other five rows; `selfOscillation` goes by
    // `razorSelf`.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, razorDry},
        {Param::wet, &Stored::wet, razorWet},
        {Param::pattern, &Stored::pattern},
        {Param::selfOscillation, &Stored::selfOscillation, razorSelf},
        {Param::haas, &Stored::haas, razorHaas},
        {Param::damping, &Stored::damping, razorDamping},
    };
};

// Drops, wow and flutter each have a row for themselves and one for their depth; the drops have a
// third for smoothing.
struct MagneticControls {
    using Stored = MagneticSettings;
    using Param = fx::Magnetic::Param;
    // `stereo` uses the `verbatim` law and names no destination, as `invert` does in the gate.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::stereo, &Stored::stereo, {}, verbatim},
        {Param::drops, &Stored::drops, magneticDrops},
        {Param::dropDepth, &Stored::dropDepth, magneticDropsDepth},
        {Param::dropSmoothing, &Stored::dropSmooth, magneticDropsSmooth},
        {Param::wow, &Stored::wow, magneticWow},
        {Param::wowDepth, &Stored::wowDepth, magneticWowDepth},
        {Param::flutter, &Stored::flutter, magneticFlutter},
        {Param::flutterDepth, &Stored::flutterDepth, magneticFlutterDepth},
    };
};

// Width and input balance use the `bipolar` law, where the stereo widener's width uses `centred`;
// the two widths must not share a row.
struct WideMonoControls {
    using Stored = WideMonoSettings;
    using Param = fx::WideMono::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::width, &Stored::width, wideMonoWidth, bipolar},
        {Param::inputBalance, &Stored::inputBalance, wideMonoInputBalance, bipolar},
        {Param::lowCut, &Stored::lowCut, wideMonoLow},
        {Param::highCut, &Stored::highCut, wideMonoHigh},
    };
};

// Both `distortion` and `fuzz` are pushed, as controls of their own with a destination each.
struct FuzzerControls {
    using Stored = FuzzerSettings;
    using Param = fx::Fuzzer::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, fuzzerDry},
        {Param::wet, &Stored::wet, fuzzerWet},
        {Param::lowCut, &Stored::lowCut, fuzzerLow},
        {Param::highCut, &Stored::highCut, fuzzerHigh},
        {Param::distortion, &Stored::distortion, fuzzerDistortion},
        {Param::fuzz, &Stored::fuzz, fuzzerFuzz},
    };
};

// Shares the dry, wet and cut rows of the fuzzer in form, with `drive` in place of its last two.
struct TubeControls {
    using Stored = TubeSettings;
    using Param = fx::Tube::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, tubeDry},       {Param::wet, &Stored::wet, tubeWet},
        {Param::lowCut, &Stored::lowCut, tubeLow}, {Param::highCut, &Stored::highCut, tubeHigh},
        {Param::drive, &Stored::drive, tubeDrive},
    };
};

// Numbers run from 0 to 16 without a gap, matching the order of the rows; a row put in between
// would need every later number checked against the effect.
struct WahWahControls {
    using Stored = WahWahSettings;
    // Depth and the two gains use the `centred` law. `mode`, `tracking` and `lfoPhase` name no
    // destination.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::mode},
        {1, &Stored::sensitivity, wahSensitivity},
        {2, &Stored::pedal, wahPedal},
        {3, &Stored::depth, wahDepth, centred},
        {4, &Stored::tracking},
        {5, &Stored::speed, wahSpeed},
        {6, &Stored::lfoPhase},
        {7, &Stored::resonance, wahResonance},
        {8, &Stored::highPass, wahHigh},
        {9, &Stored::minFrequency, wahMinFrequency},
        {10, &Stored::maxFrequency, wahMaxFrequency},
        {11, &Stored::gainIn, wahInput, centred},
        {12, &Stored::width, wahWidth},
        {13, &Stored::pan, wahPan},
        {14, &Stored::mix, wahMix},
        {15, &Stored::gainOut, wahOutput, centred},
        {16, &Stored::drive, wahDrive},
    };
};

// The stored acceleration runs opposite to the effect's parameter, which is why its row goes
// through `inverted`.
struct RotaryControls {
    using Stored = RotarySettings;
    // That row is also the one without a destination. `attenuator` is modulated as
    // `rotaryAttenuation`.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::speed, rotarySpeed},
        {1, &Stored::acceleration, {}, inverted},
        {2, &Stored::drive, rotaryDrive},
        {3, &Stored::lowHighMix, rotaryLowHighMix},
        {4, &Stored::crossover, rotaryCrossover},
        {5, &Stored::hornResonance, rotaryHorn},
        {6, &Stored::boost, rotaryBoost},
        {7, &Stored::width, rotaryWidth},
        {8, &Stored::modulation, rotaryModulation},
        {9, &Stored::mix, rotaryMix},
        {10, &Stored::attenuator, rotaryAttenuation, centred},
    };
};

// The four voices are stored field by field, in blocks of four: voice 3 has its delay at 2, its
// amount at 6 and its switch at 10.
struct AnalogChorusControls {
    using Stored = AnalogChorusSettings;
    // The voices' twelve rows name no destination, nor does `lfoPhase`; modulation reaches what
    // the voices share, such as feedback, mix and width.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::delay1},
        {1, &Stored::delay2},
        {2, &Stored::delay3},
        {3, &Stored::delay4},
        {4, &Stored::amount1},
        {5, &Stored::amount2},
        {6, &Stored::amount3},
        {7, &Stored::amount4},
        {8, &Stored::voiceOn1},
        {9, &Stored::voiceOn2},
        {10, &Stored::voiceOn3},
        {11, &Stored::voiceOn4},
        {12, &Stored::feedback, analogChorusFeedback, bipolar},
        {13, &Stored::highPass, analogChorusHighPass},
        {14, &Stored::lfoRate, analogChorusLfo},
        {15, &Stored::lfoPhase},
        {16, &Stored::wetLevel, analogChorusWetLevel, centred},
        {17, &Stored::mix, analogChorusMix},
        {18, &Stored::pan, analogChorusPan},
        {19, &Stored::width, analogChorusWidth},
    };
};

// The slow and the fast half have their own stored depth, rate and amount.
struct AnalogEnsemble1Controls {
    using Stored = AnalogEnsemble1Settings;
    // Both halves name the same destination for each of these, so one modulation of
    // `analogEnsemble1Depth` applies to `depthSlow` and `depthFast` alike.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::depthSlow, analogEnsemble1Depth},
        {1, &Stored::depthFast, analogEnsemble1Depth},
        {2, &Stored::lfoSlow, analogEnsemble1Lfo},
        {3, &Stored::lfoFast, analogEnsemble1Lfo},
        {4, &Stored::amountSlow, analogEnsemble1Amount},
        {5, &Stored::amountFast, analogEnsemble1Amount},
        {6, &Stored::lfoPhase},
        {7, &Stored::width, analogEnsemble1Width},
        {8, &Stored::pan, analogEnsemble1Pan},
        {9, &Stored::mix, analogEnsemble1Mix},
    };
};

// Three depths and three amounts, but two oscillator rates. This shifts the numbers against the
// first ensemble: the mix is 11 here and 9 there.
struct AnalogEnsemble2Controls {
    using Stored = AnalogEnsemble2Settings;
    // The destinations are shared again: the three depths have one, the two rates one and the
    // three amounts one.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::depth1, analogEnsemble2Depth},
        {1, &Stored::depth2, analogEnsemble2Depth},
        {2, &Stored::depth3, analogEnsemble2Depth},
        {3, &Stored::lfoSlow, analogEnsemble2Lfo},
        {4, &Stored::lfoFast, analogEnsemble2Lfo},
        {5, &Stored::amount1, analogEnsemble2Amount},
        {6, &Stored::amount2, analogEnsemble2Amount},
        {7, &Stored::amount3, analogEnsemble2Amount},
        {8, &Stored::lfoPhase},
        {9, &Stored::width, analogEnsemble2Width},
        {10, &Stored::pan, analogEnsemble2Pan},
        {11, &Stored::mix, analogEnsemble2Mix},
    };
};

// Feedback uses the `bipolar` law here, while the plain flanger's feedback row names no law.
struct AnalogFlangerControls {
    using Stored = AnalogFlangerSettings;
    // `preDelay`, `lfoShape` and `lfoPhase` name no destination and follow the record alone.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::depth, analogFlangerDepth},
        {1, &Stored::preDelay},
        {2, &Stored::feedback, analogFlangerFeedback, bipolar},
        {3, &Stored::filter, analogFlangerFilter},
        {4, &Stored::lfoRate, analogFlangerLfo},
        {5, &Stored::lfoShape},
        {6, &Stored::lfoPhase},
        {7, &Stored::mix, analogFlangerMix},
        {8, &Stored::pan, analogFlangerPan},
        {9, &Stored::width, analogFlangerWidth},
    };
};

// The numbers jump from 7 to 9: parameter 8 is not pushed from here, and closing the gap would
// send the phase, pan, width and mix to the wrong parameters.
struct AnalogPhaser2Controls {
    using Stored = AnalogPhaser2Settings;
    // Feedback and resonance use the `centred` law; `resonanceQ` is a separate row without a
    // destination.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::steepness},
        {1, &Stored::lowerFrequency, analogPhaser2Lower},
        {2, &Stored::upperFrequency, analogPhaser2Upper},
        {3, &Stored::spread},
        {4, &Stored::feedback, analogPhaser2Feedback, centred},
        {5, &Stored::resonance, analogPhaser2Resonance, centred},
        {6, &Stored::resonanceQ},
        {7, &Stored::lfoRate, analogPhaser2Lfo},
        {9, &Stored::lfoPhase},
        {10, &Stored::pan, analogPhaser2Pan},
        {11, &Stored::width, analogPhaser2Width},
        {12, &Stored::mix, analogPhaser2Mix},
    };
};

// Input and output gain use the `centred` law. The make-up gain is a third, separate control.
struct AnalogCompressorControls {
    using Stored = AnalogCompressorSettings;
    // Knee, attack, release and make-up name no destination, so modulation can shift threshold and
    // ratio but not the timing.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::gainIn, analogCompressorInput, centred},
        {1, &Stored::threshold, analogCompressorThreshold},
        {2, &Stored::ratio, analogCompressorRatio},
        {3, &Stored::knee},
        {4, &Stored::attack},
        {5, &Stored::release},
        {6, &Stored::makeUp},
        {7, &Stored::mix, analogCompressorMix},
        {8, &Stored::gainOut, analogCompressorOutput, centred},
    };
};

// Gain and pan both use the `bipolar` law, so the two rows treat their stored values alike.
struct ToolControls {
    using Stored = ToolSettings;
    using Param = fx::Tool::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::gain, &Stored::gain, toolGain, bipolar},
        {Param::pan, &Stored::pan, toolPan, bipolar},
    };
};

// The stored intensity is a count, which `puncherSections` turns into a share: 16 is pushed as
// 0.5.
struct PuncherControls {
    using Stored = PuncherSettings;
    using Param = fx::Puncher::Param;
    // Neither row names a destination, so modulation does not reach this type.
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::intensity, &Stored::intensity, {}, puncherSections},
        {Param::twoPass, &Stored::twoPass},
    };
};

// Binds a table to its part of the record at compile time. The instances share one signature,
// which lets them stand in a single array.
template <class Controls, auto settings>
void push(IEffect& effect, const INSERT_FX_PRESET& slot, DestValues<InsertDest> values,
          PushScope scope) {
    pushBindings(effect, Controls::bindings, slot.*settings, values, scope);
}

// Holds the place of a type without controls, so that the array stays complete and needs no null
// check before the call.
void pushNothing(IEffect&, const INSERT_FX_PRESET&, DestValues<InsertDest>, PushScope) {}

using Slot = INSERT_FX_PRESET;

/// In the order of `InsertType`.
constexpr std::array pushes{
    &push<ChorusControls, &Slot::chorus>,
    &push<FlangerControls, &Slot::flanger>,
    &push<PhaserControls, &Slot::phaser>,
    &push<EnsembleControls, &Slot::ensemble>,
    &push<DegraderControls, &Slot::degrader>,
    &push<DistortionControls, &Slot::distortion>,
    &push<AnalogPhaserControls, &Slot::analogPhaser>,
    &push<StereoWidenerControls, &Slot::stereoWidener>,
    &push<RingModControls, &Slot::ringMod>,
    &push<GateControls, &Slot::gate>,
    &push<CompressorControls, &Slot::compressor>,
    &push<TalkboxControls, &Slot::talkbox>,
    &push<LimiterControls, &Slot::limiter>,
    &push<OverdriveControls, &Slot::overdrive>,
    &push<NoiseControls, &Slot::noise>,
    &push<RazorControls, &Slot::razor>,
    &push<MagneticControls, &Slot::magnetic>,
    &push<WideMonoControls, &Slot::wideMono>,
    &push<FuzzerControls, &Slot::fuzzer>,
    &push<TubeControls, &Slot::tube>,
    &push<WahWahControls, &Slot::wahWah>,
    &push<RotaryControls, &Slot::rotary>,
    &push<AnalogChorusControls, &Slot::analogChorus>,
    &push<AnalogEnsemble1Controls, &Slot::analogEnsemble1>,
    &push<AnalogEnsemble2Controls, &Slot::analogEnsemble2>,
    &push<AnalogFlangerControls, &Slot::analogFlanger>,
    &push<AnalogPhaser2Controls, &Slot::analogPhaser2>,
    &push<AnalogCompressorControls, &Slot::analogCompressor>,
    &push<ToolControls, &Slot::tool>,
    &push<PuncherControls, &Slot::puncher>,
    &pushNothing, // the analyzer has no controls
};
// Checks the count but not the order: two swapped entries would still build and push one type's
// settings into another's effect. A new type needs its entry at the position of its enumerator.
static_assert(pushes.size() == numInsertTypes);

} // namespace

// `effect` must be the one that belongs to `type`, because the tables address parameters by number
// and nothing here compares the two.
void pushParameters(IEffect& effect, InsertType type, const INSERT_FX_PRESET& slot,
                    DestValues<InsertDest> values, PushScope scope) {
    // The enumerator's value is the index, without a range check, so `type` must be one of the
    // `numInsertTypes` real types.
    pushes[size_t(type)](effect, slot, values, scope);
}

} // namespace Kivo
