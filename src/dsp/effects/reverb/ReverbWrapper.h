/// The reverb unit of an effect group: eight models, played by one of two engines. Threads as
/// `IEffect`; the model is set under the engine lock, and an engine for it may be built before.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/effects/reverb/ReverbEngine.h"

#include <atomic>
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

    using Engine = std::unique_ptr<ReverbEngine>;

    /// An engine for the model, empty and set to its variant, built on a thread that may take its
    /// time; null for a name without a family, or when memory is short. Not for the audio thread.
    static Engine buildEngine(std::string_view name);
    /// Under the engine lock, and cheap: plays the model from now on with an engine that
    /// `buildEngine` made for it. The engine that played until now fades out over `fadeSeconds`
    /// while the new one fades in, and comes back from `takeFaded` once it has. Hands back the
    /// engine that is no longer needed at once, for the caller to free outside the lock.
    Engine install(std::string_view name, Engine built);
    /// Under the engine lock: the engine that faded out, once it has; null before.
    Engine takeFaded();
    /// Under the engine lock, while nothing is heard: ends the fade at once, and hands back the
    /// engine that was fading out.
    Engine endFade();
    /// Whether an engine is still fading out. Any thread.
    bool isFading() const { return fading.load(std::memory_order_acquire); }
    /// Under the engine lock: switches off like `deactivate`, but hands the engines back to be
    /// freed outside it.
    std::pair<Engine, Engine> releaseEngines();

    static constexpr float fadeSeconds = 0.01f;

    void process(StereoBlock block) override;
    /// Passed by, or in a group that has rung out: nothing of either engine is heard, so the fade
    /// ends at once.
    void restart(int numSamples) override;
    void reset() override;
    int getTailSamples() const override;

    bool needsActivation() const override { return true; }
    void activate() override;
    void deactivate() override;

private:
    void parameterChanged(Param name, float value) override;
    /// Every stored value but the variant, which the engine was built for.
    void applyParameters();
    void crossfade(StereoBlock block);

    Family family = Family::none;
    Engine engine;
    Engine outgoing;           ///< the engine that played before the last install
    float fadeProgress = 1.0f; ///< 0..1 while `outgoing` fades out; audio thread
    std::atomic<bool> fading{false};
};

} // namespace Kivo::fx
