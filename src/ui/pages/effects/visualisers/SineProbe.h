/// A scrolling sine run through an effect of the picture's own, never attached to an engine: the
/// tube's and the fuzzer's pictures draw what it gives back. Its buffers are made once. For the
/// message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <span>

namespace Kivo {

class IEffect;

class SineProbe {
public:
    static constexpr int length = 256;

    /// 4.5 periods from `phase`, three times through the effect to settle it and once more for
    /// the picture. False when the output is silent or not finite; an effect that went wrong is
    /// reset, to start again from rest.
    bool run(IEffect& effect, float phase);
    std::span<const float> output() const { return outLeft; }

    /// The output from (start, 0) through (i / length, y) to (end, 0), stretched into `target`;
    /// when `drawn` is false, a flat line through the middle of `target`.
    juce::Path path(bool drawn, float start, float end, juce::Rectangle<float> target) const;

private:
    std::array<float, length> outLeft{}, outRight{}, scratchLeft{}, scratchRight{};
};

} // namespace Kivo
