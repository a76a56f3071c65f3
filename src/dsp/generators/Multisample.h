/// Decoded samples, as the sample-based generators play them. A loader builds a multisample on a
/// worker; after that it never changes, and any thread may read it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Kivo {

/// All that is known of a sample but its audio.
struct ZoneInfo {
    /// Beyond this a position no longer fits the players' fixed-point phase.
    static constexpr int maxLength = (1 << 26) - 1;

    int sampleRate = 44100; ///< Hz, above 0
    int length = 0;         ///< frames, 1..maxLength
    bool stereo = false;
    bool looped = false;
    int loopStart = 0;
    int loopEnd = maxLength; ///< the frame after the played part; a zone limits it to its length
    int rootKey = 60;
    int keyLow = 0, keyHigh = 127;
    int velocityLow = 0, velocityHigh = 127;
    std::string name = {}; ///< from the bank, or the path of the audio file
    /// The variation and zone of the user's sample set that the zone was made from, so that the
    /// editor's playheads name it even after the set was edited; -1 for a bank or a file.
    struct SetPlace {
        int variation = -1, zone = -1;
    } setPlace = {};

    bool isPlayable() const { return sampleRate > 0 && length > 0 && length <= maxLength; }
    int numChannels() const { return stereo ? 2 : 1; }
    int loopLength() const { return loopEnd - loopStart; }
};

/// One sample with its 16-bit audio. Always 0 <= loopStart < loopEnd <= length.
class Zone : public ZoneInfo {
public:
    /// Frames that may be read before and after each channel, so interpolation needs no tests.
    static constexpr int guardFrames = 2;

    /// Makes room for audio that the loader must then write in full; `info` must be playable.
    /// A loop that does not start before its end is dropped. Throws `std::bad_alloc`.
    explicit Zone(const ZoneInfo& info) : Zone(info, allocate(samplesFor(info))) {}

    /// The same for many zones in one block of memory, which is quicker to fill.
    static std::vector<Zone> makeAll(std::span<const ZoneInfo> infos);

    Zone(Zone&&) = default;
    Zone& operator=(Zone&&) = default;

    /// The frames without their guards. Channel 1 of a mono zone is channel 0.
    std::span<int16_t> channel(int index) { return {firstFrame(index), size_t(length)}; }
    std::span<const int16_t> channel(int index) const {
        return {firstFrame(index), size_t(length)};
    }

    size_t getMemorySize() const { return samplesFor(*this) * sizeof(int16_t); }

private:
    friend class Multisample;

    using Audio = std::shared_ptr<int16_t[]>;

    Zone(const ZoneInfo& info, Audio audio);

    static Audio allocate(size_t numSamples);
    static size_t samplesFor(const ZoneInfo& info) {
        return size_t(info.numChannels()) * (size_t(info.length) + 2 * guardFrames);
    }

    size_t stride() const { return size_t(length) + 2 * guardFrames; }
    int16_t* firstFrame(int channelIndex) const {
        return audio.get() + guardFrames + (stereo && channelIndex > 0 ? stride() : 0);
    }
    void writeGuards();

    Audio audio;
    int variation = 0, index = 0;
};

/// Variations (round-robin sets) of zones, each with a key map. Slots share it through `Ptr`;
/// voices hold plain pointers to its zones, so whoever drops it moves or stops them first, and
/// does so off the audio thread.
class Multisample {
public:
    using Ptr = std::shared_ptr<const Multisample>;
    using Variation = std::vector<Zone>;
    static constexpr int numKeys = 128;

    /// Takes zones whose audio is complete, writes their guard frames and maps them to the keys;
    /// where key ranges overlap, the later zone wins. A variation may be empty.
    explicit Multisample(std::vector<Variation> variations);

    int getNumVariations() const { return int(variations.size()); }

    /// Empty for a variation that does not exist.
    std::span<const Zone> getZones(int variation) const;

    /// Null for a key that nothing covers, and for any argument out of range.
    const Zone* zoneForKey(int variation, int key) const;

    /// The zone `offset` places further on in the same variation, stopping at its ends.
    const Zone& shifted(const Zone& zone, int offset) const;

    /// The stand-in for a zone of another multisample: the closest in root key and velocity range,
    /// the first of equals. One of our own stands for itself. Null when there are no zones.
    const Zone* nearestZone(const Zone& zone) const;

    /// Bytes of audio.
    size_t getMemorySize() const;

private:
    using KeyMap = std::array<const Zone*, numKeys>;

    std::vector<Variation> variations;
    std::vector<KeyMap> keyMaps;
};

} // namespace Kivo
