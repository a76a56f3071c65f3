/*
 * Vets a stored scale, first refusing and then clamping: infinity yields nothing, while 3.0 yields
 * 2.0.
 */
#include "ui/editor/EditorSizes.h"

#include <algorithm>
#include <cmath>

namespace EditorSizes {

std::optional<float> usableStoredScale(float stored) {
    if (!std::isfinite(stored) || stored <= 0.0f)
        return std::nullopt;
    return std::clamp(stored, minScale, maxScale);
}

} // namespace EditorSizes
