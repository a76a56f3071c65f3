/*
 * Copies the modulation parameters from the automation into a record and back, both ways by one
 * index that runs through modulationParameters and the record's fields alike.
 */
#include "engine/host/ModulationParameters.h"

#include "framework/parameters/MoraAutoParameter.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

// A const record yields pointers to const, so one template serves both directions. The pointers
// last only as long as the record.
template <typename Record>
auto fieldsOf(Record& record) {
    using Field = decltype(&record.aftertouch);
    std::array<Field, modulationParameters.size()> fields{};
    for (size_t i = 0; i < record.automationSources.size(); ++i)
        fields[i] = &record.automationSources[i];
    fields.back() = &record.aftertouch;
    return fields;
}

// With 8 sources, 8 + 1 fills the 9 slots; with 7, one slot would stay null and be dereferenced.
static_assert(INSTANCE_HOST_PARAMS_PRESET::numAutomationSources + 1 == modulationParameters.size());

} // namespace

INSTANCE_HOST_PARAMS_PRESET readModulationParameters(const MoraAutomation& parameters) {
    INSTANCE_HOST_PARAMS_PRESET record;
    const auto fields = fieldsOf(record);
    for (size_t i = 0; i < fields.size(); ++i)
        *fields[i] = parameters.getParameter(modulationParameters[i]);
    return record;
}

void applyModulationParameters(MoraAutomation& parameters,
                               const INSTANCE_HOST_PARAMS_PRESET& record) {
    const auto fields = fieldsOf(record);
    for (size_t i = 0; i < fields.size(); ++i) {
        const int index = modulationParameters[i];
        // A stored 1.3 becomes 1.0, and if the parameter is at 1.0 already, the host hears
        // nothing.
        const float value = std::clamp(*fields[i], 0.0f, 1.0f); // NaN stays, and is refused
        if (std::isnan(value) || value == parameters.getParameter(index))
            continue;
        if (auto* hostParameter = parameters.getAutoParameter(index))
            hostParameter->setValueNotifyingHost(value);
        else
            parameters.setParameter(index, value);
    }
}

} // namespace Kivo
