#include "engine/effects/InsertBindings.h"

namespace Kivo {
namespace {

using namespace laws;
using enum InsertDest;

constexpr float inverted(int stored, float) {
    return 1.0f - clamp01(fromMidi(stored));
}

/// 1..16 as 0..1.
constexpr float phaserStages(int stored, float) {
    return clamp01(float(stored - 1) * (1.0f / 15.0f));
}

constexpr float puncherSections(int stored, float) {
    return clamp01(float(stored) / 32.0f);
}

struct ChorusControls {
    using Stored = ChorusSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, chorusDry},
        {1, &Stored::wet, chorusWet},
        {4, &Stored::time},
        {5, &Stored::speed, chorusSpeed},
        {6, &Stored::depth, chorusDepth},
        {8, &Stored::width, chorusWidth},
    };
};

struct FlangerControls {
    using Stored = FlangerSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, flangerDry},
        {1, &Stored::wet, flangerWet},
        {4, &Stored::time},
        {5, &Stored::speed, flangerSpeed},
        {6, &Stored::depth, flangerDepth},
        {7, &Stored::feedback, flangerFeedback},
    };
};

struct PhaserControls {
    using Stored = PhaserSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, phaserDry},           {1, &Stored::wet, phaserWet},
        {3, &Stored::speed, phaserSpeed},       {4, &Stored::depth, phaserDepth},
        {5, &Stored::feedback, phaserFeedback},
    };
};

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

struct DegraderControls {
    using Stored = DegraderSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, degraderDry},
        {1, &Stored::wet, degraderWet},
        {3, &Stored::rate, degraderRate},
        {4, &Stored::bits, degraderBits},
        {5, &Stored::distortion, degraderDistortion},
        {6, &Stored::highCut, degraderHigh},
    };
};

struct DistortionControls {
    using Stored = DistortionSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, distortionDry},
        {1, &Stored::wet, distortionWet},
        {3, &Stored::frequency, distortionFrequency},
        {4, &Stored::drive, distortionDrive},
        {5, &Stored::gain, distortionGain},
    };
};

struct AnalogPhaserControls {
    using Stored = AnalogPhaserSettings;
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

struct StereoWidenerControls {
    using Stored = StereoWidenerSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::width, stereoWidth, centred},
        {4, &Stored::gain, stereoGain, centred},
        {5, &Stored::lowCut},
        {6, &Stored::highCut},
    };
};

struct RingModControls {
    using Stored = RingModSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::depth, ringModDepth},
        {4, &Stored::frequency, ringModFrequency},
        {5, &Stored::width, ringModPhase},
        {6, &Stored::timbre, ringModTimbre},
    };
};

struct GateControls {
    using Stored = GateSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::open, gateThreshold},
        {4, &Stored::close},
        {5, &Stored::hold},
        {6, &Stored::floor, gateFloor},
        {7, &Stored::attack, gateAttack},
        {8, &Stored::release, gateRelease},
        {9, &Stored::invert, {}, verbatim},
        {10, &Stored::gain, gateGain},
    };
};

struct CompressorControls {
    using Stored = CompressorSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::threshold},
        {4, &Stored::attack},
        {5, &Stored::release},
        {6, &Stored::gain, compressorGain},
        {7, &Stored::ratio, compressorRatio},
        {8, &Stored::lowCut},
        {9, &Stored::highCut},
    };
};

struct TalkboxControls {
    using Stored = TalkboxSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, talkboxDry},         {1, &Stored::wet, talkboxWet},
        {3, &Stored::speed, talkboxSpeed},     {4, &Stored::offset, talkboxOffset},
        {5, &Stored::formant, talkboxFormant},
    };
};

struct LimiterControls {
    using Stored = LimiterSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::gain},    {4, &Stored::threshold}, {5, &Stored::attack},
        {6, &Stored::release}, {7, &Stored::type},      {8, &Stored::outGain},
    };
};

