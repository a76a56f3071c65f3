// The equaliser band's picture: its curve agrees with the running band, it is flat where the band
// is, it holds its sampling rules on narrow pictures and bad values, and the panel rebuilds it
// when the band changes.

#include "dsp/effects/units/eq/Equalizer.h"
#include "engine/effects/FXGroupEffects.h"
#include "support/Audio.h"
#include "support/SubBlocks.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/units/GUI_FX_Equalizer.h"
#include "ui/parts/effects/visualizers/GUI_EQVisualizer.h"

#include <cmath>
#include <limits>

namespace Kivo::test {
namespace {

using Shape = fx::Equalizer::Shape;
using visuals::EqBandSettings;

// Measures equaliser bands by running audio through them and compares the result with the curve
// that the picture code computes from the same band's settings. The first tests build paths and
// pictures directly, with pointsOf turning a path into points to check against pixel positions
// worked out by hand. The last one goes through the whole chain instead: a control moves, the
// engine plays so that the band takes the value, the panel ticks, and the curve's top edge is read
// back.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Turns readable units into the band's parameter values, with shape and q passed as they are.
// Frequency is a share of 22050 Hz, so 1000 Hz becomes about 0.045. Gain maps -24 to +24 dB onto 0
// to 1: -18 dB gives 0.125, 0 dB gives 0.5 and 12 dB gives 0.75.
void select(fx::Equalizer& band, Shape shape, float hz, float decibels, float q) {
    band.setParameter(fx::Equalizer::Param::type, float(shape));
    band.setParameter(fx::Equalizer::Param::frequency, hz / 22050.0f);
    band.setParameter(fx::Equalizer::Param::q, q);
    band.setParameter(fx::Equalizer::Param::gain, (decibels + 24.0f) / 48.0f);
}

/// The points of a path that starts once and goes on in lines.
std::vector<juce::Point<float>> pointsOf(const juce::Path& path) {
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it(path); it.next();) {
        if (it.elementType == juce::Path::Iterator::closePath)
            continue;
        // A sub-path may start at the first point and nowhere else, so a curve broken into pieces
        // fails here even when its points are right.
        EXPECT_EQ(it.elementType == juce::Path::Iterator::startNewSubPath, points.empty());
        points.push_back({it.x1, it.y1});
    }
    return points;
}

TEST(EQVisualizer, TheCurveIsTheRunningBandsResponseAtItsFrequencyAndAnOctaveEitherSide) {
    const struct {
        Shape shape;
        float hz, decibels, q;
    } bands[] = {
        {Shape::peak, 1000, 12, 1},      {Shape::peak, 250, -18, 0.5f},
        {Shape::lowShelf, 400, 9, 0.7f}, {Shape::highShelf, 3000, -12, 1},
        {Shape::lowPass, 2000, 0, 2},    {Shape::notch, 800, 0, 1},
        {Shape::bandPass, 1200, 6, 1},
    };
    for (const auto& b : bands) {
        SCOPED_TRACE(testing::Message() << int(b.shape) << " at " << b.hz);
        fx::Equalizer band;
        band.setSampleRate(float(defaultRate));
        select(band, b.shape, b.hz, b.decibels, b.q);
        StereoSignal signal{impulse(0.5), impulse(0.5)};
        forEachSubBlock(signal, [&](StereoBlock block, int) { band.process(block); });

        const auto settings = visuals::readEqBand(band);
        const auto coefficients =
            fx::Equalizer::computeBand(settings.shape, settings.hz, settings.decibels, settings.q,
                                       GUI_EQVisualizer::pictureRate);
        for (const float hz : {b.hz / 2, b.hz, b.hz * 2}) {
            // The floor of -100 dB matches the one the curve keeps. Without it the centre of the
            // notch, where almost nothing passes, would compare a huge negative number with the
            // curve's limit.
            const double heard = std::max(-100.0, toDecibels(responseAt(signal.left, hz)));
            EXPECT_NEAR(visuals::eqCurveDecibels(coefficients, hz), heard, 0.25) << hz << " Hz";
        }
    }
}

TEST(EQVisualizer, APeakOfNoGainIsAFlatLineAtTheCentreAndThePeakIsDrawnAtItsFullHeight) {
    const float width = 300, height = 101;
    const auto flat = pointsOf(visuals::buildEqCurve({5, 1000, 0, 1}, width, height, false));
    // One sample per pixel, the last one at most a rounding past the edge.
    ASSERT_GE(flat.size(), size_t(width));
    ASSERT_LE(flat.size(), size_t(width) + 1);
    for (const auto& p : flat)
        EXPECT_NEAR(p.y, height / 2, 1e-3);
    // The closed shape of a flat band has no height, so the fill closes along the centre line.
    // Closed along the bottom edge, it would be half the picture high.
    EXPECT_NEAR(visuals::buildEqCurve({5, 1000, 0, 1}, width, height, true).getBounds().getHeight(),
                0.0f, 1e-3);

    // +12 dB is a quarter of the way down from the top margin.
    const auto peak = pointsOf(visuals::buildEqCurve({5, 1234, 12, 1}, width, height, false));
    float highest = height;
    for (const auto& p : peak)
        highest = std::min(highest, p.y);
    // With a height of 101 this is 0.25 * 98.5 + 1.25 = 25.875. The same formula puts 0 dB at 0.5
    // * 98.5 + 1.25 = 50.5, which is the centre.
    EXPECT_NEAR(highest, 12.0f / 48.0f * (height - 2.5f) + 1.25f, 1e-2);

    // A cut deeper than 100 dB stops there, far below the picture.
    const auto notch = pointsOf(visuals::buildEqCurve({4, 1000, 0, 0.1f}, width, height, false));
    float lowest = 0;
    for (const auto& p : notch)
        lowest = std::max(lowest, p.y);
    // The top margin stands for +24 dB, so -100 dB lies 124 dB below it: 124 / 48 * 98.5 + 1.25 is
    // about 255.7, in a picture only 101 high.
    EXPECT_LE(lowest, 124.0f / 48.0f * (height - 2.5f) + 1.25f + 1e-2);
}

TEST(EQVisualizer, NarrowPicturesAndBadValuesStayFiniteAndInsideTheirSampling) {
    // A picture one pixel wide still has its single sample. The closed form adds two points to it,
    // and the closing element is not counted because pointsOf skips it.
    EXPECT_EQ(pointsOf(visuals::buildEqCurve({}, 1, 50, false)).size(), 1u);
    EXPECT_EQ(pointsOf(visuals::buildEqCurve({}, 1, 50, true)).size(), 3u);
    for (const auto size : {juce::Point<float>{0, 50}, {50, 0}, {0, 0}})
        EXPECT_TRUE(visuals::buildEqCurve({}, size.x, size.y, true).isEmpty());

    fx::Equalizer unset; // a band that its group has not set up draws nothing
    GUI_EQVisualizer blank(&unset);
    blank.setSize(100, 40);
    EXPECT_TRUE(blank.getLinePath().isEmpty());

    // These serve both as the type and as the value of the other three parameters, so 81 bands are
    // tried, each at four widths. They cover values that are not numbers, below the range, inside
    // it and far above it.
    const float values[] = {nan, -infinity, infinity, -3, 0, 0.5f, 1, 40, 1e30f};
    for (const float type : values)
        for (const float value : values) {
            fx::Equalizer band;
            band.setParameter(fx::Equalizer::Param::type, type);
            for (const auto name : {fx::Equalizer::Param::frequency, fx::Equalizer::Param::q,
                                    fx::Equalizer::Param::gain})
                band.setParameter(name, value);
            GUI_EQVisualizer picture(&band);
            for (const int w : {0, 1, 2, 160}) {
                picture.setSize(w, w / 2 + 1);
                for (const auto* path : {&picture.getFillPath(), &picture.getLinePath()})
                    for (const auto& p : pointsOf(*path))
                        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y))
                            << type << " " << value << " at " << w;
                // A picture of width 0 still needs an image of at least one pixel to be painted
                // into, hence the lower limit on the width.
                juce::Image image(juce::Image::ARGB, std::max(w, 1), w / 2 + 2, true);
                juce::Graphics g(image);
                picture.paintEntireComponent(g, false);
            }
        }
}

