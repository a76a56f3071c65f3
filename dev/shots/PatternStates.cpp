// The pattern editors for lumar-shots: the sequencer with a chord, overlapping notes, a selection
// and a playhead at its smallest and largest rows, with a file hovering and with puffs; the step
// grid of 16 steps at its narrowest and widest zoom and with a lasso, an instance in random mode
// with its widest box entries, one in poly mode and one switched off; a layer's step modulator at
// three contours; and the trance gate's panel in the routing inspector, mono and stereo, at 4 and
// 32 steps.

#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "shots/Settle.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/arpeggiator/ArpeggiatorPage.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/parts/inspector/GUI_RoutingInspector.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <functional>

namespace {

/// "1/16D" and "fixed c0", among the widest entries of their boxes.
constexpr int8_t dottedSixteenth = 16;
constexpr int firstFixedNoteFilter = 5;

} // namespace

void writeStepModulatorStates(OS& engine, GUI_LayerItem::GUI_StepLFO& section, LumarEditor& editor,
                              const std::function<void(const juce::String&)>& show) {
    auto& layer = engine.image().layers[0];
    const auto saved = layer;
    layer.properties.enabled = 1;
    auto& steps = layer.stepModulators[0];
    steps.numSteps = 12;
    steps.loopStart = 4;
    for (int step = 0; step < steps.numSteps; ++step)
        steps.steps[size_t(step)].value = int8_t((step * 53 + 20) % 128);
    for (const int contour : {-127, 0, 127}) {
        steps.contour = int8_t(contour);
        engine.update();
        editor.getDirectMemory().refreshAll();
        editor.refreshAll();
        section.setPage(2);
        show("layers-step-contour" + juce::String(contour));
    }
    section.setPage(0);
    layer = saved;
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
}

void writeTranceGateStates(LumarEditor& editor, GUI_RoutingInspector& inspector,
                           const std::function<void(const juce::String&)>& show) {
    using OSHelpers::FX::FXId;
    constexpr int group = 5;
    auto& chain = editor.image().fxGroups[size_t(group)].chain;
    const auto kept = chain;
    chain.properties.count = 0;
    OSHelpers::FX::addToChain(chain, FXId::tranceGate);
    auto& gate = chain.tranceGate;
    gate.enabled = 1;
    for (const auto& [length, stereo] : {std::pair{4, 0}, {4, 1}, {32, 0}, {32, 1}}) {
        gate.length = int8_t(length);
        gate.stereo = uint8_t(stereo);
        gate.loopStart = int8_t(length / 4);
        for (int step = 0; step < TG_PRESET::maxSteps; ++step)
            for (const auto channel : {TG_PRESET::left, TG_PRESET::right}) {
                gate.setStepOn(channel, step, (step * 5 + channel * 3) % 7 < 4);
                gate.levels[size_t(channel)][size_t(step)] = int8_t((step * 41 + 30) % 128);
            }
        shots::showEdits(editor);
        inspector.showFXInspector(group);
        show(juce::String("routing-trancegate-") + juce::String(length) +
             (stereo != 0 ? "-stereo" : "-mono"));
    }
    chain = kept;
    shots::showEdits(editor);
}

