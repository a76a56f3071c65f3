/*
 * Decodes one Ogg preview at a time on a thread of its own and mixes it into blocks on the audio
 * thread. play() stores the path and starts run(), which finds and decodes the file, swaps the
 * clip in and then sets the position to 0. mixInto() takes no lock: it works from the atomics
 * clip, position and mixing, and their order is what keeps a clip alive while it is read. The
 * strings that the decoder reads are guarded by textMutex.
 */
#include "library/previews/PreviewPlayer.h"

#include "base/files/Files.h"
#include "dsp/core/Gain.h"
#include "library/previews/PreviewPaths.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <samplerate.h>

#include <thread>

namespace Kivo {
namespace {

constexpr size_t largestFile = 64 * mebibyte;
constexpr int numChannels = 2;

/// Converts a whole clip at once. Null when the converter refuses.
std::unique_ptr<juce::AudioBuffer<float>> resample(const juce::AudioBuffer<float>& audio,
                                                   double ratio) {
    const int frames = audio.getNumSamples();
    // Rounded up, so that a last partial frame has room.
    const auto outputFrames = static_cast<int>(std::ceil(frames * ratio));
    std::vector<float> interleaved(static_cast<size_t>(frames) * numChannels);
    std::vector<float> converted(static_cast<size_t>(outputFrames) * numChannels);
    for (int i = 0; i < frames; ++i)
        for (int channel = 0; channel < numChannels; ++channel)
            interleaved[static_cast<size_t>(i * numChannels + channel)] =
                audio.getSample(channel, i);

    SRC_DATA data{};
    data.data_in = interleaved.data();
    data.data_out = converted.data();
    // Lengths are counted in frames, each a left and a right sample, not in floats.
    data.input_frames = frames;
    data.output_frames = outputFrames;
    data.src_ratio = ratio;
    if (!src_is_valid_ratio(ratio) || src_simple(&data, SRC_SINC_MEDIUM_QUALITY, numChannels) != 0)
        return nullptr;

    // The converter may produce fewer frames than there was room for; the unused tail is left out.
    const auto length = static_cast<int>(data.output_frames_gen);
    auto result = std::make_unique<juce::AudioBuffer<float>>(numChannels, length);
    for (int i = 0; i < length; ++i)
        for (int channel = 0; channel < numChannels; ++channel)
            result->setSample(channel, i,
                              converted[static_cast<size_t>(i * numChannels + channel)]);
    return result;
}

} // namespace

MoraNSKpreviewPlayer::MoraNSKpreviewPlayer() : juce::Thread("NKS preview") {}

MoraNSKpreviewPlayer::~MoraNSKpreviewPlayer() {
    // The decoder must have ended before the last clip is freed, or it could still put a new one
    // in place.
    stop();
    replaceClip(nullptr);
}

void MoraNSKpreviewPlayer::setContentFolder(const juce::String& folder) {
    const std::scoped_lock held(textMutex);
    contentFolder = folder;
}

void MoraNSKpreviewPlayer::setUserFolder(const juce::String& folder) {
    const std::scoped_lock held(textMutex);
    userFolder = folder;
}

void MoraNSKpreviewPlayer::play(const juce::String& relativePath) {
    // A running thread would ignore startThread, so the previous decoder has to end first.
    stop();
    {
        const std::scoped_lock held(textMutex);
        preset = relativePath;
    }
    startThread(juce::Thread::Priority::normal);
}

void MoraNSKpreviewPlayer::stop() {
    // Waits without limit for the decoder. The position is reset only afterwards, because run()
    // may set it to 0 just before it ends, and a stopped preview would then play.
    stopThread(-1);
    position = idle;
}

juce::File MoraNSKpreviewPlayer::findPreview(const juce::String& relativePath) const {
    // Held during the whole lookup, so both folders are read while no setter can change them.
    const std::scoped_lock held(textMutex);
    return findPreviewFile(
        {.userPresets = juce::File(userFolder), .nks = juce::File(contentFolder)}, relativePath);
}

std::unique_ptr<MoraNSKpreviewPlayer::Clip>
MoraNSKpreviewPlayer::decode(const juce::File& file) const {
    auto bytes = readFile(file, largestFile);
    // The exit flag is tested after each long step, since stop() blocks its caller until this
    // thread returns.
    if (!bytes || bytes->empty() || threadShouldExit())
        return nullptr;

    juce::OggVorbisAudioFormat ogg;
    // The stream reads the bytes in place without a copy, so they must outlive the reader. They
    // do, being declared before it.
    const std::unique_ptr<juce::AudioFormatReader> reader(ogg.createReaderFor(
        new juce::MemoryInputStream(bytes->data(), bytes->size(), false), true));
    if (reader == nullptr || reader->numChannels < 1 || reader->sampleRate <= 0.0 ||
        threadShouldExit())
        return nullptr;
    // Cut to the limit while still 64 bits wide, so a huge length cannot overflow the int. At 44.1
    // kHz the limit is 2,646,000 samples.
    const auto length = static_cast<int>(std::min<juce::int64>(
        reader->lengthInSamples, static_cast<juce::int64>(longestSeconds * reader->sampleRate)));
    if (length <= 0)
        return nullptr;

    auto clip = std::make_unique<Clip>();
    clip->audio.setSize(numChannels, length);
    if (!reader->read(&clip->audio, 0, length, 0, true, true) || threadShouldExit())
        return nullptr;
    // Clips have two channels whatever the file has, because mixInto reads channel 1 for a stereo
    // output.
    if (reader->numChannels == 1)
        clip->audio.copyFrom(1, 0, clip->audio, 0, 0, length);

    // Read once, so that the test and the ratio use the same rate even if setSampleRate is called
    // meanwhile. A rate of 0 or less leaves the clip unconverted.
    const double rate = mixRate;
    if (rate > 0.0 && rate != reader->sampleRate) {
        auto converted = resample(clip->audio, rate / reader->sampleRate);
        if (converted == nullptr || converted->getNumSamples() == 0 || threadShouldExit())
            return nullptr;
        clip->audio = std::move(*converted);
    }
    return clip;
}

void MoraNSKpreviewPlayer::run() {
    juce::String relativePath;
    {
        const std::scoped_lock held(textMutex);
        relativePath = preset;
    }
    auto decoded = decode(findPreview(relativePath));
    if (decoded == nullptr || threadShouldExit())
        return;
    // The position is still idle from play(), so the new clip stays silent until it is set to 0
    // below.
    replaceClip(std::move(decoded));
    position = 0;
}

void MoraNSKpreviewPlayer::replaceClip(std::unique_ptr<Clip> next) {
    // Takes ownership of the old clip, which is freed on return, after the wait below. A mix that
    // starts after the exchange can only see the new one.
    std::unique_ptr<Clip> previous(clip.exchange(next.release()));
    // A mix that began before the exchange may still read the previous clip.
    while (mixing)
        std::this_thread::yield();
}

void MoraNSKpreviewPlayer::mixInto(StereoBlock output) {
    // Must be set before the clip is read: replaceClip looks at the flag after its exchange, so it
    // either waits for this call or this call gets the new clip.
    mixing = true;
    // Clears the flag on every way out; left set, it would keep replaceClip waiting forever.
    const struct Done {
        std::atomic<bool>& flag;
        ~Done() { flag = false; }
    } done{mixing};

    // The position first: a clip is in place before its position becomes 0.
    int start = position;
    if (start < 0)
        return;
    const Clip* playing = clip;
    if (playing == nullptr)
        return;
    const int n = std::min(playing->audio.getNumSamples() - start, output.size());
    // The end is noticed one call late: 1000 samples in blocks of 512 move the position to 512,
    // then 1000, and the third call goes idle.
    if (n < 1) {
        position.compare_exchange_strong(start, idle);
        return;
    }

    const auto part = [&](int channel) {
        return std::span<const float>(playing->audio.getReadPointer(channel, start),
                                      static_cast<size_t>(n));
    };
    // The gain reached is kept for the next call, so the glide runs on across blocks without a
    // jump.
    leftGain = renderVoiceToOutput(output.left.first(static_cast<size_t>(n)), part(0), leftGain,
                                   gainGlide, targetGain);
    if (!output.isMono())
        rightGain = renderVoiceToOutput(output.right.first(static_cast<size_t>(n)), part(1),
                                        rightGain, gainGlide, targetGain);
    // A play or stop meanwhile has set the position to idle; that stands.
    position.compare_exchange_strong(start, start + n);
}

} // namespace Kivo
