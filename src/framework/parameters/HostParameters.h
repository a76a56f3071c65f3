/// Lumar's 45 host parameters and its plug-in descriptor. Constant; read from any thread.
#pragma once

#include "framework/parameters/MoraAutomation.h"
#include "framework/parameters/MoraPluginInfo.h"

#include <span>

struct OS_PRESET;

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

/// The field of the preset image that holds a parameter's value.
using HostField = MoraAutomation::Target (*)(OS_PRESET& image);

/// One host parameter, declared once: its place, what the host and the controllers see of it, and
/// where its value lives.
struct HostParameter {
    HostParam::Index index; ///< also the id that hosts store, as decimal text
    const char* name = "";
    int controller = Controller::none; ///< drives it until the user maps another
    int min = 0;
    int max = 127;
    float defaultValue = 0.0f; ///< normalised
    ParameterDisplay display = ParameterDisplay::integer;
    HostField field = nullptr; ///< none for the parameters that only feed modulation

    constexpr MoraParameterInfo info() const {
        return {name, controller, min, max, defaultValue, display};
    }
};

/// In the order of their indexes.
std::span<const HostParameter> hostParameters();

extern const MoraPluginInfo lumarPluginInfo;

} // namespace Kivo
