/*
 * Opens the editor on one processor that is playing a chord, and fills an EditorCost with times
 * for each part of it. After the opening and closing rounds, one long-lived editor serves every
 * later measurement. Order therefore matters: each block runs on the sound, page and panels that
 * the blocks before it left behind. Changes of state and rebuilds are mostly timed by the wall
 * clock, while timer steps and short computations use the thread's processor time. A measurement
 * whose component is not found is skipped, and its field stays 0.
 */
#include "EditorCost.h"

#include "ChordPlayer.h"
#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIds.h"
#include "services/DisplayTexts.h"
#include "ui/editor/LumarEditor.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/editor/modulation/Front_ModulationOverlay.h"
#include "ui/pages/keyboard/GUI_Keyboard.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/layers/sections/GUI_LayerFilterVisualizer.h"
#include "ui/pages/modulation/ModulationPage.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/ComponentSearch.h"

#include <memory>

namespace Kivo::bench {
namespace {

// How many steps each timer-driven measurement averages over, whatever `repeats` is. If 200 ticks
// take 0.01 s together, the result is 0.01 * 1e6 / 200 = 50 µs a tick.
constexpr int ticksPerPage = 200;

// The caller owns the result and must delete it or wrap it, as both uses below do. An editor of
// another type would come back as null.
LumarEditor* openEditor(LumarAudioProcessor& processor) {
    return dynamic_cast<LumarEditor*>(processor.createEditor());
}

} // namespace

// Needs `repeats` of at least 1, since most means divide by it or by a count grown from it.
// Seconds are scaled by 1e3 for the Ms fields and 1e6 for the Us fields: 20 repeats in 0.5 s give
// 0.5 * 1e3 / 20 = 25 ms.
EditorCost measureEditor(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, benchBlockSize);
    // Declared after the processor, and the long-lived editor after both, so leaving the function
    // destroys the editor first, then the player, then the processor that both were made from.
    const ChordPlayer player(processor);

    EditorCost cost;
    // The first opening builds what the process shares; it is not what a user waits for later.
    delete openEditor(processor);
    for (int i = 0; i < repeats; ++i) {
        double start = wallSeconds();
        std::unique_ptr<LumarEditor> editor(openEditor(processor));
        cost.openMs += (wallSeconds() - start) * 1e3;
        // The clock restarts here, so that opening and closing are summed apart; the explicit
        // reset puts the destructor inside the second time.
        start = wallSeconds();
        editor.reset();
        cost.closeMs += (wallSeconds() - start) * 1e3;
    }
    cost.openMs /= repeats;
    cost.closeMs /= repeats;

    // Opening where the user left it on the layers page also builds the first layer's panel.
    auto& currentPage = processor.getEngine().instanceRecords().ui.currentPage;
    // `currentPage` is a reference into the engine's records, so writing it changes where the next
    // editor opens. The old value is put back below, before the long-lived editor is made.
    const auto startPage = currentPage;
    currentPage = hashString("layers");
    for (int i = 0; i < repeats; ++i) {
        const double start = wallSeconds();
        std::unique_ptr<LumarEditor> editor(openEditor(processor));
        // Added up before the editor leaves scope, so its closing is not counted.
        cost.openLayersMs += (wallSeconds() - start) * 1e3;
    }
    cost.openLayersMs /= repeats;
    currentPage = startPage;

    std::unique_ptr<LumarEditor> editor(openEditor(processor));
    // On a display the pages show, so that their timer steps do the work they do for a user.
    if (!juce::Desktop::getInstance().isHeadless()) {
        editor->setVisible(true);
        editor->addToDesktop(0);
    }
    auto& front = editor->getFront();
    // Counts every showPage call, 7 * 20 = 140 for 20 repeats. The first round counts like the
    // others, so whatever a page makes when first shown is spread over the mean.
    int switches = 0;
    const double switchStart = wallSeconds();
    for (int i = 0; i < repeats; ++i)
        for (int page = 0; page < editorPages; ++page, ++switches)
            front.showPage(PageId(page));
    cost.pageSwitchMs = (wallSeconds() - switchStart) * 1e3 / switches;

