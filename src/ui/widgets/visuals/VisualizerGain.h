/// Turning a level into an alpha or a height, and letting a shown level fall. For the message
/// thread; the levels are raised by the audio thread without a lock, so a fall that meets a raise
/// may lose that one raise.
#pragma once

namespace Kivo {
struct LevelPair;
}

namespace OSHelpers {

/// The square root of 1.25 x, held within 0.001..1: quiet input still shows.
float getVisualizerGain(float level);
/// `getVisualizerGain` of the louder side.
float getVisualizerScale(const Kivo::LevelPair& levels);
/// The square root of 2 x, held within 0.001..1.
float getVisualizerScale2(float level);
/// Each side v becomes v - k v.
void smoothVisualizerValue(Kivo::LevelPair& levels, float k);
void smoothVisualizerScalar(float& value, float k);

} // namespace OSHelpers
