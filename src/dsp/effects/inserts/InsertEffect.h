/// The base of insert effects that derive all their settings in one place. Parameters may be set
/// from any thread; everything else is as in `IEffect`.
#pragma once

#include "dsp/core/Effect.h"

#include <atomic>

namespace Kivo::fx {

/// However many parameters have changed, and the sample rate too, `update` runs once before the
/// next block. An effect with a `mix` parameter has it set `dry` and `wet`.
template <typename ParamEnum>
class InsertEffect : public Effect<ParamEnum> {
public:
    using Param = ParamEnum;

    void process(StereoBlock block) final {
        if (!this->active)
            return;
        catchUp();
        render(block);
    }

    void reset() override {
        catchUp();
        IEffect::reset();
    }

    void setSampleRate(float rate) override {
        IEffect::setSampleRate(rate);
        stale = true;
    }

protected:
    InsertEffect() { this->active = true; }

    /// Turns the parameters into coefficients and glide targets.
    virtual void update() = 0;
    virtual void render(StereoBlock block) = 0;

    void catchUp() {
        if (stale && stale.exchange(false))
            update();
    }

    /// Makes `update` run before the next block although no parameter has changed.
    void refresh() { stale = true; }

private:
    void parameterChanged([[maybe_unused]] Param name, [[maybe_unused]] float value) final {
        if constexpr (requires { Param::mix; })
            if (name == Param::mix)
                this->setDryAndWet(value);
        stale = true;
    }

    std::atomic<bool> stale = true;
};

/// An insert that holds delay memory, and plays, only while it is on. `Lines` is that memory: made
/// for the rate outside the engine lock, and swapped with the effect's own under it.
template <typename ParamEnum, typename Lines>
class DelayingInsertEffect : public InsertEffect<ParamEnum> {
public:
    bool needsActivation() const final { return true; }

    EffectMemoryPtr makeMemory() const final {
        Lines made;
        return makeLines(made) ? MemoryOf<Lines>::wrap(std::move(made)) : nullptr;
    }

    EffectMemoryPtr activateWith(EffectMemoryPtr memory) final {
        const auto swap = [this](Lines& made) { swapLines(made); };
        if (this->active || !MemoryOf<Lines>::take(memory, shell, swap))
            return memory;
        tookLines();
        this->active = true;
        return nullptr;
    }

    EffectMemoryPtr releaseMemory() final {
        this->active = false;
        gaveBackLines();
        return MemoryOf<Lines>::giveBack(shell, [this](Lines& held) { swapLines(held); });
    }

protected:
    DelayingInsertEffect() { this->active = false; }

    /// Sizes and empties them for the rate. False when there is no memory.
    virtual bool makeLines(Lines& lines) const = 0;
    /// Under the engine lock: swaps the effect's own with `other`.
    virtual void swapLines(Lines& other) = 0;
    /// Under the engine lock, once the effect has them, and once it has given them back.
    virtual void tookLines() {}
    virtual void gaveBackLines() {}

private:
    EffectMemoryPtr shell;
};

/// The gliding gains that put an effect's sound and its input together.
struct DryWetGains {
    Stereo mix(Stereo input, Stereo processed) {
        return dry.next() * input + wet.next() * processed;
    }

    SmoothedParam dry{0.0f}, wet{1.0f};
};

/// The "Damping" control of the noise and the razor: a low-pass from 500 Hz to 20 kHz.
constexpr float dampingToHz(float value) {
    return 500.0f + 19500.0f * value * value;
}

} // namespace Kivo::fx
