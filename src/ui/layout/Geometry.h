/// Works out where an entry of a layout document puts its component. For the message thread.
#pragma once

#include "ui/layout/Expressions.h"

namespace Kivo {

/// In the coordinates of the component's parent.
struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
    bool positionKnown = false;
    bool sizeKnown = false;

    /// Changes only what is known.
    void applyTo(juce::Component& component) const;
};

/// `index` is the component's place in the entry's list of ids. Throws the JSON library's error
/// for a key of the wrong type.
Geometry readGeometry(const Json& entry, int index, const LayoutContext& context);

/// Fills the entry's rectangle row by row; a null item leaves its cell empty.
void placeGrid(const Json& entry, const std::vector<juce::Component*>& items,
               const LayoutContext& context);

} // namespace Kivo
