/// How audio travels between DSP stages: a stereo frame, and a view of a block of them.
#pragma once

#include "model/Limits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

namespace Kivo {

/// The engine's internal sample rate in Hz; per-sample constants are tuned for it.
inline constexpr float referenceRate = 44100.0f;

/// One frame. It does arithmetic like a float, so a stage is written once for both channels.
struct Stereo {
    constexpr Stereo(float both = 0.0f) : left(both), right(both) {}
    constexpr Stereo(float left, float right) : left(left), right(right) {}

    friend constexpr Stereo operator+(Stereo a, Stereo b) {
        return std::bit_cast<Stereo>(a.lanes() + b.lanes());
    }
    friend constexpr Stereo operator-(Stereo a, Stereo b) {
        return std::bit_cast<Stereo>(a.lanes() - b.lanes());
    }
    friend constexpr Stereo operator*(Stereo a, Stereo b) {
        return std::bit_cast<Stereo>(a.lanes() * b.lanes());
    }
    friend constexpr Stereo operator/(Stereo a, Stereo b) {
        return std::bit_cast<Stereo>(a.lanes() / b.lanes());
    }
    friend Stereo abs(Stereo a) { return {std::abs(a.left), std::abs(a.right)}; }
    friend Stereo limit(Stereo a, float low, float high) {
        return {std::min(high, std::max(low, a.left)), std::min(high, std::max(low, a.right))};
    }

    constexpr Stereo operator-() const { return {-left, -right}; }
    constexpr Stereo& operator+=(Stereo other) { return *this = *this + other; }
    constexpr Stereo& operator-=(Stereo other) { return *this = *this - other; }
    constexpr Stereo& operator*=(Stereo other) { return *this = *this * other; }

    constexpr Stereo swapped() const { return {right, left}; }
    /// The magnitude of the louder side.
    float peak() const { return std::max(std::abs(left), std::abs(right)); }

    float left, right;

private:
    /// Both channels in one register; left to itself, the compiler pairs up unrelated values.
    using Lanes = float __attribute__((vector_size(2 * sizeof(float))));
    constexpr Lanes lanes() const { return std::bit_cast<Lanes>(*this); }
};

/// Two channels of equal length that belong to somebody else. Pass it by value.
/// Where a stage says that it accepts mono, `right` may be empty.
struct StereoBlock {
    StereoBlock() = default;
    StereoBlock(std::span<float> left, std::span<float> right) : left(left), right(right) {}
    StereoBlock(float* const* channels, int numFrames)
        : left(channels[0], size_t(numFrames)), right(channels[1], size_t(numFrames)) {}

    int size() const { return int(left.size()); }
    bool isMono() const { return right.empty(); }
    std::array<std::span<float>, 2> channels() const { return {left, right}; }
    /// Every sample is zero.
    bool isSilent() const {
        const auto zero = [](float sample) { return sample == 0.0f; };
        return std::ranges::all_of(left, zero) && std::ranges::all_of(right, zero);
    }

    Stereo frame(int i) const { return {left[size_t(i)], right[size_t(i)]}; }
    void setFrame(int i, Stereo value) const {
        left[size_t(i)] = value.left;
        right[size_t(i)] = value.right;
    }

    StereoBlock slice(int start, int numFrames) const {
        const auto part = [&](std::span<float> all) {
            return all.subspan(size_t(start), size_t(numFrames));
        };
        return {part(left), isMono() ? right : part(right)};
    }

    void clear() const {
        std::ranges::fill(left, 0.0f);
        std::ranges::fill(right, 0.0f);
    }

    std::span<float> left, right;
};

} // namespace Kivo
