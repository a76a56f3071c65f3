// The retro page for lumar-shots: its sections on, off and switched off for every preset, every
// filter, delay and reverb type with both sets of reverb LEDs, the LCD with a knob's value, the
// loading bar and its three right-hand pages, a locks menu, the disk lamp and moving meters.

#include "engine/OS.h"
#include "shots/Settle.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/retro/GUI_RetroPage.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <functional>

namespace {

void settleRetro() {
    shots::settle(150);
}

} // namespace

void writeRetroStates(
    LumarEditor& editor, OS& engine,
    const std::function<void(const juce::String&, juce::Component*, float)>& writePart) {
    const auto write = [&](const juce::String& what) { writePart(what, nullptr, 1.0f); };
    editor.showPage(PageId::retro);
    auto* page =
        dynamic_cast<GUI_RetroPage*>(&editor.getFront().getPage(PageId::retro).getComponent());
    if (page == nullptr)
        return;
    auto& panel = page->panel;
    auto& chain = engine.image().mainGroup().chain;
    const auto saved = engine.image();
    const auto savedSound = engine.instanceRecords().sound;
    const auto refresh = [&] {
        editor.getDirectMemory().refreshAll();
        panel.updateAll();
        settleRetro();
    };

    // Every section on, with types from both reverb sets.
    for (auto* power : {&engine.image().filterMod.enabled, &engine.image().ampMod.enabled,
                        &chain.filter.enabled, &chain.delay.enabled, &chain.reverb.enabled})
        *power = 1;
    const struct {
        const char *name, *filter, *delay, *reverb;
    } types[] = {
        {"retro-types-1", "lp24", "mono", "room"},
        {"retro-types-2", "hp12", "stereo", "hall"},
        {"retro-types-3", "bp6", "cross", "arena"},
        {"retro-types-4", "ntch24", "pingpong", "singularity"},
    };
    for (const auto& set : types) {
        chain.filter.type.assign(set.filter);
        chain.delay.mode.assign(set.delay);
        chain.reverb.model.assign(set.reverb);
        engine.update();
        refresh();
        write(set.name);
    }
    // The page alone at twice its size on this screen, to see that nothing blurs.
    writePart("retro-page-x2", page, 2.0f);

    // Every section off for this sound, then switched off for every sound.
    for (auto* power : {&engine.image().filterMod.enabled, &engine.image().ampMod.enabled,
                        &chain.filter.enabled, &chain.delay.enabled, &chain.reverb.enabled})
        *power = 0;
    refresh();
    write("retro-off");
    auto& sound = engine.instanceRecords().sound;
    for (auto* lock : {&sound.filterModLock, &sound.ampModLock, &sound.mainFilterLock,
                       &sound.mainDelayLock, &sound.mainReverbLock})
        lock->bits = Kivo::SectionLock::globalOffBit;
    refresh();
    write("retro-global-off");
    sound = savedSound;
    refresh();

    // The locks menu of a modifier, where the mouse clicked.
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition(
        panel.filterMod.group.getScreenBounds().getCentre().toFloat());
    panel.filterMod.group.onPopupMenu();
    settleRetro();
    write("retro-locks-menu");
    shots::dismissMenus();

    // The LCD: a knob's value, the loading bar, the memory and the author; the lamp and meters.
    auto& info = panel.getInfoArea();
    auto& dial = panel.mainDelay.feedback;
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent hover(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f,
                                 0.0f, 0.0f, 0.0f, 0.0f, &dial, &dial, now, {}, now, 0, false);
    info.mouseEnter(hover);
    settleRetro();
    write("retro-lcd-knob");
    info.mouseExit(hover);

    panel.showHddLoad();
    info.showLoading();
    panel.output.meterL.setLevel(0.6f);
    panel.output.meterR.setLevel(0.25f);
    panel.midiLed.setLit(1.0f);
    settleRetro();
    write("retro-lcd-loading");
    info.hideLoading();
    panel.startHddFade();

    info.infoHeader.triggerClick();
    settleRetro();
    write("retro-lcd-memory");
    info.memory.header.triggerClick();
    settleRetro();
    write("retro-lcd-author");
    info.author.header.triggerClick();

    engine.image() = saved;
    engine.update();
    refresh();
}
