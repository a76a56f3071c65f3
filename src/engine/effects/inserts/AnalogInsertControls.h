/// How the stored controls of the inserts that model analog units, and the modulation that reaches
/// them, become their effects' parameters. Read where the engine pushes an insert's parameters.
#pragma once

#include "dsp/effects/inserts/dynamics/AnalogPeakCompressor.h"
#include "dsp/effects/inserts/modulation/choruses/Ensemble.h"
#include "dsp/effects/inserts/modulation/choruses/Flanger.h"
#include "dsp/effects/inserts/modulation/choruses/RolandChorus.h"
#include "dsp/effects/inserts/modulation/phasers/AnalogPhaser.h"
#include "engine/effects/Binding.h"
#include "model/effects/InsertSettings.h"
#include "modulation/Destinations.h"

namespace Kivo::analogInserts {

using namespace laws;
using enum InsertDest;

// A row names the effect's parameter and the stored field, then optionally a modulation
// destination and the law that converts the value. The template bound in InsertBindings.cpp reads
// the table under the name bindings, so the structs here have to keep that name.
struct AnalogChorusControls {
    using Stored = AnalogChorusSettings;
    using Param = VFX_RolandChorus::Param;
    // The voice rows and the LFO phase have no destination, so modulation does not reach them.
    // Some names differ between the two sides: the stored amounts feed the depth parameters,
    // highPass feeds tone and wetLevel feeds wetGain. Feedback uses the bipolar law and wet gain
    // the centred one.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::delay1, &Stored::delay1},
        {Param::delay2, &Stored::delay2},
        {Param::delay3, &Stored::delay3},
        {Param::delay4, &Stored::delay4},
        {Param::depth1, &Stored::amount1},
        {Param::depth2, &Stored::amount2},
        {Param::depth3, &Stored::amount3},
        {Param::depth4, &Stored::amount4},
        {Param::voiceOn1, &Stored::voiceOn1},
        {Param::voiceOn2, &Stored::voiceOn2},
        {Param::voiceOn3, &Stored::voiceOn3},
        {Param::voiceOn4, &Stored::voiceOn4},
        {Param::feedback, &Stored::feedback, analogChorusFeedback, bipolar},
        {Param::tone, &Stored::highPass, analogChorusHighPass},
        {Param::lfoRate, &Stored::lfoRate, analogChorusLfo},
        {Param::phase, &Stored::lfoPhase},
        {Param::wetGain, &Stored::wetLevel, analogChorusWetLevel, centred},
        {Param::mix, &Stored::mix, analogChorusMix},
        {Param::pan, &Stored::pan, analogChorusPan},
        {Param::width, &Stored::width, analogChorusWidth},
    };
};

// The slow and fast controls share destinations in pairs: analogEnsemble1Depth serves both depths,
// and the LFO rates and amounts work alike. Modulating one destination therefore moves both halves
// of a pair, while each half keeps its own stored value.
struct AnalogEnsemble1Controls {
    using Stored = AnalogEnsemble1Settings;
    using Param = VFX_Ensemble330::Param;
    // depthSlow feeds depth1 and depthFast feeds depth2, so the numbers stand for slow and fast in
    // that order. lfoPhase is the one row without a destination.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::depth1, &Stored::depthSlow, analogEnsemble1Depth},
        {Param::depth2, &Stored::depthFast, analogEnsemble1Depth},
        {Param::lfoSlow, &Stored::lfoSlow, analogEnsemble1Lfo},
        {Param::lfoFast, &Stored::lfoFast, analogEnsemble1Lfo},
        {Param::amountSlow, &Stored::amountSlow, analogEnsemble1Amount},
        {Param::amountFast, &Stored::amountFast, analogEnsemble1Amount},
        {Param::phase, &Stored::lfoPhase},
        {Param::width, &Stored::width, analogEnsemble1Width},
        {Param::pan, &Stored::pan, analogEnsemble1Pan},
        {Param::mix, &Stored::mix, analogEnsemble1Mix},
    };
};

