/*
 * Reads and lowers a chain's level pair through OSHelpers for the pictures; a null pair reads as
 * level 0 and is left alone by the fall.
 */
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

#include "engine/effects/GroupMeters.h"
#include "ui/widgets/visuals/VisualizerGain.h"

namespace Kivo::visuals {

float levelScale(const LevelPair* levels) {
    return levels != nullptr ? OSHelpers::getVisualizerScale(*levels)
                             : OSHelpers::getVisualizerGain(0.0f);
}

float levelGain(const LevelPair* levels) {
    return levelScale(levels);
}

void decayLevels(LevelPair* levels) {
    if (levels != nullptr)
        OSHelpers::smoothVisualizerValue(*levels, levelDecay);
}

} // namespace Kivo::visuals
