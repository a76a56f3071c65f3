/// Lumar's 45 host parameters and its plug-in descriptor. Constant.
#pragma once

#include "framework/MoraPluginInfo.h"

namespace Kivo {

/// Hosts store automation by these numbers, so the order is frozen.
namespace HostParam {
enum Index : int {
    mainFilter,
    mainCutoff,
    mainResonance,
    delayMix,
    delayModulation,
    delayFeedback,
    delayLowCut,
    delayHighCut,
    reverbMix,
    reverbModulation,
    reverbDecay,
    reverbLowCut,
    reverbHighCut,
    output,
    fltModEnvelope,
    fltModCutoff,
    fltModResonance,
    fltModAttack,
    fltModDecay,
    fltModSustain,
    fltModRelease,
    ampModPan,
    ampModSpike,
    ampModSpread,
    ampModAttack,
    ampModDecay,
    ampModSustain,
    ampModRelease,
    automationSource1, ///< the first of eight
    macro1 = automationSource1 + 8,
    macro2,
    macro3,
    macro4,
    fltModVelocity,
    ampModDrive,
    pitchWheel,
    modWheel,
    aftertouch,
    count
};
} // namespace HostParam

extern const MoraPluginInfo lumarPluginInfo;

} // namespace Kivo
