/// A wavetable made ready to play: every frame, band-limited once for each note. A loader builds
/// it on a worker; after that it never changes, and any thread may read it.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace Kivo {

/// Where a frame keeps its copy for one note: a cycle with one guard value before it and two after.
struct WavetableBand {
    static constexpr int numGuards = 3;
    static constexpr int longest = 2048;

    int offset = 0; ///< of the first guard, within the frame
    int length = 0; ///< of the cycle

    constexpr int end() const { return offset + length + numGuards; }
};

inline constexpr int highestWavetableNote = 136;

/// By note. Each is the shortest power of two that holds the note's harmonics at 44.1 kHz.
inline constexpr auto wavetableBands = [] {
    constexpr int firstNoteOfLongestOctave = 17;
    std::array<WavetableBand, highestWavetableNote + 1> bands;
    int offset = 0;
    for (int note = 0; WavetableBand & band : bands) {
        const int octavesUp = std::max(0, note++ - firstNoteOfLongestOctave) / 12;
        band = {offset, WavetableBand::longest >> octavesUp};
        offset = band.end();
    }
    return bands;
}();

class WavetablePreset {
public:
    using Ptr = std::shared_ptr<const WavetablePreset>;

    /// Loaders refuse anything outside these two: a frame takes a third of a megabyte.
    static constexpr int minFrameSize = 2;
    static constexpr int maxFrames = 2048;

    /// Floats from one frame to the next.
    static constexpr int frameStride = wavetableBands.back().end();

    /// `data` holds `frameCount` cycles of `frameSize` samples each. Throws `std::bad_alloc`.
    WavetablePreset(std::span<const float> data, int frameSize, int frameCount);

    int getNumFrames() const { return numFrames; }
    size_t getMemorySize() const { return size_t(numFrames) * frameStride * sizeof(float); }

    /// All frames, one after the other.
    const float* getSamples() const { return samples.get(); }

private:
    int numFrames;
    std::unique_ptr<float[]> samples;
};

} // namespace Kivo
