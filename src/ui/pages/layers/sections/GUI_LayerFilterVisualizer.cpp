/*
 * Measures a layer filter's response and keeps it as a drawable outline. refresh() compares the
 * record's four values with those last drawn; on a change measure() runs an impulse through a
 * filter of its own and buildPath() turns the gains into a path, which paint() fills and strokes.
 * resized() reuses the gains already measured. The record is held by reference, so it must outlive
 * the component.
 */
#include "ui/pages/layers/sections/GUI_LayerFilterVisualizer.h"

#include "dsp/filters/LayerFilter.h"
#include "model/preset/Layer.h"
#include "ui/graphics/Colours.h"

#include <cmath>

namespace {

constexpr float displayRange = 60.0f; ///< dB from the bottom to the top of the plot, doubled
constexpr float clampedRange = 60.0f; ///< gains beyond ± this are held there
constexpr float thinningStep = 3.0f;  ///< pixels between the outline's points
constexpr float lineOffset = 1.5f;    ///< keeps the line clear of the edges
constexpr float noLevel = 5000.0f;
constexpr float levelOf(int8_t value) {
    return float(value) / 127.0f;
}

} // namespace

GUI_LayerFilterVisualizer::GUI_LayerFilterVisualizer(const FILTER_PRESET& filter) : record(filter) {
    setColourId(Kivo::Colour::fx1);
    setInterceptsMouseClicks(false, false);
}

GUI_LayerFilterVisualizer::~GUI_LayerFilterVisualizer() = default;

// The property is read on each call: paint() follows a change at once, the stored outline at the
// next size change or measurement.
float GUI_LayerFilterVisualizer::inset() const {
    return float(getProperties().getWithDefault("inset", defaultInset));
}

void GUI_LayerFilterVisualizer::measure(const FILTER_PRESET& filter,
                                        Kivo::FilterResponseModel& model, std::span<float> gains) {
    // Read through uint8_t, a stored -1 becomes 255, so no negative type can slip past the
    // comparison below.
    const int type = int(uint8_t(filter.type));
    if (type >= Kivo::numFilterTypes) {
        std::ranges::fill(gains, 0.0f);
        return;
    }
    auto module = Kivo::createFilter(Kivo::FilterType(type));
    module->setSampleRate(model.getSampleRate());
    module->noteOn(0);
    using Param = Kivo::FilterModule::Param;
    module->setParameter(Param::cutoff, levelOf(filter.cutoff));
    module->setParameter(Param::resonance, levelOf(filter.resonance));
    if (Kivo::getFilterTypeInfo(Kivo::FilterType(type)).model != Kivo::FilterModel::vowel)
        module->setParameter(Param::drive, levelOf(filter.drive));
    module->tick(0);

    std::vector<float> left(size_t(Kivo::FilterResponseModel::size), 0.0f), right(left);
    // A single 1 followed by zeros: the output is then the filter's impulse response, whose
    // spectrum is its gain at each frequency. Both channels get it, but the left one is measured.
    left[0] = right[0] = 1.0f;
    module->process({left, right}, 0);
    model.measure(left, gains);
}

juce::Path GUI_LayerFilterVisualizer::buildPath(std::span<const float> gains, float sampleRate,
                                                float width, float height, float inset) {
    juce::Path outline;
    const int count = int(gains.size());
    const float plotWidth = width - 2.0f * inset, plotHeight = height - 2.0f * inset;
    if (count >= 2) {
        const float low = std::log10(Kivo::FilterResponseModel::minFrequency);
        const float span = std::log10(Kivo::FilterResponseModel::maxFrequency) - low;
        // The bins cover 0 Hz to half the sample rate evenly: 1024 of them at 44100 Hz lie about
        // 21.5 Hz apart. On the logarithmic axis bin 0 would lie at minus infinity, so drawing
        // starts at bin 1.
        const float binWidth = 0.5f * sampleRate / float(count);
        const auto xOf = [&](int bin) {
            return (std::log10(float(bin) * binWidth) - low) / span * plotWidth;
        };
        const auto yOf = [&](int bin) {
            const float gain = gains[size_t(bin)];
            const float held = gain < -clampedRange  ? 0.0f
                               : gain > clampedRange ? 2.0f * clampedRange
                                                     : gain + clampedRange;
            // The plot shows ±30 dB: at a height of 100, 0 dB gives 150 - 100 = 50, +30 dB gives 0
            // and -30 dB gives 100. Stronger values land outside and are cut off by paint()'s
            // clip.
            return 1.5f * plotHeight - held * plotHeight / displayRange;
        };
        outline.startNewSubPath(inset, std::min(yOf(1), noLevel) + lineOffset + inset);
        float lastX = xOf(1), highest = noLevel;
        for (int bin = 2; bin < count; ++bin) {
            // The highest point between two drawn ones is kept, so a narrow peak survives.
            highest = std::min(highest, yOf(bin));
            const float x = xOf(bin);
            // The last bin is drawn however close it lies, so the curve does not stop short of the
            // right edge.
            if (x - lastX >= thinningStep || bin == count - 1) {
                outline.lineTo(x + inset, highest + lineOffset + inset);
                lastX = x;
                highest = noLevel;
            }
        }
        outline = outline.createPathWithRoundedCorners(cornerSize);
    }
    // These corners lie 2 pixels outside the component, so the stroke of the bottom edge is not
    // seen. They are added after the rounding, which would bend them too.
    outline.lineTo(width + 2.0f, height + 2.0f);
    outline.lineTo(-2.0f, height + 2.0f);
    outline.closeSubPath();
    return outline;
}

void GUI_LayerFilterVisualizer::refresh() {
    GUI_FX_Visualization::refresh();
    const Drawn now{int(uint8_t(record.type)), levelOf(record.cutoff), levelOf(record.resonance),
                    levelOf(record.drive)};
    if (now == drawn && !points.empty())
        return;
    drawn = now;
    points.resize(size_t(Kivo::FilterResponseModel::numPoints));
    measure(record, model, points);
    ++measurements;
    path = buildPath(points, model.getSampleRate(), float(getWidth()), float(getHeight()), inset());
    repaint();
}

void GUI_LayerFilterVisualizer::resized() {
    GUI_FX_Visualization::resized();
    // A new size always needs a new outline, even when the filter has not changed.
    if (!points.empty())
        path = buildPath(points, model.getSampleRate(), float(getWidth()), float(getHeight()),
                         inset());
    refresh();
}

void GUI_LayerFilterVisualizer::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(findColour(Kivo::Colour::display, true));
    g.fillRoundedRectangle(bounds, cornerSize);

    const juce::Graphics::ScopedSaveState saved(g);
    const int margin = int(inset());
    const auto plot = getLocalBounds().reduced(margin);
    g.reduceClipRegion(
        plot.withWidth(std::max(plot.getWidth(), 0)).withHeight(std::max(plot.getHeight(), 0)));
    const auto colour = findColour(Kivo::Colour::text, true);
    const auto shown =
        isEnabled() ? colour : colour.withSaturation(0.0f).withMultipliedBrightness(0.375f);
    g.setGradientFill({shown.withMultipliedAlpha(fillAlpha), 0.0f, float(plot.getY()),
                       shown.withAlpha(0.0f), 0.0f, float(plot.getBottom()), false});
    g.fillPath(path);
    g.setColour(shown);
    g.strokePath(path, juce::PathStrokeType(lineThickness));
}
