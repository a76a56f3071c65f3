/*
 * Draws many simple envelopes over one shared time axis, with grid lines, time labels and voice
 * marks. The setters clean and store their input, and `paint` derives everything else from that
 * state: `getPlot` gives the area, `xOf` maps times on to it, `makeCurve` shapes each enabled
 * record and `elapsedOf` places each voice. Times stay in units of 15 s throughout and become
 * seconds only for the grid and its labels.
 */
#include "ui/widgets/envelopes/GUI_EnvDisplay.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

#include <fmt/format.h>

#include <cmath>

namespace Kivo {
namespace {

constexpr float secondsPerUnit = 15.0f;
constexpr float labelBandHeight = 12.0f;
constexpr float plotExtra = 6.0f;    ///< the plot reaches this far into the bottom margin
constexpr float minGridStep = 50.0f; ///< pixels; a step is 50 to 100 px
constexpr float gridAlpha = 0.2f;
constexpr float fillAlpha = 0.5f;
constexpr float strokeWidth = 2.0f;
constexpr float markWidth = 1.5f;
constexpr float timeScaleTolerance = 0.0001f;
constexpr float quarterSecond = 1.0f / 60.0f; ///< in units of 15 s
constexpr float dimmingStep = 0.125f;
constexpr int maxDimming = 4;

// Three envelopes give 1 - 3 * 0.125 = 0.625; from four on, the row stays at 0.5.
float rowAlphaOf(int count) {
    return 1.0f - dimmingStep * float(std::clamp(count, 0, maxDimming));
}

} // namespace

GUI_EnvDisplay::GUI_EnvDisplay(Kind displayKind, int firstColourId, int secondColourId,
                               Corner cornerStyle, float innerMargin)
    : GUI_Filler("env", Colour::display, cornerStyle, CornerMask::all, 1.0f), kind(displayKind),
      colourId1(firstColourId), colourId2(secondColourId), margin(innerMargin) {}

void GUI_EnvDisplay::setSegment(int index, bool enabled, float attack, float decay, float sustain,
                                float release) {
    if (index < 0 || index >= numRecords)
        return;
    // Negative and non-finite values become 0. A NaN would also never compare equal to the stored
    // record, so each refresh would repaint.
    const auto finite = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    const Segment segment{enabled, finite(attack), finite(decay),
                          std::clamp(finite(sustain), 0.0f, 1.0f), finite(release)};
    if (segments[size_t(index)] == segment)
        return;
    segments[size_t(index)] = segment;
    repaint();
}

void GUI_EnvDisplay::setTimeScale(float longest) {
    // A longest time of 0.1 gives 0.1 + 1/60 = 0.117, an axis of 1.75 s. The lower bound keeps the
    // scale above zero, since `xOf` divides by it; a non-finite time shows the full 45 s.
    const float scale = std::clamp(std::isfinite(longest) ? longest + quarterSecond : maxTimeScale,
                                   minTimeScale, maxTimeScale);
    if (std::abs(scale - timeScale) < timeScaleTolerance)
        return;
    timeScale = scale;
    repaint();
}

void GUI_EnvDisplay::setTwoRows(bool twoRows) {
    const float height = twoRows ? twoRowHeight : 1.0f;
    if (height == rowHeight)
        return;
    rowHeight = height;
    repaint();
}

// Stores the alphas without a repaint, so they show the next time something else causes one.
void GUI_EnvDisplay::setRowDimming(int first, int second) {
    rowAlpha1 = rowAlphaOf(first);
    rowAlpha2 = rowAlphaOf(second);
}

void GUI_EnvDisplay::setVoices(std::vector<Voice> heard) {
    if (heard == voices)
        return;
    voices = std::move(heard);
    repaint();
}

// With a margin of 4 and a height of 100, p is 5 and the inner height 90; the extra 6 makes 96, of
// which 12 go to the labels and 84 to the plot. In a component too small for that, the label band
// takes what there is and the plot height ends at 0, not below.
GUI_EnvDisplay::Plot GUI_EnvDisplay::getPlot() const {
    const float p = margin + 1.0f;
    const auto bounds = getLocalBounds().toFloat();
    const float innerHeight = bounds.getHeight() - 2.0f * p;
    const float g = innerHeight > 0.0f ? innerHeight + plotExtra : plotExtra;
    const float band = std::min(g, labelBandHeight);
    return {.x = bounds.getX() + p,
            .y = bounds.getY() + p,
            .width = std::max(bounds.getWidth() - 2.0f * p, 0.0f),
            .height = g - band,
            .labelBand = band};
}

// A segment has no hold time, so a holding voice waits at the peak. With attack 0.1 and decay 0.2,
// a voice halfway through its decay stands at 0.1 + 0.2 * 0.5 = 0.2. The default covers release
// and whatever stages are left.
float GUI_EnvDisplay::elapsedOf(const Segment& segment, DahdsrStage stage, float progress) {
    const float s = std::clamp(std::isfinite(progress) ? progress : 0.0f, 0.0f, 1.0f);
    switch (stage) {
    case DahdsrStage::delay:
    case DahdsrStage::start:
        return 0.0f;
    case DahdsrStage::attack:
        return segment.attack * s;
    case DahdsrStage::hold:
        return segment.attack;
    case DahdsrStage::decay:
        return segment.attack + segment.decay * s;
    case DahdsrStage::sustain:
        return segment.attack + segment.decay;
    default:
        return segment.attack + segment.decay + segment.release * s;
    }
}

juce::String GUI_EnvDisplay::labelOf(float seconds, float stepSeconds, float spanSeconds) {
    if (stepSeconds >= 1.0f)
        return fmt::format("{}s", int(seconds));
    if (spanSeconds < 1.0f)
        return fmt::format("{}ms", int(seconds * 1000.0f));
    return fmt::format("{:.1f}s", seconds);
}

// The control points sit at the start time and the end level of decay and release, so both fall
// steeply first and then flatten out. The path begins and ends at level 0, which lets the fill
// close along the base line.
juce::Path GUI_EnvDisplay::makeCurve(const Plot& plot, const Segment& segment, float top) const {
    const auto at = [&](float time, float level) {
        return juce::Point<float>(xOf(plot, time), top + rowHeight * plot.height * (1.0f - level));
    };
    const float decayEnd = segment.attack + segment.decay;
    juce::Path path;
    path.startNewSubPath(at(0.0f, 0.0f));
    path.lineTo(at(segment.attack, 1.0f));
    path.quadraticTo(at(segment.attack, segment.sustain), at(decayEnd, segment.sustain));
    path.quadraticTo(at(decayEnd, 0.0f), at(decayEnd + segment.release, 0.0f));
    return path;
}

// The range check must come first because the record then indexes `segments`. The amplifier card
// has one envelope per layer, so it shows no voice of records 16 to 31.
bool GUI_EnvDisplay::shows(const Voice& voice) const {
    if (voice.record < 0 || voice.record >= numRecords)
        return false;
    if (kind == ampCard && voice.record >= numLayers)
        return false;
    return segments[size_t(voice.record)].enabled;
}

void GUI_EnvDisplay::paint(juce::Graphics& g) {
    GUI_Filler::paint(g);
    const auto plot = getPlot();
    const bool enabled = isEnabled();
    const float span = secondsPerUnit * timeScale;
    const float pixelsPerSecond = plot.width / span;
    // At 120 pixels per second the step is 50 + 20 = 70 pixels, about 0.58 s, so lines need not
    // fall on whole seconds.
    const float step = minGridStep + std::fmod(pixelsPerSecond, minGridStep);

    const auto text = greyedUnless(enabled, findColour(Colour::text, false));
    g.setColour(text.withMultipliedAlpha(gridAlpha));
    const float barHeight = plot.height + plot.labelBand - labelBandHeight;
    for (int j = 1; float(j) * step - 0.5f < plot.width; ++j)
        g.fillRect(juce::Rectangle<float>(plot.x + float(j) * step - 0.5f, plot.y, 1.0f,
                                          std::max(barHeight, 0.0f)));

    g.setColour(text);
    g.setFont(getFontFor(*this, FontStyle::modifierTimeline));
    // With no width there are no pixels per second, and the label times would divide by zero.
    if (pixelsPerSecond > 0.0f)
        for (int j = 1; float(j) * step < plot.width; ++j) {
            const float x = float(j) * step;
            g.drawText(labelOf(x / pixelsPerSecond, step / pixelsPerSecond, span),
                       juce::Rectangle<float>(plot.x + x - step / 2.0f, plot.y + plot.height, step,
                                              plot.labelBand),
                       juce::Justification::centredBottom, false);
        }

    const bool twoRows = rowHeight < 1.0f;
    const auto first =
        greyedUnless(enabled, findColour(colourId1, true)).withMultipliedAlpha(rowAlpha1);
    const auto second =
        greyedUnless(enabled, findColour(colourId2, true)).withMultipliedAlpha(rowAlpha2);
    for (int index = 0; index < numRecords; ++index) {
        const auto& segment = segments[size_t(index)];
        if (!segment.enabled)
            continue;
        // In two rows, records from 16 on start at half the plot height; since a row is 0.48 high,
        // a small gap stays between them. In one row all records share the full height and the
        // first colour.
        const bool lower = twoRows && index >= numLayers;
        const auto colour = lower ? second : first;
        const auto curve = makeCurve(plot, segment, lower ? plot.y + plot.height / 2.0f : plot.y);
        g.setGradientFill(juce::ColourGradient(colour.withMultipliedAlpha(fillAlpha), 0.0f, plot.y,
                                               colour.withAlpha(0.0f), 0.0f, plot.y + plot.height,
                                               false));
        g.fillPath(curve);
        g.setColour(colour);
        g.strokePath(curve, roundStroke(strokeWidth));
    }

    const auto markColour = findColour(colourId1, true);
    for (const auto& voice : voices) {
        if (!shows(voice))
            continue;
        const auto& segment = segments[size_t(voice.record)];
        const float e = elapsedOf(segment, voice.stage, voice.progress);
        // The mark starts at the top of the plot in either case. In two rows it ends at 0.48 of
        // the height for the upper row and at 0.98, the foot of the lower row, for the other.
        const float height =
            (voice.record >= numLayers ? rowHeight + 0.5f : rowHeight) * plot.height;
        // The square root lifts quiet voices: gains of 0.04 and 0.05 give an alpha factor of 0.3.
        // Gains that are not finite make the mark invisible.
        const float strength = std::sqrt(std::abs(voice.left) + std::abs(voice.right));
        g.setColour(markColour.withMultipliedAlpha(std::isfinite(strength) ? strength : 0.0f));
        g.fillRect(
            juce::Rectangle<float>(xOf(plot, e) - markWidth / 2.0f, plot.y, markWidth, height));
    }
}

} // namespace Kivo
