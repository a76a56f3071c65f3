/*
 * Paints the three columns and turns a press on one into an edit of its band's switch. On each
 * paint, draw reads the ratios and thresholds from the effect and the gains from the meters, then
 * hands each column to drawBand, which uses nothing but its arguments. Whether a band is on is
 * read from the preset block. The hidden buttons copy that state once, at construction, and from
 * then on carry a toggle out to whoever listens to them.
 */
#include "ui/parts/effects/visualizers/GUI_OttVisualizer.h"

#include "dsp/effects/units/dynamics/OttCompressor.h"
#include "model/effects/UnitPresets.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {
namespace {

using P = fx::OttParam;
using visuals::readParameter;
constexpr float ruleInset = 3.0f, barThickness = 2.0f;
constexpr float greyBrightness = 0.375f;
constexpr float columnStarts[] = {0.0f, 0.334f, 0.667f};

// Drops the saturation, keeps the alpha and cuts the brightness to 0.375 of its value. It can
// apply twice: in a disabled picture, a band that is off goes from 0.8 to 0.3 and then to 0.1125,
// so it still looks darker than its neighbours.
juce::Colour greyOf(juce::Colour colour) {
    return juce::Colour::fromHSV(colour.getHue(), 0.0f, colour.getBrightness() * greyBrightness,
                                 colour.getFloatAlpha());
}

} // namespace

GUI_OttVisualizer::GUI_OttVisualizer(IEffect* shownEffect, OTTER_PRESET& otterBlock,
                                     fx::OttMeters* bandMeters)
    : TickedPicture(shownEffect), block(otterBlock), meters(bandMeters) {
    for (int band = 0; band < 3; ++band) {
        auto& button = switches[size_t(band)];
        button.setName(std::array{"lowOn", "midOn", "highOn"}[size_t(band)]);
        // Set without notification, so that building the picture does not count as an edit; the
        // buttons are then added as children without being made visible.
        button.setToggleState(switchOf(band) != 0, juce::dontSendNotification);
        addChildComponent(button);
    }
}

// Gives a reference into the preset itself, not a copy. Every index other than 0 and 1 lands on
// the high band, so isBandOn and toggleBand check the range before they ask.
int8_t& GUI_OttVisualizer::switchOf(int band) const {
    switch (band) {
    case 0:
        return block.lowOn;
    case 1:
        return block.midOn;
    default:
        return block.highOn;
    }
}

bool GUI_OttVisualizer::isBandOn(int band) const {
    return band >= 0 && band < 3 && switchOf(band) != 0;
}

void GUI_OttVisualizer::toggleBand(int band) {
    // A press in the gap between two columns arrives here as -1 and changes nothing.
    if (band < 0 || band >= 3)
        return;
    // As a click on a bound switch: the binder stores it and the panel commits it.
    switches[size_t(band)].setToggleState(switchOf(band) == 0, juce::sendNotificationSync);
    repaint();
}

void GUI_OttVisualizer::mouseDown(const juce::MouseEvent& event) {
    const auto area = getArea();
    const auto at = event.position;
    // The width is tested first because the share below divides by it.
    if (area.getWidth() <= 0.0f || at.y < area.getY() || at.y >= area.getBottom())
        return;
    toggleBand(visuals::ottBandAt(at.x / area.getWidth()));
}

void GUI_OttVisualizer::drawBand(juce::Graphics& g, juce::Rectangle<float> column,
                                 juce::Colour colour, float ratio, float threshold, float meter) {
    const float cw = column.getWidth(), ch = column.getHeight();
    // The lines keep a tenth of the column's width at rest and span all of it at meter 1; their
    // strength likewise runs from half to full.
    const float half = (0.9f * meter + 0.1f) * cw / 2.0f, cx = column.getCentreX();
    const float lit = 0.5f * meter + 0.5f;
    // The three line pairs close in from the top and bottom edges but stop short of the bars. At
    // height 90 and threshold 0.4 they lie 0, 9 and 18 from the edge and the bar 27; at threshold
    // 1 they all meet the bar at the edge.
    const float step = (1.0f - threshold) / 6.0f * ch;
    // Ratio 0 draws the three pairs equally strong at 0.6; ratio 1 spreads them to 0.2, 0.6 and
    // 1.0 from the outside in.
    const float alphas[] = {(0.6f - 0.4f * ratio) * lit, 0.6f * lit, (0.6f + 0.4f * ratio) * lit};
    for (int k = 0; k < 3; ++k) {
        g.setColour(colour.withMultipliedAlpha(alphas[k]));
        const float top = column.getY() + float(k) * step;
        const float bottom = column.getBottom() - float(k) * step;
        g.drawLine(cx - half, top, cx + half, top, 1.0f);
        g.drawLine(cx - half, bottom, cx + half, bottom, 1.0f);
    }
    g.setColour(colour.withMultipliedAlpha(lit));
    const float middle = column.getCentreY(), reach = ch / 2.0f * threshold;
    g.drawLine(column.getX(), middle - reach, column.getRight(), middle - reach, barThickness);
    g.drawLine(column.getX(), middle + reach, column.getRight(), middle + reach, barThickness);
}

void GUI_OttVisualizer::draw(juce::Graphics& g) {
    const float width = float(getWidth()), height = float(getHeight());
    const auto area = getArea();
    if (area.isEmpty())
        return;
    setValue1(readParameter(effect, P::wet));
    g.setColour(findColour(getColourId(), true));
    // Truncated to whole units: a width of 100 puts the dividers at 33 and 66. The max keeps a
    // line's lower end from rising above its upper one when the height is under 6.
    for (const float x : {std::trunc(width / 3.0f), std::trunc(2.0f * width / 3.0f)})
        g.drawLine(x, ruleInset, x, std::max(height - ruleInset, ruleInset));

    auto colour = blendColours(findColour(Colour::text, false), findColour(Colour::text, true),
                               4.0f * getAmount());
    if (!isEnabled())
        colour = greyOf(colour);

    // Without meters the gains stay 0, which draws the lines at their resting width.
    std::array<float, fx::OttMeters::numMeters> gains{};
    if (meters != nullptr)
        gains = meters->read();

    const float inner = std::max(area.getWidth() - 4.0f, 0.0f);
    const P ratios[] = {P::lowRatio, P::midRatio, P::highRatio};
    const P thresholds[] = {P::lowThreshold, P::midThreshold, P::highThreshold};
    for (int band = 0; band < 3; ++band) {
        // For an area 304 wide, inner is 300 and the columns start 5, 105.2 and 205.1 from its
        // left, each 93.9 wide. The max calls keep a very small area from giving negative sizes.
        const juce::Rectangle<float> column{
            area.getX() + 5.0f + inner * columnStarts[band], area.getY() + 1.0f,
            std::max(0.333f * inner - 6.0f, 0.0f), std::max(area.getHeight() - 2.0f, 0.0f)};
        drawBand(g, column, isBandOn(band) ? colour : greyOf(colour),
                 readParameter(effect, ratios[band]), readParameter(effect, thresholds[band]),
                 visuals::ottMeterShare(gains[size_t(band)]));
    }
}

} // namespace Kivo
