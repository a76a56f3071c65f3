#include "ModulatorCost.h"
#include "ChordPlayer.h"
#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/layers/modulators/GUI_ModEnvelope.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/envelopes/LfoCurve.h"

namespace Kivo::bench {
namespace {

constexpr int steps = 200;
constexpr int mostPoints = MULTISTAGE_ENV_PRESET::maxPoints;
/// The places of the dot that a cycle is measured over, and the half width of what one of its
/// moves draws again.
constexpr int dotSteps = 100;
constexpr int dotStrip = 16;

} // namespace

ModulatorCost measureModulatorDisplays(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, benchBlockSize);
    auto& engine = processor.getEngine();
    for (auto& layer : engine.image().layers)
        layer.properties.enabled = 1;
    auto& envelope = engine.image().layers[0].envelopes[0];
    envelope.numPoints = mostPoints;
    for (int point = 0; point < mostPoints; ++point)
        envelope.points[size_t(point)] = {float(point) / (mostPoints - 1), float(point % 2),
                                          point % 3 == 0 ? 12.0f : -7.0f};
    engine.update();

    const ChordPlayer player(processor);

    ModulatorCost cost;
    {
        std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
        editor->getFront().showPage(PageId::layers);
        editor->selectLayer(0);
        auto* lfos = findIn<GUI_LayerItem::GUI_StepLFO>(*editor);
        auto* envelopes = findIn<GUI_LayerItem::GUI_ModEnvelope>(*editor);
        if (lfos != nullptr && envelopes != nullptr) {
            auto& lfo = engine.image().layers[0].lfos[0];
            auto& display = lfos->getLFOPage(0).display;
            double start = wallSeconds();
            for (int i = 0; i < repeats * steps; ++i) {
                lfo.depth = int8_t(100 + i % 2); // a change, so that the curve is run again
                display.updateCurve();
            }
            cost.lfoPictureUs = (wallSeconds() - start) * 1e6 / (repeats * steps);

            // The dot moving a step at a time over the curve, each step drawn as the window draws
            // it: a strip about where the dot was and where it is, at the editor's two scales.
            for (const float scale : {1.0f, 2.0f}) {
                juce::Image canvas(juce::Image::ARGB, int(float(display.getWidth()) * scale),
                                   int(float(display.getHeight()) * scale), true);
                const float innerWidth = float(display.getWidth()) - 2 * lfo::margin;
                start = threadSeconds();
                for (int i = 0; i < repeats * steps; ++i) {
                    const float phase = float(i % dotSteps) / dotSteps;
                    display.setLivePhase(phase);
                    juce::Graphics g(canvas);
                    g.addTransform(juce::AffineTransform::scale(scale));
                    const int x = int(lfo::margin + phase * innerWidth);
                    g.reduceClipRegion(x - dotStrip, 0, 2 * dotStrip, display.getHeight());
                    display.paintEntireComponent(g, false);
                }
                (scale > 1.0f ? cost.lfoDotAt200Us : cost.lfoDotUs) =
                    (threadSeconds() - start) * 1e6 / (repeats * steps);
            }
            display.setLivePhase(-1.0f);

            auto& editorOfPoints = envelopes->getEnvPage(0).envelope;
            editorOfPoints.setSize(440, 140); // as the page lays it out at zoom 1
            start = wallSeconds();
            for (int i = 0; i < repeats * steps; ++i)
                editorOfPoints.refreshPoints();
            cost.envelopePathUs = (wallSeconds() - start) * 1e6 / (repeats * steps);

            // What the sections read at each step, for every sounding layer.
            start = threadSeconds();
            float sum = 0.0f;
            for (int i = 0; i < steps; ++i)
                if (const auto readout = engine.getLiveReadout())
                    for (int layer = 0; layer < numLayers; ++layer) {
                        for (int index = 0; index < 2; ++index) {
                            sum += readout->layerLfo(layer, index)
                                       .value_or(LiveReadout::LfoState{})
                                       .phase;
                            sum += readout->stepPosition(layer, index).value_or(0.0f);
                        }
                        for (int index = 0; index < 4; ++index)
                            sum += readout->envelopePosition(layer, index).value_or(0.0f);
                    }
            cost.liveStepUs = (threadSeconds() - start) * 1e6 / steps + 0.0 * sum;
        }
    }
    return cost;
}

} // namespace Kivo::bench
