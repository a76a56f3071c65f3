/*
 * Paints three animated insert pictures, each computed from the parameters on every paint. The
 * movement comes from phases that the draws themselves advance, so its speed follows the rate of
 * painting. Each draw reads the level before it lowers the pair, and so shows the level as it
 * stood when the paint began. Only the dropout stripes go through a cached layer, keyed by the
 * settings they depend on; the noise picture instead rolls its dots and spikes from dice made anew
 * in each paint.
 */
#include "ui/parts/effects/visualizers/TextureVisualizers.h"

#include "dsp/core/Maths.h"
#include "dsp/effects/inserts/colour/Magnetic.h"
#include "dsp/effects/inserts/colour/Noise.h"
#include "dsp/effects/inserts/distortion/Razor.h"
#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {
namespace {

using visuals::readParameter;
// Half the side of a razor cell in pixels. It doesn't scale with the area, so narrow pictures
// bring the cells closer together.
constexpr float cellHalf = 8.0f;
constexpr float spikeThickness = 2.5f, spikeFoot = 5.0f;
constexpr float noiseStep = 0.01f;

} // namespace

GUI_MagneticVisualizer::GUI_MagneticVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

void GUI_MagneticVisualizer::draw(juce::Graphics& g) {
    using P = fx::MagneticParam;
    const auto area = getArea();
    if (!hasArea())
        return;
    const float wow = readParameter(effect, P::wow), wowDepth = readParameter(effect, P::wowDepth);
    const float flutter = readParameter(effect, P::flutter);
    const float flutterDepth = readParameter(effect, P::flutterDepth);
    const float dropDepth = readParameter(effect, P::dropDepth);
    // The weights add up to 7 at most, which is why value 1 divides by 7. Value 3 is clamped
    // instead and is full as soon as the sum reaches 1, for example with the flutter depth alone
    // at 1.
    const float amount = 2.0f * wowDepth + flutterDepth + 4.0f * dropDepth;
    const float gain = visuals::levelScale(levels);
    visuals::decayLevels(levels);
    setValue3(std::clamp(amount, 0.0f, 1.0f));
    setValue1(amount / 7.0f);
    const bool inverted = readParameter(effect, P::stereo) > 0.5f;
    // Even at rate 0 both phases creep on, by 0.002 and 0.007 a paint. They are never wrapped,
    // hence the doubles: a float near 100000 could only move in steps of about 0.008 and would
    // lose the slow one.
    slowPhase += double(wow * 0.009f + 0.002f);
    fastPhase += double(flutter * 0.016f + 0.007f);

    // Both tracks have the same outline, a quarter and three quarters of the way down, each 2/9
    // of the height thick. Apart they never meet, so they are filled and outlined as one path.
    const float w = area.getWidth(), h = area.getHeight();
    const auto band =
        visuals::magneticBand(wow, flutter, slowPhase, fastPhase, wowDepth, flutterDepth);
    juce::Path tracks;
    for (const float offset : {0.0f, 0.5f})
        tracks.addPath(band, juce::AffineTransform::scale(w, h * 2.0f / 9.0f)
                                 .translated(area.getX(), area.getY() + (offset + 0.25f) * h));
    fillPath(g, tracks, {}, gain);
    strokePath(g, tracks, {}, 1.0f, 1.0f);

    const float drops = readParameter(effect, P::drops);
    const float smoothing = readParameter(effect, P::dropSmoothing);
    // The four values in braces are the settings that the painter below uses. A further setting
    // used there has to join them, or a change of it would not count as a change of the stripes.
    stripes.paint(g, getLocalBounds(), {drops, smoothing, dropDepth, inverted ? 1.0 : 0.0},
                  [&](juce::Graphics& layer) {
                      const auto stops = visuals::magneticStripes(drops, smoothing);
                      for (const float offset : {0.0f, 0.5f}) {
                          auto weak = juce::Colours::black.withAlpha(0.0f);
                          auto strong = juce::Colours::black.withAlpha(dropDepth);
                          // Only the lower half swaps, so its dropouts fall where the upper track
                          // plays on.
                          if (offset > 0.0f && inverted)
                              std::swap(weak, strong);
                          // The gradient is twice as long as the picture is wide: a stop at 0.5
                          // lands on the right edge, and later ones lie outside the filled
                          // rectangle.
                          juce::ColourGradient gradient(weak, area.getX(), 0.0f, weak,
                                                        area.getX() + 2.0f * w, 0.0f, false);
                          // The positions are clamped because a gradient takes stops only between
                          // 0 and 1.
                          for (const auto& stop : stops)
                              gradient.addColour(std::clamp(double(stop.position), 0.0, 1.0),
                                                 stop.strong ? strong : weak);
                          layer.setGradientFill(gradient);
                          layer.fillRect(juce::Rectangle<float>{
                              area.getX(), area.getY() + offset * h, w, h / 2.0f});
                      }
                  });
}

