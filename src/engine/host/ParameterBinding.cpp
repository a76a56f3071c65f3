#include "engine/host/ParameterBinding.h"

#include "framework/parameters/HostParameters.h"

namespace Kivo {

void bindParameters(MoraAutomation& parameters, OS_PRESET& image) {
    using namespace HostParam;
    auto& effects = image.mainGroup().chain;

    const std::pair<Index, MoraAutomation::Target> bindings[] = {
        {mainFilter, &effects.filter.enabled},
        {mainCutoff, &effects.filter.cutoff},
        {mainResonance, &effects.filter.resonance},
        {delayMix, &effects.delay.mix},
        {delayModulation, &effects.delay.modulation},
        {delayFeedback, &effects.delay.feedback},
        {delayLowCut, &effects.delay.lowCut},
        {delayHighCut, &effects.delay.highCut},
        {reverbMix, &effects.reverb.mix},
        {reverbModulation, &effects.reverb.modulation},
        {reverbDecay, &effects.reverb.decay},
        {reverbLowCut, &effects.reverb.lowCut},
        {reverbHighCut, &effects.reverb.highCut},
        {output, &image.properties.outputLevel},
        {fltModVelocity, &image.filterMod.velocity},
        {fltModEnvelope, &image.filterMod.envelope},
        {fltModCutoff, &image.filterMod.cutoff},
        {fltModResonance, &image.filterMod.resonance},
        {fltModAttack, &image.filterMod.attack},
        {fltModDecay, &image.filterMod.decay},
        {fltModSustain, &image.filterMod.sustain},
        {fltModRelease, &image.filterMod.release},
        {ampModDrive, &image.ampMod.drive},
        {ampModPan, &image.ampMod.pan},
        {ampModSpike, &image.ampMod.spike},
        {ampModSpread, &image.ampMod.spread},
        {ampModAttack, &image.ampMod.attack},
        {ampModDecay, &image.ampMod.decay},
        {ampModSustain, &image.ampMod.sustain},
        {ampModRelease, &image.ampMod.release},
        {macro1, &image.macros[0].value},
        {macro2, &image.macros[1].value},
        {macro3, &image.macros[2].value},
        {macro4, &image.macros[3].value},
        {pitchWheel, &image.pitchWheel},
        {modWheel, &image.modWheel},
    };
    for (const auto& [index, field] : bindings)
        parameters.bindParameter(index, field);
}

} // namespace Kivo
