/*
 * Converts between the host's 0..1 values and the preset fields, and routes controllers to
 * parameters. The constructor ties each state to its table row and fills the controller map;
 * binding then decides whether a value lives in a field or in the state itself. Controller moves
 * look up the map and prefer the host parameter object, whose setValue comes back to setParameter
 * and also notes the change for announceParameterChanges.
 */
#include "framework/parameters/MoraAutomation.h"

#include "base/text/Text.h"
#include "framework/parameters/MoraAutoParameter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

/// Widens an integer range by almost one, so that its top value gets a full share of 0..1.
constexpr double almostOneStep = 0.99999;

// Accepts 0 to 129, so pressure and pitch bend pass while `none` does not. This keeps every access
// to the map inside the array.
bool isControllerNumber(int controller) {
    return controller >= 0 && controller < Controller::none;
}

} // namespace

// The states keep pointers into the table, so its rows must outlive this object. The vector gets
// its full size at once because its elements hold atomics, which cannot be moved.
MoraAutomation::MoraAutomation(std::span<const MoraParameterInfo> table) : states(table.size()) {
    for (size_t i = 0; i < table.size(); ++i)
        states[i].info = &table[i];
    // Without this the entries would start as 0, which is a valid parameter index.
    rebuildControllerMap();
}

int MoraAutomation::findParameter(std::string_view name) const {
    for (int index = 0; index < getNumParameters(); ++index)
        if (equalsIgnoringCase(getParameterName(index), name))
            return index;
    return noParameter;
}

std::string_view MoraAutomation::getParameterName(int index) const {
    return isValid(index) ? states[index].info->name : "";
}

std::string MoraAutomation::getParameterText(int index, float normalised) const {
    // The clamp below would let a NaN through, and converting one to int is undefined.
    if (!isValid(index) || std::isnan(normalised))
        return {};
    const auto& state = states[index];
    const float value = std::clamp(normalised, 0.0f, 1.0f);
    const int plain = static_cast<int>(value * state.range()) + state.info->min;

    switch (state.info->display) {
    case ParameterDisplay::integer:
        return std::to_string(plain);
    case ParameterDisplay::trueFalse:
        return plain != 0 ? "true" : "false";
    case ParameterDisplay::yesNo:
        return plain != 0 ? "yes" : "no";
    case ParameterDisplay::enabledBypass:
        return plain != 0 ? "enabled" : "bypass";
    case ParameterDisplay::percent:
        // The extra 0.99 lets 100% appear from about 0.991 upwards instead of at 1 alone; 0.5
        // gives 50.495 and shows 50%.
        return fmt::format("{}%", static_cast<int>(value * 100.99f));
    case ParameterDisplay::fraction:
        return fmt::format("{:.2f}", value);
    case ParameterDisplay::hidden:
        break;
    }
    return {};
}

float MoraAutomation::getDefault(int index) const {
    return isValid(index) ? states[index].info->defaultValue : 0.0f;
}

int MoraAutomation::getNumSteps(int index) const {
    if (!isValid(index))
        return 0;
    const auto& info = *states[index].info;
    // Both ends count, so a row of 0..127 has 128 steps.
    return info.display == ParameterDisplay::fraction ? continuousSteps : info.max - info.min + 1;
}

float MoraAutomation::toNormalized(int index, float plain) const {
    if (!isValid(index))
        return 0.0f;
    const auto& state = states[index];
    // Does not clamp: in a row of 0..127, 254 gives 2. The range is the divisor, so max must
    // differ from min.
    return (plain - static_cast<float>(state.info->min)) / state.range();
}

float MoraAutomation::fromNormalized(int index, float normalised) const {
    if (!isValid(index))
        return 0.0f;
    const auto& state = states[index];
    const auto min = static_cast<float>(state.info->min);
    if (std::holds_alternative<float*>(state.target))
        return min + normalised * state.range();
    // With limits 0 and 1, 0.5 becomes 0.999995 and truncates to 0, while 0.6 becomes 1.199994 and
    // gives 1. Plain values survive the round trip: 64 of 127 normalises to about 0.504 and comes
    // back as 64.50, truncated to 64. The minimum is added after truncation, so negative minimums
    // do not change the rounding direction.
    return min + static_cast<float>(std::trunc((state.range() + almostOneStep) * normalised));
}

void MoraAutomation::bindParameter(int index, Target field) {
    // The value kept while unbound is not copied into the field; reads show what the field already
    // holds.
    if (isValid(index))
        states[index].target = field;
}

void* MoraAutomation::getParameterTarget(int index) const {
    if (!isValid(index))
        return nullptr;
    return std::visit([](auto* field) -> void* { return field; }, states[index].target);
}

float MoraAutomation::getParameter(int index) const {
    if (!isValid(index))
        return 0.0f;
    const auto& state = states[index];
    return std::visit(
        [&](const auto* field) {
            // An integer field reads back its stored step, not the value the host sent: with
            // limits 0 and 1, writing 0.6 stores 1 and reads 1.0.
            return field != nullptr ? toNormalized(index, static_cast<float>(*field))
                                    : state.unboundValue.load(std::memory_order_relaxed);
        },
        state.target);
}

void MoraAutomation::setParameter(int index, float normalised) {
    if (!isValid(index) || std::isnan(normalised))
        return;
    // Writes that leave the value unchanged count too; a bad index or a NaN does not.
    parameterWrites.fetch_add(1, std::memory_order_relaxed);
    auto& state = states[index];
    const float value = std::clamp(normalised, 0.0f, 1.0f);
    std::visit(
        [&]<typename Field>(Field* field) {
            // The row's limits must fit the type of the bound field, since this cast does not
            // check them.
            if (field != nullptr)
                *field = static_cast<Field>(fromNormalized(index, value));
            else
                state.unboundValue.store(value, std::memory_order_relaxed);
        },
        state.target);
}

void MoraAutomation::rebuildControllerMap() {
    clearControllerMap();
    // Rows are visited in ascending order, which is what makes the later one win. Any mapping made
    // by the user is lost.
    for (int index = 0; index < getNumParameters(); ++index)
        mapController(states[index].info->controller, index);
}

void MoraAutomation::clearControllerMap() {
    for (auto& entry : controllerMap)
        entry.store(noParameter, std::memory_order_relaxed);
}

void MoraAutomation::mapController(int controller, int index) {
    // A controller holds one parameter, so a new mapping replaces the old one; several controllers
    // may share a parameter.
    if (isControllerNumber(controller))
        controllerMap[controller].store(index, std::memory_order_relaxed);
}

int MoraAutomation::getMappedParameter(int controller) const {
    return isControllerNumber(controller)
               ? controllerMap[controller].load(std::memory_order_relaxed)
               : noParameter;
}

void MoraAutomation::setAutoParameter(int index, MoraAutoParameter* parameter) {
    if (isValid(index))
        states[index].hostParameter = parameter;
}

MoraAutoParameter* MoraAutomation::getAutoParameter(int index) const {
    return isValid(index) ? states[index].hostParameter : nullptr;
}

void MoraAutomation::announceParameterChanges() {
    for (const auto& state : states)
        if (state.hostParameter != nullptr)
            state.hostParameter->announceChange();
}

void MoraAutomation::driveMappedParameter(int controller, float normalised) {
    // An unmapped controller yields `noParameter`, for which both calls below do nothing.
    const int index = getMappedParameter(controller);
    // Going through the host parameter raises its change flag; the direct write would move the
    // value without its listeners hearing of it.
    if (auto* parameter = getAutoParameter(index))
        parameter->setValue(normalised);
    else
        setParameter(index, normalised);
}

} // namespace Kivo