GUI_RazorVisualizer::GUI_RazorVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

void GUI_RazorVisualizer::draw(juce::Graphics& g) {
    using P = fx::RazorParam;
    const auto area = getArea();
    if (!hasArea())
        return;
    const float gain = visuals::levelScale(levels);
    const int mode = visuals::razorMode(readParameter(effect, P::pattern));
    // Higher modes run faster. Mode 0 gains 0.003 a paint at gain 0 and 0.015 at gain 1; mode 1
    // gains twice that.
    phase = visuals::wrapPhase(phase + float(mode + 1) * (0.012f * gain + 0.003f));
    visuals::decayLevels(levels);
    setValue1(readParameter(effect, P::wet) * gain);
    setValue3(0.5f + 0.5f * readParameter(effect, P::damping));
    const float shape = readParameter(effect, P::selfOscillation);
    const float slide = readParameter(effect, P::haas);

    // One cell about the origin serves for all sixteen. Its corner radius falls from 8, a circle,
    // at shape 0 to 0, a square, at shape 1.
    juce::Path cell;
    cell.addRoundedRectangle(-cellHalf, -cellHalf, 2.0f * cellHalf, 2.0f * cellHalf,
                             cellHalf - cellHalf * shape);
    // The cell centres run from 0.1 to 0.8875 of the width, before the slide moves them.
    const float x1 = area.getX() + 0.1f * area.getWidth(), step = 0.1125f * area.getWidth();
    juce::Path connectors;
    for (int row = 0; row < 2; ++row) {
        const uint16_t lit = visuals::razorLitCells(mode, phase, row);
        const float y = area.getY() + (row == 0 ? 0.25f : 0.75f) * area.getHeight();
        // Half of this is added to every x, so at slide 1 the upper row stands 4 pixels to the
        // right and the lower one 4 to the left.
        const float dy = (row == 0 ? 8.0f : -8.0f) * slide;
        for (int i = 0; i < 8; ++i) {
            const float cx = x1 + dy / 2.0f + float(i) * step;
            if (i < 7) {
                const float next = x1 + dy / 2.0f + float(i + 1) * step - cellHalf;
                // The gap between two cells is the step less 16 pixels. In an area up to about 142
                // pixels wide nothing is left of it, and a line would run backwards.
                if (next > cx + cellHalf) {
                    connectors.startNewSubPath(cx + cellHalf, y);
                    connectors.lineTo(next, y);
                }
            }
            const auto through = juce::AffineTransform::translation(cx, y);
            // Bit i of the mask belongs to cell i, counted from the left. An unlit cell still gets
            // its outline.
            if ((lit >> i & 1) != 0)
                fillPath(g, cell, through, 1.0f);
            strokePath(g, cell, through, 1.0f, 1.0f);
        }
    }
    strokePath(g, connectors, {}, 1.0f, 1.0f);
}

GUI_NoiseVisualizer::GUI_NoiseVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

