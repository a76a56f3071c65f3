/// The two granular oscillators: a point that travels through the sample and sheds short grains.
/// Audio thread.
#pragma once

#include "dsp/generators/sampled/GrainPool.h"
#include "dsp/generators/sampled/SampleGeneratorBase.h"
#include "dsp/generators/stages/VoiceStages.h"

namespace Kivo {

/// What modulation adds to the knobs of `CLOUD_PRESET`, each as a share of the knob's range.
struct CloudModulation {
    float density = 0.0f;
    float grainLength = 0.0f;
    float speed = 0.0f;
    float pitchVariation = 0.0f;
    float octaveChance = 0.0f;
    float balanceVariation = 0.0f;
    float volumeVariation = 0.0f;
    float positionVariation = 0.0f;
    float reverseChance = 0.0f;
    float offset = 0.0f; ///< moves the grains ahead by a share of the sample; it has no knob
    float grainShape = 0.0f;
};

class CloudGenerator : public SampleGeneratorBase {
public:
    struct Controls : VoiceControls {
        CLOUD_PRESET preset{};
        CloudModulation modulation{};
    };

    void setControls(int voice, const Controls& controls);

    /// A cloud never ends by itself.
    bool isVoiceActive(int) const final { return true; }
    void stopVoice(int voice) final;

    /// Allocates.
    std::vector<GrainPosition> getGrainPositions(int voice) const {
        return voices[size_t(voice)].grains.getPositions();
    }

protected:
    /// The values in force. The defaults are the grain oscillator's: one even stream.
    struct Cloud {
        float density = 20.0f; ///< grains per second
        float grainSeconds = 0.16f;
        float knobGrainSeconds = 0.16f; ///< the same without modulation
        float envelopePeak = 0.5f;
        float pitchOctaves = 0.0f; ///< the largest random detune
        float octaveChance = 0.0f;
        float panSpread = 0.0f;
        float volumeVariation = 0.0f;
        float positionVariation = 0.0f; ///< as a share of the sample
        float reverseChance = 0.0f;
        float offset = 0.0f; ///< as a share of the sample
        float speed = 0.1f;  ///< -1..1 for ten times real time; synced, it picks a length
        bool tempoSync = false;
    };

    void setCloud(int voice, const VoiceControls& controls, const Cloud& cloud);

private:
    struct Voice {
        VoiceControls controls;
        Cloud cloud;
        double position = 0.0; ///< seconds into the sample
        int samplesSinceGrain = 0;
        bool started = false;
        VoiceShaper shaper;
        PannedMix mix;
        GrainPool grains;
    };

    void begin(int voice, const Zone& zone, const VoiceStart& start) final;
    void render(StereoBlock output, int voice, const Zone& zone) final;
    void moveTo(int voice, const Zone& zone) final;

    void startDueGrains(Voice& voice, const Zone& zone) const;
    void startGrain(Voice& voice, const Zone& zone, float secondsAgo, float age) const;
    double travelSpeed(const Cloud& cloud, const Zone& zone) const;

    std::vector<Voice> voices = std::vector<Voice>(maxVoices);
};

/// A cloud without randomness, of which only the speed and the offset can be set.
class GrainGenerator final : public CloudGenerator {
public:
    struct Controls : VoiceControls {
        GRAIN_PRESET preset{};
        float offset = 0.0f; ///< see `CloudModulation`
    };

    void setControls(int voice, const Controls& controls);
};

} // namespace Kivo
