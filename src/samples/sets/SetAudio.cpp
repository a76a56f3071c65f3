/*
 * Decodes audio files on request and keeps them by name until the cache is cleared or replaced. A
 * request looks in the cache first; otherwise the name is resolved inside the set's folder, the
 * file's header is checked, and the samples are read and perhaps normalised. File and settings are
 * references to the owner's objects, so each decode uses their state at that moment.
 */
#include "samples/sets/SetAudio.h"

#include "base/files/Paths.h"
#include "samples/sources/SourceFiles.h"

namespace Kivo {
namespace {

/// Of all channels together: a gigabyte, or fifty minutes of stereo.
constexpr int64_t maxSamplesPerFile = 1 << 28;
/// More than any recording has; a reader can report a damaged count of billions.
constexpr unsigned maxChannelsPerFile = 64;

void normalise(juce::AudioBuffer<float>& buffer) {
    constexpr float quietestPeak = 0.001f; ///< below this there is only noise to raise
    // A peak of 0.25 gives a gain of 4. The threshold also keeps a silent buffer from dividing by
    // zero.
    if (const float peak = buffer.getMagnitude(0, buffer.getNumSamples()); peak >= quietestPeak)
        buffer.applyGain(1.0f / peak);
}

} // namespace

const juce::AudioBuffer<float>* SetAudio::getSampleBuffer(const juce::String& fileName) {
    if (setFile == juce::File() || fileName.isEmpty())
        return nullptr;
    // A cached buffer is returned as it was decoded, so a change to the normalise flag shows only
    // after the cache is cleared.
    if (const auto cached = cache.find(fileName); cached != cache.end())
        return &cached->second.buffer;

    auto decoded = decode(fileName);
    // Map entries don't move when others are added, so pointers handed out earlier stay valid.
    // Failures are not stored, and the next request tries the file again.
    return decoded ? &cache.emplace(fileName, std::move(*decoded)).first->second.buffer : nullptr;
}

SampleInfo SetAudio::getSampleInfo(const juce::String& fileName) const {
    const auto cached = cache.find(fileName);
    return cached != cache.end() ? cached->second.info : SampleInfo{};
}

std::optional<SetAudio::Decoded> SetAudio::decode(const juce::String& fileName) const try {
    const auto file = childInside(setFile.getParentDirectory(), fileName, ParentSteps::resolve);
    const auto reader = file ? openAudioFile(withCaseOnDisk(*file)) : nullptr;
    // The order matters: the channel count is known not to be 0 before it divides. Stereo may have
    // 2^28 / 2 = 134217728 frames, so the length fits an `int` below. The negated rate test also
    // turns away NaN, which a plain test for out-of-range values would let through.
    if (reader == nullptr || reader->numChannels == 0 || reader->numChannels > maxChannelsPerFile ||
        reader->lengthInSamples < 0 ||
        reader->lengthInSamples > maxSamplesPerFile / reader->numChannels ||
        !(reader->sampleRate >= 0.0 && reader->sampleRate <= INT32_MAX))
        return std::nullopt;

    const SampleInfo info{int(reader->sampleRate), int(reader->bitsPerSample),
                          int(reader->numChannels)};
    auto buffer = readAudio(*reader, info.numChannels, int(reader->lengthInSamples));
    if (!buffer)
        return std::nullopt;
    if (shouldNormalise(fileName))
        normalise(*buffer);
    return Decoded{std::move(*buffer), info};
} catch (const std::bad_alloc&) {
    // Running out of memory counts as an unreadable file, so callers have one failure to handle.
    return std::nullopt;
}

// The import option decides only if no zone names the file. Otherwise the last match in storage
// order wins, unused zones included, and only the lowest bit of its flag counts.
bool SetAudio::shouldNormalise(const juce::String& fileName) const {
    uint8_t flag = settings.importOptions.normalize;
    for (const auto& variation : settings.variations)
        for (const auto& zone : variation.zones)
            if (!zone.path.empty() && zone.path.toString() == fileName)
                flag = zone.normalize;
    return (flag & 1) != 0;
}

SAMPLE_PRESET limitedToAudio(SAMPLE_PRESET zone, int numFrames) {
    zone.start = std::clamp(zone.start, 0, numFrames);
    // Uses the start as already limited. With 1000 frames, a start of 1200 and an end of 900 both
    // become 1000, which leaves an empty zone.
    zone.end = std::clamp(zone.end, zone.start, numFrames);
    // Limited to the audio only, so the loop start may still lie outside the zone; code that uses
    // it has to allow for that.
    zone.loopStart = std::clamp(zone.loopStart, 0, numFrames);
    return zone;
}

} // namespace Kivo
