/*
 * Paints wave curves whose points come from the shared picture rules, except for the fuzzer's,
 * which comes from running a probe through a private effect. The delay-based picture is fed from
 * outside: setState stores held values on each tick, and draw uses those copies. The others read
 * their effect while they paint. All but the phaser's picture advance a wrapped phase on each
 * paint, which makes them sway or scroll. Shading values are set just before the call they are
 * meant for, so the order of these lines matters.
 */
#include "ui/parts/effects/visualizers/WaveVisualizers.h"

#include "dsp/core/Maths.h"
#include "dsp/effects/inserts/distortion/Degrader.h"
#include "dsp/effects/inserts/distortion/Distortion.h"
#include "dsp/effects/inserts/distortion/Fuzzer.h"
#include "dsp/effects/inserts/modulation/phasers/Phaser.h"
#include "engine/effects/GroupMeters.h"
#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"
#include "ui/widgets/visuals/VisualizerGain.h"

namespace Kivo {
namespace {

using visuals::readParameter;
// A full turn of the phase takes about 333 paints.
constexpr float scrollStep = 0.003f;

/// Every input is 1, the chorus-type effects' wet level.
constexpr ParamIndex wetIndex{1};

} // namespace

GUI_DelayBasedVisualizer::GUI_DelayBasedVisualizer(IEffect* shownEffect)
    : TickedPicture(shownEffect) {}

void GUI_DelayBasedVisualizer::setState(LevelPair* pair, int voiceCount, float newRate,
                                        float newSpread, float newDepth) {
    // A null pair leaves the last levels standing; before the first pair they are -1.
    if (pair != nullptr) {
        left = pair->left;
        right = pair->right;
    }
    // Everything is brought into range here, so draw can divide, loop and take a square root
    // without checks of its own.
    voices = std::clamp(voiceCount, 0, maxVoices);
    rate = visuals::withinRange(newRate);
    spread = visuals::withinRange(newSpread);
    depth = visuals::withinRange(newDepth);
    // The levels were copied above, so this tick still shows them as they were before the fall.
    visuals::decayLevels(pair);
    refresh();
}

void GUI_DelayBasedVisualizer::draw(juce::Graphics& g) {
    const auto area = getArea();
    if (area.isEmpty())
        return;
    setValue1(effect != nullptr ? visuals::withinRange(effect->getParameter(wetIndex)) : 0.0f);
    const float h = area.getHeight();
    const auto wave = visuals::delayWave(area.getWidth(), h);
    // At depth 0 the wave keeps about 0.03 of its height rather than collapsing to nothing. The
    // root lifts small depths: 0.25 gives about half the height.
    const auto squash = juce::AffineTransform::scale(1.0f, std::sqrt(depth + 0.001f));
    phase = visuals::wrapPhase(phase + rate * 0.01f);
    const float alpha = OSHelpers::getVisualizerGain(std::max(left, right));
    // At least 1, since t below divides by it and the number of voices may be 0.
    const float n = float(std::max(voices, 1));
    const float cy = area.getY() + h / 2.0f;
    // Runs from the rearmost layer to the front one, i = 0, which is painted last and is there
    // even with no voices. With 3 voices the four layers stand a quarter of a turn apart.
    for (int i = voices; i >= 0; --i) {
        const float ph = visuals::wrapPhase(float(i) / (n + 1.0f) + phase);
        // Each layer sways sideways by up to a fifth of the height.
        const float dx = fastSinf(twoPi * ph) * 0.2f * h;
        // From 0 in front to 0.5 at the back, so the rearmost outline has half the opacity of the
        // front one.
        const float t = 0.5f * float(i) / n;
        setValue3(1.0f + t);
        const auto through = squash.translated(area.getX() + dx, cy);
        fillPath(g, wave, through, alpha);
        strokePath(g, wave, through, 1.0f - t, 1.0f);
    }
    setValue3(1.0f);
}

GUI_PhaserVisualizer::GUI_PhaserVisualizer(IEffect* shownEffect)
    : GUI_FX_Visualization(shownEffect) {}

void GUI_PhaserVisualizer::paint(juce::Graphics& g) {
    using P = fx::PhaserParam;
    const auto area = getArea();
    if (area.isEmpty())
        return;
    setValue1(readParameter(effect, P::wet));
    const float rate = readParameter(effect, P::rate);
    const float height = visuals::phaserHeight(rate, readParameter(effect, P::depth));
    const float echo = readParameter(effect, P::feedback);
    const auto wave = visuals::phaserWave(visuals::phaserPeriod(rate));
    const float w = area.getWidth(), x0 = area.getX(), cy = area.getCentreY();
    const auto body = juce::AffineTransform::scale(w, height * area.getHeight());
    setValue3(1.0f);
    fillPath(g, wave, body.translated(x0, cy), 1.0f);
    setValue3(1.5f);
    // The echo is the same wave, stretched and flattened about its own origin before it moves into
    // the area; scaling after the move would shift it too. Both echoes fade with the feedback and
    // are gone at 0. They lie over the fill and under the main outline.
    strokePath(g, wave, body.scaled(1.05f, 0.9f).translated(x0 + 0.025f * w, cy), 0.375f * echo,
               1.0f);
    setValue3(1.25f);
    strokePath(g, wave, body.scaled(1.025f, 0.95f).translated(x0 + 0.0125f * w, cy), 0.75f * echo,
               1.0f);
    setValue3(1.0f);
    strokePath(g, wave, body.translated(x0, cy), 1.0f, 1.0f);
}

GUI_DistortionVisualizer::GUI_DistortionVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

void GUI_DistortionVisualizer::draw(juce::Graphics& g) {
    using P = fx::DistortionParam;
    if (!hasArea())
        return;
    setValue1(readParameter(effect, P::wet));
    phase = visuals::wrapPhase(phase + scrollStep);
    const float drive = readParameter(effect, P::drive);
    const auto wave =
        visuals::distortionWave(readParameter(effect, P::tone), drive,
                                readParameter(effect, P::output), phase, getArea().getWidth());
    setValue3(1.0f + 0.5f * drive);
    paintCurve(g, wave, getTransform(), visuals::levelScale(levels));
}

GUI_DegraderVisualizer::GUI_DegraderVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

void GUI_DegraderVisualizer::draw(juce::Graphics& g) {
    using P = fx::DegraderParam;
    if (!hasArea())
        return;
    setValue1(readParameter(effect, P::wet));
    phase = visuals::wrapPhase(phase + scrollStep);
    const float distortion = readParameter(effect, P::distortion);
    const auto wave =
        visuals::degraderWave(readParameter(effect, P::rate), readParameter(effect, P::bits),
                              distortion, phase, getArea().getWidth());
    setValue3(0.5f * distortion + 1.0f);
    paintCurve(g, wave, getTransform(), visuals::levelScale(levels));
}

GUI_FuzzerVisualizer::GUI_FuzzerVisualizer(IEffect* shownEffect, LevelPair* pair)
    : ProbePicture(shownEffect, pair, std::make_unique<fx::Fuzzer>()) {}

void GUI_FuzzerVisualizer::applySettings() {
    using P = fx::FuzzerParam;
    // The first list gives the private fuzzer fixed values: fully wet, with the cuts at their
    // ends. The second names the parameters in which it follows the shown one. The shown wet level
    // therefore doesn't bend the curve and only reaches value 1 in draw.
    settle({{P::dry, 0.0f}, {P::wet, 1.0f}, {P::lowCut, 0.0f}, {P::highCut, 1.0f}},
           {P::distortion, P::fuzz});
}

ProbePicture::Placement GUI_FuzzerVisualizer::place(juce::Rectangle<float> area) const {
    const float w = area.getWidth();
    // The range and the rectangle are both 1.2 long, so 0 and 1 fall on the area's edges and the
    // curve runs on past either side. In an area 200 wide it starts 20 to the left and spans 240.
    return {-0.1f, 1.1f, {area.getX() - 0.1f * w, area.getY(), 1.2f * w, area.getHeight()}};
}

void GUI_FuzzerVisualizer::draw(juce::Graphics& g) {
    using P = fx::FuzzerParam;
    if (!hasArea())
        return;
    setValue1(readParameter(effect, P::wet));
    setValue3(1.0f +
              0.5f * (readParameter(effect, P::distortion) + readParameter(effect, P::fuzz)));
    phase = visuals::wrapPhase(phase + scrollStep);
    // No transform is needed, as place has already put the curve into the area's coordinates.
    paintCurve(g, processProbe(), {}, visuals::levelScale(levels));
}

} // namespace Kivo
