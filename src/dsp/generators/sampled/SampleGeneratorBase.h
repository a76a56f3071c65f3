/// What the five generators that play a multisample have in common. Audio thread; the read-outs
/// are for displays.
#pragma once

#include "dsp/core/Relaxed.h"
#include "dsp/generators/Generator.h"
#include "dsp/generators/Multisample.h"

namespace Kivo {

/// A loop crossfade made while playing, so that the sample editor's changes are heard at once.
/// Everywhere else a crossfade is already part of the audio.
struct LoopCrossfade {
    struct Weights {
        float current;     ///< of the frame itself
        float loopEarlier; ///< of the frame one loop before it
    };

    bool appliesTo(const ZoneInfo& zone) const { return length > 0 && zone.looped; }

    Weights weightsAt(int frame, const ZoneInfo& zone) const {
        const float remaining = clamp01(float(zone.loopEnd - frame) / float(length));
        return {bendRamp(remaining, curve), bendRamp(1.0f - remaining, curve)};
    }

    /// The crossfaded frame, in the range of the 16-bit audio.
    static float mix(const Zone& zone, int channel, int frame, Weights weights) {
        const int16_t* frames = zone.channel(channel).data();
        const int earlier = std::clamp(frame - zone.loopLength(), 0, zone.loopEnd);
        return weights.current * frames[frame] + weights.loopEarlier * frames[earlier];
    }

    int length = 0;     ///< frames before the loop's end; 0 is off
    float curve = 0.0f; ///< -1..1; see `bendRamp`
};

/// A voice is active for as long as it has a zone: from `startVoice` until its sample or the engine
/// ends it, or until it has faded out of a zone that an edit took away.
class SampleGeneratorBase : public Generator {
public:
    /// How long a voice whose zone an edit took away takes to fall silent.
    static constexpr float leaveSeconds = 0.01f;

    /// A start without a zone leaves the voice silent.
    void startVoice(int voice, const VoiceStart& start) final;
    void stopVoice(int voice) override {
        zones[size_t(voice)] = nullptr;
        leaving[size_t(voice)] = 0;
    }
    void reset() final;
    bool isVoiceActive(int voice) const override { return getVoiceSample(voice) != nullptr; }
    void process(StereoBlock output, int voice) final;

    /// `{}` ends the sample editor's preview.
    void setLoopCrossfade(LoopCrossfade preview) { crossfade = preview; }

    /// What becomes of a voice whose zone is gone from the new set.
    enum class Leaving {
        stops, ///< at once: the zones it leaves need live only until the update returns
        fades, ///< over `leaveSeconds`: they must live until `framesLeftToLeave` is 0
    };

    /// Moves every voice to its nearest zone of `multisample`, or lets it fall silent if there is
    /// none. A voice that is already fading out goes on fading, or stops with `Leaving::stops`.
    void updateSampleSet(const Multisample* multisample, Leaving leaving = Leaving::stops);

    /// The frames that the voices fading out of a zone still have to play, all together.
    int framesLeftToLeave() const;
    /// Silences at once the voices that are fading out of a zone, which may then be let go of.
    void stopLeaving();

    const Zone* getVoiceSample(int voice) const { return zones[size_t(voice)]; }

    /// The frames that the voice is at. Allocates.
    virtual std::vector<int> getPlayPositions(int /*voice*/) const { return {}; }

protected:
    static constexpr float fullScale = 32768.0f;

    virtual void begin(int voice, const Zone& zone, const VoiceStart& start) = 0;
    virtual void render(StereoBlock output, int voice, const Zone& zone) = 0;

    /// The voice must forget its old zone and find a place in this one.
    virtual void moveTo(int voice, const Zone& zone) = 0;

    /// Frames of the zone per output sample at its root key.
    double rootStep(const Zone& zone) const {
        return zone.sampleRate / double(sampleRate) * pitchRatio;
    }

    /// A start anywhere within the random range, not yet wrapped.
    static double drawStart(const VoiceStart& start);

    /// Brings a frame into the zone by whole loop lengths.
    static int wrapIntoZone(int64_t frame, const ZoneInfo& zone);

    /// Limits a frame to the zone, and below the loop's end if it loops.
    static int clampIntoLoop(int frame, const ZoneInfo& zone);

    LoopCrossfade crossfade;

private:
    /// Scales a fading voice's block down its ramp, and lets it go at the end.
    void fadeOut(StereoBlock output, int voice);

    std::array<Relaxed<const Zone*>, maxVoices> zones;
    std::array<int, maxVoices> leaving{}; ///< frames of its fade left; 0 for a voice that stays
};

} // namespace Kivo
