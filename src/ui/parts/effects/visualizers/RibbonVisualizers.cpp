/*
 * Four pictures that animate by the paint: each draw reads the shown effect's parameters, moves
 * its phases on, builds a path and paints it at a strength taken from the levels. Two fill in a
 * Ribbon for paintRibbon, one samples the overdrive's curves and one runs a sine through its own
 * tube. Phases advance per call, not by elapsed time, so the speed follows the repaint rate.
 */
#include "ui/parts/effects/visualizers/RibbonVisualizers.h"

#include "dsp/core/Maths.h"
#include "dsp/effects/inserts/colour/FreqShifter.h"
#include "dsp/effects/inserts/colour/Talkbox.h"
#include "dsp/effects/inserts/distortion/Overdrive.h"
#include "dsp/effects/inserts/distortion/Tube.h"
#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {
namespace {

using visuals::readParameter;
constexpr float curveStep = 0.003f;

void paintRibbon(const GUI_FX_Visualization& picture, juce::Graphics& g,
                 const visuals::Ribbon& ribbon, float alpha) {
    const auto path = visuals::ribbonPath(ribbon);
    const auto through = visuals::ribbonTransform(picture.getArea());
    picture.fillPath(g, path, through, alpha);
    picture.strokePath(g, path, through, 1.0f, 1.0f);
}

} // namespace

GUI_RingmodVisualizer::GUI_RingmodVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

void GUI_RingmodVisualizer::draw(juce::Graphics& g) {
    using P = fx::FreqShifterParam;
    if (!hasArea())
        return;
    const float depth = readParameter(effect, P::depth), freq = readParameter(effect, P::frequency);
    const float width = readParameter(effect, P::width), timbre = readParameter(effect, P::timbre);
    setValue1(depth);
    setValue3(0.25f * freq + 1.0f);
    // The square root lifts low settings: a freq of 0.25 moves 0.1 per paint, half of the 0.2 at
    // full, and 0 stands still.
    const float step = 0.2f * std::sqrt(freq);
    phaseA = visuals::wrapPhase(phaseA + step);
    // At width 0 both phases step alike and keep their distance; at width 1 the second covers 0.7
    // of the first's step.
    phaseB = visuals::wrapPhase(phaseB + step * (1.0f - 0.3f * width));
    // With freq at 0 the depth is ignored: control and trough both become 1.
    const float a = freq == 0.0f ? 0.0f : depth;
    paintRibbon(*this, g,
                {.period = 1.0f / (7.9f * freq + 1.5f),
                 .phaseA = phaseA,
                 .phaseB = phaseB,
                 .control = 1.0f - 0.5f * timbre * a,
                 .trough = 1.0f - a},
                visuals::levelScale(levels));
    visuals::decayLevels(levels);
}

GUI_TalkboxVisualizer::GUI_TalkboxVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

void GUI_TalkboxVisualizer::draw(juce::Graphics& g) {
    using P = fx::TalkboxParam;
    if (!hasArea())
        return;
    const float speed = readParameter(effect, P::speed), offset = readParameter(effect, P::offset);
    const float formant = readParameter(effect, P::formant);
    setValue1(readParameter(effect, P::wet));
    setValue3(0.25f * formant + 1.0f);
    const float step = 0.03f * speed;
    phaseA = visuals::wrapPhase(phaseA + step);
    // An offset of 0.5 gives the second phase 1.5 times the step, falling evenly to 1.0 at offsets
    // 0 and 1.
    phaseB = visuals::wrapPhase(phaseB + step * (1.5f - std::abs(offset - 0.5f)));
    // A formant of 1 brings control down to 0.25, level with the trough.
    paintRibbon(*this, g,
                {.period = 1.0f / (5.0f * speed + 1.5f),
                 .phaseA = phaseA,
                 .phaseB = phaseB,
                 .control = 1.0f - 0.75f * formant,
                 .trough = 0.25f},
                visuals::levelScale(levels));
    visuals::decayLevels(levels);
}

GUI_QuenDistVisualizer::GUI_QuenDistVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

juce::Path GUI_QuenDistVisualizer::buildCurve(float type, float drive, float modulation,
                                              float outGain, float phase, float pixels) {
    juce::Path path;
    // Written so that NaN is turned away too; a negative width would step x backwards and the loop
    // below would not end.
    if (!(pixels > 0.0f))
        return path;
    // Truncation leaves the fifth curve to a type of exactly 1: 0.5 picks 2 and 0.99 picks 3.
    const int curve = int(4.0f * visuals::withinRange(type));
    const float gain = 0.8f * visuals::withinRange(outGain) + 0.2f;
    const auto f = [&](float u) {
        return gain * visuals::overdriveValue(curve, u, drive, modulation);
    };
    const float p = visuals::wrapPhase(phase);
    path.startNewSubPath(-1.0f, 0.0f);
    path.lineTo(0.0f, f(p + 0.7f));
    // One point per pixel; u covers 2.5 units from p + 0.7, so overdriveValue has to take values
    // well past 1.
    for (float x = 0.0f; x < 1.0f; x += 1.0f / pixels)
        path.lineTo(x, f(p + 0.7f + 2.5f * x));
    path.lineTo(2.0f, 0.0f);
    return path;
}

void GUI_QuenDistVisualizer::draw(juce::Graphics& g) {
    using P = fx::OverdriveParam;
    if (!hasArea())
        return;
    setValue1(readParameter(effect, P::wet));
    phase = visuals::wrapPhase(phase + curveStep);
    const float drive = readParameter(effect, P::colour);
    setValue3(0.5f * drive + std::clamp(2.0f * readParameter(effect, P::drive), 0.0f, 1.0f));
    const auto path =
        buildCurve(readParameter(effect, P::mode), drive, readParameter(effect, P::symmetry),
                   readParameter(effect, P::level), phase, getArea().getWidth());
    paintCurve(g, path, getTransform(), visuals::levelScale(levels));
}

GUI_TubeVisualizer::GUI_TubeVisualizer(IEffect* shownEffect, LevelPair* pair)
    : ProbePicture(shownEffect, pair, std::make_unique<fx::Tube>()) {}

void GUI_TubeVisualizer::applySettings() {
    using P = fx::TubeParam;
    // Full wet and open cuts leave the drive alone to shape the curve; the shown cuts go to
    // setRange instead.
    settle({{P::dry, 0.0f}, {P::wet, 1.0f}, {P::lowCut, 0.0f}, {P::highCut, 1.0f}}, {P::drive});
}

// Four extra pixels on each side push the curve's joins to the zero line at both ends out of the
// area.
ProbePicture::Placement GUI_TubeVisualizer::place(juce::Rectangle<float> area) const {
    return {
        0.0f, 1.0f, {area.getX() - 4.0f, area.getY(), area.getWidth() + 8.0f, area.getHeight()}};
}

void GUI_TubeVisualizer::draw(juce::Graphics& g) {
    using P = fx::TubeParam;
    if (!hasArea())
        return;
    setValue1(readParameter(effect, P::wet));
    setValue3(0.5f * readParameter(effect, P::drive) + 1.0f);
    phase = visuals::wrapPhase(phase + curveStep);
    setRange(readParameter(effect, P::lowCut), readParameter(effect, P::highCut));
    // The probe's path is already in pixels, hence the empty transform.
    paintCurve(g, processProbe(), {}, visuals::levelGain(levels));
}

} // namespace Kivo
