/*
 * Times an equaliser picture in two separate halves, building its curves from the effect's
 * settings and painting the component, and gives each as a mean per run.
 */
#include "VisualiserCost.h"

#include "Measure.h"
#include "dsp/effects/units/eq/Equalizer.h"
#include "ui/pages/effects/visualisers/GUI_EQVisualizer.h"

namespace Kivo::bench {
namespace {

/// The picture's place in an equaliser panel of the inspector.
constexpr int width = 406, height = 50;
/// Runs that one measurement averages over.
constexpr int runs = 200;

} // namespace

VisualiserCost measureVisualisers(int repeats) {
    fx::Equalizer band;
    band.setParameter(fx::Equalizer::Param::type, float(fx::Equalizer::Shape::peak));
    // The frequency is given as a share of 22050 Hz, so 1000 Hz is about 0.045.
    band.setParameter(fx::Equalizer::Param::frequency, 1000.0f / 22050.0f);
    band.setParameter(fx::Equalizer::Param::q, 1.0f);
    band.setParameter(fx::Equalizer::Param::gain, 0.75f);
    GUI_EQVisualizer picture(&band);
    picture.setSize(width, height);
    // One image serves all the paints, which keeps its allocation out of the figure.
    juce::Image image(juce::Image::ARGB, width, height, true);

    VisualiserCost cost;
    double rebuild = 0.0, paint = 0.0;
    for (int r = 0; r < repeats; ++r) {
        double start = threadSeconds();
        for (int i = 0; i < runs; ++i) {
            const auto settings = visuals::readEqBand(band);
            // The last argument chooses between the filled shape and the line; a run builds both.
            const auto fill = visuals::buildEqCurve(settings, width, height, true);
            const auto line = visuals::buildEqCurve(settings, width, height, false);
            juce::ignoreUnused(fill, line);
        }
        rebuild += threadSeconds() - start;

        start = threadSeconds();
        for (int i = 0; i < runs; ++i) {
            juce::Graphics g(image);
            picture.paintEntireComponent(g, false);
        }
        paint += threadSeconds() - start;
    }
    // Turns total seconds into microseconds per run: 5 repeats make 1000 runs, so a total of 0.002
    // s gives 2 µs.
    const double each = 1e6 / double(runs * std::max(repeats, 1));
    cost.eqRebuildUs = rebuild * each;
    cost.eqPaintUs = paint * each;
    return cost;
}

} // namespace Kivo::bench
