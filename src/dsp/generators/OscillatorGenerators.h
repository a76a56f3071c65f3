/// The generators of one oscillator slot, made by its type. Build and destroy it off the audio
/// thread, and change it under the engine lock.
#pragma once

#include "dsp/generators/analog/VirtualAnalog.h"
#include "dsp/generators/fm/FMGenerator.h"
#include "dsp/generators/sampled/CloudGenerator.h"
#include "dsp/generators/sampled/RetroGenerator.h"
#include "dsp/generators/sampled/SamplePlayer.h"
#include "dsp/generators/sampled/TimestretchingGenerator.h"
#include "dsp/generators/wavetable/WavetableGenerator.h"

#include <variant>

namespace Kivo {

/// None, one or two instances of one class. Virtual analog, wavetable, sample and retro come in
/// pairs: the second is the "1up" instance, which the engine plays an octave higher.
class OscillatorGenerators {
public:
    /// A slot that makes no sound.
    OscillatorGenerators() = default;

    /// An unknown type is a sample player. `waveform` is for virtual analog alone.
    /// Throws `std::bad_alloc`.
    OscillatorGenerators(const OSC_PRESET& preset, std::string_view waveform);

    bool empty() const { return instances.empty(); }

    /// For all that the types have in common: registering, starting, rendering and stopping.
    std::span<Generator* const> all() const { return instances; }

    /// Calls `function(generator, instance)` for each, with the generator as its own class: the
    /// way to `setControls` without a virtual call.
    template <typename Function>
    void forEach(Function&& function) const {
        std::visit(
            [&](const auto& owners) {
                for (int instance = 0; const auto& generator : owners)
                    function(*generator, instance++);
            },
            owned);
    }

    /// Null unless that instance exists and is of this class or base class.
    template <typename T>
    T* get(size_t instance = 0) const {
        return instance < instances.size() ? dynamic_cast<T*>(instances[instance]) : nullptr;
    }

    /// Hands over all that is not modulated; after creation and after every edit.
    void applySettings(const OSC_PRESET& preset, const FMPreset& fm, double tuningHz);

    // These do nothing for the types that they do not concern.
    void setWavetable(const WavetablePreset::Ptr& table);
    void
    updateSampleSet(const Multisample* multisample,
                    SampleGeneratorBase::Leaving leaving = SampleGeneratorBase::Leaving::stops);
    void setLoopCrossfade(LoopCrossfade preview);
    /// Of the voices that fade out of a zone that an update took away, in all instances.
    int framesLeftToLeave() const;
    void stopLeaving();

private:
    template <typename... Classes>
    using OwnersOfOne = std::variant<std::vector<std::unique_ptr<Classes>>...>;

    template <typename T>
    void create(int count);
    template <typename T, typename Function>
    void forEachOf(Function function) const;

    OwnersOfOne<Generator_VirtualAnalog, CGenerator_SamplePlayer, TimestretchingGenerator,
                WavetableGenerator, RetroGenerator, CloudGenerator, FMGenerator, GrainGenerator>
        owned;
    std::vector<Generator*> instances;
};

/// True for the types that play no multisample.
constexpr bool isSynthetic(OscillatorType type) {
    return type == OscillatorType::virtualAnalog || type == OscillatorType::wavetable ||
           type == OscillatorType::fm;
}

} // namespace Kivo
