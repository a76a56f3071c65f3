/// The designs of the classic reverb's room, hall and arena. Constant data, for any thread.
#pragma once

#include "dsp/effects/reverb/classic/EarlyPattern.h"

namespace Kivo {

struct ClassicModel {
    /// A figure that grows with the size of the space.
    struct BySize {
        float slope, offset;

        constexpr float at(float size) const { return slope * size + offset; }
    };

    std::span<const CPattern_32::Row> pattern;
    BySize shortestCombMs;
    BySize combRatio; ///< longest to shortest
    BySize allpassMs;
    int baseCombs;          ///< at size 0
    float shortCombDepth;   ///< 0..1
    float inputEchoGain;    ///< of the first modulated delay, per shortest comb
    float spread;           ///< 0..1: how far the combs' inputs are staggered
    float width;            ///< 0..1
    float tankTimeMs;       ///< of the second modulated delay
    float longestDecayTime; ///< seconds
};

// clang-format off
inline constexpr CPattern_32::Row roomPattern[] = {
    {{{  4, 0.65f, 0.0f}, { 16, 0.91f, 1.0f}}},
    {{{ 30, 0.78f, 0.1f}, { 52, 0.65f, 0.9f}}},
    {{{ 68, 1.04f, 0.2f}, { 88, 0.78f, 0.8f}}},
    {{{152, 0.78f, 0.9f}, {160, 0.78f, 0.2f}}},
    {{{178, 0.52f, 1.0f}, {196, 0.65f, 0.0f}}},
    {{{230, 0.60f, 0.4f}, {265, 0.40f, 0.6f}}},
};

inline constexpr CPattern_32::Row hallPattern[] = {
    {{{ 35, 0.8f, 0.3f}, { 85, 0.8f, 1.5f}}},
    {{{150, 1.1f, 0.2f}, {100, 0.9f, 0.5f}}},
    {{{200, 0.9f, 0.4f}, {230, 1.0f, 0.6f}}},
    {{{230, 1.0f, 0.1f}, {290, 1.0f, 0.7f}}},
    {{{400, 1.0f, 0.0f}, {420, 1.1f, 0.9f}}},
    {{{460, 0.8f, 0.2f}, {500, 0.7f, 0.8f}}},
};

inline constexpr CPattern_32::Row arenaPattern[] = {
    {{{ 85.0f, 0.64f, 0.0f}, { 80.7f, 0.72f, 1.0f}}},
    {{{128.1f, 0.72f, 0.2f}, {121.7f, 0.64f, 0.8f}}},
    {{{183.0f, 0.26f, 0.6f}, {198.0f, 0.28f, 0.3f}}},
    {{{247.6f, 0.34f, 0.8f}, {256.3f, 0.36f, 0.2f}}},
    {{{366.1f, 0.56f, 1.0f}, {387.5f, 0.70f, 0.0f}}},
    {{{536.1f, 0.80f, 0.6f}, {483.3f, 0.80f, 0.0f}}},
    {{{687.9f, 0.88f, 0.0f}, {613.6f, 0.80f, 1.0f}}},
};

inline constexpr ClassicModel classicModels[] = {
    // pattern     shortest comb    comb ratio      all-pass        combs short echo  spread width  tank decay
    {roomPattern,  {25.0f, 16.8f},  {2.0f, 1.5f},   {1.8f, 1.1f},     10, 0.0f, 0.5f, 0.0f,  0.55f, 200, 4.5f},
    {hallPattern,  {22.7f, 7.937f}, {2.32f, 1.68f}, {1.834f, 1.134f}, 10, 0.4f, 1.0f, 0.15f, 0.8f,  400, 14.0f},
    {arenaPattern, {20.0f, 15.0f},  {7.5f, 1.5f},   {3.04f, 2.0f},    14, 0.6f, 0.9f, 0.3f,  1.0f,  600, 18.0f},
};
// clang-format on

} // namespace Kivo
