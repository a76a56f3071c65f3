/// The reverb unit of an effect group: eight models, played by one of two engines. Threads as
/// `IEffect`; the model is set under the engine lock.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/effects/reverb/ReverbEngine.h"

#include <memory>
#include <string_view>

namespace Kivo::fx {

class ReverbWrapper final : public Effect<ReverbParam> {
public:
    enum class Family { none, classic, quen };

    struct Model {
        std::string_view name;
        Family family = Family::none;
        int variant = 0;
    };

    static constexpr Model models[] = {
        {"room", Family::classic, 0},  {"hall", Family::classic, 1},
        {"arena", Family::classic, 2}, {"nuclear", Family::quen, 0},
        {"solar", Family::quen, 1},    {"nova", Family::quen, 2},
        {"space", Family::quen, 3},    {"singularity", Family::quen, 4},
    };

    /// A name that is not in the table, to the letter, has no family.
    static Model modelFromName(std::string_view name);

    ReverbWrapper();

    /// Another model ends the tail, and another family deactivates the unit. Without a family it
    /// cannot be activated and passes the sound unchanged.
    void setModel(std::string_view name);

    void process(StereoBlock block) override;
    void reset() override;
    int getTailSamples() const override;

    bool needsActivation() const override { return true; }
    void activate() override;
    void deactivate() override;

private:
    void parameterChanged(Param name, float value) override;

    Family family = Family::none;
    std::unique_ptr<ReverbEngine> engine;
};

} // namespace Kivo::fx
