/*
 * Turns an insert type into the list of controls that edit its settings, with captions, ranges,
 * item texts and flags but no drawing. Small helpers each make one sort of control from a caption
 * and a reference to a settings byte, and a wrapper marks those whose edits the engine must take
 * up again. One switch then picks the settings of the asked type out of the preset record and
 * lists its controls in a fixed order. Nothing is kept between calls, and a list is bound to the
 * fields of the record it was made from.
 */
#include "ui/parts/effects/inserts/InsertControls.h"

#include "model/effects/FxGroupPreset.h"

namespace Kivo::inserts {
namespace {

using K = ControlKind;
using Controls = std::vector<InsertControl>;

// The value at which the limiter's two gain dials hold. The dial helper sets no detent, so the
// limiter case adds this one itself.
constexpr int limiterUnity = 45;
// Upper ends of the ranges that stop short of 127. They are constants known at compile time, so
// the puncher can put maxIntensity straight into a braced initialiser of a floating-point limit,
// where a run-time int would need a cast.
constexpr int maxStages = 16, maxLimiterThreshold = 100, maxLimiterAttack = 5,
              maxLimiterRelease = 100, maxIntensity = 32;
/// A radio selector whose items spread over 0..1 instead of 0..127.
constexpr int twoWay = 1;

/// A control that the engine takes up again after each edit.
InsertControl reapplying(InsertControl control) {
    // The control comes in by value and goes out again, so this can wrap the result of any helper
    // inside a list, and the flag touches that one entry alone.
    control.row.reapplies = true;
    return control;
}

// The plainest control: it sets no kind, range or detent and so takes the defaults of
// InsertControl and its row. The field comes by reference because the row must be bound to the
// byte in the record; a by-value parameter would tie it to a temporary.
InsertControl dial(const char* caption, int8_t& field) {
    return {.row = {.name = caption, .field = field}};
}

// Only the lower end is moved, to -127, so that zero is the middle of the travel. The value -128,
// which an int8_t could also hold, stays outside the range.
InsertControl bipolar(const char* caption, int8_t& field) {
    return {.kind = K::bipolar, .row = {.name = caption, .field = field, .minimum = -127}};
}

// Keeps the default range and holds at 64, so the centre is stored as 64 and not as 0. The tool
// insert's Pan differs: it is made by toolSlider and is centred on 0.
InsertControl pan(const char* caption, int8_t& field) {
    return {.kind = K::pan, .row = {.name = caption, .field = field}, .detent = 64};
}

/// Its items lie between whole numbers, which a step would round away.
InsertControl radio(const char* caption, int8_t& field, const char* items, int maximum = 127) {
    // With the default maximum of 127, three evenly spread items lie at 0, 63.5 and 127, and a
    // step of 1 would move the middle one. With a maximum of 1, two items lie at 0 and 1. The
    // items are parted by a bare bar, without blanks.
    return {.kind = K::radio,
            .row = {.name = caption, .field = field, .maximum = double(maximum), .step = 0.0},
            .items = items};
}

// Leaves range and step at their defaults, unlike radio. The item texts passed here have blanks
// around the bar, and their order decides which choice is which, so a new item in the middle would
// shift the meaning of those after it.
InsertControl menu(const char* caption, int8_t& field, const char* items) {
    return {.kind = K::menu, .row = {.name = caption, .field = field}, .items = items};
}

// For a dial whose range is not the default one. The casts are needed because braces forbid
// turning a run-time int into a double implicitly.
InsertControl ranged(const char* caption, int8_t& field, int minimum, int maximum) {
    return {.row = {.name = caption,
                    .field = field,
                    .minimum = double(minimum),
                    .maximum = double(maximum)}};
}

/// A button that stores `onValue` when on.
InsertControl button(ControlKind kind, const char* caption, int8_t& field, int onValue,
                     const char* text = nullptr) {
    // The on value differs between fields: the analog chorus voices store 127, while Invert,
    // Stereo and 2Pass store 1. It has to match what the field's reader expects. Without a text
    // the pointer stays null.
    return {.kind = kind,
            .row = {.name = caption, .field = BoundField::toggleStoring(field, uint16_t(onValue))},
            .text = text};
}

/// The thin slider of a tool row, from -127 to 127, holding at 0.
InsertControl toolSlider(const char* caption, int8_t& field) {
    // Both ends matter to the detent: 0 is the exact middle of -127 to 127.
    return {
        .kind = K::slider, .row = {.name = caption, .field = field, .minimum = -127}, .detent = 0};
}

// Shared by chorus, flanger and ensemble, which differ in their sixth control and in which edits
// reapply. The six fields have one type and the three flags another, so swapped arguments still
// compile; keep the fields in the order dry, wet, time, speed, depth, last and the flags in the
// order speed, depth, last.
Controls chorusLike(int8_t& dry, int8_t& wet, int8_t& time, int8_t& speed, int8_t& depth,
                    int8_t& last, const char* lastCaption, bool speedReapplies, bool depthReapplies,
                    bool lastReapplies) {
    auto speedControl = dial("Speed", speed);
    auto depthControl = dial("Depth", depth);
    auto lastControl = dial(lastCaption, last);
    speedControl.row.reapplies = speedReapplies;
    depthControl.row.reapplies = depthReapplies;
    lastControl.row.reapplies = lastReapplies;
    // Time reapplies for all three callers and so has no flag of its own.
    return {dial("Dry", dry), dial("Wet", wet), reapplying(dial("Time", time)),
            speedControl,     depthControl,     lastControl};
}

// Gives 20 controls: four delays, four amounts, four voice switches, then eight for the effect as
// a whole.
Controls analogChorus(AnalogChorusSettings& s) {
    Controls controls;
    // Pointers, because C++ has no arrays of references. The entries of these three arrays and of
    // the name arrays below must stay in step, since one index picks both field and name.
    int8_t* delays[] = {&s.delay1, &s.delay2, &s.delay3, &s.delay4};
    int8_t* amounts[] = {&s.amount1, &s.amount2, &s.amount3, &s.amount4};
    int8_t* voices[] = {&s.voiceOn1, &s.voiceOn2, &s.voiceOn3, &s.voiceOn4};
    static constexpr const char* delayNames[] = {"Delay1", "Delay2", "Delay3", "Delay4"};
    static constexpr const char* amountNames[] = {"Amount1", "Amount2", "Amount3", "Amount4"};
    static constexpr const char* voiceNames[] = {"DelayOn1", "DelayOn2", "DelayOn3", "DelayOn4"};
    // Three separate loops keep the list grouped by sort: Delay1 to Delay4 come before Amount1. A
    // single loop would interleave them and change the order of the result.
    for (size_t i = 0; i < 4; ++i)
        controls.push_back(dial(delayNames[i], *delays[i]));
    for (size_t i = 0; i < 4; ++i)
        controls.push_back(dial(amountNames[i], *amounts[i]));
    for (size_t i = 0; i < 4; ++i)
        controls.push_back(button(K::power, voiceNames[i], *voices[i], 127));
    // The loop can deduce its list because all the helpers return the same type, whatever kind of
    // control they make.
    for (auto control :
         {bipolar("Feedback", s.feedback), dial("HPFilter", s.highPass), dial("LfoRate", s.lfoRate),
          dial("LfoLRPhase", s.lfoPhase), bipolar("WetLevel", s.wetLevel), dial("DryWet", s.mix),
          pan("Panning", s.pan), dial("StereoWidth", s.width)})
        controls.push_back(control);
    return controls;
}

} // namespace

// Has a case for each of the 31 types and no default, so a compiler that warns about unhandled
// enumerators can point out a type added later. In the returned braces the inner pair is the
// control list and the outer one the page's description. Names are unique within a type but not
// spelled alike across types, for example DryWet and Drywet, so a lookup must use the spelling
// given here.
InsertPageControls getInsertControls(InsertType type, INSERT_FX_PRESET& r, FX_CHAIN_FX_PROP& band) {
    switch (type) {
    case InsertType::chorus: {
        auto& s = r.chorus;
        // Speed is left to take effect without reapplying; depth and width ask for it.
        return {chorusLike(s.dry, s.wet, s.time, s.speed, s.depth, s.width, "Width", false, true,
                           true)};
    }
    case InsertType::flanger: {
        auto& s = r.flanger;
        // All three flags are off, so Time is the one flanger control that reapplies.
        return {chorusLike(s.dry, s.wet, s.time, s.speed, s.depth, s.feedback, "Feedback", false,
                           false, false)};
    }
    case InsertType::phaser: {
        auto& s = r.phaser;
        return {{dial("Dry", s.dry), dial("Wet", s.wet), dial("Speed", s.speed),
                 reapplying(dial("Depth", s.depth)), reapplying(dial("Feedback", s.feedback))}};
    }
    case InsertType::ensemble: {
        auto& s = r.ensemble;
        // Same controls as the chorus, but here speed reapplies too.
        return {
            chorusLike(s.dry, s.wet, s.time, s.speed, s.depth, s.width, "Width", true, true, true)};
    }
    case InsertType::degrader: {
        auto& s = r.degrader;
        return {{dial("Dry", s.dry), dial("Wet", s.wet), dial("Bits", s.bits), dial("Rate", s.rate),
                 dial("Dist", s.distortion), reapplying(dial("High-Cut", s.highCut))}};
    }
    case InsertType::distortion: {
        auto& s = r.distortion;
        // The two split dials edit `band` and not the insert's own record; no other case uses that
        // parameter. This is also the one case that sets the second member of the result, which
        // the others leave at its default.
        return {{dial("Dry", s.dry), dial("Wet", s.wet), dial("Freq", s.frequency),
                 dial("Drive", s.drive), dial("Gain", s.gain), dial("Low-Split", band.lowSplit),
                 dial("High-Split", band.highSplit)},
                true};
    }
    case InsertType::analogPhaser: {
        auto& s = r.analogPhaser;
        // Stages runs from 1 to 16, so the dial offers no zero.
        return {{dial("Dry", s.dry), dial("Wet", s.wet), dial("Pre-Filter", s.preFilter),
                 reapplying(ranged("Stages", s.stages, 1, maxStages)),
                 dial("Lower-Freq", s.lowerFrequency),
                 reapplying(dial("Upper-Freq", s.upperFrequency)),
                 reapplying(dial("Lfo", s.lfoRate)), bipolar("Feedback", s.feedback),
                 reapplying(dial("Phase", s.phase))}};
    }
    case InsertType::stereoWidener: {
        auto& s = r.stereoWidener;
        return {{bipolar("Width", s.width), bipolar("Gain", s.gain),
                 reapplying(dial("Low-Cut", s.lowCut)), reapplying(dial("High-Cut", s.highCut))}};
    }
    case InsertType::ringMod: {
        auto& s = r.ringMod;
        return {{dial("Depth", s.depth), dial("Freq", s.frequency), dial("Width", s.width),
                 dial("Timbre", s.timbre)}};
    }
    case InsertType::gate: {
        auto& s = r.gate;
        return {{dial("Open", s.open), reapplying(dial("Close", s.close)), dial("Floor", s.floor),
                 dial("Attack", s.attack), reapplying(dial("Hold", s.hold)),
                 dial("Release", s.release), dial("Gain", s.gain),
                 reapplying(button(K::toggle, "Invert", s.invert, 1))}};
    }
    case InsertType::compressor: {
        auto& s = r.compressor;
        return {{dial("Ratio", s.ratio), reapplying(dial("Threshold", s.threshold)),
                 reapplying(dial("Attack", s.attack)), reapplying(dial("Release", s.release)),
                 reapplying(dial("Low-Cut", s.lowCut)), reapplying(dial("High-Cut", s.highCut)),
                 reapplying(dial("Gain", s.gain))}};
    }
    case InsertType::talkbox: {
        auto& s = r.talkbox;
        return {{dial("Dry", s.dry), dial("Wet", s.wet), reapplying(dial("Speed", s.speed)),
                 reapplying(dial("Offset", s.offset)), dial("Formant", s.formant)}};
    }
    case InsertType::limiter: {
        auto& s = r.limiter;
        // The two gains are built outside the list because their detent has to be added after the
        // helper returns. Threshold and Release end at 100 and Attack at 5, so Attack has just six
        // whole values.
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
        return {{dial("Dry", s.dry), dial("Wet", s.wet), dial("In-Gain", s.inGain),
                 dial("Out-Gain", s.outGain), dial("Drive", s.drive),
                 dial("Modulation", s.modulation),
                 menu("type", s.type, "Asymmetric | Tortoise | Neptune | Orange | Metal")}};
    }
    case InsertType::noise: {
        auto& s = r.noise;
        return {{dial("Crackle", s.crackle), dial("Cr-Rate", s.crackleRate), dial("Noise", s.noise),
                 dial("Follow", s.follow), dial("Tail", s.tail), dial("Damping", s.damping)}};
    }
    case InsertType::razor: {
        auto& s = r.razor;
        return {{dial("Dry", s.dry), dial("Wet", s.wet), dial("Selfosc", s.selfOscillation),
                 dial("Haas", s.haas), dial("Damping", s.damping),
                 menu("pattern", s.pattern, "Alpha | Beta | Gamma | Delta")}};
    }
    case InsertType::magnetic: {
        auto& s = r.magnetic;
        // The name and the text are separate: the control is called Stereo and carries the text
        // STEREO.
        return {{dial("Drops", s.drops), button(K::toggle, "Stereo", s.stereo, 1, "STEREO"),
                 dial("D-Smooth", s.dropSmooth), dial("D-Depth", s.dropDepth), dial("Wow", s.wow),
                 dial("W-Depth", s.wowDepth), dial("Flutter", s.flutter),
                 dial("F-Depth", s.flutterDepth)}};
    }
    case InsertType::wideMono: {
        auto& s = r.wideMono;
        return {{bipolar("Width", s.width), bipolar("Inbal", s.inputBalance),
                 reapplying(dial("Low-Cut", s.lowCut)), reapplying(dial("High-Cut", s.highCut))}};
    }
    case InsertType::fuzzer: {
        auto& s = r.fuzzer;
        return {{dial("Dry", s.dry), dial("Wet", s.wet), dial("Low-Cut", s.lowCut),
                 dial("High-Cut", s.highCut), dial("Dist", s.distortion), dial("Fuzz", s.fuzz)}};
    }
    case InsertType::tube: {
        auto& s = r.tube;
        return {{dial("Dry", s.dry), dial("Wet", s.wet), dial("Low-Cut", s.lowCut),
                 dial("High-Cut", s.highCut), dial("Drive", s.drive)}};
    }
    case InsertType::wahWah: {
        auto& s = r.wahWah;
        // Mode has three items over the full 0 to 127, in contrast to the limiter's Type, which
        // stores 0 or 1.
        return {{bipolar("Depth", s.depth), dial("Speed", s.speed), dial("Pedal", s.pedal),
                 radio("Mode", s.mode, "AUTO|PEDAL|LFO"), dial("Resonance", s.resonance),
                 dial("Tracking", s.tracking), dial("LfoLRPhase", s.lfoPhase),
                 dial("StereoWidth", s.width), pan("Panning", s.pan), dial("Drywet", s.mix),
                 dial("Hpfreq", s.highPass), dial("Minfreq", s.minFrequency),
                 dial("Maxfreq", s.maxFrequency), dial("Sensitivity", s.sensitivity),
                 bipolar("Gainin", s.gainIn), bipolar("Gainout", s.gainOut),
                 dial("Drive", s.drive)}};
    }
    case InsertType::rotary: {
        auto& s = r.rotary;
        return {{dial("Speed", s.speed), dial("Acceleration", s.acceleration),
                 dial("Drive", s.drive), dial("LoHiMix", s.lowHighMix),
                 dial("Crossover", s.crossover), dial("ResoHorn", s.hornResonance),
                 dial("Boost", s.boost), dial("Width", s.width), dial("ModFreqMod", s.modulation),
                 dial("Mix", s.mix), bipolar("Attenuator", s.attenuator)}};
    }
    case InsertType::analogChorus:
        return {analogChorus(r.analogChorus)};
    case InsertType::analogEnsemble1: {
        auto& s = r.analogEnsemble1;
        return {{dial("DepthSlow", s.depthSlow), dial("DepthFast", s.depthFast),
                 dial("LfoSlow", s.lfoSlow), dial("LfoFast", s.lfoFast),
                 dial("AmountSlow", s.amountSlow), dial("AmountFast", s.amountFast),
                 dial("LfoLRPhase", s.lfoPhase), dial("StereoWidth", s.width),
                 pan("Panning", s.pan), dial("DryWet", s.mix)}};
    }
    case InsertType::analogEnsemble2: {
        auto& s = r.analogEnsemble2;
        return {{dial("Depth1", s.depth1), dial("Depth2", s.depth2), dial("Depth3", s.depth3),
                 dial("LfoSlow", s.lfoSlow), dial("LfoFast", s.lfoFast), dial("Amount1", s.amount1),
                 dial("Amount2", s.amount2), dial("Amount3", s.amount3),
                 dial("LfoLRPhase", s.lfoPhase), dial("StereoWidth", s.width),
                 pan("Panning", s.pan), dial("DryWet", s.mix)}};
    }
    case InsertType::analogFlanger: {
        auto& s = r.analogFlanger;
        return {{dial("Depth", s.depth), dial("PreDelay", s.preDelay),
                 bipolar("Feedback", s.feedback), dial("Filter", s.filter),
                 dial("LfoRate", s.lfoRate), dial("LfoShape", s.lfoShape),
                 dial("LfoLRPhase", s.lfoPhase), dial("DryWet", s.mix), pan("Panning", s.pan),
                 dial("StereoWidth", s.width)}};
    }
    case InsertType::analogPhaser2: {
        auto& s = r.analogPhaser2;
        return {{radio("Steepness", s.steepness, "Low|Mid|High"),
                 dial("LowerFrequency", s.lowerFrequency), dial("UpperFrequency", s.upperFrequency),
                 dial("Spread", s.spread), bipolar("Feedback", s.feedback),
                 bipolar("Resonance", s.resonance), dial("ResonanceQ", s.resonanceQ),
                 dial("LfoRate", s.lfoRate), dial("LfoLRPhase", s.lfoPhase), pan("Panning", s.pan),
                 dial("StereoWidth", s.width), dial("DryWet", s.mix)}};
    }
    case InsertType::analogCompressor: {
        auto& s = r.analogCompressor;
        // The input and output gains go below zero, while Makeup is a plain dial.
        return {{bipolar("GainIn", s.gainIn), dial("Threshold", s.threshold),
                 dial("Ratio", s.ratio), dial("Knee", s.knee), dial("Attack", s.attack),
                 dial("Release", s.release), dial("Makeup", s.makeUp), dial("DryWet", s.mix),
                 bipolar("GainOut", s.gainOut)}};
    }
    case InsertType::tool: {
        auto& s = r.tool;
        return {{toolSlider("Gain", s.gain), toolSlider("Pan", s.pan)}};
    }
    case InsertType::puncher: {
        auto& s = r.puncher;
        // Written out because no helper makes a slider from 1 to 32; toolSlider would bring the
        // range from -127 and a detent at 0.
        return {{reapplying({.kind = K::slider,
                             .row = {.name = "Intensity",
                                     .field = s.intensity,
                                     .minimum = 1,
                                     .maximum = maxIntensity}}),
                 reapplying(button(K::boost, "2Pass", s.twoPass, 1, "Boost"))}};
    }
    // Has no controls to bind, so it leaves the switch for the empty result below. A value outside
    // the enumeration ends there as well, and callers must therefore accept an empty list.
    case InsertType::analyzer:
        break;
    }
    return {};
}

} // namespace Kivo::inserts
