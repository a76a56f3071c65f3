/*
 * Ties the controls of one LFO to its record in the editor's image. The constructor does most of
 * the work: it binds each control to a field, then sets watches on fields that push the LFOs to
 * the engine, redraw the picture or swap the two speed dials. The static text functions turn dial
 * positions into the words shown on those dials.
 */
#include "ui/pages/modulation/PresetLfoPanel.h"

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/FieldDescriptor.h"

#include <cmath>

namespace {

constexpr const char* shapeMenu = "Sine | Triangle | Sawtooth | Ramp | Square | Chaos";
// Three runs of eight with the same lengths, so a step of 8 keeps the length and changes the
// suffix: 5 is "1/4", 13 is "1/4T" and 21 is "1/4D". The dial's position is the index, so
// reordering the table relabels positions already stored.
constexpr const char* noteValues[] = {
    "4/1",  "3/1",  "2/1",  "1/1",  "1/2",  "1/4",  "1/8",  "1/16",
    "4/1T", "3/1T", "2/1T", "1/1T", "1/2T", "1/4T", "1/8T", "1/16T",
    "4/1D", "3/1D", "2/1D", "1/1D", "1/2D", "1/4D", "1/8D", "1/16D",
};
constexpr int numNoteValues = int(std::size(noteValues));

/// f = a v^2 + b: 0.025 Hz at 0, 100 Hz at 127.
constexpr double speedCurve = 0.006198462, slowestHz = 0.025, wholeHzAbove = 10.0;

} // namespace

juce::String GUI_mod_LFO::speedText(int value) {
    // The square gives the low end finer steps: 1 gives about 0.031 Hz, 40 gives 9.9 Hz and 64
    // gives 25 Hz. Up to 10 Hz two significant digits are printed, above it whole numbers.
    const double hertz = speedCurve * double(value) * double(value) + slowestHz;
    if (hertz > wholeHzAbove)
        return juce::String(juce::roundToInt(hertz)) + " Hz";
    char text[32];
    std::snprintf(text, sizeof text, "%.2g Hz", hertz);
    return text;
}

juce::String GUI_mod_LFO::syncedSpeedText(int value) {
    // Clamping keeps an out-of-range value inside the table: -1 reads "4/1" and 30 reads "1/16D".
    return noteValues[std::clamp(value, 0, numNoteValues - 1)];
}

GUI_mod_LFO::GUI_mod_LFO(EditorContext& context, int lfoIndex)
    : GUI_mod_Group("lfo" + juce::String(lfoIndex + 1)), editor(context), index(lfoIndex),
      record(context.image().lfos[size_t(lfoIndex)]), vis("vis", context, record),
      bindings(context, Kivo::ModulationPage::modulation) {
    vis.setAccessible(false);
    shape.addItems(shapeMenu);
    shape.setTitle("shape");
    sync.setClickingTogglesState(true);
    trig.setClickingTogglesState(true);
    speed.textFromValueFunction = [](double value) { return speedText(int(value)); };
    syncSpeed.setRange(0.0, numNoteValues - 1, 1.0);
    syncSpeed.textFromValueFunction = [](double value) { return syncedSpeedText(int(value)); };

    auto& os = editor.getOS();
    // The lambda refers to the engine object itself and not to a local, so the copies held by the
    // watches stay valid after the constructor returns.
    const auto pushLfos = [&os] { os.updatePresetLfos(); };
    bindings.bind(sync, Kivo::BoundField(record.tempoSync));
    bindings.watch(Kivo::BoundField(record.tempoSync), [this] { showSpeedForSync(); });
    bindings.bind(shape, Kivo::BoundField(record.shape));
    bindings.bind(speed, Kivo::BoundField(record.speed));
    bindings.bind(syncSpeed, Kivo::BoundField(record.syncedSpeed));
    bindings.bind(depth, Kivo::BoundField(record.depth));
    bindings.bind(granular, Kivo::BoundField(record.granularity));
    bindings.bind(smooth, Kivo::BoundField(record.smoothing));
    bindings.bind(trig, Kivo::BoundField::onOff(record.retrigger));
    bindings.bind(offset, Kivo::BoundField(record.startPhase));
    bindings.watch(Kivo::BoundField(record.shape), [this, pushLfos] {
        pushLfos();
        vis.repaint();
    });
    // Depth only alters the picture, so unlike the shape it does not call updatePresetLfos.
    bindings.watch(Kivo::BoundField(record.depth), [this] { vis.repaint(); });
    for (auto field :
         {Kivo::BoundField(record.granularity), Kivo::BoundField(record.smoothing),
          Kivo::BoundField::onOff(record.retrigger), Kivo::BoundField(record.startPhase)})
        bindings.watch(field, pushLfos);

    const auto described =
        Kivo::FieldDescriptor::ofPreset(editor.image(), editor.instanceRecords().midiLearn);
    bindings.registerTarget(speed, described.destinationOf(Kivo::BoundField(record.speed)));
    bindings.registerTarget(syncSpeed,
                            described.destinationOf(Kivo::BoundField(record.syncedSpeed)));
    bindings.registerTarget(depth, described.destinationOf(Kivo::BoundField(record.depth)));

    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &sync, &shape, &speed, &syncSpeed, &depth, &granular, &smooth, &trig, &offset, &vis})
        disabler.addAndMakeVisible(child);
    addAndMakeVisible(disabler);
    // addAndMakeVisible has just made both speed dials visible, so this call must come after it to
    // hide the one that does not apply.
    showSpeedForSync();
}

void GUI_mod_LFO::showSpeedForSync() {
    const bool synced = record.tempoSync != 0;
    speed.setVisible(!synced);
    syncSpeed.setVisible(synced);
    vis.repaint();
}

void GUI_mod_LFO::resized() {
    disabler.setBounds(getLocalBounds());
}
