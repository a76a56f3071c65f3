/// What the framework has to know about the product that is built on it. Constant.
#pragma once

#include "framework/parameters/MoraParameterInfo.h"

#include <cstdint>
#include <span>

namespace Kivo {

struct MoraPluginInfo {
    std::span<const MoraParameterInfo> parameters;
    uint32_t pluginCode = 0; ///< four characters, the first in the highest byte
    uint32_t version = 0;    ///< major, minor, patch and build, from the highest byte down

    /// Control ticks per second. Below 1, the length of a tick in whole notes instead.
    float controlRate = 1000.0f;
    bool instrument = true;        ///< takes no audio input
    bool fixedInternalRate = true; ///< runs at 44.1 kHz and converts to and from the host's rate
    bool metering = true;          ///< can follow the level of its output
    bool preDispatch = false;      ///< events before a block's first tick do not wait for it
};

} // namespace Kivo
