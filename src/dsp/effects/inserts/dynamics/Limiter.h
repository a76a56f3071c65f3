/// The insert "limiter": either a smooth limiter that looks ahead, or a hard one that reacts at
/// once. Both channels share one gain. Threads as `InsertEffect`.
#pragma once

#include "dsp/core/analog/FX.h"
#include "dsp/core/stages/DelayLine.h"
#include "dsp/effects/inserts/InsertEffect.h"
#include "dsp/effects/inserts/dynamics/Dynamics.h"

namespace Kivo::fx {

/// `mode` is 0 for look-ahead and anything from 1/127 up for instant. The ceiling, attack and
/// release controls reach their end at 100/127. A release of 0 makes the look-ahead mode choose its
/// own.
enum class LimiterParam { inputGain = 3, ceiling, attack, release, mode, outputGain, count };

/// The look-ahead's line, and the room that the meters grow into while the limiter is on.
struct LimiterMemory {
    DelayLine<Stereo> line;
    tapRoom::Rooms meterRoom;
};

class Limiter final : public DelayingInsertEffect<LimiterParam, LimiterMemory> {
public:
    Limiter();

    void reset() override;
    void restart(int numSamples) override;
    int getTailSamples() const override { return 2 * int(sampleRate); }

    DynamicsMeters meters;

private:
    /// Follows the held peak of the signal, and applies the gain to a delayed copy.
    struct LookAhead {
        void rest();
        /// A new look-ahead is faded in from the old one, so that the delayed sound never jumps.
        void aimDelay(int samples);
        Stereo process(Stereo x);
        void adaptRelease(float gain);
        float reduction() const { return ceiling.current / envelope; }

        SmoothedParam inputGain, ceiling, makeUp, outputGain;
        int delay = 0; ///< samples; peaks are held as long
        int wantedDelay = 0, fadingFrom = 0;
        int fadeLength = 1, fadeLeft = 0; ///< samples
        bool playing = false;             ///< since the last rest
        float rise = 0.0f, fall = 0.0f;   ///< the envelope's per-sample factors
        bool automaticRelease = false;
        float samplesPerMs = 0.0f;
        float releaseAdaptation = 0.0f; ///< per sample

        DelayLine<Stereo> line;
        int sinceHeld = 0;
        float held = 1.0f, envelope = 1.0f;
        float releaseHalfLifeMs = 0.0f;
    };

    /// Works in decibels, and never lets a sample past the threshold.
    struct Instant {
        Stereo process(Stereo x);
        std::array<FXSmoother*, 4> glides() {
            return {&inputGain, &threshold, &release, &outputGain};
        }
        float reduction() const { return gain; }

        FXSmoother inputGain, outputGain;
        FXSmoother threshold; ///< dB
        FXSmoother release;   ///< per-sample factor

        float appliedThreshold = 0.0f, thresholdGain = 1.0f;
        float gainDecibels = 0.0f, gain = 1.0f;
    };

    bool makeLines(LimiterMemory& memory) const override;
    void swapLines(LimiterMemory& other) override {
        std::swap(lookAhead.line, other.line);
        std::swap(meterRoom, other.meterRoom);
    }
    void tookLines() override;
    void gaveBackLines() override;
    void update() override;
    void render(StereoBlock block) override;

    bool looksAhead = false;
    LookAhead lookAhead;
    tapRoom::Rooms meterRoom; ///< taken up by the meters, then what they held before
    Instant instant;
};

} // namespace Kivo::fx
