/// Powers and logarithms read straight off a float's bits, good to about 6 %. Their ripple is part
/// of the sound of what uses them. Any thread.
#pragma once

#include <bit>
#include <cstdint>

namespace Kivo {

/// A float's bit pattern rises by this much with every doubling.
inline constexpr float bitsPerOctave = 0x1p23f;

/// The float that lies `offset` bit patterns above 1, lowered a little to centre the error.
constexpr float fromBitsAboveOne(float offset) {
    constexpr float centredOne = 1064872512.0f;
    return std::bit_cast<float>(int32_t(offset + centredOne));
}

/// For exponents within -126 to 127.
constexpr float roughExp2(float x) {
    return fromBitsAboveOne(x * bitsPerOctave);
}

/// For positive numbers.
constexpr float roughLog2(float x) {
    constexpr float centredBias = 126.942696f;
    return float(std::bit_cast<int32_t>(x)) / bitsPerOctave - centredBias;
}

constexpr float roughDecibelsToGain(float decibels) {
    constexpr float bitsPerDecibel = 1387184.0f;
    return fromBitsAboveOne(decibels * bitsPerDecibel);
}

} // namespace Kivo
