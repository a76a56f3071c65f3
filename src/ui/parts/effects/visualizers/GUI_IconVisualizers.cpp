/*
 * Draws a unit's icon with a glow that follows the peak of its output. Both refresh and paint
 * raise the shared activity from the tap, but only paint lets it fall, after drawing. refresh
 * compares the current Look with the one last drawn and asks for a repaint when they differ
 * visibly. The delay and reverb classes supply that Look through lookNow, taking the icon from
 * their preset block and the hue from the running effect.
 */
#include "ui/parts/effects/visualizers/GUI_IconVisualizers.h"

#include "dsp/effects/reverb/ReverbEngine.h"
#include "dsp/effects/units/delay/Delay.h"
#include "engine/effects/GroupMeters.h"
#include "model/effects/UnitPresets.h"
#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"
#include "ui/widgets/visuals/VisualizerGain.h"

#include <array>
#include <cmath>
#include <limits>

namespace Kivo {
namespace visuals {
namespace {

constexpr std::array<std::string_view, 5> delayModes{"mono", "stereo", "cross", "pingpong",
                                                     "widener"};
constexpr std::array<std::string_view, 8> reverbModels{"room",  "hall", "arena", "nuclear",
                                                       "solar", "nova", "space", "singularity"};

// Only a listed name becomes an icon name: "hall" gives "fx/reverb-hall". Other text gives an
// empty string, for which paint draws no icon.
template <size_t size>
juce::String listedIcon(const char* prefix, const std::array<std::string_view, size>& names,
                        std::string_view name) {
    for (const auto listed : names)
        if (listed == name)
            return juce::String(prefix) + juce::String(listed.data(), listed.size());
    return {};
}

} // namespace

juce::String delayIconName(std::string_view mode) {
    return listedIcon("fx/delay-", delayModes, mode);
}

juce::String reverbIconName(std::string_view model) {
    return listedIcon("fx/reverb-", reverbModels, model);
}

} // namespace visuals

namespace {

constexpr int glowRadius = 15;
/// A peak this far below full scale already lights the icon fully.
constexpr float peakBoost = 10.0f;
constexpr float delayMargin = 0.18f, roomMargin = 0.25f, modelMargin = 0.15f;
constexpr float hueTurns = 12.0f;
constexpr float shadowWhite = 0.25f;
/// Below half a step of a colour channel the glow and the fill's blend no longer show.
constexpr float invisibleGlow = 1.0f / 512.0f;

} // namespace

GUI_GlowingIconVisualizer::GUI_GlowingIconVisualizer(IEffect* shownEffect, FXUnitTaps* unitTaps)
    : GUI_FX_Visualization(shownEffect), taps(unitTaps) {}

// Taking the maximum means a quieter peak cannot pull the level down, and a peak found by refresh
// is kept until paint shows it. Without taps the peak counts as 0.
void GUI_GlowingIconVisualizer::takePeak() {
    const float peak = taps != nullptr ? taps->output.readPeak() : 0.0f;
    activity = std::max(activity, OSHelpers::getVisualizerScale2(peakBoost * peak));
}

// The activity alone has a tolerance, 1/512. As the comparison is with the last drawn look and not
// the last tick, small changes add up until they show.
bool GUI_GlowingIconVisualizer::Look::looksLike(const Look& other) const {
    return icon == other.icon && margin == other.margin && hueShift == other.hueShift &&
           enabled == other.enabled && glow == other.glow && text == other.text &&
           std::abs(activity - other.activity) < invisibleGlow;
}

void GUI_GlowingIconVisualizer::refresh() {
    takePeak();
    // Nothing is recorded before the first paint, so the first refresh always asks for one.
    if (!drawn || !drawn->looksLike(lookNow()))
        repaint();
}

void GUI_GlowingIconVisualizer::paint(juce::Graphics& g) {
    // A paint takes what the tap held since the last one.
    takePeak();
    // Taken once, before the level falls at the end, so the record matches what is on the screen.
    // The gap that the fall leaves, when it is 1/512 or more, makes the next refresh ask for
    // another paint.
    const auto look = lookNow();
    drawn = look;
    const auto bounds = getLocalBounds().toFloat();
    setValue1(look.activity);
    if (look.icon.isNotEmpty() && !bounds.isEmpty()) {
        const auto& path =
            getAssetSvgIcon(look.icon, juce::RectanglePlacement::centred, bounds, look.margin);
        if (!path.isEmpty()) {
            auto glow = look.glow;
            // At full activity the glow is a quarter white, its saturation is then doubled up to
            // the limit of 1, and its alpha is unchanged. At activity 0, or when disabled, the
            // alpha is 0 and no glow shows.
            glow = blendColours(glow, juce::Colours::white, look.activity * shadowWhite);
            glow =
                glow.withSaturation(std::min(glow.getSaturation() * (look.activity + 1.0f), 1.0f))
                    .withRotatedHue(look.hueShift)
                    .withMultipliedAlpha(look.enabled ? look.activity : 0.0f);
            // The glow must be rendered before the path is filled, or it would cover the icon.
            shadow.render(g, path, glow, glowRadius);
            g.setColour(
                blendColours(look.text, juce::Colours::white, look.enabled ? look.activity : 0.0f));
            g.fillPath(path);
        }
    }
    // Stands outside the tests above, so the level falls even when there is no icon to draw.
    OSHelpers::smoothVisualizerScalar(activity, visuals::levelDecay);
    // A fall without end would draw the icon again on every tick after the last echo.
    if (activity < invisibleGlow)
        activity = 0.0f;
}

GUI_DelayVisualizer::GUI_DelayVisualizer(IEffect* shownEffect, const DELAY_PRESET& delayBlock,
                                         FXUnitTaps* unitTaps)
    : GUI_GlowingIconVisualizer(shownEffect, unitTaps), block(delayBlock) {}

// Drops the glow at once instead of letting it fade, and skips the repaint when the level is
// already zero.
void GUI_DelayVisualizer::reset() {
    if (std::abs(activity) <= std::numeric_limits<float>::min())
        return;
    activity = 0.0f;
    repaint();
}

GUI_GlowingIconVisualizer::Look GUI_DelayVisualizer::lookNow() const {
    // A modulation of 1 turns the hue back by a twelfth of the circle, 30 degrees.
    const float hue = -visuals::readParameter(effect, fx::DelayParam::modulation) / hueTurns;
    // Margin, hue and activity are neighbouring floats, so a swapped order would still compile and
    // must be kept in step with Look.
    return {visuals::delayIconName(block.mode.view()),
            delayMargin,
            hue,
            activity,
            isEnabled(),
            findColour(getColourId(), true),
            findColour(Colour::text, true)};
}

GUI_ReverbVisualizer::GUI_ReverbVisualizer(IEffect* shownEffect, const REVERB_PRESET& reverbBlock,
                                           FXUnitTaps* unitTaps)
    : GUI_GlowingIconVisualizer(shownEffect, unitTaps), block(reverbBlock) {}

GUI_GlowingIconVisualizer::Look GUI_ReverbVisualizer::lookNow() const {
    // The same name selects the icon and the margin: "room" gets 0.25, every other model 0.15.
    const auto model = block.model.view();
    const float hue = -visuals::readParameter(effect, fx::ReverbParam::modulation) / hueTurns;
    return {visuals::reverbIconName(model),
            model == "room" ? roomMargin : modelMargin,
            hue,
            activity,
            isEnabled(),
            findColour(getColourId(), true),
            findColour(Colour::text, true)};
}

} // namespace Kivo
