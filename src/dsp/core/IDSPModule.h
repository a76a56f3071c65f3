/// The base of every generator, filter and modulation source. The audio thread drives it voice by
/// voice; other threads configure it only under the engine lock.
#pragma once

#include "dsp/core/Maths.h"
#include "dsp/core/MoraHostSync.h"
#include "dsp/core/ParamIndex.h"
#include "dsp/core/StereoBlock.h"
#include "model/Limits.h"

namespace Kivo {

/// The state of a source that runs once for a whole layer instead of once per note.
inline constexpr int sharedVoice = maxVoices;
inline constexpr int numVoiceStates = maxVoices + 1;

/// A module is usable as soon as it is constructed. What only one family needs (a filter's type, a
/// generator's sample) is declared by that family's own base.
class IDSPModule {
public:
    IDSPModule() = default;
    IDSPModule(const IDSPModule&) = delete;
    IDSPModule& operator=(const IDSPModule&) = delete;
    virtual ~IDSPModule() = default;

    // Pushed by the framework when the module is registered and whenever they change.
    void setHostSync(const MoraHostSync* sync) { hostSync = sync; }
    virtual void setControlRate(float ticksPerSecond) { controlRate = ticksPerSecond; }
    virtual void setSampleRate(float rate) {
        sampleRate = rate;
        rateScale = referenceRate / rate;
    }

    /// The master tuning: the frequency of the A above middle C.
    virtual void setFrequency(double hz) {
        frequency = hz;
        pitchRatio = hz / concertPitchHz;
    }

    /// Brings every voice to rest; parameters stay.
    virtual void reset() {}

    // Parameters shared by all voices, mostly 0..1.
    virtual void setParameter(ParamIndex, float /*value*/) {}
    virtual float getParameter(ParamIndex) const { return 0.0f; }
    void setParameterMidi(ParamIndex index, int value) { setParameter(index, fromMidi(value)); }

    // One voice.
    virtual void noteOn(int /*voice*/) {}
    virtual void noteOff(int /*voice*/) {}
    virtual bool isVoiceActive(int /*voice*/) const { return true; }
    /// Modulation: an offset that the module adds to one of its parameters for this voice.
    virtual void setVoiceParameter(ParamIndex, int /*voice*/, float /*value*/) {}
    /// One step at the control rate.
    virtual void tick(int /*voice*/) {}
    /// At most `maxSubBlock` frames: a generator adds into the block, a filter works in place.
    virtual void process(StereoBlock, int /*voice*/) {}

    /// A modulation source's value, 0..1.
    virtual float getOutput(int /*voice*/) const { return 0.0f; }
    /// The same value around zero, -1..1.
    virtual float getBipolarOutput(int voice) const { return 2.0f * getOutput(voice) - 1.0f; }

protected:
    /// What a module sees that no engine has registered, such as one that draws a display.
    static constexpr MoraHostSync stoppedHost{};

    const MoraHostSync* hostSync = &stoppedHost;
    float sampleRate = referenceRate;
    float rateScale = 1.0f;      ///< referenceRate / sampleRate
    float controlRate = 1000.0f; ///< ticks per second
    double frequency = concertPitchHz;
    double pitchRatio = 1.0; ///< frequency / concertPitchHz
};

} // namespace Kivo