    for (int page = 0; page < editorPages; ++page) {
        front.showPage(PageId(page));
        // Started after showPage, so the switch itself stays out. The ticks are called directly,
        // one after another, so the timer's rate does not enter.
        const double start = threadSeconds();
        for (int i = 0; i < ticksPerPage; ++i)
            front.tick();
        cost.tickUs[size_t(page)] = (threadSeconds() - start) * 1e6 / ticksPerPage;
    }

    auto& volume = processor.getEngine().image().layers.front().amp.volume;
    const double stepStart = wallSeconds();
    for (int i = 0; i < repeats; ++i) {
        // Flips between 90 and 91, so that whatever the starting volume, each snapshot finds a
        // value that differs from the one before.
        volume = int8_t(volume == 90 ? 91 : 90);
        editor->onUndoSnapshot();
    }
    cost.undoStepUs = (wallSeconds() - stepStart) * 1e6 / repeats;

    {
        auto& header = front.getHeader();
        const double start = threadSeconds();
        for (int i = 0; i < ticksPerPage; ++i)
            header.timerStep();
        cost.headerStepUs = (threadSeconds() - start) * 1e6 / ticksPerPage;
    }
    {
        auto& footer = front.getFooter();
        const double start = threadSeconds();
        for (int i = 0; i < ticksPerPage; ++i)
            footer.timerStep();
        cost.footerStepUs = (threadSeconds() - start) * 1e6 / ticksPerPage;
    }
    {
        // A drag from a handle in the footer across the page area.
        juce::Component handle;
        // The front panel does not own this stack object, so it is taken out again before the
        // block ends, once the drag that refers to it is over.
        front.addAndMakeVisible(handle);
        handle.setBounds(400, 910, 21, 21);
        front.beginDragHighlight(handle);
        Front_ModulationOverlay* cable = nullptr;
        // The overlay is looked for among the front panel's direct children only after the drag
        // has begun. With none there, `cable` stays null and no time is taken.
        for (auto* child : front.getChildren())
            if (auto* overlay = dynamic_cast<Front_ModulationOverlay*>(child))
                cable = overlay;
        if (cable != nullptr) {
            constexpr int events = 1000;
            const double start = wallSeconds();
            for (int i = 0; i < events; ++i)
                cable->updateBounds({200 + (i % 900), 150 + (i % 500)});
            cost.cableUs = (wallSeconds() - start) * 1e6 / events;
        }
        front.endDragHighlight();
        front.removeChildComponent(&handle);
    }
    {
        // Each pass shows and hides the back side, so the mean holds both.
        const double start = wallSeconds();
        for (int i = 0; i < repeats; ++i) {
            editor->showBackSide();
            editor->hideBackSide();
        }
        cost.backSideMs = (wallSeconds() - start) * 1e3 / repeats;
    }