void writeSequencerStates(LumarEditor& editor, OS& engine, GUI_Arpeggiator& page,
                          const std::function<void()>& settle,
                          const std::function<void(const juce::String&)>& write) {
    const auto show = [&](const juce::String& what) {
        settle();
        write(what);
    };
    auto& preset = engine.image();
    const auto saved = std::make_tuple(preset.arp, preset.sequence);
    preset.arp.enabled = 1;
    preset.arp.mode = Kivo::ArpMode::sequence;
    preset.arp.length = 16;
    preset.arp.loopStart = 4;
    // A chord, a run, two notes that overlap on one row and a low line.
    const SeqNotes::NoteList notes{
        {0, 64, 0, 120},  {0, 64, 4, 100},    {0, 64, 7, 90},      {64, 16, 12, 127},
        {80, 16, 14, 80}, {96, 16, 16, 60},   {112, 16, 19, 40},   {160, 96, 7, 110},
        {208, 96, 7, 70}, {288, 32, -5, 127}, {352, 128, -12, 90},
    };
    preset.sequence = SeqNotes::encode(notes, 16, 4);
    engine.instanceRecords().arpSeq.selectedTab = 0;
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    auto& group = page.getInstance(0).getSequenceEditor();
    group.setZoomRange();
    group.getSelection().set({3, 4});
    settle();
    // After the page's timer, which shows the engine's play position.
    group.setPlayPosition(5.5f);
    write("arp-seq-chord");
    for (const auto& [rows, what] :
         {std::pair{4.1f, "arp-seq-rows-smallest"}, std::pair{25.0f, "arp-seq-rows-largest"}}) {
        group.setRowHeight(rows);
        group.getGrid().scrollToSelection();
        show(what);
    }
    group.setZoomRange();
    group.getGrid().fileDragEnter({}, 0, 0);
    show("arp-seq-file-drop");
    group.getGrid().fileDragExit({});
    group.getGrid().deleteNotes({7, 8});
    settle();
    write("arp-seq-puff");
    group.setPlayPosition(-1.0f);
    std::tie(preset.arp, preset.sequence) = saved;
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
}

void writeArpToolStates(
    LumarEditor& editor, OS& engine, GUI_Arpeggiator& page, const std::function<void()>& settle,
    const std::function<void(const juce::String&)>& write,
    const std::function<void(juce::Component&, juce::Point<int>, bool)>& press) {
    auto& preset = engine.image();
    auto& views = engine.instanceRecords().arpSeq;
    const auto saved = std::make_tuple(preset.arp, preset.arpPattern, views.patternEditTool);
    preset.arp.enabled = 1;
    preset.arp.mode = Kivo::ArpMode::up;
    preset.arp.length = 16;
    preset.arp.loopStart = 0;
    for (int step = 0; step < 16; ++step)
        preset.arpPattern.steps[size_t(step)] = {
            .length = uint16_t(step % 4 == 3 ? 0 : 16 + 8 * (step % 3)),
            .semitone = int8_t((step * 5) % 17 - 4),
            .velocity = int8_t(50 + (step * 29) % 77)};
    views.selectedTab = 0;
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();
    auto& group = page.getInstance(0).getPatternEditor();
    group.setStepWidth(0.0f);
    settle();
    write("arp-16-narrow");
    group.setStepWidth(1e6f);
    settle();
    write("arp-16-wide");

    group.setZoomRange();
    views.patternEditTool = Kivo::PatternEditTool::lasso;
    editor.getDirectMemory().refresh(&views.patternEditTool);
    // The lasso starts at the grid's centre, where step 8's note would have its corner: lowered,
    // the press lands on the empty grid at every scale.
    preset.arpPattern.steps[8].semitone = -4;
    editor.getDirectMemory().refreshAll();
    settle();
    auto& grid = group.getGrid();
    press(grid, {}, false);
    press(grid, {-grid.getWidth() / 4, -grid.getHeight() / 3}, false);
    settle();
    write("arp-lasso");
    press(grid, {}, true);
    settle();

    // The longest entries of the mode, speed and key-filter boxes.
    preset.arp.mode = Kivo::ArpMode::random;
    preset.arp.speed = dottedSixteenth;
    preset.arp.keyFilter = Kivo::ArpKeyFilter(firstFixedNoteFilter);
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();
    write("arp-random");

    preset.arp.mode = Kivo::ArpMode::chord;
    preset.arp.speed = std::get<0>(saved).speed;
    preset.arp.keyFilter = Kivo::ArpKeyFilter::all;
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();
    write("arp-poly");
    preset.arp.enabled = 0;
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();
    write("arp-off");

    std::tie(preset.arp, preset.arpPattern, views.patternEditTool) = saved;
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
}
