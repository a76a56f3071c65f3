#include "engine/effects/inserts/InsertBindings.h"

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
#include "engine/effects/inserts/AnalogInsertControls.h"

namespace Kivo {
namespace {

using namespace laws;
using namespace analogInserts;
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
    using Param = fx::Degrader::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, degraderDry},
        {Param::wet, &Stored::wet, degraderWet},
        {Param::rate, &Stored::rate, degraderRate},
        {Param::bits, &Stored::bits, degraderBits},
        {Param::distortion, &Stored::distortion, degraderDistortion},
        {Param::highCut, &Stored::highCut, degraderHigh},
    };
};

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
    using Param = fx::StereoEnhancer::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::width, &Stored::width, stereoWidth, centred},
        {Param::gain, &Stored::gain, stereoGain, centred},
        {Param::lowCut, &Stored::lowCut},
        {Param::highCut, &Stored::highCut},
    };
};

struct RingModControls {
    using Stored = RingModSettings;
    using Param = fx::FreqShifter::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::depth, &Stored::depth, ringModDepth},
        {Param::frequency, &Stored::frequency, ringModFrequency},
        {Param::width, &Stored::width, ringModPhase},
        {Param::timbre, &Stored::timbre, ringModTimbre},
    };
};

struct GateControls {
    using Stored = GateSettings;
    using Param = fx::Gate::Param;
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

struct CompressorControls {
    using Stored = CompressorSettings;
    using Param = fx::Compressor::Param;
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

struct LimiterControls {
    using Stored = LimiterSettings;
    using Param = fx::Limiter::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::inputGain, &Stored::gain}, {Param::ceiling, &Stored::threshold},
        {Param::attack, &Stored::attack},  {Param::release, &Stored::release},
        {Param::mode, &Stored::type},      {Param::outputGain, &Stored::outGain},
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
    using Param = fx::Noise::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::crackle, &Stored::crackle, noiseCrackle},
        {Param::noise, &Stored::noise, noiseLevel},
        {Param::follow, &Stored::follow},
        {Param::tail, &Stored::tail},
        {Param::damping, &Stored::damping, noiseDamping},
        {Param::crackleRate, &Stored::crackleRate, noiseCrackleRate},
    };
};

struct RazorControls {
    using Stored = RazorSettings;
    using Param = fx::Razor::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, razorDry},
        {Param::wet, &Stored::wet, razorWet},
        {Param::pattern, &Stored::pattern},
        {Param::selfOscillation, &Stored::selfOscillation, razorSelf},
        {Param::haas, &Stored::haas, razorHaas},
        {Param::damping, &Stored::damping, razorDamping},
    };
};

struct MagneticControls {
    using Stored = MagneticSettings;
    using Param = fx::Magnetic::Param;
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

struct TubeControls {
    using Stored = TubeSettings;
    using Param = fx::Tube::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::dry, &Stored::dry, tubeDry},       {Param::wet, &Stored::wet, tubeWet},
        {Param::lowCut, &Stored::lowCut, tubeLow}, {Param::highCut, &Stored::highCut, tubeHigh},
        {Param::drive, &Stored::drive, tubeDrive},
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

struct ToolControls {
    using Stored = ToolSettings;
    using Param = fx::Tool::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::gain, &Stored::gain, toolGain, bipolar},
        {Param::pan, &Stored::pan, toolPan, bipolar},
    };
};

struct PuncherControls {
    using Stored = PuncherSettings;
    using Param = fx::Puncher::Param;
    static constexpr Binding<Stored, InsertDest> bindings[] = {
        {Param::intensity, &Stored::intensity, {}, puncherSections},
        {Param::twoPass, &Stored::twoPass},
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
