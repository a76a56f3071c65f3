/*
 * Connects the stored controls of an insert to the parameters of its effect, and finds which
 * modulation destination a stored field belongs to. A type with controls has a struct whose table
 * bound turns into a pair of functions, and typeBindings holds those pairs in enum order.
 * pushParameters picks a pair by type and sends the values to the effect; insertDestinationOf goes
 * the other way, from a field's address to a destination index. Both read the same tables, so a
 * changed row affects both. The tables are constexpr and no state is kept.
 */
#include "engine/effects/inserts/InsertBindings.h"

#include "dsp/effects/inserts/colour/FreqShifter.h"
#include "dsp/effects/inserts/colour/Magnetic.h"
#include "dsp/effects/inserts/colour/Noise.h"
#include "dsp/effects/inserts/colour/Talkbox.h"
#include "dsp/effects/inserts/distortion/Degrader.h"
#include "dsp/effects/inserts/distortion/Distortion.h"
#include "dsp/effects/inserts/distortion/Fuzzer.h"
#include "dsp/effects/inserts/distortion/Overdrive.h"
#include "dsp/effects/inserts/distortion/Razor.h"
#include "dsp/effects/inserts/distortion/Tube.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/inserts/dynamics/Limiter.h"
#include "dsp/effects/inserts/dynamics/Puncher.h"
#include "dsp/effects/inserts/modulation/Rotary.h"
#include "dsp/effects/inserts/modulation/Wahwah.h"
#include "dsp/effects/inserts/modulation/choruses/Chorus.h"
#include "dsp/effects/inserts/modulation/phasers/AAPhaser.h"
#include "dsp/effects/inserts/modulation/phasers/Phaser.h"
#include "dsp/effects/inserts/stereo/StereoEnhancer.h"
#include "dsp/effects/inserts/stereo/Tool.h"
#include "dsp/effects/inserts/stereo/WideMono.h"
#include "engine/effects/inserts/AnalogInsertControls.h"
#include "modulation/DestIndex.h"

#include <array>
#include <cstddef>

namespace Kivo {
namespace {

using namespace laws;
using namespace analogInserts;
using enum InsertDest;

// Clamping before the subtraction keeps the result within 0..1. The unnamed float is not used; it
// is there to fit the signature that a binding's law needs. The rotary uses this to turn stored
// acceleration into inertia, so more of one gives less of the other.
constexpr float inverted(int stored, float) {
    return 1.0f - clamp01(fromMidi(stored));
}

/// 1..16 as 0..1.
constexpr float phaserStages(int stored, float) {
    // Stored 4 gives 3 / 15 = 0.2. The clamp sends 0 and below to 0.0 and anything above 16 to
    // 1.0.
    return clamp01(float(stored - 1) * (1.0f / 15.0f));
}

// Maps 0..32 onto 0..1, so a stored 8 gives 0.25; values outside that range are clamped to its
// ends.
constexpr float puncherSections(int stored, float) {
    return clamp01(float(stored) / 32.0f);
}

struct ChorusControls {
    using Stored = ChorusSettings;
    using Param = fx::Chorus::Param;
    // time has no destination, so it follows the stored value alone; the other five rows can be
    // modulated.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, chorusDry},
        {Param::wet, &Stored::wet, chorusWet},
        {Param::time, &Stored::time},
        {Param::speed, &Stored::speed, chorusSpeed},
        {Param::depth, &Stored::depth, chorusDepth},
        {Param::width, &Stored::width, chorusWidth},
    };
};

// The flanger runs on the same effect class as the chorus, hence the shared Param, but it binds
// feedback where the chorus binds width. Its own destinations keep its modulation apart from the
// chorus's.
struct FlangerControls {
    using Stored = FlangerSettings;
    using Param = fx::Chorus::Param;
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, flangerDry},
        {Param::wet, &Stored::wet, flangerWet},
        {Param::time, &Stored::time},
        {Param::speed, &Stored::speed, flangerSpeed},
        {Param::depth, &Stored::depth, flangerDepth},
        {Param::feedback, &Stored::feedback, flangerFeedback},
    };
};

struct PhaserControls {
    using Stored = PhaserSettings;
    using Param = fx::Phaser::Param;
    // The stored speed feeds the parameter called rate. Its destination, phaserSpeed, follows the
    // stored name, not the parameter's.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, phaserDry},
        {Param::wet, &Stored::wet, phaserWet},
        {Param::rate, &Stored::speed, phaserSpeed},
        {Param::depth, &Stored::depth, phaserDepth},
        {Param::feedback, &Stored::feedback, phaserFeedback},
    };
};

