/*
 * Builds the dial outlines from a table of periodic waves. Each row gives a radius for every
 * angle; trace samples it at evenly spaced points, scales the result to a largest radius of 1 and
 * joins the points into a closed path. makeDialShapes files these paths under their row names,
 * beside a true ellipse for the circle. Nothing is cached here, so each call builds the whole map
 * again.
 */
#include "ui/graphics/DialShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kivo {
namespace {

// Shared by all shapes: the 24 periods of spikes-fine get about eight points each, so a much
// higher count would lose its form.
constexpr size_t numPoints = 200;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

/// A wave that runs round the rim.
struct Profile {
    enum Wave { square, cosine, flatCosine };

    const char* name;
    Wave wave;
    int count;          ///< periods in a full turn
    float depth;        ///< of the radius
    int skip = 0;       ///< periods left smooth after each shaped one
    float width = 0.5f; ///< the share of a square's period that is centred on its start
    bool invert = false;

    float radiusAt(float turn) const {
        // The whole part of the phase numbers the period, the fraction is the place within it.
        // With count 3 and skip 1, periods 0 and 2 are shaped and period 1 stays at the full
        // radius.
        const float phase = turn * static_cast<float>(count);
        const int period = static_cast<int>(phase);
        if (period % (skip + 1) != 0)
            return 1.0f;

        float swing = std::cos(twoPi * phase);
        if (wave == square)
            swing = std::fmod(phase + 0.5f * width, 1.0f) < width ? 1.0f : -1.0f;
        // Maps the swing from -1..1 to 0..1, so the radius runs from 1 - depth up to 1. A
        // flatCosine is cut at half height and reaches only 1 - depth / 2, which trace later
        // scales back to 1.
        const float height = 0.5f + 0.5f * (invert ? -swing : swing);
        return 1.0f - depth + depth * (wave == flatCosine ? std::min(height, 0.5f) : height);
    }
};

// The values fill the fields of Profile in their declared order, so reordering those fields
// changes the meaning of every row.
constexpr Profile profiles[] = {
    {"slits-fine", Profile::square, 18, 0.05f},
    {"slits-medium", Profile::square, 11, 0.05f},
    {"slits-coarse", Profile::square, 5, 0.05f},
    {"slits-single", Profile::square, 1, 0.2f, 0, 0.05f, true},
    {"oblong-round", Profile::cosine, 2, 0.334f},
    {"oblong-square", Profile::flatCosine, 2, 0.334f},
    {"triangle-round", Profile::cosine, 3, 0.16f, 1},
    {"square-round", Profile::cosine, 4, 0.1f},
    {"spikes-fine", Profile::cosine, 24, 0.05f},
    {"spikes-medium", Profile::cosine, 15, 0.05f},
    {"spikes-coarse", Profile::cosine, 8, 0.1f},
    {"tri-grip", Profile::flatCosine, 3, 0.334f},
    {"grooves-fine", Profile::flatCosine, 18, 0.1f},
    {"grooves-medium", Profile::flatCosine, 11, 0.15f},
    {"grooves-coarse", Profile::flatCosine, 5, 0.2f},
};

juce::Path trace(const Profile& profile) {
    const auto turnOf = [](size_t point) { return static_cast<float>(point) / numPoints; };

    std::array<float, numPoints> radii;
    for (size_t i = 0; i < numPoints; ++i)
        radii[i] = profile.radiusAt(turnOf(i));
    // For oblong-square the largest radius is 0.833 and the smallest 0.666; after the division
    // they are 1 and about 0.8.
    const float largest = std::ranges::max(radii);

    juce::Path path;
    path.startNewSubPath(0.0f, -radii[0] / largest);
    for (size_t i = 1; i < numPoints; ++i)
        path.lineTo(
            juce::Point<float>().getPointOnCircumference(radii[i] / largest, twoPi * turnOf(i)));
    path.closeSubPath();
    return path;
}

} // namespace

std::map<std::string, juce::Path> makeDialShapes() {
    std::map<std::string, juce::Path> shapes;
    shapes["circle"].addEllipse(-1.0f, -1.0f, 2.0f, 2.0f);
    for (const auto& profile : profiles)
        shapes[profile.name] = trace(profile);
    return shapes;
}

} // namespace Kivo
