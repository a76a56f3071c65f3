#include "ui/editor/EditorRest.h"

#include <utility>

bool EditorRest::tick(const Kivo::RestReport& report, bool busy) {
    const bool played = !last || report.blocks != last->blocks;
    const bool stirred = last && report.stirs != last->stirs;
    // What the engine reported before it played a block under this editor is no sound of its.
    if (last && played && !report.still)
        soundHeard = true;
    last = report;
    ticksWithoutBlock = played ? 0 : ticksWithoutBlock + 1;
    const bool silent = report.still || ticksWithoutBlock >= stalledTicks;
    if (!silent || stirred || busy || std::exchange(touched, false))
        quietTicks = 0;
    else if (quietTicks < ticksToSettle())
        ++quietTicks;
    return isResting();
}