// Binds the same six parameters as the chorus. A separate struct is still needed because the
// settings type and the destinations differ.
struct EnsembleControls {
    using Stored = EnsembleSettings;
    using Param = fx::Chorus::Param;
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, ensembleDry},
        {Param::wet, &Stored::wet, ensembleWet},
        {Param::time, &Stored::time},
        {Param::speed, &Stored::speed, ensembleSpeed},
        {Param::depth, &Stored::depth, ensembleDepth},
        {Param::width, &Stored::width, ensembleWidth},
    };
};

struct DegraderControls {
    using Stored = DegraderSettings;
    using Param = fx::Degrader::Param;
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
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
    // The stored frequency feeds tone and the stored gain feeds output, while the destinations
    // keep the stored names.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, distortionDry},
        {Param::wet, &Stored::wet, distortionWet},
        {Param::tone, &Stored::frequency, distortionFrequency},
        {Param::drive, &Stored::drive, distortionDrive},
        {Param::output, &Stored::gain, distortionGain},
    };
};

struct AnalogPhaserControls {
    using Stored = AnalogPhaserSettings;
    using Param = fx::AAPhaser::Param;
    // The empty braces in the stages row leave the destination out so that the law after it can be
    // given: phaserStages turns the stored count into 0..1. Stages and phase are the two rows
    // without a destination. Feedback uses the centred law.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, analogPhaserDry},
        {Param::wet, &Stored::wet, analogPhaserWet},
        {Param::preFilter, &Stored::preFilter, analogPhaserFilter},
        {Param::stages, &Stored::stages, {}, phaserStages},
        {Param::lowerFrequency, &Stored::lowerFrequency, analogPhaserLower},
        {Param::upperFrequency, &Stored::upperFrequency, analogPhaserUpper},
        {Param::lfo, &Stored::lfoRate, analogPhaserLfo},
        {Param::feedback, &Stored::feedback, analogPhaserFeedback, centred},
        {Param::phase, &Stored::phase},
    };
};

struct StereoWidenerControls {
    using Stored = StereoWidenerSettings;
    using Param = fx::StereoEnhancer::Param;
    // Width and gain use the centred law and can be modulated; the two cut controls have neither a
    // destination nor a law of their own.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::width, &Stored::width, stereoWidth, centred},
        {Param::gain, &Stored::gain, stereoGain, centred},
        {Param::lowCut, &Stored::lowCut},
        {Param::highCut, &Stored::highCut},
    };
};

struct RingModControls {
    using Stored = RingModSettings;
    using Param = fx::FreqShifter::Param;
    // The stored width is modulated through ringModPhase, so a search for a destination named
    // after width finds nothing here.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::depth, &Stored::depth, ringModDepth},
        {Param::frequency, &Stored::frequency, ringModFrequency},
        {Param::width, &Stored::width, ringModPhase},
        {Param::timbre, &Stored::timbre, ringModTimbre},
    };
};

struct GateControls {
    using Stored = GateSettings;
    using Param = fx::Gate::Param;
    // gateThreshold belongs to the open control alone; close and hold stay as stored. invert is
    // given the verbatim law and no destination, which keeps the switch out of modulation's reach.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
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
    // Just gain and ratio can be modulated, and both change names on the way: gain feeds makeUp
    // and ratio feeds amount. The threshold, times and cut controls have no destination.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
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
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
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
    // No row names a destination, so the limiter follows its stored settings alone. The stored
    // threshold feeds ceiling, and type feeds mode.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::inputGain, &Stored::gain}, {Param::ceiling, &Stored::threshold},
        {Param::attack, &Stored::attack},  {Param::release, &Stored::release},
        {Param::mode, &Stored::type},      {Param::outputGain, &Stored::outGain},
    };
};

struct OverdriveControls {
    using Stored = OverdriveSettings;
    using Param = fx::QuenDistWrapper::Param;
    // The names cross over here. Stored inGain feeds drive, stored drive feeds colour and stored
    // modulation feeds symmetry, so overdriveDrive moves the colour parameter, not the one called
    // drive. mode has no destination.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, overdriveDry},
        {Param::wet, &Stored::wet, overdriveWet},
        {Param::mode, &Stored::type},
        {Param::drive, &Stored::inGain, overdriveInputGain},
        {Param::level, &Stored::outGain, overdriveOutputGain},
        {Param::colour, &Stored::drive, overdriveDrive},
        {Param::symmetry, &Stored::modulation, overdriveModulation},
    };
};

