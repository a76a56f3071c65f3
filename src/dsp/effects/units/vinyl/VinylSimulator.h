/// Makes a sound seem played from a record: wow, phono equalisation, tone, record age, bend and
/// distortion, and the hum, rumble, crackle, scratches and noise of the surface. Audio thread; the
/// sample rate and the surface recordings are set before it plays.
#pragma once

#include "dsp/core/Smoother.h"
#include "dsp/core/stages/Biquad.h"
#include "dsp/effects/units/vinyl/MultibandDistortion.h"
#include "dsp/effects/units/vinyl/Vibrato.h"
#include "dsp/effects/units/vinyl/VinylSurface.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>
#include <span>

namespace Kivo::libFX {

/// The controls, each 0..1.
enum class VinylParam {
    mix,
    autoGate,
    phono,
    hum,
    humType,
    scratch,
    scratchCut,
    scratchType,
    crackle,
    crackleCut,
    crackleType,
    tone,
    toneHorn,
    distortion,
    vintage,
    noise,
    noiseType,
    engine,
    engineSpeed,
    age,
    ageOffset,
    rumble,
    rumbleType,
    count
};

class libFXVinylSimulator final : public CFXBase {
public:
    static constexpr int numSlots = VinylSurface::numSlots;

    libFXVinylSimulator();

    void setSampleRate(float rate) override;
    void setParameter(int index, float value) override;
    void reset() override;
    void process(StereoBlock block) override;

    /// A recording of the surface, signed 8-bit and cubed on playback; empty spans clear the slot.
    void setSlot(int slot, std::span<const int8_t> left, std::span<const int8_t> right);
    /// The wow's memory, which the owner holds while the effect is on.
    void setWowLines(std::span<float> left, std::span<float> right);

private:
    using Crossover = juce::dsp::LinkwitzRileyFilter<float>;

    float value(VinylParam name) const { return values[size_t(name)]; }
    void designTone();
    void designHorn();
    void designDistortion();
    void prepareAgeFilters();
    void configureAge();
    void applyParameter(VinylParam name, float v);

    void processChunk(StereoBlock block);
    void wow(std::span<Stereo> dry);
    void applyAge(std::span<Stereo> wet, std::span<Stereo> dry);

    std::array<float, size_t(VinylParam::count)> values{};
    Smoother mixGain{.step = 0.01f};

    std::array<Biquad<Stereo>, 2> phonoEq;
    std::array<Biquad<Stereo>, 4> toneEq, hornEq, distortionEq;
    libFXMBDistortion toneShaper, dryMatch;
    libFXDistortion ageDistortion, distortionStage;
    libFXBitcrusher ageCrusher;

    std::array<Crossover, 2> wetAge, dryAge; ///< low-pass and high-pass; their two all-passes
    Smoother lowEdge, highEdge;
    bool forceLowEdge = true, forceHighEdge = true;

    DSP::FX::CVibrato vibrato;
    float engineAmount = 0.0f;
    bool hasWowLines = false;

    VinylSurface surface;
};

} // namespace Kivo::libFX
