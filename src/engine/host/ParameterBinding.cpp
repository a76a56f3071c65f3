/*
 * Walks the table of host parameters and binds those that have a field to their place in the
 * image.
 */
#include "engine/host/ParameterBinding.h"

#include "framework/parameters/HostParameters.h"

namespace Kivo {

void bindParameters(MoraAutomation& parameters, OS_PRESET& image) {
    for (const auto& parameter : hostParameters())
        if (parameter.field != nullptr)
            parameters.bindParameter(parameter.index, parameter.field(image));
}

} // namespace Kivo