struct AnalogEnsemble2Controls {
    using Stored = AnalogEnsemble2Settings;
    using Param = VFX_EnsembleArp::Param;
    // The three depths share one destination, as do the three amounts and the two LFO rates. The
    // twelve rows thus name just six destinations, and none can modulate depth1 without depth2 and
    // depth3.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::depth1, &Stored::depth1, analogEnsemble2Depth},
        {Param::depth2, &Stored::depth2, analogEnsemble2Depth},
        {Param::depth3, &Stored::depth3, analogEnsemble2Depth},
        {Param::lfoSlow, &Stored::lfoSlow, analogEnsemble2Lfo},
        {Param::lfoFast, &Stored::lfoFast, analogEnsemble2Lfo},
        {Param::amount1, &Stored::amount1, analogEnsemble2Amount},
        {Param::amount2, &Stored::amount2, analogEnsemble2Amount},
        {Param::amount3, &Stored::amount3, analogEnsemble2Amount},
        {Param::phase, &Stored::lfoPhase},
        {Param::width, &Stored::width, analogEnsemble2Width},
        {Param::pan, &Stored::pan, analogEnsemble2Pan},
        {Param::mix, &Stored::mix, analogEnsemble2Mix},
    };
};

struct AnalogFlangerControls {
    using Stored = AnalogFlangerSettings;
    using Param = VFX_Flanger::Param;
    // Stored names differ from the parameters here: depth feeds sweep, preDelay feeds offset and
    // filter feeds tone. preDelay, lfoShape and lfoPhase have no destination. Feedback takes the
    // bipolar law, as in the analog chorus.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::sweep, &Stored::depth, analogFlangerDepth},
        {Param::offset, &Stored::preDelay},
        {Param::feedback, &Stored::feedback, analogFlangerFeedback, bipolar},
        {Param::tone, &Stored::filter, analogFlangerFilter},
        {Param::rate, &Stored::lfoRate, analogFlangerLfo},
        {Param::shape, &Stored::lfoShape},
        {Param::stereoPhase, &Stored::lfoPhase},
        {Param::mix, &Stored::mix, analogFlangerMix},
        {Param::pan, &Stored::pan, analogFlangerPan},
        {Param::width, &Stored::width, analogFlangerWidth},
    };
};

struct AnalogPhaser2Controls {
    using Stored = AnalogPhaser2Settings;
    using Param = VFX_Phaser::Param;
    // lowerFrequency feeds frequency and upperFrequency feeds sweep, each under its own
    // destination. resonance sets the peak's gain, not its Q, which has a separate stored field
    // and no destination. Feedback uses the centred law here, where the analog chorus and flanger
    // use the bipolar one.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::blocks, &Stored::steepness},
        {Param::frequency, &Stored::lowerFrequency, analogPhaser2Lower},
        {Param::sweep, &Stored::upperFrequency, analogPhaser2Upper},
        {Param::spread, &Stored::spread},
        {Param::feedback, &Stored::feedback, analogPhaser2Feedback, centred},
        {Param::peakGain, &Stored::resonance, analogPhaser2Resonance, centred},
        {Param::peakQ, &Stored::resonanceQ},
        {Param::lfoRate, &Stored::lfoRate, analogPhaser2Lfo},
        {Param::stereoOffset, &Stored::lfoPhase},
        {Param::pan, &Stored::pan, analogPhaser2Pan},
        {Param::width, &Stored::width, analogPhaser2Width},
        {Param::mix, &Stored::mix, analogPhaser2Mix},
    };
};

struct AnalogCompressorControls {
    using Stored = AnalogCompressorSettings;
    using Param = VFX_AnalogPeakCompressor::Param;
    // Modulation reaches the two gains, threshold, ratio and mix. Knee, attack, release and makeUp
    // come from the stored settings alone. Both gains use the centred law.
    static constexpr Binding<Stored, InsertDest, Param> bindings[] = {
        {Param::inputGain, &Stored::gainIn, analogCompressorInput, centred},
        {Param::threshold, &Stored::threshold, analogCompressorThreshold},
        {Param::ratio, &Stored::ratio, analogCompressorRatio},
        {Param::knee, &Stored::knee},
        {Param::attack, &Stored::attack},
        {Param::release, &Stored::release},
        {Param::makeUp, &Stored::makeUp},
        {Param::mix, &Stored::mix, analogCompressorMix},
        {Param::outputGain, &Stored::gainOut, analogCompressorOutput, centred},
    };
};

} // namespace Kivo::analogInserts
