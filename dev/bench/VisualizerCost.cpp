/*
 * Times the pictures of the effects. The equaliser's curves and paint are timed first, then the
 * band boost's response, and after them come rows of paint times for the insert types, the group
 * units and a full particle picture. The rows go through paintTime, which gives every picture the
 * same size and uses timeEach for the mean. Pictures hold pointers to their effects, levels and
 * taps, so those are declared first throughout and outlive them.
 */
#include "VisualizerCost.h"

#include "Measure.h"
#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/effects/reverb/ReverbWrapper.h"
#include "dsp/effects/units/delay/Delay.h"
#include "dsp/effects/units/dynamics/OttCompressor.h"
#include "dsp/effects/units/eq/BandBoost.h"
#include "dsp/effects/units/eq/Equalizer.h"
#include "dsp/effects/units/gate/Ducker.h"
#include "dsp/effects/units/vinyl/Vinylizer.h"
#include "dsp/filters/ButterworthFilter.h"
#include "dsp/filters/formants/VowelFilterCore.h"
#include "engine/effects/Catalogue.h"
#include "engine/effects/GroupMeters.h"
#include "model/effects/UnitPresets.h"
#include "ui/parts/effects/visualizers/AnalogVisualizers.h"
#include "ui/parts/effects/visualizers/DuckerVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_BBoostVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_EQVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_FilterVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_IconVisualizers.h"
#include "ui/parts/effects/visualizers/GUI_OttVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_ParticleVisualizer.h"
#include "ui/parts/effects/visualizers/InsertPictures.h"

