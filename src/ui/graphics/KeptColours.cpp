/*
 * Searches the kept list first; a miss asks the owner and appends the answer, so later calls find
 * it.
 */
#include "ui/graphics/KeptColours.h"

#include <algorithm>

namespace Kivo {

juce::Colour KeptColours::operator()(int id) const {
    const auto found =
        std::ranges::find_if(kept, [id](const auto& entry) { return entry.first == id; });
    if (found != kept.end())
        return found->second;
    return kept.emplace_back(id, owner.findColour(id, true)).second;
}

} // namespace Kivo
