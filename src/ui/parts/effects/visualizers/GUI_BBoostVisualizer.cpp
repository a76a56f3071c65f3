/*
 * Draws the frequency response of a band boost by measuring it instead of computing it from a
 * formula. When one of the effect's first four parameters changes, refresh copies them into a
 * private equalizer, sends an impulse through it and has the model turn the result into decibels
 * per bin. The paths are then rebuilt from that stored response, which is all a resize needs.
 * Until the first measurement the response is zero throughout, a flat line.
 */
#include "ui/parts/effects/visualizers/GUI_BBoostVisualizer.h"

#include "dsp/effects/units/eq/BandBoost.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"
#include "ui/widgets/visuals/FilterResponseModel.h"

namespace Kivo {
namespace visuals {

juce::Path boostOutline(const std::vector<float>& decibels, float binHz, float width,
                        float height) {
    constexpr float lowest = 20.0f, highest = 20000.0f, range = 30.0f, pixelsPerPoint = 3.0f;
    juce::Path path;
    // Written as a negated test so that a NaN size is refused too. Fewer than two bins would leave
    // nothing to draw, as bin 0 is skipped.
    if (!(width > 0.0f && height > 0.0f) || decibels.size() < 2)
        return path;
    const float span = std::log10(highest) - std::log10(lowest);
    path.startNewSubPath(-1.0f, height / 2.0f);
    float lastX = -1000.0f, pending = 5000.0f;
    const size_t n = decibels.size();
    // Starts at bin 1 because 0 Hz has no place on a logarithmic axis.
    for (size_t k = 1; k < n; ++k) {
        const float hz = float(k) * binHz;
        const float x = (std::log10(hz) - std::log10(lowest)) * width / span;
        const float db = withinRange(decibels[k], -1000.0f, 1000.0f);
        // 0 dB lies at half height and 30 dB either way reaches an edge: at a height of 60, +12 dB
        // gives y = 18.
        const float y = height - std::clamp(db + range, 0.0f, 2.0f * range) * height / (2 * range);
        // High bins crowd together, so points closer than three pixels are merged and the loudest
        // one, with the smallest y, is kept; narrow peaks survive. The last bin is drawn whatever
        // its distance.
        pending = std::min(pending, y);
        if (x - lastX >= pixelsPerPoint || k + 1 == n) {
            path.lineTo(x, std::min(height - 0.5f, pending) + 1.5f);
            lastX = x;
            pending = 5000.0f;
        }
    }
    path.lineTo(width + 1.0f, height / 2.0f);
    return path.createPathWithRoundedCorners(3.0f);
}

} // namespace visuals

namespace {
constexpr float pictureRate = 44100.0f;
}

GUI_BBoostVisualizer::GUI_BBoostVisualizer(IEffect* boost)
    : GUI_FX_Visualization(boost), model(std::make_unique<FilterResponseModel>(pictureRate)),
      copy(std::make_unique<fx::LMH_Equalizer>()),
      response(size_t(FilterResponseModel::numPoints), 0.0f),
      left(size_t(FilterResponseModel::size)), right(size_t(FilterResponseModel::size)) {
    // The copy must run at the rate the model and the bin widths assume, whatever rate the effect
    // itself runs at.
    copy->setSampleRate(pictureRate);
}

GUI_BBoostVisualizer::~GUI_BBoostVisualizer() = default;

void GUI_BBoostVisualizer::refresh() {
    GUI_FX_Visualization::refresh();
    if (effect == nullptr)
        return;
    std::array<float, 4> now{};
    for (int i = 0; i < 4; ++i)
        now[size_t(i)] = visuals::withinRange(effect->getParameter(ParamIndex(i)));
    if (now == shown)
        return;
    shown = now;
    measure();
    rebuildPaths();
    repaint();
}

void GUI_BBoostVisualizer::measure() {
    for (int i = 0; i < 4; ++i)
        copy->setParameter(ParamIndex(i), std::max(shown[size_t(i)], 0.0f));
    // Resetting clears what the previous impulse left in the filters, which would otherwise leak
    // into this response.
    copy->reset();
    std::ranges::fill(left, 0.0f);
    std::ranges::fill(right, 0.0f);
    // Both channels get the same unit impulse, but only the left is measured.
    left[0] = right[0] = 1.0f;
    copy->process({left, right});
    model->measure(left, response);
}

float GUI_BBoostVisualizer::decibelsAt(float hz) const {
    const float binHz = 0.5f * pictureRate / float(FilterResponseModel::numPoints);
    // Takes the nearest bin without interpolating: with bins 10 Hz apart, 26 Hz reads bin 3.
    // Frequencies beyond either end read the end bin.
    const auto bin = size_t(std::clamp(std::round(hz / binHz), 0.0f, float(response.size() - 1)));
    return response[bin];
}

void GUI_BBoostVisualizer::resized() {
    GUI_FX_Visualization::resized();
    rebuildPaths();
}

void GUI_BBoostVisualizer::rebuildPaths() {
    const float binHz = 0.5f * pictureRate / float(FilterResponseModel::numPoints);
    outline = visuals::boostOutline(response, binHz, float(getWidth()), float(getHeight()));
    fill = outline;
    // The outline starts and ends at half height, so closing it fills between the curve and the
    // middle line, not down to the bottom.
    fill.closeSubPath();
}

void GUI_BBoostVisualizer::paint(juce::Graphics& g) {
    if (outline.isEmpty())
        return;
    fillPathShaded(g, fill, {}, 1.0f);
    strokePath(g, outline, {}, 1.0f, 1.0f);
}

} // namespace Kivo