namespace Kivo::bench {
namespace {

/// The picture's place in an equaliser panel of the inspector.
constexpr int width = 406, height = 50;
/// Runs that one measurement averages over.
constexpr int runs = 200;

/// Processor time of one call, in microseconds, over `runs` calls and the repeats.
template <typename Work>
double timeEach(int repeats, Work&& work) {
    // The clock is read around a batch of calls instead of each one, so reading it adds little to
    // a short call. With 3 repeats the total is divided by 600.
    double total = 0.0;
    for (int r = 0; r < repeats; ++r) {
        const double start = threadSeconds();
        for (int i = 0; i < runs; ++i)
            work();
        total += threadSeconds() - start;
    }
    return 1e6 * total / double(runs * std::max(repeats, 1));
}

// Leaves the picture resized. The layout and the image's allocation happen before the clock
// starts, while making the Graphics is part of each timed call.
double paintTime(juce::Component& picture, int repeats) {
    picture.setSize(width, height);
    juce::Image image(juce::Image::ARGB, width, height, true);
    return timeEach(repeats, [&] {
        juce::Graphics g(image);
        picture.paintEntireComponent(g, false);
    });
}

/// Every insert type's picture, over the type's own effect and a loud level.
void measureInsertPictures(int repeats, std::vector<VisualizerCost::Paint>& paints) {
    LevelPair levels;
    FXUnitTaps taps;
    for (const auto& info : insertTypes) {
        // Declared before the picture that points to it, so it is destroyed after it at the end of
        // the pass.
        auto effect = createInsertEffect(info.type);
        auto made = makeInsertPicture(info.type, effect.get(), &levels, &taps,
                                      motionTapsOf(effect.get(), info.type));
        // A type without a picture gets no row, so there can be fewer rows than insert types.
        if (made.picture == nullptr)
            continue;
        paints.push_back({info.name, paintTime(*made.picture, repeats)});
        levels.left = levels.right = 0.5f;
    }
}

/// The pictures of the group units, each over a unit of its own and a loud level.
void measureUnitPictures(int repeats, std::vector<VisualizerCost::Paint>& paints) {
    LevelPair levels;
    FXUnitTaps taps;
    // Called before each picture below, so that all of them are timed at the same level whatever
    // happened to the pair in between.
    const auto loud = [&] { levels.left = levels.right = 0.5f; };
    fx::Delay delay;
    DELAY_PRESET delayBlock;
    GUI_DelayVisualizer delayIcon(&delay, delayBlock, &taps);
    fx::ReverbWrapper reverb;
    REVERB_PRESET reverbBlock;
    GUI_ReverbVisualizer reverbIcon(&reverb, reverbBlock, &taps);
    fx::OttCompressor otter;
    OTTER_PRESET otterBlock;
    // This picture takes its meters from the compressor itself, not from the shared levels.
    GUI_OttVisualizer columns(&otter, otterBlock, &otter.meters);
    fx::Vinylizer vinyl;
    GUI_VinylizerVisualizer record(&vinyl, &levels);
    fx::AAAnalogFXWrapper<VFX_VowelFilter> vowel;
    GUI_VowelVisualizer shape(&vowel, &levels);
    CFilter_Butterworth filter;
    GUI_FilterVisualizer corner(&filter);
    fx::LMH_Equalizer boost;
    boost.setParameter(fx::BandBoostParam::low, 0.8f);
    GUI_BBoostVisualizer response(&boost);
    fx::Ducker ducker;
    ducker.setParameter(fx::DuckerParam::shape, 0.5f);
    DuckerVisualizer shapeAndDot(&ducker);
    shapeAndDot.setDotPosition(0.3f);
    // The names become the labels of the rows. The pointers are to locals of this function, so the
    // table must not outlive it.
    const std::pair<const char*, juce::Component*> pictures[] = {
        {"delay icon", &delayIcon},
        {"reverb icon", &reverbIcon},
        {"three-band compressor", &columns},
        {"vinylizer", &record},
        {"vowel filter", &shape},
        {"group filter", &corner},
        {"band boost", &response},
        {"ducker", &shapeAndDot},
    };
    for (const auto& [name, picture] : pictures) {
        loud();
        // The size comes before the refresh, so that the refresh already sees it. The same size
        // set again in paintTime changes nothing.
        picture->setSize(width, height);
        // Not every picture here need be of this class; the cast gives null for the others, which
        // are painted as they stand. The refresh is done before the timing and is no part of the
        // figure.
        if (auto* shown = dynamic_cast<GUI_FX_Visualization*>(picture))
            shown->refresh();
        paints.push_back({name, paintTime(*picture, repeats)});
    }
}

} // namespace

VisualizerCost measureVisualizers(int repeats) {
    fx::Equalizer band;
    band.setParameter(fx::Equalizer::Param::type, float(fx::Equalizer::Shape::peak));
    band.setParameter(fx::Equalizer::Param::frequency, 1000.0f / 22050.0f);
    band.setParameter(fx::Equalizer::Param::q, 1.0f);
    band.setParameter(fx::Equalizer::Param::gain, 0.75f);
    GUI_EQVisualizer picture(&band);
    picture.setSize(width, height);
    juce::Image image(juce::Image::ARGB, width, height, true);

    VisualizerCost cost;
    double rebuild = 0.0, paint = 0.0;
    for (int r = 0; r < repeats; ++r) {
        double start = threadSeconds();
        for (int i = 0; i < runs; ++i) {
            // The settings are read from the effect again in each run, so the figure covers the
            // reading as well as the two curves.
            const auto settings = visuals::readEqBand(band);
            const auto fill = visuals::buildEqCurve(settings, width, height, true);
            const auto line = visuals::buildEqCurve(settings, width, height, false);
            juce::ignoreUnused(fill, line);
        }
        rebuild += threadSeconds() - start;

        start = threadSeconds();
        // The image is not cleared between runs: each paint goes over the one before, and the
        // figure holds the painting alone.
        for (int i = 0; i < runs; ++i) {
            juce::Graphics g(image);
            picture.paintEntireComponent(g, false);
        }
        paint += threadSeconds() - start;
    }
    // Both totals cover the same number of runs, so one factor serves them. The lower bound of 1
    // makes zero repeats give 0 instead of a division by zero.
    const double each = 1e6 / double(runs * std::max(repeats, 1));
    cost.eqRebuildUs = rebuild * each;
    cost.eqPaintUs = paint * each;

    fx::LMH_Equalizer boost;
    boost.setParameter(fx::BandBoostParam::low, 0.8f);
    GUI_BBoostVisualizer curve(&boost);
    // A tenth of the repeats, but at least one: 50 become 5, or 1000 calls, and 5 become 1, or 200
    // calls. The mean stays per call, as timeEach divides by the reduced count.
    cost.boostResponseUs = timeEach(std::max(repeats / 10, 1), [&] { curve.measure(); });

    // The order of these calls is the order of the rows: insert types first, then group units,
    // then the particles.
    measureInsertPictures(repeats, cost.paints);
    measureUnitPictures(repeats, cost.paints);
    GUI_ParticleVisualizer sparks(nullptr);
    // Fills the picture to its limit. The row's name below says 128, so it has to change together
    // with maxSparks.
    for (int slot = 0; slot < GUI_ParticleVisualizer::maxSparks; ++slot)
        sparks.addSpark(visuals::makeSpark(slot % 64, 0.5f, 1.0f, 1e6f));
    cost.paints.push_back({"particle, 128 sparks", paintTime(sparks, repeats)});
    return cost;
}

} // namespace Kivo::bench
