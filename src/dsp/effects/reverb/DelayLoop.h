/// The memory of a comb or an all-pass. Built off the audio thread and used on it.
#pragma once

#include <algorithm>
#include <vector>

namespace Kivo {

/// A ring exactly as long as its delay, so that a short loop stays in the cache.
class DelayLoop {
public:
    explicit DelayLoop(int capacity) : capacity(capacity) {
        cells.reserve(size_t(capacity));
        setLength(shortest);
    }

    // A copy would not have the room.
    DelayLoop(DelayLoop&&) = default;

    /// Silences the loop and never allocates.
    void setLength(int samples) {
        cells.assign(size_t(std::clamp(samples, shortest, capacity)), 0.0f);
        position = 0;
    }

    int getLength() const { return int(cells.size()); }
    void clear() { std::ranges::fill(cells, 0.0f); }

    /// What was stored here one length ago; overwrite it with the new sample.
    float& next() {
        if (++position >= cells.size())
            position = 0;
        return cells[position];
    }

private:
    static constexpr int shortest = 10;

    int capacity;
    std::vector<float> cells;
    size_t position = 0;
};

} // namespace Kivo
