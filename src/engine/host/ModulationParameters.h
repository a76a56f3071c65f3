/// The host parameters that only feed modulation, kept in the bank state because no field of the
/// preset image holds them. Any thread but the audio thread.
#pragma once

#include "framework/parameters/HostParameters.h"
#include "model/preset/Instance.h"

#include <array>

namespace Kivo {

/// In the order of the record's fields.
inline constexpr std::array<HostParam::Index, 9> modulationParameters{
    HostParam::Index(HostParam::automationSource1 + 0),
    HostParam::Index(HostParam::automationSource1 + 1),
    HostParam::Index(HostParam::automationSource1 + 2),
    HostParam::Index(HostParam::automationSource1 + 3),
    HostParam::Index(HostParam::automationSource1 + 4),
    HostParam::Index(HostParam::automationSource1 + 5),
    HostParam::Index(HostParam::automationSource1 + 6),
    HostParam::Index(HostParam::automationSource1 + 7),
    HostParam::aftertouch};

INSTANCE_HOST_PARAMS_PRESET readModulationParameters(const MoraAutomation& parameters);

/// Moves each parameter whose value differs, and tells the host as any change does.
void applyModulationParameters(MoraAutomation& parameters,
                               const INSTANCE_HOST_PARAMS_PRESET& record);

} // namespace Kivo
