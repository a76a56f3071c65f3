/// Auditions a stretch of an audio file at its own pitch. The message thread starts and stops it,
/// and the audio thread plays it without ever waiting.
#pragma once

#include "dsp/core/CriticalRegion.h"
#include "dsp/core/StereoBlock.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

struct SRC_STATE_tag;

namespace Kivo {

class SamplePreviewPlayer {
public:
    /// Throws `std::bad_alloc`.
    SamplePreviewPlayer();

    /// `frames` must lie within the audio, which must live until the next `start` or `stop`.
    void start(const juce::AudioBuffer<float>& audio, juce::Range<int> frames, int sampleRate);
    void stop();

    /// Whether it plays this stretch of this audio now.
    bool isPlaying(const juce::AudioBuffer<float>& audio, juce::Range<int> frames);
    /// The frame of the audio that is being heard, or -1 while idle.
    int getPosition();

    /// Fills the block and returns true while there is something to hear; leaves it alone
    /// otherwise.
    bool process(StereoBlock output);

private:
    static constexpr int feedFrames = 16;
    static constexpr int numChannels = 2;

    struct DeleteResampler {
        void operator()(SRC_STATE_tag* state) const;
    };

    long feed(float** frames);

    CriticalRegion region;
    const juce::AudioBuffer<float>* buffer = nullptr; ///< null while idle
    juce::Range<int> unread;
    juce::Range<int> auditioned; ///< the whole stretch
    double ratio = 1.0;          ///< output frames for each frame of the file
    int64_t framesToDeliver = 0; ///< of output
    std::array<float, feedFrames * numChannels> input{};
    std::unique_ptr<SRC_STATE_tag, DeleteResampler> resampler;

    JUCE_DECLARE_NON_COPYABLE(SamplePreviewPlayer)
};

} // namespace Kivo
