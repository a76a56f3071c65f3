/// How the stored controls of the inserts that model analog units, and the modulation that reaches
/// them, become their effects' parameters. Read where the engine pushes an insert's parameters.
#pragma once

#include "engine/effects/Binding.h"
#include "model/effects/InsertSettings.h"
#include "modulation/Destinations.h"

namespace Kivo::analogInserts {

using namespace laws;
using enum InsertDest;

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

} // namespace Kivo::analogInserts
