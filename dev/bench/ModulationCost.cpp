/*
 * Builds a front component full of dials without opening a window and times two calls of its
 * modulation manager. Modulation rows are written into the engine's image first, then the dials
 * are registered as targets, and both calls are timed in turn on the calling thread's clock. The
 * results are means, so the number of repeats must be above zero.
 */
#include "ModulationCost.h"

#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "modulation/DestIds.h"
#include "modulation/Sources.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <memory>
#include <vector>

namespace Kivo::bench {
namespace {

/// The component above the dials that is the manager, as the front panel is.
struct Front : juce::Component, Front_ModulationManager {
    using Front_ModulationManager::Front_ModulationManager;
};

constexpr int layerDests = numLayers * destCount<LayerDest>;

} // namespace

ModulationCost measureModulationTargets(int count, int repeats) {
    const auto processor = std::make_unique<LumarAudioProcessor>(false);
    auto& engine = processor->getEngine();
    // Rows on the first few destinations, so that some rings have a depth to show.
    for (size_t row = 0; row < engine.image().modSlots.size(); ++row) {
        auto& slot = engine.image().modSlots[row];
        // Rows land seven destinations apart: row 0 on the first layer destination, row 3 on the
        // 21st after it. The index and the textual id are set together so that they name the same
        // destination.
        slot.destinationIndex = uint16_t(DestBlock::firstLayer + int(row) * 7);
        slot.destination.assign(*modDestId(slot.destinationIndex));
        slot.source = int8_t(GlobalSource::modWheel);
        slot.amount = 64;
    }
    MoraDirectMemory binder;
    Front front(engine, binder);
    front.setSize(1466, 833);
    std::vector<std::unique_ptr<GUI_Dial>> dials;
    for (int i = 0; i < count; ++i) {
        auto& dial = *dials.emplace_back(std::make_unique<GUI_Dial>("Attack", "editor"));
        front.addAndMakeVisible(dial);
        // Dials stand 28 to a row, and each row is one pixel below the last, so they overlap: dial
        // 29 sits at x 50, y 1.
        dial.setBounds((i * 50) % 1400, (i / 28) % 800, 48, 48);
        // The remainder keeps the index within the layers' destinations; with more dials than
        // destinations, several dials share one.
        front.registerTarget(dial, DestBlock::firstLayer + i % layerDests, ModulationPage::layers);
    }

    ModulationCost total;
    for (int run = 0; run < repeats; ++run) {
        double start = threadSeconds();
        front.updateTargets();
        total.updateTargetsMs += (threadSeconds() - start) * 1e3;
        start = threadSeconds();
        front.updateModulationValues(ModulationPage::layers);
        total.liveValuesUs += (threadSeconds() - start) * 1e6;
    }
    // Each dial is taken out of the manager while it still exists, before the vector destroys it.
    for (auto& dial : dials)
        front.unregisterTarget(dial.get(), ModulationPage::layers);
    dials.clear();
    return {total.updateTargetsMs / repeats, total.liveValuesUs / repeats};
}

} // namespace Kivo::bench
