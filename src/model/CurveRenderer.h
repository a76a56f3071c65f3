#pragma once
/// Turns the points of a free-form periodic curve into a table of samples. Allocates, so not for
/// the audio thread.

#include "model/Record.h"

/// A point of a periodic curve.
struct EnvelopeNode {
    static constexpr float smooth = 0.0f; ///< the curve passes near the point
    static constexpr float tight = 0.5f;  ///< closer
    static constexpr float corner = 1.0f; ///< through it

    float x = 0.0f;   ///< position in the period, 0..1
    float y = 0.0f;   ///< 0..1
    float z = corner; ///< shape
};
static_assert(Kivo::isStoredAs<EnvelopeNode>(12));

namespace Kivo {

inline constexpr std::size_t maxEnvelopeNodes = 256;

/// The point with each coordinate limited to 0..1. One that is not finite becomes 0.
EnvelopeNode sanitised(EnvelopeNode node);

/// Samples one period of the curve through `nodes`, which are sorted by x; `table[i]` is its value
/// at i / size. Points past `maxEnvelopeNodes` are ignored, and no points give all zeros.
void drawEnvelope(std::span<const EnvelopeNode> nodes, std::span<float> table);

} // namespace Kivo
