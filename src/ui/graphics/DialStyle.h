/// How one kind of rotary control is drawn. A plain value that the skin fills.
#pragma once

#include <string>

namespace Kivo {

/// Lengths are in design pixels. A width of 0 leaves its element out.
struct DialStyle {
    std::string shapeBody = "circle"; ///< the unit shape of body, outline, bevel and shadow
    std::string shapeTop = "circle";
    std::string bitmapName; ///< the film strip of a dial that names none itself

    float ringWidth = 2.5f;
    float ringSpace = 4.5f; ///< between the rings and the body

    float tickLength = 2.5f;
    float tickSpace = 4.5f;
    float tickWidth = 2.0f;

    int labelWidth = 64;
    float labelSize = 17.5f; ///< font height of the caption
    float labelOffsetX = 0.0f;
    float labelOffsetY = -4.0f;

    float shadowSize = 1.0f;
    int shadowBlur = 20;
    float shadowDistanceX = 0.05f;
    float shadowDistanceY = 0.3f;

    float outline = 2.0f;
    float topBevel = 1.5f;

    float pointerWidth = 2.5f;
    float pointerLength = 0.75f; ///< as a share of the pointer's radius
    float pointerSpace = 3.0f;   ///< between the rings and the pointer's tip

    float modRingWidth = 2.5f;
    float modRingSpace = 0.0f;

    float hoverBrightness = 0.5f; ///< negative darkens
    float lightAngleMin = -5.0f;  ///< degrees, at the lowest value
    float lightAngleMax = 5.0f;   ///< degrees, at the highest value
};

} // namespace Kivo
