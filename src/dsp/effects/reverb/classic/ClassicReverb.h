/// The wet path of the classic reverb. Built off the audio thread and used on it, at the reference
/// rate.
#pragma once

#include "dsp/core/Smoother.h"
#include "dsp/effects/reverb/StereoModDelay.h"
#include "dsp/effects/reverb/classic/ClassicModels.h"
#include "dsp/effects/reverb/classic/Comb.h"
#include "dsp/effects/reverb/shimmer/SpectralPitchShifter.h"

namespace Kivo {

/// pre-delay -> modulated delay -> + shimmer -> early pattern ------------------------------+->
///                                             `-> modulated delay -> combs -> all-passes --'
class CReverb_32 {
public:
    /// Starts as the room.
    CReverb_32();

    /// Another model ends the tail.
    void setModel(const ClassicModel& newModel);
    const ClassicModel& getModel() const { return *model; }

    /// The time to fall by 60 dB, at most the model's longest.
    void setDecayTime(float seconds);
    /// Up to a second.
    void setPreDelay(float seconds);
    /// The combs are undamped from 16 kHz on.
    void setDamping(float hz);
    /// 0..1
    void setModulation(float amount);

    void clear();
    /// The gains that a new decay time glides to are there at once.
    void snapGains();
    void process(StereoBlock block, SpectralPitchShifter& shimmer);

private:
    static constexpr size_t maxCombs = 19;

    std::span<CComb_32> activeCombs() { return std::span(combs).first(numCombs); }
    bool isModulated() const;

    void design();
    void designCombs();
    void designAllpasses();
    void updateDecay();
    void feedCombs(StereoBlock block);

    const ClassicModel* model = &classicModels[0];
    float decayTime = 1.8f;   ///< seconds
    float modulation = 0.19f; ///< 0.1..1

    DelayLine<Stereo> preDelay;
    int preDelaySamples = 1;
    CStereoModDelay_32 inputDelay, tankDelay;
    CPattern_32 pattern;
    DelayLine<Stereo> combInput;
    Stereo lastCombInput;
    std::array<CComb_32, maxCombs> combs;
    size_t numCombs = 0;
    std::array<CAllpass_32, 2> allpasses;
    float tankInputGain = 0.0f, lateGain = 0.0f;
    /// Where the two gains are on their glide to the values above: a step would click.
    Smoother heardTankInputGain, heardLateGain;
};

} // namespace Kivo
