/// The base of every effect. Parameters, tempo, notes and audio arrive on the audio thread;
/// activation comes from other threads under the engine lock; editors only read.
#pragma once

#include "dsp/core/EffectMemory.h"
#include "dsp/core/Maths.h"
#include "dsp/core/ParamIndex.h"
#include "dsp/core/Relaxed.h"
#include "dsp/core/Smoother.h"
#include "dsp/core/StereoBlock.h"

#include <initializer_list>
#include <vector>

namespace Kivo {

/// Most effects derive from `fx::Effect`, which adds the parameter store.
class IEffect {
public:
    IEffect() = default;
    IEffect(const IEffect&) = delete;
    IEffect& operator=(const IEffect&) = delete;
    virtual ~IEffect() = default;

    virtual void setParameter(ParamIndex index, float value) = 0;
    /// The value last set. Safe from the message thread.
    virtual float getParameter(ParamIndex index) const = 0;
    void setParameterMidi(ParamIndex index, int value) { setParameter(index, fromMidi(value)); }
    /// True once after a parameter has changed: a display polls this to know when to redraw.
    bool consumeChangedFlag() { return changed.exchange(false); }

    /// Works in place, on no more frames than `setMaxBlockSize` announced, and never allocates.
    virtual void process(StereoBlock block) = 0;
    /// Called in place of `process` while the effect is skipped, to keep its clocks and meters
    /// going.
    virtual void restart(int /*numSamples*/) {}
    /// Forgets the sound so far. An override calls the base, which snaps the smoothed parameters.
    virtual void reset();
    /// How long the effect goes on sounding after its input has stopped.
    virtual int getTailSamples() const { return defaultTailSamples; }
    /// Whether the effect sounds with no input at all, as a record's surface does between the
    /// notes: a chain that plays it does not sleep once woken.
    virtual bool soundsByItself() const { return false; }

    /// True for an effect with delay memory, which it holds only while it is on. Its owner has
    /// `makeMemory` make that memory outside the engine's critical region, and switches the effect
    /// on and off inside it, where neither step allocates nor frees.
    virtual bool needsActivation() const { return false; }
    /// Sized for the rate and block size and emptied, on any thread but the audio thread; null
    /// when memory is short, and for an effect without delay memory. One without delay memory
    /// may have meters that need room to grow to a view's size: that room is made here, once.
    virtual EffectMemoryPtr makeMemory() const { return {}; }
    /// Under the engine lock, and cheap: switches on. An effect with delay memory takes up what its
    /// own `makeMemory` made, and stays off without it. One without plays at once, and is handed
    /// its meters' room again once that is made. Hands back what the effect does not keep, for the
    /// caller to free outside the lock.
    virtual EffectMemoryPtr activateWith(EffectMemoryPtr memory) { return memory; }
    /// Under the engine lock, and cheap: switches off, and hands the memory back to be freed
    /// outside it.
    virtual EffectMemoryPtr releaseMemory() { return {}; }
    /// Both steps at once, for an effect that no audio thread plays while it is switched.
    virtual void activate() { activateWith(makeMemory()); }
    virtual void deactivate() { releaseMemory(); }
    virtual bool isActive() const { return active; }

    /// An override calls the base, which rescales the smoothed parameters.
    virtual void setSampleRate(float rate);
    float getSampleRate() const { return sampleRate; }
    virtual void setMaxBlockSize(int frames) { maxBlockSize = frames; }
    virtual void setTempo(float bpm) { tempo = bpm; }
    virtual void setSync(bool on) { sync = on; }

    /// A key went down while no other was held.
    virtual void trigger() {}
    /// The last held key came up.
    virtual void release() {}
    virtual void noteOn(int /*note*/, int /*velocity*/) {}
    virtual void noteOff(int /*note*/) {}

    static constexpr int defaultTailSamples = 44;

protected:
    /// Lists the derived effect's own smoothers; call it from the constructor.
    void setSmoothedParameters(std::initializer_list<SmoothedParam*> list) { smoothed = list; }
    /// For effects that gather their smoothers in a loop.
    void addSmoothedParameter(SmoothedParam& parameter) { smoothed.push_back(&parameter); }

    int maxBlockSize = 1024;
    float sampleRate = referenceRate;
    float rateFactor = 1.0f; ///< referenceRate / sampleRate
    float tempo = 120.0f;    ///< beats per minute
    bool sync = true;        ///< times follow the tempo
    Relaxed<bool> active = false;
    Relaxed<bool> changed = false;

private:
    std::vector<SmoothedParam*> smoothed;
};

} // namespace Kivo