using EQVisualizerPanel = PanelTest;

TEST_F(EQVisualizerPanel, TheCurveIsRebuiltWhenTheBandsGainChanges) {
    auto& panel = show<GUI_FX_Equalizer>(OSHelpers::FX::FXId::eq1, mainFxGroup);
    // The shape is written straight into the record, so the controls are refreshed and the engine
    // updated before anything is played. The test needs a peak because its gain lifts the curve
    // above the centre.
    chain(mainFxGroup).eq[0].shape = EQ_BAND::Shape::peak;
    context.binder.refreshAll();
    engine().update();
    const auto topOf = [&] {
        play(0.05, 0.05); // the band takes its values as it plays
        panel.updateDisplay();
        return panel.visualizer.getLinePath().getBounds().getY();
    };
    move(panel.gain, 0);
    const float centre = panel.visualizer.getHeight() / 2.0f;
    EXPECT_NEAR(topOf(), centre, 0.5f);
    move(panel.gain, 120);
    EXPECT_LT(topOf(), centre - 2);
    const float raised = topOf(); // nothing changed: the curve stays as built
    // The comparison is exact on purpose: playing and ticking again with the same gain must not
    // shift the curve by even a rounding.
    EXPECT_EQ(topOf(), raised);
}

} // namespace
} // namespace Kivo::test
