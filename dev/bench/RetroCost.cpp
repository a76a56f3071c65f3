/*
 * Opens an editor on a processor with a chord held and times its retro page in a fixed order:
 * first picture, idle ticks, moving ticks, full refreshes, page switches. The picture and the
 * switches use the wall clock, which includes waiting; the others use the calling thread's
 * processor time, which leaves out the work of other threads.
 */
#include "RetroCost.h"

#include "ChordPlayer.h"
#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/retro/GUI_RetroPage.h"

#include <cmath>
#include <memory>

namespace Kivo::bench {
namespace {

constexpr int ticks = 600;

} // namespace

RetroCost measureRetro(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, benchBlockSize);
    const ChordPlayer player(processor);

    RetroCost cost;
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
    auto& front = editor->getFront();
    auto& page = dynamic_cast<GUI_RetroPage&>(front.getPage(PageId::retro).getComponent());

    front.showPage(PageId::retro);
    // The clock starts after showPage, so the figure covers only the drawing of the snapshot.
    double start = wallSeconds();
    (void)page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f);
    cost.firstShowMs = (wallSeconds() - start) * 1e3;

    auto& panel = page.panel;
    // Both meters get a fixed level before the idle ticks, so that nothing here moves them during
    // the run.
    panel.output.meterL.setLevel(0.0f);
    panel.output.meterR.setLevel(0.0f);
    start = threadSeconds();
    for (int tick = 0; tick < ticks; ++tick)
        page.timerStep();
    cost.idleTickUs = (threadSeconds() - start) * 1e6 / ticks;

    start = threadSeconds();
    for (int tick = 0; tick < ticks; ++tick) {
        // The level swings between 0 and 1 about every 63 ticks, and the right meter mirrors the
        // left: at tick 16 they stand near 1 and 0.
        const float level = 0.5f + 0.5f * std::sin(float(tick) * 0.1f);
        panel.output.meterL.setLevel(level);
        panel.output.meterR.setLevel(1.0f - level);
        page.timerStep();
    }
    cost.movingTickUs = (threadSeconds() - start) * 1e6 / ticks;

    start = threadSeconds();
    for (int i = 0; i < ticks; ++i)
        panel.updateAll();
    cost.updateAllUs = (threadSeconds() - start) * 1e6 / ticks;

    start = wallSeconds();
    for (int i = 0; i < repeats; ++i) {
        front.showPage(PageId::librarian);
        front.showPage(PageId::retro);
    }
    // One repeat is two page changes, there and back; repeats must be above zero.
    cost.switchMs = (wallSeconds() - start) * 1e3 / repeats;
    return cost;
}

} // namespace Kivo::bench
