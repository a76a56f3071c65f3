// The oscillator panel of the layers page for lumar-shots: every type, the ranges switched on with
// their fades, the type menu open, and so many tabs that they show only their numbers.

#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "model/tables/OscillatorNames.h"
#include "shots/Settle.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/parts/oscillators/sections/OscSections.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <functional>

// Edits the engine's live image for each picture and puts it back at the end. Each step changes
// the image, refreshes the editor and only then calls `show`, which would otherwise get the
// previous state.
void writeOscillatorStates(LumarEditor& editor, OS& engine,
                           const std::function<void(const juce::String&)>& show) {
    auto* page =
        dynamic_cast<GUI_Layer*>(&editor.getFront().getPage(PageId::layers).getComponent());
    // Leaves before anything has been selected or changed, so there is nothing to restore.
    if (page == nullptr)
        return;
    editor.selectLayer(0);
    // A copy, not a reference: the edits below write into the image itself.
    const auto saved = engine.image();
    for (int type = 0; type < Kivo::numOscillatorTypes; ++type) {
        OSHelpers::OSC::setOscillatorType(engine, 0, type);
        editor.getDirectMemory().refreshAll();
        editor.refreshAll();
        show(juce::String("osc-") + OSHelpers::OSC::getTypeWords(type).iconKey);
    }
    OSHelpers::OSC::setOscillatorType(engine, 0, 0);

    // These fields are written straight into the image, so engine.update() has to follow before
    // the refreshes.
    auto& record = engine.image().oscillators[0];
    record.rangesEnabled = 1;
    record.keyRange = {.fadeIn = 6, .low = 36, .high = 84, .fadeOut = 10};
    record.velocityRange = {.fadeIn = 10, .low = 30, .high = 100, .fadeOut = 12};
    record.unisonEnabled = 1;
    record.octaveUp = 1;
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    show("osc-ranges");
    if (auto* item = page->getOscillators().frame.getItem(0)) {
        // The menu must still be open when `show` runs; it is dismissed afterwards so that it
        // doesn't stay over the later pictures.
        item->getMainSection().mode.showPopup();
        show("osc-type-menu");
        shots::dismissMenus();
    }

    constexpr int manyTabs = 24;
    // Adds slots 1 to 23; slot 0 is left as it is.
    for (int slot = 1; slot < manyTabs; ++slot)
        OSHelpers::OSC::setOscillatorMembership(engine, 0, slot, true);
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    show("osc-tabs-many");

    // Takes the slots out through the helper that added them, from 23 down to 1, before the saved
    // image overwrites everything.
    for (int slot = manyTabs - 1; slot >= 1; --slot)
        OSHelpers::OSC::setOscillatorMembership(engine, 0, slot, false);
    engine.image() = saved;
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
}
