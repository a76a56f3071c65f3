/// The particle unit of an effect group: a granular echo. Short grains read the last seven seconds
/// backwards at octave speeds, are fed back into them, and pass a slow chorus, a little noise and
/// a diffuse space. Audio thread; its memory is sized under the engine lock, and the editor reads
/// the grains from its taps.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/reverb/Diffuser.h"
#include "dsp/effects/units/particle/GrainParts.h"
#include "dsp/effects/units/particle/ParticleTaps.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kivo::fx {

enum class ParticleParam {
    dry,
    wet,
    mix,       ///< sets `dry` and `wet` at equal power
    density,   ///< grains a second, 1..64
    lifetime,  ///< seconds, 0.005..1
    variation, ///< 0..1: how far lifetime and density wander
    preDelay,  ///< seconds, 0..1
    width,     ///< 0..1: how far grains are panned
    space,     ///< 0..1
    feedback,  ///< 0..1
    lowCut,    ///< 0..1, ten octaves from 16 Hz
    highCut,   ///< likewise
    lowRange,  ///< octaves, -2..2
    highRange, ///< octaves, -2..2
    noise,     ///< 0..1
    motion,    ///< 0..1
    count
};

class Particle final : public Effect<ParticleParam> {
public:
    static constexpr int maxGrains = ParticleTaps::maxGrains;
    using GrainView = fx::GrainView;

    Particle();

    /// The live grains as the last block left them. Safe from the message thread.
    std::vector<GrainView> grainsForDisplay() const { return taps.grains(); }

    /// What the editor shows of the grains.
    ParticleTaps taps;

    bool needsActivation() const override { return true; }
    /// Seven seconds of history, with the lines of the space and the chorus, emptied.
    EffectMemoryPtr makeMemory() const override;
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override;
    EffectMemoryPtr releaseMemory() override;
    void reset() override;
    int getTailSamples() const override;
    void process(StereoBlock block) override;

private:
    struct History {
        std::vector<float> left, right;
        int write = 0;
    };

    /// What the effect holds only while it is on.
    struct Memory {
        History history;
        FeedbackNetwork network;
        Diffuser diffuser;
        MotionChorus motion;
    };
    void swapMemory(Memory& other);

    /// Per block.
    struct Settings {
        float level; ///< of the summed grains
        float feedback;
        float dry, wet;
        float noiseGain, cleanGain;  ///< of the noise and of the grains
        float motionWet, motionDry;  ///< of the chorus and of the grains
        float spaceGain, directGain; ///< of the space and of what it is fed
    };

    void parameterChanged(Param name, float value) override;
    void spawn();
    Settings prepareBlock(int numFrames);
    void renderGrains(std::span<Stereo> grains);
    static float readHistory(const std::vector<float>& data, double position);
    void feedBack(std::span<Stereo> grains, StereoBlock input, const Settings& settings);
    void output(std::span<const Stereo> grains, StereoBlock block, const Settings& settings);
    void showGrains();
    /// The loudest sample of either history in the 16 around a distance behind the recording.
    float peakAround(double distance) const;

    History history;
    std::array<Grain, maxGrains> grains{};
    uint64_t live = 0; ///< a bit for each slot in use
    float spawnTimer = 0.0f;
    float meanLifetime = 0.1f, meanDensity = 32.0f;
    float load = 0.0f; ///< the smoothed number of grains that overlap

    std::array<TrapezoidalFilter, 2> lowCuts, highCuts;
    std::array<PeakFollower, 2> gates;

    Diffuser diffuser;
    FeedbackNetwork network;
    MotionChorus motion;
    EffectMemoryPtr shell;

    PeakFollower noiseFollower{.attack = 0.5f, .release = 0.5f};
    std::array<OnePole<>, 2> noiseFilters;
    GrainRandom random;
};

} // namespace Kivo::fx
