/*
 * Turns live readings from an effect into shapes, afresh on each draw. Sweep and rotor positions
 * come from motion taps; the record and the vowel shape instead keep a phase of their own that
 * each draw moves on, so their speed follows the repaint rate. The three level-driven pictures
 * take their light or gain from the shared level pair and decay it once per draw, after that
 * reading. Paths that don't depend on live values are built beforehand and only transformed while
 * drawing.
 */
#include "ui/parts/effects/visualizers/AnalogVisualizers.h"

#include "dsp/core/Maths.h"
#include "dsp/effects/inserts/modulation/Rotary.h"
#include "dsp/effects/inserts/modulation/Wahwah.h"
#include "dsp/effects/units/vinyl/Vinylizer.h"
#include "dsp/filters/formants/VowelFilterCore.h"
#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {
namespace {

using visuals::readParameter;
// The share of a cycle the vowel shape's phase moves per draw at a gain of 1, so a full tremble
// then takes 20 draws.
constexpr float vowelTremble = 0.05f;
/// The record fills the height but for this margin on each side, in pixels.
constexpr float recordMargin = 1.5f;

/// Half the light of the level, and half always.
float halfLit(const LevelPair* levels) {
    // A level scale of 0 gives 0.5 and a scale of 1 gives 1, so the picture dims in silence but
    // never vanishes.
    return 0.5f * visuals::levelScale(levels) + 0.5f;
}

} // namespace

GUI_WahWahVisualizer::GUI_WahWahVisualizer(IEffect* shownEffect, MotionTaps sides)
    : TickedPicture(shownEffect), cutoffs(sides) {}

std::pair<float, float> GUI_WahWahVisualizer::getSweep() const {
    // The effect is needed as well as the taps, since the cutoffs are placed by its sample rate,
    // low cutoff and range. A pair of zeros gives both bars no height.
    if (effect == nullptr || !cutoffs.isSet())
        return {0.0f, 0.0f};
    const float rate = effect->getSampleRate();
    const float low = readParameter(*effect, WahwahParam::lowCutoff);
    const float range = readParameter(*effect, WahwahParam::range);
    return {visuals::wahSweepPosition(cutoffs.first->get(), rate, low, range),
            visuals::wahSweepPosition(cutoffs.second->get(), rate, low, range)};
}

void GUI_WahWahVisualizer::draw(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    if (bounds.isEmpty())
        return;
    setValue1(readParameter(effect, WahwahParam::mix));
    const auto [lp, rp] = getSweep();
    const float w = bounds.getWidth(), h = bounds.getHeight();
    // Two bars with a two-pixel gap: a width of 100 gives 49, 2 and 49. The clamps keep the sizes
    // from going negative in a very narrow picture.
    const float hw = std::max(w / 2.0f - 1.0f, 0.0f);
    const float w1 = std::min(w, hw), gap = std::min(w - w1, 2.0f), corner = hw / 2.0f;
    const auto bar = [&](float x, float width, float position) {
        // Position counts up from the bottom while y counts down: at a height of 40, a position of
        // 0.25 starts the bar at 30 and leaves it 10 tall.
        const float top = (1.0f - position) * h;
        return juce::Rectangle<float>{x, bounds.getY() + top, std::max(width, 0.0f),
                                      std::max(h - top, 0.0f)};
    };
    g.setColour(getLineColour(1.0f));
    const float cornerSize = std::min(corner, 0.5f * w1);
    g.fillRoundedRectangle(bar(bounds.getX(), w1, lp), cornerSize);
    g.fillRoundedRectangle(bar(bounds.getX() + w1 + gap, w - w1 - gap, rp), cornerSize);
}

GUI_RotaryVisualizer::GUI_RotaryVisualizer(IEffect* shownEffect, LevelPair* pair,
                                           MotionTaps drumAndHorn)
    : LevelPicture(shownEffect, pair), rotors(drumAndHorn) {}

void GUI_RotaryVisualizer::resized() {
    LevelPicture::resized();
    const auto centre = getArea().getCentre();
    const auto toCentre = juce::AffineTransform::translation(centre);
    // Both rotors are moved from the origin to the area's centre here, so that draw only has to
    // turn them about that point. The shapes depend on the height, so a resize must build them
    // again.
    large = visuals::rotaryRotor(true, getArea().getHeight());
    large.applyTransform(toCentre);
    small = visuals::rotaryRotor(false, getArea().getHeight());
    small.applyTransform(toCentre);
}

std::pair<float, float> GUI_RotaryVisualizer::getTurns() const {
    if (!rotors.isSet())
        return {0.0f, 0.0f};
    // The two taps use different units: the drum is a fraction of a turn and wraps, while the horn
    // is held within 0..16.
    return {visuals::wrapPhase(rotors.first->get()),
            visuals::withinRange(rotors.second->get(), 0.0f, 16.0f)};
}