struct NoiseControls {
    using Stored = NoiseSettings;
    using Param = fx::Noise::Param;
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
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
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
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
    // The stereo switch goes through the verbatim law with no destination, like the gate's invert.
    // The other seven rows can be modulated, each through its own destination.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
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
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::width, &Stored::width, wideMonoWidth, bipolar},
        {Param::inputBalance, &Stored::inputBalance, wideMonoInputBalance, bipolar},
        {Param::lowCut, &Stored::lowCut, wideMonoLow},
        {Param::highCut, &Stored::highCut, wideMonoHigh},
    };
};

struct FuzzerControls {
    using Stored = FuzzerSettings;
    using Param = fx::Fuzzer::Param;
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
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
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::dry, &Stored::dry, tubeDry},       {Param::wet, &Stored::wet, tubeWet},
        {Param::lowCut, &Stored::lowCut, tubeLow}, {Param::highCut, &Stored::highCut, tubeHigh},
        {Param::drive, &Stored::drive, tubeDrive},
    };
};

struct WahWahControls {
    using Stored = WahWahSettings;
    using Param = VFX_Wahwah::Param;
    // Several stored fields arrive under another name: pedal feeds position, tracking feeds decay,
    // highPass feeds tone, and minFrequency and maxFrequency feed lowCutoff and range. mode,
    // tracking and lfoPhase have no destination. Depth and the two gains use the centred law.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::mode, &Stored::mode},
        {Param::sensitivity, &Stored::sensitivity, wahSensitivity},
        {Param::position, &Stored::pedal, wahPedal},
        {Param::depth, &Stored::depth, wahDepth, centred},
        {Param::decay, &Stored::tracking},
        {Param::lfoRate, &Stored::speed, wahSpeed},
        {Param::stereo, &Stored::lfoPhase},
        {Param::resonance, &Stored::resonance, wahResonance},
        {Param::tone, &Stored::highPass, wahHigh},
        {Param::lowCutoff, &Stored::minFrequency, wahMinFrequency},
        {Param::range, &Stored::maxFrequency, wahMaxFrequency},
        {Param::inputGain, &Stored::gainIn, wahInput, centred},
        {Param::width, &Stored::width, wahWidth},
        {Param::pan, &Stored::pan, wahPan},
        {Param::mix, &Stored::mix, wahMix},
        {Param::outputGain, &Stored::gainOut, wahOutput, centred},
        {Param::drive, &Stored::drive, wahDrive},
    };
};

struct RotaryControls {
    using Stored = RotarySettings;
    using Param = VFX_Rotary::Param;
    // acceleration goes through inverted because the effect takes inertia, its opposite: where the
    // stored value converts to 0.75, inertia becomes 0.25. That row has no destination. attenuator
    // feeds level with the centred law, and boost feeds clean.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::speed, &Stored::speed, rotarySpeed},
        {Param::inertia, &Stored::acceleration, {}, inverted},
        {Param::drive, &Stored::drive, rotaryDrive},
        {Param::hornBalance, &Stored::lowHighMix, rotaryLowHighMix},
        {Param::crossover, &Stored::crossover, rotaryCrossover},
        {Param::hornDamping, &Stored::hornResonance, rotaryHorn},
        {Param::clean, &Stored::boost, rotaryBoost},
        {Param::spread, &Stored::width, rotaryWidth},
        {Param::doppler, &Stored::modulation, rotaryModulation},
        {Param::mix, &Stored::mix, rotaryMix},
        {Param::level, &Stored::attenuator, rotaryAttenuation, centred},
    };
};

struct ToolControls {
    using Stored = ToolSettings;
    using Param = fx::Tool::Param;
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::gain, &Stored::gain, toolGain, bipolar},
        {Param::pan, &Stored::pan, toolPan, bipolar},
    };
};

struct PuncherControls {
    using Stored = PuncherSettings;
    using Param = fx::Puncher::Param;
    // Neither row has a destination. puncherSections scales the stored intensity, so 16 becomes
    // 0.5.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::intensity, &Stored::intensity, {}, puncherSections},
        {Param::twoPass, &Stored::twoPass},
    };
};

using Slot = INSERT_FX_PRESET;

/// What the engine and the editor read of one type's table.
struct TypeBindings {
    // Plain function pointers, so that entries made from different Controls share one type and fit
    // in one array.
    void (*push)(IEffect&, const Slot&, DestValues<InsertDest>, PushScope);
    std::optional<InsertDest> (*destinationOf)(const Slot&, const void* field);
};

