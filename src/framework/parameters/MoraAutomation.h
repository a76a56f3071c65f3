/// Maps the host's normalised parameter values onto typed fields of the engine's preset image.
/// Binding happens while nothing else runs; values are then read and written from any thread.
#pragma once

#include "framework/parameters/MoraParameterInfo.h"

#include <array>
#include <atomic>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kivo {

class MoraAutoParameter;

/// An index that names no parameter is ignored, or answered with zero, null or an empty text.
class MoraAutomation {
public:
    using Target = std::variant<float*, int8_t*, uint8_t*, int16_t*, uint16_t*, int32_t*>;
    static constexpr int noParameter = -1;
    static constexpr int continuousSteps = 0x7fffffff;

    explicit MoraAutomation(std::span<const MoraParameterInfo> table);
    virtual ~MoraAutomation() = default;

    int getNumParameters() const { return static_cast<int>(states.size()); }
    int findParameter(std::string_view name) const; ///< ignores case
    std::string_view getParameterName(int index) const;
    std::string getParameterText(int index, float normalised) const;
    float getDefault(int index) const;
    int getNumSteps(int index) const;
    float toNormalized(int index, float plain) const;
    float fromNormalized(int index, float normalised) const;

    /// From now on the field is the parameter's value. An unbound parameter keeps its own.
    void bindParameter(int index, Target field);
    void* getParameterTarget(int index) const;

    float getParameter(int index) const;
    void setParameter(int index, float normalised);
    /// Counts the calls of `setParameter`, from every thread, so that a display can tell that
    /// something may have changed.
    uint32_t getParameterWrites() const { return parameterWrites.load(std::memory_order_relaxed); }

    /// Gives every controller back to the parameter whose row names it; a later row wins.
    void rebuildControllerMap();
    void clearControllerMap();
    void mapController(int controller, int index);
    int getMappedParameter(int controller) const;

    void setAutoParameter(int index, MoraAutoParameter* parameter);
    MoraAutoParameter* getAutoParameter(int index) const;

    /// Tells the listeners of every parameter that moved on another thread. Message thread.
    void announceParameterChanges();

protected:
    /// Moves the parameter that `controller` is mapped to, if any, and lets its listeners know.
    void driveMappedParameter(int controller, float normalised);

private:
    struct MoraParameterState {
        const MoraParameterInfo* info = nullptr;
        Target target; ///< a null float pointer until bound
        std::atomic<float> unboundValue{0.0f};
        MoraAutoParameter* hostParameter = nullptr;

        float range() const { return static_cast<float>(info->max - info->min); }
    };

    bool isValid(int index) const { return index >= 0 && index < getNumParameters(); }

    std::vector<MoraParameterState> states;
    std::array<std::atomic<int>, Controller::none> controllerMap;
    std::atomic<uint32_t> parameterWrites = 0;
};

} // namespace Kivo