    {
        // Every layer in use, so that each selection is one that a user can make.
        auto& preset = processor.getEngine().image();
        for (auto& layer : preset.layers)
            layer.properties.enabled = 1;
        // The image is edited directly, so the engine is updated first and the panels are
        // refreshed after it, all before the clock starts.
        processor.getEngine().update();
        front.showPage(PageId::layers);
        front.refreshAll();
        double start = wallSeconds();
        for (int layer = 1; layer < numLayers; ++layer)
            front.selectLayer(layer);
        // Layer 0 is left out, as showing the layers page already built its panel; the mean is
        // over the 15 others. This pass has to come before the switching below, which relies on
        // every panel being there.
        cost.layerBuildMs = (wallSeconds() - start) * 1e3 / (numLayers - 1);
        int selections = 0;
        // Begins with the last layer selected, so even the first call, back to layer 0, is a real
        // change.
        start = wallSeconds();
        for (int i = 0; i < repeats; ++i)
            for (int layer = 0; layer < numLayers; ++layer, ++selections)
                front.selectLayer(layer);
        cost.layerSwitchMs = (wallSeconds() - start) * 1e3 / selections;

        auto& layers = front.getPage(PageId::layers);
        start = threadSeconds();
        for (int i = 0; i < ticksPerPage; ++i)
            layers.timerStep();
        cost.layersStepUs = (threadSeconds() - start) * 1e6 / ticksPerPage;

        FilterResponseModel model(44100.0f);
        std::vector<float> gains(FilterResponseModel::numPoints);
        // A copy, so sweeping its cutoff leaves the preset alone. The cutoff runs from 0 to 127
        // and wraps at 128, which keeps it within int8_t and different on each pass.
        auto filter = preset.layers.front().filters.front();
        start = threadSeconds();
        for (int i = 0; i < repeats; ++i) {
            filter.cutoff = int8_t(i % 128);
            GUI_LayerFilterVisualizer::measure(filter, model, gains);
        }
        cost.filterResponseUs = (threadSeconds() - start) * 1e6 / repeats;

        if (auto* page = dynamic_cast<GUI_Layer*>(&layers.getComponent())) {
            // The switching above ended on the last layer, while the oscillators enabled next
            // belong to layer 0.
            front.selectLayer(0);
            auto& oscillators = page->getOscillators();
            // `lastShown` is exclusive: slots 1 to 8 are shown, and the mean divides by 8. They
            // are marked as playing and the engine updated before the clock starts.
            constexpr int firstShown = 1, lastShown = 9;
            for (int slot = firstShown; slot < lastShown; ++slot)
                preset.layers[0].sources.plays[size_t(slot)] = 1;
            processor.getEngine().update();
            start = wallSeconds();
            for (int slot = firstShown; slot < lastShown; ++slot)
                oscillators.selectOscillator(slot, false);
            cost.oscillatorBuildMs = (wallSeconds() - start) * 1e3 / (lastShown - firstShown);
            // Goes back to slot 0 untimed, because that is the oscillator whose type then
            // alternates between 6 and 0.
            oscillators.selectOscillator(0, false);
            start = wallSeconds();
            for (int i = 0; i < repeats; ++i)
                OSHelpers::OSC::setOscillatorType(*editor, 0, i % 2 == 0 ? 6 : 0);
            cost.oscillatorTypeMs = (wallSeconds() - start) * 1e3 / repeats;
        }
    }