struct OverdriveControls {
    using Stored = OverdriveSettings;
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

struct NoiseControls {
    using Stored = NoiseSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::crackle, noiseCrackle},
        {4, &Stored::noise, noiseLevel},
        {5, &Stored::follow},
        {6, &Stored::tail},
        {7, &Stored::damping, noiseDamping},
        {8, &Stored::crackleRate, noiseCrackleRate},
    };
};

struct RazorControls {
    using Stored = RazorSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, razorDry},   {1, &Stored::wet, razorWet},
        {3, &Stored::pattern},         {4, &Stored::selfOscillation, razorSelf},
        {5, &Stored::haas, razorHaas}, {6, &Stored::damping, razorDamping},
    };
};

struct MagneticControls {
    using Stored = MagneticSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::stereo, {}, verbatim},
        {4, &Stored::drops, magneticDrops},
        {6, &Stored::dropDepth, magneticDropsDepth},
        {5, &Stored::dropSmooth, magneticDropsSmooth},
        {7, &Stored::wow, magneticWow},
        {8, &Stored::wowDepth, magneticWowDepth},
        {9, &Stored::flutter, magneticFlutter},
        {10, &Stored::flutterDepth, magneticFlutterDepth},
    };
};

struct WideMonoControls {
    using Stored = WideMonoSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::width, wideMonoWidth, bipolar},
        {4, &Stored::inputBalance, wideMonoInputBalance, bipolar},
        {5, &Stored::lowCut, wideMonoLow},
        {6, &Stored::highCut, wideMonoHigh},
    };
};

struct FuzzerControls {
    using Stored = FuzzerSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, fuzzerDry},
        {1, &Stored::wet, fuzzerWet},
        {3, &Stored::lowCut, fuzzerLow},
        {4, &Stored::highCut, fuzzerHigh},
        {5, &Stored::distortion, fuzzerDistortion},
        {6, &Stored::fuzz, fuzzerFuzz},
    };
};

struct TubeControls {
    using Stored = TubeSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {0, &Stored::dry, tubeDry},     {1, &Stored::wet, tubeWet},
        {3, &Stored::lowCut, tubeLow},  {4, &Stored::highCut, tubeHigh},
        {5, &Stored::drive, tubeDrive},
    };
};

struct WahWahControls {
    using Stored = WahWahSettings;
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

struct RotaryControls {
    using Stored = RotarySettings;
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

struct AnalogChorusControls {
    using Stored = AnalogChorusSettings;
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

struct AnalogEnsemble1Controls {
    using Stored = AnalogEnsemble1Settings;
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

struct AnalogEnsemble2Controls {
    using Stored = AnalogEnsemble2Settings;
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

struct AnalogFlangerControls {
    using Stored = AnalogFlangerSettings;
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

struct AnalogPhaser2Controls {
    using Stored = AnalogPhaser2Settings;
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

struct AnalogCompressorControls {
    using Stored = AnalogCompressorSettings;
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

struct ToolControls {
    using Stored = ToolSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::gain, toolGain, bipolar},
        {4, &Stored::pan, toolPan, bipolar},
    };
};

struct PuncherControls {
    using Stored = PuncherSettings;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {3, &Stored::intensity, {}, puncherSections},
        {4, &Stored::twoPass},
    };
};

template <class Controls, auto settings>
void push(IEffect& effect, const INSERT_FX_PRESET& slot, DestValues<InsertDest> values,
          PushScope scope) {
    pushBindings(effect, Controls::bindings, slot.*settings, values, scope);
}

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
static_assert(pushes.size() == numInsertTypes);

} // namespace

void pushParameters(IEffect& effect, InsertType type, const INSERT_FX_PRESET& slot,
                    DestValues<InsertDest> values, PushScope scope) {
    pushes[size_t(type)](effect, slot, values, scope);
}

} // namespace Kivo