void GUI_NoiseVisualizer::draw(juce::Graphics& g) {
    using P = fx::NoiseParam;
    const auto area = getArea();
    // The transform below takes 4 pixels off the height for a margin of 2 above and below. An area
    // no higher than that would give a scale of zero or less.
    if (!hasArea() || area.getHeight() <= 4.0f)
        return;
    const float crackle = readParameter(effect, P::crackle),
                noise = readParameter(effect, P::noise);
    const float follow = readParameter(effect, P::follow), tail = readParameter(effect, P::tail);
    setValue1(0.5f * (crackle + noise));
    setValue3(0.75f + 0.5f * readParameter(effect, P::damping));
    // The scatter keeps the unit's colour, grey only while the panel is off.
    auto scatter = findColour(getColourId(), true);
    if (!isEnabled())
        scatter = juce::Colour::fromHSV(scatter.getHue(), 0.0f, scatter.getBrightness() * 0.375f,
                                        scatter.getFloatAlpha());
    const float gain = visuals::levelScale(levels);
    visuals::decayLevels(levels);
    phase = visuals::wrapPhase(phase + noiseStep);
    const auto through = juce::AffineTransform::scale(area.getWidth(), area.getHeight() - 4.0f)
                             .translated(area.getX(), area.getY() + 2.0f);

    juce::Path outline;
    // The outline begins and ends a tenth of the width beyond the area, so its two pointed ends
    // lie outside it.
    outline.startNewSubPath(-0.1f, 0.5f);
    for (int i = 0; i <= 100; ++i) {
        const float x = 0.01f * float(i);
        outline.lineTo(x, 0.5f - visuals::noiseBand(x, follow, tail));
    }
    outline.lineTo(1.1f, 0.5f);
    // Goes back from right to left along the lower edge, so that both edges form one closed shape.
    for (int i = 100; i >= 0; --i) {
        const float x = 0.01f * float(i);
        outline.lineTo(x, 0.5f + visuals::noiseBand(x, follow, tail));
    }
    outline.closeSubPath();
    strokePath(g, outline, through, 1.0f, 1.0f);

    // Dots and spikes are rectangles along the axes, which cost no outline of their own.
    const float dotAlpha = 0.66f * gain;
    // The same dice serves the dots first and then the spikes, so the order of the two loops is
    // part of how the numbers are dealt.
    visuals::NoiseDice dice;
    for (const auto& d : visuals::noiseDots(noise, follow, tail, phase, dotAlpha, dice)) {
        g.setColour(scatter.withMultipliedAlpha(d.alpha));
        const auto at = juce::Point<float>(d.x, d.y).transformedBy(through);
        g.fillRect(visuals::noiseDotBox(at, d.size));
    }

    // Between 10 and 30 spikes.
    const int spikes = int(20.0f * readParameter(effect, P::crackleRate) + 10.0f);
    const float offset = 4.0f * crackle + 0.5f;
    for (int i = 0; i < spikes; ++i) {
        // Three numbers for each spike, always drawn in this order: its place within its slot, its
        // share of the swing and its strength.
        const float rx = dice.draw(), re = dice.draw(), ra = dice.draw();
        // Every spike stays in its own slot of the width. With 10 spikes, the third with rx 0.5
        // stands at 0.25.
        const float x = (rx + float(i)) / float(spikes);
        // The phase counts whole turns here, so its wrap from 1 to 0 makes no jump in the sine.
        const float e = fastSinf(twoPi * (re + phase) + offset);
        const float b = visuals::noiseBand(x, follow, tail);
        float end = 0.5f + 0.5f * e;
        // Keeps the tip inside the band. With b 0.1, an end of 0.8 becomes 0.6 and one of 0.2
        // becomes 0.4.
        end = end < 0.5f - b ? 0.5f - b : std::min(end, 0.5f + b);
        // The crackle caps the strength: at 0 every spike is invisible, and at 1 each shows its
        // own draw in full.
        g.setColour(scatter.withMultipliedAlpha(std::max(0.0f, std::min(crackle, ra)) * dotAlpha));
        const auto foot = juce::Point<float>(x, 0.5f).transformedBy(through);
        const auto tip = juce::Point<float>(x, end).transformedBy(through);
        for (const auto& box : visuals::noiseSpikeBoxes(foot, tip.y, spikeThickness, spikeFoot))
            g.fillRect(box);
    }
}

} // namespace Kivo