// Controls and the settings member are template arguments, not captures, because a lambda with
// captures cannot become a function pointer. The two must belong together: Controls::bindings
// points at members of Controls::Stored, so settings has to name a record of that type.
template <class Controls, auto settings>
constexpr TypeBindings bound() {
    return {
        .push =
            [](IEffect& effect, const Slot& slot, DestValues<InsertDest> values, PushScope scope) {
                pushBindings(effect, Controls::bindings, slot.*settings, values, scope);
            },
        .destinationOf =
            [](const Slot& slot, const void* field) {
                return destinationAt(Controls::bindings, slot.*settings, field);
            },
    };
}

/// The analyzer has no controls.
constexpr TypeBindings unbound{
    .push = [](IEffect&, const Slot&, DestValues<InsertDest>, PushScope) {},
    .destinationOf = [](const Slot&, const void*) { return std::optional<InsertDest>(); },
};

/// In the order of `InsertType`.
constexpr std::array typeBindings{
    bound<ChorusControls, &Slot::chorus>(),
    bound<FlangerControls, &Slot::flanger>(),
    bound<PhaserControls, &Slot::phaser>(),
    bound<EnsembleControls, &Slot::ensemble>(),
    bound<DegraderControls, &Slot::degrader>(),
    bound<DistortionControls, &Slot::distortion>(),
    bound<AnalogPhaserControls, &Slot::analogPhaser>(),
    bound<StereoWidenerControls, &Slot::stereoWidener>(),
    bound<RingModControls, &Slot::ringMod>(),
    bound<GateControls, &Slot::gate>(),
    bound<CompressorControls, &Slot::compressor>(),
    bound<TalkboxControls, &Slot::talkbox>(),
    bound<LimiterControls, &Slot::limiter>(),
    bound<OverdriveControls, &Slot::overdrive>(),
    bound<NoiseControls, &Slot::noise>(),
    bound<RazorControls, &Slot::razor>(),
    bound<MagneticControls, &Slot::magnetic>(),
    bound<WideMonoControls, &Slot::wideMono>(),
    bound<FuzzerControls, &Slot::fuzzer>(),
    bound<TubeControls, &Slot::tube>(),
    bound<WahWahControls, &Slot::wahWah>(),
    bound<RotaryControls, &Slot::rotary>(),
    bound<AnalogChorusControls, &Slot::analogChorus>(),
    bound<AnalogEnsemble1Controls, &Slot::analogEnsemble1>(),
    bound<AnalogEnsemble2Controls, &Slot::analogEnsemble2>(),
    bound<AnalogFlangerControls, &Slot::analogFlanger>(),
    bound<AnalogPhaser2Controls, &Slot::analogPhaser2>(),
    bound<AnalogCompressorControls, &Slot::analogCompressor>(),
    bound<ToolControls, &Slot::tool>(),
    bound<PuncherControls, &Slot::puncher>(),
    unbound,
};
// Checks the number of entries alone. Their order has to be kept by hand, because every entry has
// the same type and a swapped pair still compiles.
static_assert(typeBindings.size() == numInsertTypes);

} // namespace

void pushParameters(IEffect& effect, InsertType type, const INSERT_FX_PRESET& slot,
                    DestValues<InsertDest> values, PushScope scope) {
    // type serves directly as the index, so it must be below numInsertTypes. effect has to be the
    // one made for that type, as the parameters in the table are that effect's own.
    typeBindings[size_t(type)].push(effect, slot, values, scope);
}

// Finds the slot by address, so field must point into this same chain, not into a copy of it.
int insertDestinationOf(const FX_CHAIN_PRESET& chain, int group, const void* field) {
    const auto* byte = static_cast<const std::byte*>(field);
    for (int index = 0; index < numInsertSlots; ++index) {
        const auto& slot = chain.inserts[size_t(index)];
        const auto* start = reinterpret_cast<const std::byte*>(&slot);
        // The range leaves its end out: for a slot of 100 bytes at address 1000, addresses 1000 to
        // 1099 belong to it and 1100 does not.
        if (byte < start || byte >= start + sizeof(slot))
            continue;
        // Tries the table of every type, not just the one the slot holds, so the result does not
        // depend on the slot's current type. The first match ends the search.
        for (const auto& type : typeBindings)
            if (const auto destination = type.destinationOf(slot, field))
                return destIndex(group, index, *destination);
        // The field lies in this slot but has no destination, and no other slot can contain it, so
        // the search stops.
        return noDest;
    }
    return noDest;
}

} // namespace Kivo
