/// The glitch of an effect group: a tape-style stutter that records the sound and plays it back
/// through a read head whose distance behind the recording follows a drawn pattern. Audio thread;
/// the patterns are drawn on other threads, and the editor follows the play position in the taps.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/effects/units/glitch/GlitchTaps.h"
#include "model/CurveRenderer.h"

#include <array>
#include <memory>

namespace Kivo::fx {

enum class GlitchParam {
    dry,
    wet,
    mix,    ///< sets `dry` and `wet` at equal power
    length, ///< the index of a pattern length, over 15
    depth,  ///< 0..1: how far back the pattern reaches
    shift,  ///< 0..1: added to the pattern
    fade,   ///< the crossfade around jumps and stops, in samples
    count
};

class Glitch final : public Effect<GlitchParam> {
public:
    static constexpr int numPatterns = 12;
    static constexpr int tableSize = 4096;

    Glitch();

    /// The lowest twelve keys play the patterns while they are held, instead of each first key
    /// restarting the selected one.
    void setKeyMode(bool on);
    void selectPattern(int index);
    /// Draws a pattern from its points; a glitch that is off ignores it. Not for the audio thread.
    void setPattern(int index, std::span<const EnvelopeNode> nodes);

    /// The memory that an active glitch records into, with its drawn patterns.
    struct Recording {
        std::unique_ptr<float[]> left, right, tables;
        unsigned mask = 0;
        unsigned write = 0;

        explicit operator bool() const { return left && right && tables; }
    };
    /// Sized for the rate and emptied, off the audio thread; empty when memory is short.
    static Recording makeRecording(float rate);
    /// Draws a pattern into it, as `setPattern` does into the memory that plays.
    static void drawPattern(Recording& into, int index, std::span<const EnvelopeNode> nodes);
    /// Under the engine lock, and cheap: switches on with a memory that `makeRecording` made.
    void takeRecording(Recording recording);
    /// Under the engine lock: switches off, and hands the memory back to be freed outside it.
    Recording releaseRecording();

    /// The pattern length in bars.
    float getLengthBars() const { return lengthBars; }

    bool needsActivation() const override { return true; }
    void activate() override;
    void deactivate() override;
    void reset() override;
    /// One pass of the pattern.
    int getTailSamples() const override;
    void trigger() override;
    void noteOn(int note, int velocity) override;
    void noteOff(int note) override;
    void process(StereoBlock block) override;

    /// What the editor shows, as the last block left it; the editor takes the key's requests.
    GlitchTaps taps;

private:
    static constexpr int ringSize = 64; ///< the longest fade, and the envelope's look-ahead
    static constexpr int tableStride = 1 + tableSize + 2;

    void parameterChanged(Param name, float value) override;
    int fadeLength() const;
    double samplesPerBar() const;
    float* table(int pattern) const { return tableIn(memory, pattern); }
    static float* tableIn(const Recording& recording, int pattern);
    /// The pattern's value at a phase, after shift and depth.
    float envelopeAt(double phase) const;
    double patternPhase() const;
    void restartPattern();
    void topUpRing();
    void playPattern(StereoBlock block);
    void playStraight(StereoBlock block);
    void applyDry(StereoBlock block);
    Stereo recorded(unsigned index) const;

    Recording memory; ///< sized only while active
    float lengthBars = 1.0f;
    Relaxed<double> position = 0.0; ///< in bars, wrapped at `positionWrap`
    SmoothedParam shift{0.0f, 0.0001f}, depth{1.0f, 0.0001f};

    std::array<float, ringSize> ring{};
    unsigned ringWrite = 0, ringRead = 0;
    float newest = 0.0f;  ///< the envelope value last pushed into the ring
    float delayed = 0.0f; ///< and the last taken out of it

    int selected = 0;
    int playingPattern = 0;
    bool keyMode = false;
    bool playing = false;

    float jumpFade = 1.0f, jumpTarget = 1.0f, stopFade = 1.0f, stopTarget = 1.0f;
    float switchFade = 0.0f; ///< from the last pattern output to the straight sound
    Stereo lastOutput;
};

} // namespace Kivo::fx
