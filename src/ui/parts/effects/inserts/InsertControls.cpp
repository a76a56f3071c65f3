#include "ui/parts/effects/inserts/InsertControls.h"

#include "model/effects/FxGroupPreset.h"

namespace Kivo::inserts {
namespace {

using D = InsertDest;
using K = ControlKind;
using Controls = std::vector<InsertControl>;

constexpr int limiterUnity = 45;
constexpr int maxStages = 16, maxLimiterThreshold = 100, maxLimiterAttack = 5,
              maxLimiterRelease = 100, maxIntensity = 32;
/// A radio selector whose items spread over 0..1 instead of 0..127.
constexpr int twoWay = 1;

/// A dial that the engine takes up again after each edit.
InsertControl reapplying(InsertControl control) {
    control.reapplies = true;
    return control;
}

InsertControl dial(const char* caption, int8_t& field, std::optional<D> destination = {}) {
    return {.caption = caption, .field = &field, .destination = destination};
}

InsertControl bipolar(const char* caption, int8_t& field, std::optional<D> destination = {}) {
    return {.caption = caption,
            .field = &field,
            .kind = K::bipolar,
            .destination = destination,
            .minimum = -127};
}

InsertControl pan(const char* caption, int8_t& field, D destination) {
    return {.caption = caption,
            .field = &field,
            .kind = K::pan,
            .destination = destination,
            .detent = 64};
}

InsertControl radio(const char* caption, int8_t& field, const char* items, int maximum = 127) {
    return {
        .caption = caption, .field = &field, .kind = K::radio, .maximum = maximum, .items = items};
}

InsertControl menu(const char* caption, int8_t& field, const char* items) {
    return {.caption = caption, .field = &field, .kind = K::menu, .items = items};
}

InsertControl ranged(const char* caption, int8_t& field, int minimum, int maximum) {
    return {.caption = caption, .field = &field, .minimum = minimum, .maximum = maximum};
}

Controls chorusLike(int8_t& dry, int8_t& wet, int8_t& time, int8_t& speed, int8_t& depth,
                    int8_t& last, const char* lastCaption, D first, bool speedReapplies,
                    bool depthReapplies, bool lastReapplies) {
    const auto at = [first](int offset) { return D(int(first) + offset); };
    auto speedControl = dial("Speed", speed, at(2));
    auto depthControl = dial("Depth", depth, at(3));
    auto lastControl = dial(lastCaption, last, at(4));
    speedControl.reapplies = speedReapplies;
    depthControl.reapplies = depthReapplies;
    lastControl.reapplies = lastReapplies;
    return {dial("Dry", dry, at(0)),
            dial("Wet", wet, at(1)),
            reapplying(dial("Time", time)),
            speedControl,
            depthControl,
            lastControl};
}

Controls analogChorus(AnalogChorusSettings& s) {
    Controls controls;
    int8_t* delays[] = {&s.delay1, &s.delay2, &s.delay3, &s.delay4};
    int8_t* amounts[] = {&s.amount1, &s.amount2, &s.amount3, &s.amount4};
    int8_t* voices[] = {&s.voiceOn1, &s.voiceOn2, &s.voiceOn3, &s.voiceOn4};
    static constexpr const char* delayNames[] = {"Delay1", "Delay2", "Delay3", "Delay4"};
    static constexpr const char* amountNames[] = {"Amount1", "Amount2", "Amount3", "Amount4"};
    static constexpr const char* voiceNames[] = {"DelayOn1", "DelayOn2", "DelayOn3", "DelayOn4"};
    for (size_t i = 0; i < 4; ++i)
        controls.push_back(dial(delayNames[i], *delays[i]));
    for (size_t i = 0; i < 4; ++i)
        controls.push_back(dial(amountNames[i], *amounts[i]));
    for (size_t i = 0; i < 4; ++i)
        controls.push_back({.caption = voiceNames[i], .field = voices[i], .kind = K::power});
    for (auto control :
         {bipolar("Feedback", s.feedback, D::analogChorusFeedback),
          dial("HPFilter", s.highPass, D::analogChorusHighPass),
          dial("LfoRate", s.lfoRate, D::analogChorusLfo), dial("LfoLRPhase", s.lfoPhase),
          bipolar("WetLevel", s.wetLevel, D::analogChorusWetLevel),
          dial("DryWet", s.mix, D::analogChorusMix), pan("Panning", s.pan, D::analogChorusPan),
          dial("StereoWidth", s.width, D::analogChorusWidth)})
        controls.push_back(control);
    return controls;
}

} // namespace

InsertPageControls getInsertControls(InsertType type, INSERT_FX_PRESET& r, FX_CHAIN_FX_PROP& band) {
    switch (type) {
    case InsertType::chorus: {
        auto& s = r.chorus;
        return {chorusLike(s.dry, s.wet, s.time, s.speed, s.depth, s.width, "Width", D::chorusDry,
                           false, true, true)};
    }
    case InsertType::flanger: {
        auto& s = r.flanger;
        return {chorusLike(s.dry, s.wet, s.time, s.speed, s.depth, s.feedback, "Feedback",
                           D::flangerDry, false, false, false)};
    }
    case InsertType::phaser: {
        auto& s = r.phaser;
        return {{dial("Dry", s.dry, D::phaserDry), dial("Wet", s.wet, D::phaserWet),
                 dial("Speed", s.speed, D::phaserSpeed),
                 reapplying(dial("Depth", s.depth, D::phaserDepth)),
                 reapplying(dial("Feedback", s.feedback, D::phaserFeedback))}};
    }
    case InsertType::ensemble: {
        auto& s = r.ensemble;
        return {chorusLike(s.dry, s.wet, s.time, s.speed, s.depth, s.width, "Width", D::ensembleDry,
                           true, true, true)};
    }
    case InsertType::degrader: {
        auto& s = r.degrader;
        return {{dial("Dry", s.dry, D::degraderDry), dial("Wet", s.wet, D::degraderWet),
                 dial("Bits", s.bits, D::degraderBits), dial("Rate", s.rate, D::degraderRate),
                 dial("Dist", s.distortion, D::degraderDistortion),
                 reapplying(dial("High-Cut", s.highCut, D::degraderHigh))}};
    }
    case InsertType::distortion: {
        auto& s = r.distortion;
        return {{dial("Dry", s.dry, D::distortionDry), dial("Wet", s.wet, D::distortionWet),
                 dial("Freq", s.frequency, D::distortionFrequency),
                 dial("Drive", s.drive, D::distortionDrive),
                 dial("Gain", s.gain, D::distortionGain), dial("Low-Split", band.lowSplit),
                 dial("High-Split", band.highSplit)},
                true};
    }
    case InsertType::analogPhaser: {
        auto& s = r.analogPhaser;
        return {{dial("Dry", s.dry, D::analogPhaserDry), dial("Wet", s.wet, D::analogPhaserWet),
                 dial("Pre-Filter", s.preFilter, D::analogPhaserFilter),
                 reapplying(ranged("Stages", s.stages, 1, maxStages)),
                 dial("Lower-Freq", s.lowerFrequency, D::analogPhaserLower),
                 reapplying(dial("Upper-Freq", s.upperFrequency, D::analogPhaserUpper)),
                 reapplying(dial("Lfo", s.lfoRate, D::analogPhaserLfo)),
                 bipolar("Feedback", s.feedback, D::analogPhaserFeedback),
                 reapplying(dial("Phase", s.phase))}};
    }
    case InsertType::stereoWidener: {
        auto& s = r.stereoWidener;
        return {{bipolar("Width", s.width, D::stereoWidth), bipolar("Gain", s.gain, D::stereoGain),
                 reapplying(dial("Low-Cut", s.lowCut)), reapplying(dial("High-Cut", s.highCut))}};
    }
    case InsertType::ringMod: {
        auto& s = r.ringMod;
        return {{dial("Depth", s.depth, D::ringModDepth),
                 dial("Freq", s.frequency, D::ringModFrequency),
                 dial("Width", s.width, D::ringModPhase),
                 dial("Timbre", s.timbre, D::ringModTimbre)}};
    }
    case InsertType::gate: {
        auto& s = r.gate;
        return {{dial("Open", s.open, D::gateThreshold), reapplying(dial("Close", s.close)),
                 dial("Floor", s.floor, D::gateFloor), dial("Attack", s.attack, D::gateAttack),
                 reapplying(dial("Hold", s.hold)), dial("Release", s.release, D::gateRelease),
                 dial("Gain", s.gain, D::gateGain),
                 reapplying({.caption = "Invert", .field = &s.invert, .kind = K::toggle})}};
    }
    case InsertType::compressor: {
        auto& s = r.compressor;
        return {{dial("Ratio", s.ratio, D::compressorRatio),
                 reapplying(dial("Threshold", s.threshold)), reapplying(dial("Attack", s.attack)),
                 reapplying(dial("Release", s.release)), reapplying(dial("Low-Cut", s.lowCut)),
                 reapplying(dial("High-Cut", s.highCut)),
                 reapplying(dial("Gain", s.gain, D::compressorGain))}};
    }
    case InsertType::talkbox: {
        auto& s = r.talkbox;
        return {{dial("Dry", s.dry, D::talkboxDry), dial("Wet", s.wet, D::talkboxWet),
                 reapplying(dial("Speed", s.speed, D::talkboxSpeed)),
                 reapplying(dial("Offset", s.offset, D::talkboxOffset)),
                 dial("Formant", s.formant, D::talkboxFormant)}};
    }
    case InsertType::limiter: {
        auto& s = r.limiter;
        auto gain = reapplying(dial("Gain", s.gain));
        gain.detent = limiterUnity;
        auto outGain = reapplying(dial("Out-Gain", s.outGain));
        outGain.detent = limiterUnity;
        return {{gain, reapplying(ranged("Threshold", s.threshold, 0, maxLimiterThreshold)),
                 reapplying(ranged("Attack", s.attack, 0, maxLimiterAttack)),
                 reapplying(ranged("Release", s.release, 0, maxLimiterRelease)),
                 reapplying(radio("Type", s.type, "TYPE 1|TYPE 2", twoWay)), outGain}};
    }
    case InsertType::overdrive: {
        auto& s = r.overdrive;
        return {{dial("Dry", s.dry, D::overdriveDry), dial("Wet", s.wet, D::overdriveWet),
                 dial("In-Gain", s.inGain, D::overdriveInputGain),
                 dial("Out-Gain", s.outGain, D::overdriveOutputGain),
                 dial("Drive", s.drive, D::overdriveDrive),
                 dial("Modulation", s.modulation, D::overdriveModulation),
                 menu("type", s.type, "Asymmetric | Tortoise | Neptune | Orange | Metal")}};
    }
    case InsertType::noise: {
        auto& s = r.noise;
        return {{dial("Crackle", s.crackle, D::noiseCrackle),
                 dial("Cr-Rate", s.crackleRate, D::noiseCrackleRate),
                 dial("Noise", s.noise, D::noiseLevel), dial("Follow", s.follow),
                 dial("Tail", s.tail), dial("Damping", s.damping, D::noiseDamping)}};
    }
    case InsertType::razor: {
        auto& s = r.razor;
        return {{dial("Dry", s.dry, D::razorDry), dial("Wet", s.wet, D::razorWet),
                 dial("Selfosc", s.selfOscillation, D::razorSelf),
                 dial("Haas", s.haas, D::razorHaas), dial("Damping", s.damping, D::razorDamping),
                 menu("pattern", s.pattern, "Alpha | Beta | Gamma | Delta")}};
    }
    case InsertType::magnetic: {
        auto& s = r.magnetic;
        return {{dial("Drops", s.drops, D::magneticDrops),
                 {.caption = "Stereo", .field = &s.stereo, .kind = K::toggle, .text = "STEREO"},
                 dial("D-Smooth", s.dropSmooth, D::magneticDropsSmooth),
                 dial("D-Depth", s.dropDepth, D::magneticDropsDepth),
                 dial("Wow", s.wow, D::magneticWow),
                 dial("W-Depth", s.wowDepth, D::magneticWowDepth),
                 dial("Flutter", s.flutter, D::magneticFlutter),
                 dial("F-Depth", s.flutterDepth, D::magneticFlutterDepth)}};
    }
    case InsertType::wideMono: {
        auto& s = r.wideMono;
        return {{bipolar("Width", s.width, D::wideMonoWidth),
                 bipolar("Inbal", s.inputBalance, D::wideMonoInputBalance),
                 reapplying(dial("Low-Cut", s.lowCut, D::wideMonoLow)),
                 reapplying(dial("High-Cut", s.highCut, D::wideMonoHigh))}};
    }
    case InsertType::fuzzer: {
        auto& s = r.fuzzer;
        return {
            {dial("Dry", s.dry, D::fuzzerDry), dial("Wet", s.wet, D::fuzzerWet),
             dial("Low-Cut", s.lowCut, D::fuzzerLow), dial("High-Cut", s.highCut, D::fuzzerHigh),
             dial("Dist", s.distortion, D::fuzzerDistortion), dial("Fuzz", s.fuzz, D::fuzzerFuzz)}};
    }
    case InsertType::tube: {
        auto& s = r.tube;
        return {{dial("Dry", s.dry, D::tubeDry), dial("Wet", s.wet, D::tubeWet),
                 dial("Low-Cut", s.lowCut, D::tubeLow), dial("High-Cut", s.highCut, D::tubeHigh),
                 dial("Drive", s.drive, D::tubeDrive)}};
    }
    case InsertType::wahWah: {
        auto& s = r.wahWah;
        return {{bipolar("Depth", s.depth, D::wahDepth), dial("Speed", s.speed, D::wahSpeed),
                 dial("Pedal", s.pedal, D::wahPedal), radio("Mode", s.mode, "AUTO|PEDAL|LFO"),
                 dial("Resonance", s.resonance, D::wahResonance), dial("Tracking", s.tracking),
                 dial("LfoLRPhase", s.lfoPhase), dial("StereoWidth", s.width, D::wahWidth),
                 pan("Panning", s.pan, D::wahPan), dial("Drywet", s.mix, D::wahMix),
                 dial("Hpfreq", s.highPass, D::wahHigh),
                 dial("Minfreq", s.minFrequency, D::wahMinFrequency),
                 dial("Maxfreq", s.maxFrequency, D::wahMaxFrequency),
                 dial("Sensitivity", s.sensitivity, D::wahSensitivity),
                 bipolar("Gainin", s.gainIn, D::wahInput),
                 bipolar("Gainout", s.gainOut, D::wahOutput), dial("Drive", s.drive, D::wahDrive)}};
    }
    case InsertType::rotary: {
        auto& s = r.rotary;
        return {{dial("Speed", s.speed, D::rotarySpeed), dial("Acceleration", s.acceleration),
                 dial("Drive", s.drive, D::rotaryDrive),
                 dial("LoHiMix", s.lowHighMix, D::rotaryLowHighMix),
                 dial("Crossover", s.crossover, D::rotaryCrossover),
                 dial("ResoHorn", s.hornResonance, D::rotaryHorn),
                 dial("Boost", s.boost, D::rotaryBoost), dial("Width", s.width, D::rotaryWidth),
                 dial("ModFreqMod", s.modulation, D::rotaryModulation),
                 dial("Mix", s.mix, D::rotaryMix),
                 bipolar("Attenuator", s.attenuator, D::rotaryAttenuation)}};
    }
    case InsertType::analogChorus:
        return {analogChorus(r.analogChorus)};
    case InsertType::analogEnsemble1: {
        auto& s = r.analogEnsemble1;
        return {{dial("DepthSlow", s.depthSlow, D::analogEnsemble1Depth),
                 dial("DepthFast", s.depthFast, D::analogEnsemble1Depth),
                 dial("LfoSlow", s.lfoSlow, D::analogEnsemble1Lfo),
                 dial("LfoFast", s.lfoFast, D::analogEnsemble1Lfo),
                 dial("AmountSlow", s.amountSlow, D::analogEnsemble1Amount),
                 dial("AmountFast", s.amountFast, D::analogEnsemble1Amount),
                 dial("LfoLRPhase", s.lfoPhase),
                 dial("StereoWidth", s.width, D::analogEnsemble1Width),
                 pan("Panning", s.pan, D::analogEnsemble1Pan),
                 dial("DryWet", s.mix, D::analogEnsemble1Mix)}};
    }
    case InsertType::analogEnsemble2: {
        auto& s = r.analogEnsemble2;
        return {{dial("Depth1", s.depth1, D::analogEnsemble2Depth),
                 dial("Depth2", s.depth2, D::analogEnsemble2Depth),
                 dial("Depth3", s.depth3, D::analogEnsemble2Depth),
                 dial("LfoSlow", s.lfoSlow, D::analogEnsemble2Lfo),
                 dial("LfoFast", s.lfoFast, D::analogEnsemble2Lfo),
                 dial("Amount1", s.amount1, D::analogEnsemble2Amount),
                 dial("Amount2", s.amount2, D::analogEnsemble2Amount),
                 dial("Amount3", s.amount3, D::analogEnsemble2Amount),
                 dial("LfoLRPhase", s.lfoPhase),
                 dial("StereoWidth", s.width, D::analogEnsemble2Width),
                 pan("Panning", s.pan, D::analogEnsemble2Pan),
                 dial("DryWet", s.mix, D::analogEnsemble2Mix)}};
    }
    case InsertType::analogFlanger: {
        auto& s = r.analogFlanger;
        return {{dial("Depth", s.depth, D::analogFlangerDepth), dial("PreDelay", s.preDelay),
                 bipolar("Feedback", s.feedback, D::analogFlangerFeedback),
                 dial("Filter", s.filter, D::analogFlangerFilter),
                 dial("LfoRate", s.lfoRate, D::analogFlangerLfo), dial("LfoShape", s.lfoShape),
                 dial("LfoLRPhase", s.lfoPhase), dial("DryWet", s.mix, D::analogFlangerMix),
                 pan("Panning", s.pan, D::analogFlangerPan),
                 dial("StereoWidth", s.width, D::analogFlangerWidth)}};
    }
    case InsertType::analogPhaser2: {
        auto& s = r.analogPhaser2;
        return {{radio("Steepness", s.steepness, "Low|Mid|High"),
                 dial("LowerFrequency", s.lowerFrequency, D::analogPhaser2Lower),
                 dial("UpperFrequency", s.upperFrequency, D::analogPhaser2Upper),
                 dial("Spread", s.spread),
                 bipolar("Feedback", s.feedback, D::analogPhaser2Feedback),
                 bipolar("Resonance", s.resonance, D::analogPhaser2Resonance),
                 dial("ResonanceQ", s.resonanceQ), dial("LfoRate", s.lfoRate, D::analogPhaser2Lfo),
                 dial("LfoLRPhase", s.lfoPhase), pan("Panning", s.pan, D::analogPhaser2Pan),
                 dial("StereoWidth", s.width, D::analogPhaser2Width),
                 dial("DryWet", s.mix, D::analogPhaser2Mix)}};
    }
    case InsertType::analogCompressor: {
        auto& s = r.analogCompressor;
        return {{bipolar("GainIn", s.gainIn, D::analogCompressorInput),
                 dial("Threshold", s.threshold, D::analogCompressorThreshold),
                 dial("Ratio", s.ratio, D::analogCompressorRatio), dial("Knee", s.knee),
                 dial("Attack", s.attack), dial("Release", s.release), dial("Makeup", s.makeUp),
                 dial("DryWet", s.mix, D::analogCompressorMix),
                 bipolar("GainOut", s.gainOut, D::analogCompressorOutput)}};
    }
    case InsertType::tool: {
        auto& s = r.tool;
        return {{{.caption = "Gain",
                  .field = &s.gain,
                  .kind = K::slider,
                  .destination = D::toolGain,
                  .minimum = -127,
                  .detent = 0},
                 {.caption = "Pan",
                  .field = &s.pan,
                  .kind = K::slider,
                  .destination = D::toolPan,
                  .minimum = -127,
                  .detent = 0}}};
    }
    case InsertType::puncher: {
        auto& s = r.puncher;
        return {
            {reapplying({.caption = "Intensity",
                         .field = &s.intensity,
                         .kind = K::slider,
                         .minimum = 1,
                         .maximum = maxIntensity}),
             reapplying(
                 {.caption = "2Pass", .field = &s.twoPass, .kind = K::boost, .text = "Boost"})}};
    }
    case InsertType::analyzer:
        break;
    }
    return {};
}

} // namespace Kivo::inserts
