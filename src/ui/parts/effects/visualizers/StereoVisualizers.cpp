/*
 * Draws two insert pictures afresh on every paint from the effect's parameters and the chain's
 * level pair. Both draws return early without an area, hand the cuts and a shading value to the
 * base class, and then lay down their shapes with an opacity taken from the level. Lowering the
 * pair is their last step, so the fall advances once for each completed paint. Between paints the
 * first picture keeps a smoothed stereo balance, and the second only a triangle that its
 * constructor builds once.
 */
#include "ui/parts/effects/visualizers/StereoVisualizers.h"

#include "dsp/effects/inserts/stereo/StereoEnhancer.h"
#include "dsp/effects/inserts/stereo/WideMono.h"
#include "engine/effects/GroupMeters.h"
#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {
namespace {

using visuals::readParameter;
// The share of the remaining distance to its target that the balance covers in one paint: from 0
// towards a steady 1 it goes 0.1, 0.19, 0.271.
constexpr float balanceSmoothing = 0.1f;
constexpr float barCorner = 3.0f;

} // namespace

GUI_StereoEnhancerVisualizer::GUI_StereoEnhancerVisualizer(IEffect* shownEffect, LevelPair* pair,
                                                           FXUnitTaps* unitTaps)
    : LevelPicture(shownEffect, pair), taps(unitTaps) {}

void GUI_StereoEnhancerVisualizer::draw(juce::Graphics& g) {
    using P = fx::StereoEnhancerParam;
    const auto area = getArea();
    if (!hasArea())
        return;
    const float width = readParameter(effect, P::width), gain = readParameter(effect, P::gain);
    setRange(readParameter(effect, P::lowCut), readParameter(effect, P::highCut));
    // Runs from 0.35 of the height at gain 0 to 0.5 at gain 1, where a circle just fills the
    // height.
    const float r = (0.15f * gain + 0.35f) * area.getHeight();
    // Without taps the balance keeps its starting 0, so the three outer pairs below get opacity 0
    // and only the front pair shows.
    if (taps != nullptr) {
        const auto [mid, side] = taps->output.readMidSide();
        balance += balanceSmoothing * (visuals::stereoBalanceTarget(mid, side) - balance);
    }
    const float d = 0.8f * width * r;
    const auto centre = area.getCentre();
    // With r 100 and width 1, d is 80, and each centre lies 64 from the middle at balance 0 and 88
    // at balance 1. At width 0 both d and q are 0 and all the circles coincide.
    const float apart = (0.8f + 0.3f * balance) * d;
    setValue3(0.5f * std::abs(width - 0.5f) + 1.0f);
    const float q = 0.5f * r * width, level = visuals::levelScale(levels);

    const auto circle = [&](float cx) {
        juce::Path path;
        path.addEllipse(cx - r, centre.y - r, 2.0f * r, 2.0f * r);
        return path;
    };
    // Ordered from back to front, so the outermost pair is painted first. The rising powers of the
    // balance bring the outer pairs in later: at balance 0.5 and level 1 the opacities are 0.0625,
    // 0.175, 0.45 and 1.
    const struct {
        float offset, alpha;
    } layers[] = {
        {3.0f * q, level * 0.5f * balance * balance * balance},
        {2.0f * q, level * 0.7f * balance * balance},
        {q, level * 0.9f * balance},
        {0.0f, level},
    };
    for (size_t i = 0; i < std::size(layers); ++i) {
        const auto leftCircle = circle(centre.x - apart - layers[i].offset);
        const auto rightCircle = circle(centre.x + apart + layers[i].offset);
        const float alpha = layers[i].alpha;
        fillPathShaded(g, leftCircle, {}, alpha);
        fillPathShaded(g, rightCircle, {}, alpha);
        // The front pair keeps a full outline however low the level is, while the outlines behind
        // it fade with their fill.
        const float line = i + 1 == std::size(layers) ? 1.0f : alpha;
        strokePath(g, leftCircle, {}, line, 1.0f);
        strokePath(g, rightCircle, {}, line, 1.0f);
    }
    visuals::decayLevels(levels);
}

GUI_WideMonoVisualizer::GUI_WideMonoVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {
    // A regular triangle of radius 1 about the origin, one corner up.
    juce::Path corners;
    // The corners lie at 0, 120 and 240 degrees from the top. The first is (0, -1), which is up
    // because y grows downwards.
    for (int k = 0; k < 3; ++k) {
        const float angle = juce::MathConstants<float>::twoPi * float(k) / 3.0f;
        const juce::Point<float> point{std::sin(angle), -std::cos(angle)};
        if (k == 0)
            corners.startNewSubPath(point);
        else
            corners.lineTo(point);
    }
    corners.closeSubPath();
    triangle = corners.createPathWithRoundedCorners(0.2f);
}

void GUI_WideMonoVisualizer::draw(juce::Graphics& g) {
    using P = fx::WideMonoParam;
    const auto area = getArea();
    if (!hasArea())
        return;
    setRange(readParameter(effect, P::lowCut), readParameter(effect, P::highCut));
    const float signedWidth = readParameter(effect, P::width, -1.0f, 1.0f);
    const float balanceParam = readParameter(effect, P::inputBalance, -1.0f, 1.0f);
    // Shifts the bar by at most 0.43 of the width either way. Its left edge then lies between 0.02
    // and 0.88 and its right edge at 0.98 at the furthest, so the bar stays inside the area.
    const float a = std::abs(signedWidth), b = 0.43f * balanceParam;
    const float s0 = signedWidth >= 0.0f ? 1.0f : -1.0f;
    setValue3(0.5f * a + 0.75f);
    const float level = visuals::levelScale(levels);

    const juce::Rectangle<float> bar{area.getX() + (0.45f + b) * area.getWidth(), area.getY(),
                                     0.1f * area.getWidth(), area.getHeight()};
    g.setColour(getFillColour(level));
    g.fillRoundedRectangle(bar, barCorner);
    if (a > 0.0f) {
        g.setColour(getLineColour(1.0f));
        g.drawRoundedRectangle(bar, barCorner, 2.0f * a);
    }

    const auto shape = triangle.getBounds();
    for (const bool right : {false, true}) {
        float s = s0;
        for (const float pos : visuals::wideMonoArrows(signedWidth, balanceParam, right)) {
            const juce::Rectangle<float> box{area.getX() + (pos - 0.025f) * area.getWidth(),
                                             area.getY() + (0.5f - 0.3f * a) * area.getHeight(),
                                             0.05f * area.getWidth(), 0.6f * a * area.getHeight()};
            // At width 0 the box has no height, so no arrows are drawn; at full width they take
            // 0.6 of the height.
            if (!box.isEmpty()) {
                const auto fit = juce::RectanglePlacement(juce::RectanglePlacement::centred)
                                     .getTransformToFit(shape, box);
                // The mirroring comes before the fit, so it turns the triangle about its own
                // origin. Since s changes sign after each position, even a skipped one,
                // neighbouring arrows on a side point opposite ways.
                const auto through = juce::AffineTransform::scale(1.0f, s).followedBy(fit);
                fillPath(g, triangle, through, level);
                strokePath(g, triangle, through, 1.0f, 1.0f);
            }
            s = -s;
        }
    }
    visuals::decayLevels(levels);
}

} // namespace Kivo
