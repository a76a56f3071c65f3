/// The hanging cable that a dragged modulation source draws from its handle to the pointer: a
/// catenary between two rings, as deep as a given slack lets it hang but never below a floor.
/// Plain geometry, for any thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Kivo::cable {

/// y(x) = a cosh((x - x0) / a) + c, with y pointing up.
struct Catenary {
    float a = 1.0f, inverseA = 1.0f, x0 = 0.0f, c = 0.0f;

    float operator()(float x) const { return a * std::cosh((x - x0) * inverseA) + c; }
    /// The height of the lowest point.
    float lowest() const { return a + c; }
};

/// Through two points, `slack` longer than the straight line between them, refined by `iterations`
/// Newton steps. The points must differ in x.
Catenary fitCatenary(int iterations, juce::Point<float> first, juce::Point<float> second,
                     float slack);

/// Where the segment from p1 to p2 crosses the ellipse of that centre and size: none, one or two
/// points, from p1 onwards.
std::vector<juce::Point<float>> intersectSegmentEllipse(juce::Point<float> centre, float width,
                                                        float height, juce::Point<float> p1,
                                                        juce::Point<float> p2);

/// The two end rings and the cable between them, in a box of that height whose y points down.
juce::Path buildCable(juce::Point<float> source, juce::Point<float> mouse, float height);

inline constexpr float ringSize = 7.0f;
inline constexpr float maxSlack = 200.0f, minSlack = 0.01f, slackStep = 0.2f;
/// The cable hangs no lower than this above the bottom of its box.
inline constexpr float floorHeight = 5.0f;
/// The curve is sampled this far apart.
inline constexpr float sampleStep = 2.0f;

} // namespace Kivo::cable
