/// How long the effect pictures go on changing once their sound has stopped, counted in their
/// drawings: a level that a picture shows falls by a fiftieth of itself at each drawing until the
/// pictures' gain stands at its floor, and the particles' sparks live out their lives. An editor
/// goes on drawing its displays for as long after a sound before they rest, so that no picture is
/// left standing above its floor. For any thread.
#pragma once

#include <algorithm>

namespace Kivo::visuals {

/// How much a shown level falls on each drawing.
inline constexpr float levelDecay = 0.02f;
/// The loudest level that a picture shows falling: 6 dB over full scale.
inline constexpr float loudestShownLevel = 2.0f;
/// At or below this a level shows as silence: the pictures' gain (the root of 1.25 x, held at
/// 0.001 and above) stands at its floor.
inline constexpr float silentShownLevel = 0.0008f;

/// The drawings that a shown level takes to fall from `from` to `to`.
constexpr int drawingsToFall(float from, float to) {
    int drawings = 0;
    for (float level = from; level > to; level -= levelDecay * level)
        ++drawings;
    return drawings;
}

/// The longest that a picture's own animation outlives its sound, in drawings: the particles'
/// sparks, which live at most seven units of 60 drawings.
inline constexpr int longestAfterglow = 450;

/// The drawings after which every effect picture stands, once nothing sounds.
inline constexpr int drawingsToStand =
    std::max(drawingsToFall(loudestShownLevel, silentShownLevel), longestAfterglow);

} // namespace Kivo::visuals
