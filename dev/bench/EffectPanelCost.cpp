#include "EffectPanelCost.h"

#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "model/effects/ChainEditing.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/effects/EffectPanelFrame.h"
#include "ui/pages/effects/EffectPanels.h"
#include "ui/pages/effects/GUI_FX_Base.h"

#include <memory>
#include <vector>

namespace Kivo::bench {
namespace {
constexpr int blockSize = 512;
} // namespace

EffectPanelCost measureEffectPanels(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, blockSize);
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
    auto& chain = processor.getEngine().preset.mainGroup().chain;
    for (const auto unit : OSHelpers::FX::getAllFXIds())
        OSHelpers::FX::addToChain(chain, unit);
    processor.getEngine().update();

    EffectPanelCost cost;
    double seconds = 0.0;
    for (int i = 0; i < repeats; ++i) {
        const double start = threadSeconds();
        std::vector<std::unique_ptr<EffectPanelFrame>> frames;
        for (const auto unit : OSHelpers::FX::getAllFXIds())
            if (auto panel = createEffectPanel(*editor, PageId::routing, unit, mainFxGroup, 0)) {
                auto& frame = *frames.emplace_back(std::make_unique<EffectPanelFrame>(
                    std::move(panel), getEffectLayoutDocument(unit)));
                frame.layOut();
                juce::Image image(juce::Image::ARGB, std::max(frame.getWidth(), 1),
                                  std::max(frame.getHeight(), 1), true);
                juce::Graphics g(image);
                frame.paintEntireComponent(g, false);
            }
        cost.panels = int(frames.size());
        frames.clear();
        seconds += threadSeconds() - start;
    }
    cost.buildMs = seconds / std::max(repeats, 1) * 1e3;
    return cost;
}

} // namespace Kivo::bench
