/// The base of the analog-modelled cores: small stereo processors with normalised parameters that
/// know nothing of `IEffect`. Audio thread; buffers come and go under the engine lock.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/core/Maths.h"
#include "dsp/core/StereoBlock.h"

#include <array>

/// A glide that is set by its duration: a step has faded to 1 % after that time.
struct FXSmoother {
    static constexpr float fastMs = 10.0f;  ///< dynamics and filters
    static constexpr float slowMs = 300.0f; ///< delay times and the stereo image

    float coefficient = 0.0f;
    float target = 0.0f;
    float current = 0.0f;

    void setSampleRate(float sampleRate, float milliseconds = fastMs) {
        coefficient = Kivo::decayCoefficient(milliseconds, sampleRate);
    }
    /// Moves one step and returns the new value.
    float next() { return current = (current - target) * coefficient + target; }
    void snap() { current = target; }
};

/// `ParamEnum` ends in `count`. A core is ready once its owner has called `setSampleRate` and then
/// `loadDefaults`.
template <typename ParamEnum>
class FX {
public:
    using Param = ParamEnum;
    using Defaults = std::array<float, size_t(Param::count)>;

    /// A parameter's value until something sets it.
    struct Default {
        Param name;
        float value;
    };

    /// The defaults by name, in any order: every parameter once.
    template <size_t size>
    static consteval Defaults byName(const Default (&rows)[size]) {
        static_assert(size == size_t(Param::count), "every parameter needs a default");
        Defaults values{};
        std::array<bool, size> given{};
        for (const auto& row : rows) {
            const auto at = size_t(row.name);
            if (at >= size || given[at])
                throw "a parameter is given twice";
            given[at] = true;
            values[at] = row.value;
        }
        return values;
    }

    FX(const FX&) = delete;
    FX& operator=(const FX&) = delete;
    virtual ~FX() = default;

    /// Also brings the core to rest, with its parameters as they were.
    void setSampleRate(float rate) {
        sampleRate = rate;
        invSampleRate = 1.0f / rate;
        prepare();
        snapSmoothers();
    }

    virtual void reset() {
        setSampleRate(sampleRate);
        clearBuffers();
    }

    /// Cheap when nothing changes, so it may be called every block. Says whether something did.
    bool setParameter(Kivo::ParamIndex index, float value) {
        if (!params.change(index, value))
            return false;
        parameterChanged(index.as<Param>(), value);
        return true;
    }
    /// Safe from the message thread.
    float getParameter(Kivo::ParamIndex index) const { return params.get(index); }

    void loadDefaults() {
        // All are stored before any is applied, because some settings derive from several.
        for (size_t i = 0; i < defaults.size(); ++i)
            params[Param(i)] = defaults[i];
        for (size_t i = 0; i < defaults.size(); ++i)
            parameterChanged(Param(i), defaults[i]);
    }

    /// Makes every glide arrive at once.
    virtual void snapSmoothers() = 0;

    virtual void process(Kivo::StereoBlock block) = 0;
    /// Called in place of `process` while the effect is skipped.
    virtual void restart(int /*numSamples*/) {}
    virtual int getTailSamples() const { return defaultTailSamples; }

    /// True for a core that cannot process before `allocateBuffers`.
    virtual bool hasBuffers() const { return false; }
    /// Makes silent delay lines or meter taps. False when there is no memory.
    virtual bool allocateBuffers() { return true; }
    virtual void freeBuffers() {}
    /// The delay lines that `allocateBuffers` would make, silent, made off the audio thread and
    /// outside the engine lock; null when there is no memory, and for a core that makes its
    /// buffers only in `allocateBuffers`.
    virtual Kivo::EffectMemoryPtr makeBuffers() const { return {}; }
    /// Under the engine lock: takes up by a swap what `makeBuffers` made, and keeps the shell.
    /// False, with nothing moved, for anything else.
    virtual bool takeBuffers(Kivo::EffectMemoryPtr& /*memory*/, Kivo::EffectMemoryPtr& /*shell*/) {
        return false;
    }
    /// Under the engine lock: hands back what `takeBuffers` took, to be freed outside it.
    virtual Kivo::EffectMemoryPtr giveBackBuffers(Kivo::EffectMemoryPtr& shell) {
        return std::move(shell);
    }
    /// Must cope with buffers that are not allocated.
    virtual void clearBuffers() {}

    static constexpr int defaultTailSamples = 45;

protected:
    explicit FX(const Defaults& defaults) : defaults(defaults) {}

    /// Derives what depends on the sample rate and zeroes the state. `reset` runs it on the audio
    /// thread, so it does not allocate while the rate stays the same.
    virtual void prepare() = 0;
    /// The value is already stored.
    virtual void parameterChanged(Param name, float value) = 0;

    float param(Param name) const { return params[name]; }

    float sampleRate = Kivo::referenceRate;
    float invSampleRate = 1.0f / Kivo::referenceRate;

private:
    Defaults defaults;
    Kivo::fx::ParameterValues<Param> params;
};