void GUI_RotaryVisualizer::draw(juce::Graphics& g) {
    const auto area = getArea();
    if (!hasArea())
        return;
    // The light is taken before the decay, so this draw shows the levels as they stood.
    const float light = halfLit(levels);
    visuals::decayLevels(levels);
    const float mix = readParameter(effect, RotaryParam::mix);
    setValue1(mix);
    const auto [drum, horn] = getTurns();
    g.setColour(getLineColour(1.0f));
    // The ring's line grows from 0.8 to 1.1 pixels with the mix. The inset of 0.55 is half the
    // widest line, so the stroke stays inside the area.
    g.drawEllipse(area.getX() + 0.55f, area.getY() + 0.55f, std::max(area.getWidth() - 1.1f, 0.0f),
                  std::max(area.getHeight() - 1.1f, 0.0f), 0.3f * mix + 0.8f);
    const auto centre = area.getCentre();
    const auto turnLarge = juce::AffineTransform::rotation(twoPi * drum, centre.x, centre.y);
    fillPath(g, large, turnLarge, light);
    strokePath(g, large, turnLarge, light, 1.0f);
    // A sixteenth of a turn is pi / 8, so a horn value of 4 is a quarter turn and 16 a full one.
    const auto turnSmall = juce::AffineTransform::rotation(
        juce::MathConstants<float>::pi / 8.0f * horn, centre.x, centre.y);
    // Filling the small rotor with the background colour first hides the large rotor's lines
    // beneath it; the translucent fill alone would let them through.
    g.setColour(findColour(Colour::display, true));
    g.fillPath(small, turnSmall);
    fillPath(g, small, turnSmall, light);
    strokePath(g, small, turnSmall, light, 1.0f);
}

GUI_VinylizerVisualizer::GUI_VinylizerVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {
    label = getAssetSvgIcon("fx/vinyl-center-label", juce::RectanglePlacement::centred,
                            {0.0f, 0.0f, 1.0f, 1.0f});
    // Disc, label and spindle share a unit square centred on 0.5, so one transform places all
    // three at any size.
    disc.addEllipse(0.0f, 0.0f, 1.0f, 1.0f);
    spindle.addEllipse(0.465f, 0.465f, 0.07f, 0.07f);
}

void GUI_VinylizerVisualizer::draw(juce::Graphics& g) {
    using P = libFX::VinylParam;
    const float side = float(getHeight()) - 2.0f * recordMargin;
    if (side <= 0.0f || getWidth() <= 0)
        return;
    setValue1(readParameter(effect, P::mix));
    const float light = halfLit(levels);
    visuals::decayLevels(levels);
    // Stopping sets the rotation back to zero rather than freezing it, so the record starts from
    // the same angle when it runs again.
    rotation = running ? visuals::wrapPhase(
                             rotation + visuals::vinylStep(readParameter(effect, P::engineSpeed)))
                       : 0.0f;
    // Three swings per turn, each at most a hundredth of the record's side when the engine
    // parameter is 1. The same value shifts the record sideways and nudges its angle.
    const float wobble =
        fastSinf(3.0f * twoPi * rotation) * readParameter(effect, P::engine) * 0.01f;
    // The order matters: shift and turn happen in the unit square, about its middle, and only then
    // come the scale to pixels and the margin. A height of 103 gives a side of 100.
    const auto through = juce::AffineTransform::translation(wobble, 0.0f)
                             .rotated(twoPi * (rotation + wobble), 0.5f, 0.5f)
                             .scaled(side)
                             .translated(recordMargin, recordMargin);
    fillPath(g, label, through, light);
    strokePath(g, disc, through, light, 1.0f);
    strokePath(g, spindle, through, 0.5f * light, 1.0f);
}

GUI_VowelVisualizer::GUI_VowelVisualizer(IEffect* shownEffect, LevelPair* pair)
    : LevelPicture(shownEffect, pair) {}

float GUI_VowelVisualizer::getFaderPosition() const {
    return readParameter(effect, VowelFilterParam::fader);
}

void GUI_VowelVisualizer::draw(juce::Graphics& g) {
    using P = VowelFilterParam;
    const auto bounds = getLocalBounds().toFloat();
    if (bounds.isEmpty())
        return;
    const float gain = visuals::levelGain(levels);
    // The phase moves in proportion to the gain, so the shape holds still when the gain is 0.
    phase = visuals::wrapPhase(phase + vowelTremble * gain);
    const std::array<float, 5> vowels{
        readParameter(effect, P::vowel1), readParameter(effect, P::vowel2),
        readParameter(effect, P::vowel3), readParameter(effect, P::vowel4),
        readParameter(effect, P::vowel5)};
    auto shape = visuals::vowelShape(vowels, getFaderPosition(), phase);
    // The zoom is 45 percent of the height, give or take half a percent at a gain of 1: 90 pixels,
    // swaying by 1, for a height of 200.
    const float zoom = (0.45f + 0.005f * gain * fastSinf(twoPi * phase)) * bounds.getHeight();
    shape.applyTransform(juce::AffineTransform::scale(zoom).translated(bounds.getCentre()));
    setValue1(readParameter(effect, P::mix));
    // Brightness is halved and lifted, so 0 arrives as 0.5 and 1 as 1.
    setValue3(0.5f * readParameter(effect, P::brightness) + 0.5f);
    fillPath(g, shape, {}, gain);
    strokePath(g, shape, {}, gain, 1.0f);
    visuals::decayLevels(levels);
}

} // namespace Kivo