    {
        // The largest sound that the routing page can show.
        auto& engine = processor.getEngine();
        auto& preset = engine.image();
        // 64 oscillators over 16 layers give 4 each, so layer 3 gets slots 12 to 15. Each layer
        // also feeds the effect group of its own number.
        constexpr int slotsPerLayer = numOscillators / numLayers;
        for (int layer = 0; layer < numLayers; ++layer) {
            auto& record = preset.layers[size_t(layer)];
            record.properties.enabled = 1;
            record.properties.fxGroup = int8_t(layer);
            for (int slot = 0; slot < slotsPerLayer; ++slot)
                record.sources.plays[size_t(layer * slotsPerLayer + slot)] = 1;
            auto& group = preset.fxGroups[size_t(layer)];
            group.properties.enabled = 1;
            // Emptied first, so that the chain ends up with just the three units added below.
            group.chain.properties.count = 0;
            for (const auto unit : {OSHelpers::FX::FXId::filter, OSHelpers::FX::FXId::delay,
                                    OSHelpers::FX::FXId::reverb})
                OSHelpers::FX::addToChain(group.chain, unit);
        }
        engine.update();
        front.refreshAll();
        auto& routing = front.getPage(PageId::routing);
        // A single reading, not a mean: a second call would find the page already current.
        double start = wallSeconds();
        front.showPage(PageId::routing);
        cost.routingShowMs = (wallSeconds() - start) * 1e3;
        start = wallSeconds();
        for (int i = 0; i < repeats; ++i) {
            // Turns layer 0's use of oscillator 63 off on even passes and on for odd ones, so the
            // routing differs from one refresh to the next. Layer 15 plays that oscillator too, so
            // it stays in use either way.
            preset.layers[0].sources.plays[size_t(numOscillators - 1)] = uint8_t(i % 2);
            routing.refresh();
        }
        cost.routingLayoutMs = (wallSeconds() - start) * 1e3 / repeats;
        start = threadSeconds();
        for (int i = 0; i < ticksPerPage; ++i)
            routing.timerStep();
        cost.routingTickUs = (threadSeconds() - start) * 1e6 / ticksPerPage;

        // The pointer moved over the canvas, row by row: each move looks for a wire to cut.
        if (auto* canvas = findIn<GUI_RoutingMatrix>(routing.getComponent())) {
            constexpr int moves = 2000, columns = 50;
            const auto size = canvas->getContentSize();
            const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
            const auto time = juce::Time::getCurrentTime();
            start = threadSeconds();
            // Walks a grid of 50 columns and 2000 / 50 = 40 rows. On a canvas of 1000 by 800, move
            // 125 is column 25 of row 2, at (500, 40). The event goes straight to the handler, so
            // the real pointer does not move.
            for (int i = 0; i < moves; ++i) {
                const juce::Point<float> at(float(size.x * (i % columns) / columns),
                                            float(size.y * (i / columns) / (moves / columns)));
                canvas->mouseMove(juce::MouseEvent(mouse, at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                   canvas, canvas, time, at, time, 0, false));
            }
            cost.routingHoverUs = (threadSeconds() - start) * 1e6 / moves;
        }

        // The inspector of a group whose chain holds every unit, built again as each preset
        // step that changes the sound does while the page shows.
        auto& full = preset.fxGroups[0].chain;
        full.properties.count = 0;
        for (const auto unit : OSHelpers::FX::getAllFXIds())
            OSHelpers::FX::addToChain(full, unit);
        engine.update();
        GUI_RoutingInspector* inspector = nullptr;
        // A std::function, because the lambda has to call itself. It searches the whole tree below
        // the page but does not look inside a frame it has found; if there were several, the last
        // would win.
        std::function<void(juce::Component&)> find = [&](juce::Component& parent) {
            for (auto* child : parent.getChildren()) {
                if (auto* frame = dynamic_cast<GUI_RoutingInspectorFrame*>(child))
                    inspector = &frame->getInspector();
                else
                    find(*child);
            }
        };
        find(routing.getComponent());
        if (inspector != nullptr) {
            start = wallSeconds();
            for (int i = 0; i < repeats; ++i) {
                // Clearing makes each pass build the inspector anew; its time is part of the mean.
                inspector->clearInspector();
                inspector->showFXInspector(0);
            }
            cost.inspectorRebuildMs = (wallSeconds() - start) * 1e3 / repeats;
        }
    }
    if (auto* page =
            dynamic_cast<GUI_Modulation*>(&front.getPage(PageId::modulation).getComponent())) {
        front.showPage(PageId::modulation);
        double start = wallSeconds();
        for (int i = 0; i < repeats; ++i) {
            page->refreshMatrix();
            page->refresh();
        }
        cost.modulationOpenMs = (wallSeconds() - start) * 1e3 / repeats;
        start = threadSeconds();
        for (int i = 0; i < ticksPerPage; ++i)
            page->updateLiveValues();
        cost.modulationStepUs = (threadSeconds() - start) * 1e6 / ticksPerPage;
        start = wallSeconds();
        for (int i = 0; i < repeats; ++i)
            juce::ignoreUnused(page->matrix.buildDestinationMenuText());
        cost.destinationMenuMs = (wallSeconds() - start) * 1e3 / repeats;

        auto& slots = processor.getEngine().image().modSlots;
        // Name and index both identify the destination, so they are set together from the same id.
        // Four slots on one destination give the pop-up its four rows, and they must be set before
        // it opens.
        for (int slot = 0; slot < 4; ++slot) {
            slots[size_t(slot)].destination.assign("l1Pan");
            slots[size_t(slot)].destinationIndex = uint16_t(findModDest("l1Pan"));
        }
        front.showModulationPopup(findModDest("l1Pan"));
        if (auto* popup = page->getModulationPopup()) {
            start = threadSeconds();
            for (int i = 0; i < ticksPerPage; ++i)
                popup->tick();
            cost.popupTickUs = (threadSeconds() - start) * 1e6 / ticksPerPage;
        }
        page->closeModulationPopup();
    }
    if (auto* strip = dynamic_cast<GUI_Keyboard*>(&front.getKeyboard().getComponent())) {
        const double start = threadSeconds();
        for (int i = 0; i < ticksPerPage; ++i)
            strip->rebuildKeyZones();
        cost.keyZoneRebuildUs = (threadSeconds() - start) * 1e6 / ticksPerPage;
    }

    // Changes the scale of the whole editor, so everything timed above ran at the scale it opened
    // with. A measurement added below this line would run at 200 %.
    editor->setScale(2.0f);
    const double start = wallSeconds();
    for (int i = 0; i < repeats; ++i)
        front.getLoadingOverlay().show();
    cost.snapshotMs = (wallSeconds() - start) * 1e3 / repeats;
    front.getLoadingOverlay().hide();
    return cost;
}

} // namespace Kivo::bench
