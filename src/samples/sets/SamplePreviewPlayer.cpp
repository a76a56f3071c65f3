/*
 * Plays part of a decoded file through a callback resampler, which pulls small stereo chunks from
 * `feed` whenever it needs input. Starting sets up the stretch and a count of output frames, and
 * each processed block lowers that count until playback ends itself. All shared state is reached
 * inside one region; the audio thread only tries to enter it and gives up the block if it can't.
 */
#include "samples/sets/SamplePreviewPlayer.h"

#include "dsp/core/IDSPModule.h"

#include <samplerate.h>

namespace Kivo {

void SamplePreviewPlayer::DeleteResampler::operator()(SRC_STATE* state) const {
    src_delete(state);
}

SamplePreviewPlayer::SamplePreviewPlayer() {
    // The library takes a plain function pointer, so the lambda captures nothing and gets the
    // player back through the user pointer passed last.
    const auto callback = [](void* self, float** frames) {
        return static_cast<SamplePreviewPlayer*>(self)->feed(frames);
    };
    int error = 0;
    resampler.reset(src_callback_new(callback, SRC_SINC_FASTEST, numChannels, &error, this));
    if (resampler == nullptr)
        throw std::bad_alloc();
}

void SamplePreviewPlayer::start(const juce::AudioBuffer<float>& audio, juce::Range<int> frames,
                                int sampleRate) {
    const auto held = region.scopedEnter();
    // Cleared first, so that a ratio the resampler refuses leaves the player idle instead of on
    // the old audio.
    buffer = nullptr;
    // A file at half the reference rate gives a ratio of 2, so 1000 of its frames become 2000 of
    // output. The lower bound of 1 avoids dividing by zero.
    ratio = double(referenceRate) / std::max(sampleRate, 1);
    if (!src_is_valid_ratio(ratio))
        return;

    // Drops the filter's memory of the previous stretch, which would otherwise sound at the start
    // of this one.
    src_reset(resampler.get());
    buffer = &audio;
    unread = auditioned = frames;
    framesToDeliver = int64_t(ratio * frames.getLength());
}

void SamplePreviewPlayer::stop() {
    const auto held = region.scopedEnter();
    buffer = nullptr;
}

bool SamplePreviewPlayer::isPlaying(const juce::AudioBuffer<float>& audio,
                                    juce::Range<int> frames) {
    const auto held = region.scopedEnter();
    return buffer == &audio && auditioned == frames;
}

int SamplePreviewPlayer::getPosition() {
    const auto held = region.scopedEnter();
    if (buffer == nullptr)
        return -1;
    // Converts the output still to come back into file frames. For a stretch from 100 to 1100 at
    // ratio 2, 500 frames to deliver are 250 of the file, so the position is 850.
    const auto heard = int64_t(double(framesToDeliver) / ratio);
    return int(std::clamp<int64_t>(auditioned.getEnd() - heard, auditioned.getStart(),
                                   auditioned.getEnd()));
}

bool SamplePreviewPlayer::process(StereoBlock output) {
    const auto held = region.scopedTryEnter();
    if (!held || buffer == nullptr)
        return false;

    for (int done = 0; done < output.size(); done += maxSubBlock) {
        const int count = std::min(output.size() - done, maxSubBlock);
        // Zeroed, so that a read that delivers too few frames leaves silence in the rest.
        std::array<float, maxSubBlock * numChannels> frames{};
        src_callback_read(resampler.get(), ratio, count, frames.data());
        for (int i = 0; i < count; ++i)
            output.setFrame(done + i,
                            {frames[size_t(numChannels * i)], frames[size_t(numChannels * i + 1)]});
    }

    framesToDeliver -= output.size();
    // This block has been filled, so it still returns true; the next one finds the player idle.
    if (framesToDeliver < 0)
        buffer = nullptr;
    return true;
}

/// Silence follows the audio, to push its end through the filter.
long SamplePreviewPlayer::feed(float** frames) {
    // Becomes 0 once the stretch is used up. The buffer needs no null check here, as `process`
    // reads only while one is set.
    const int count = std::min(unread.getLength(), feedFrames);
    // Anything but stereo plays its first channel on both sides.
    const int rightChannel = buffer->getNumChannels() == 2 ? 1 : 0;

    input = {};
    for (int i = 0; i < count; ++i) {
        input[size_t(numChannels * i)] = buffer->getSample(0, unread.getStart() + i);
        input[size_t(numChannels * i + 1)] = buffer->getSample(rightChannel, unread.getStart() + i);
    }
    unread.setStart(unread.getStart() + count);
    *frames = input.data();
    // Reports a full chunk even past the end, since a count of 0 would tell the resampler that its
    // input is over.
    return feedFrames;
}

} // namespace Kivo
