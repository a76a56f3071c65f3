// The oscillator views and sections, bound to an engine whose first layer plays a held chord
// through four oscillators: a virtual-analog saw, a wavetable, a multisample and an FM voice. What
// a control changes is heard, and the views follow the playing voices.

#include "engine/LumarAudioProcessor.h"
#include "engine/edits/OscillatorEdits.h"
#include "gallery/PanelContext.h"
#include "gallery/Sheet.h"
#include "gallery/sheets/LivePlayback.h"
#include "model/tables/FmDiagrams.h"
#include "ui/parts/oscillators/viewers/FMViews.h"
#include "ui/parts/oscillators/viewers/GUI_FM.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace Kivo::gallery {
namespace {

// Two sheets show oscillator components over a real engine that is playing. Engine sets up four
// oscillators in the first layer, and LivePlayback plays the chord through its processor. The
// sheets bind their components to the engine's PanelContext, and a timer at 30 Hz has the views
// follow the voices. Engine is a base listed before Sheet, so it is built before the bound
// components and destroyed after them.
constexpr int chord[] = {48, 55, 60, 64};
constexpr int velocity = 90;
constexpr int refreshHz = 30;

struct Voice {
    OscillatorType type;
    const char* source; ///< empty keeps the type's own
};

constexpr Voice voices[] = {
    {OscillatorType::virtualAnalog, "OSC/BASIC_SAW"},
    {OscillatorType::wavetable, "Rom4WT/&Basic Shapes"},
    {OscillatorType::sample, "L5 Factory Presets/Glass Keys"},
    {OscillatorType::fm, ""},
};
// Indices into voices, which are also the engine's oscillator slots, so a change in the order of
// that array has to be made here too. The analog saw is slot 0.
constexpr int fmSlot = 3, sampleSlot = 2, wavetableSlot = 1;

struct Engine {
    Engine() {
        // Uses the rate and block size of LivePlayback, which later drives this same processor.
        processor->prepareToPlay(LivePlayback::sampleRate, LivePlayback::blockSize);
        auto& engine = processor->getEngine();
        for (int slot = 0; slot < int(std::size(voices)); ++slot) {
            OSHelpers::OSC::setOscillatorMembership(engine, 0, slot, true);
            OSHelpers::OSC::setOscillatorType(engine, slot, int(voices[slot].type));
            // The FM voice has an empty source, so nothing is loaded for it and it keeps what
            // setting the type gave it.
            if (*voices[slot].source != '\0')
                engine.loadOscillatorSample(slot, voices[slot].source);
            engine.image().oscillators[size_t(slot)].level = 70;
        }
        engine.update();
    }

    // Must stay above the context, which is constructed from it and has to be destroyed first.
    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    PanelContext context{*processor};
};

constexpr char viewersDocument[] = R"json({ "components": [
    { "id": "view[0..3]", "x": "40, prevR + 20", "y": 70, "w": 240, "h": 110 },
    { "id": "still1,still2", "x": "300, prevR + 20", "y": 230, "w": 240, "h": 60 },
    { "id": "sample", "x": 40, "y": 350, "w": 560, "h": 217 },
    { "id": "analog", "x": 620, "y": 350, "w": 440, "h": 217 },
    { "id": "playing", "macro": "above(view0)" },
    { "id": "small", "macro": "above(still1)" },
    { "id": "sections", "macro": "above(sample)" }
] })json";

// The order of the bases matters. Playback and views are members, so they go first, then the sheet
// with its components, and last the engine that those are bound to.
class ViewersSheet : private Engine, public Sheet, private juce::Timer {
public:
    ViewersSheet() : Sheet(viewersDocument), playback(*processor, chord, velocity) {
        addHeading("playing", "Four types, playing");
        addHeading("small", "As in a layer tab");
        addHeading("sections", "Sample sections");
        for (int slot = 0; slot < int(std::size(voices)); ++slot) {
            auto& viewer = add<GUI_OSCViewer>("view" + juce::String(slot), context, slot);
            viewer.setBackgroundColourId(Colour::display);
            viewer.setCornerFlags(15);
            views.push_back(&viewer);
        }
        // The ids in the document carry the slot numbers, "still1" and "still2", so other slots
        // here need other ids there.
        for (const int slot : {wavetableSlot, sampleSlot}) {
            auto& viewer = add<GUI_OSCViewer>("still" + juce::String(slot), context, slot);
            viewer.setShowDetails(false);
            views.push_back(&viewer);
        }
        // The display belongs to the sheet; only a pointer to the viewer inside it is kept, so
        // that the timer refreshes it with the others.
        views.push_back(&add<GUI_SampleDisplay>("sample", context, sampleSlot, 0).getViewer());
        views.push_back(&add<GUI_SampleDisplay>("analog", context, 0, 0).getViewer());
        startTimerHz(refreshHz);
    }
    // Stopped before the list of views, which the callback walks, is destroyed.
    ~ViewersSheet() override { stopTimer(); }

private:
    void timerCallback() override {
        for (auto* view : views)
            view->updateVisibleView();
    }

    LivePlayback playback;
    std::vector<GUI_OSCViewer*> views;
};

// The FM section at the size that the oscillator panel gives it in the editor.
constexpr char fmDocument[] = R"json({ "components": [
    { "id": "fm", "x": 40, "y": 60, "w": 991, "h": 217 },
    { "id": "algo0", "x": 40, "y": 340, "w": 115, "h": 100 },
    { "id": "algo1,algo2,algo3,algo4,algo5", "xd": 55 },
    { "id": "algo6", "x": 40, "y": 500, "w": 115, "h": 100 },
    { "id": "algo7,algo8,algo9,algo10", "xd": 55 },
    { "id": "panel", "macro": "above(fm)" },
    { "id": "algorithms", "macro": "above(algo0)" }
] })json";

/// An engine of its own for each diagram, so that each shows its algorithm.
struct ShownAlgorithm {
    // Writes straight to the engine's image and doesn't prepare the processor for playback, as
    // this engine only feeds a diagram.
    explicit ShownAlgorithm(int algorithm) {
        auto& fm = processor->getEngine().image().fm[fmSlot];
        fm.algorithm = int8_t(algorithm);
        // Operator 2 is off for algorithms 0, 3, 6 and 9.
        fm.operators[2].enabled = algorithm % 3 != 0; // some with an operator off
    }
    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    PanelContext context{*processor};
};

/// Outlives the sheet's children, which are bound to it.
struct AlgorithmEngines {
    // In a base listed before Sheet, the vector is destroyed after the diagrams. As a member of
    // FMSheet it would go before them.
    std::vector<std::unique_ptr<ShownAlgorithm>> engines;
};

/// The FM section, then every algorithm as the diagram draws it.
class FMSheet : private Engine, private AlgorithmEngines, public Sheet, private juce::Timer {
public:
    FMSheet() : Sheet(fmDocument), playback(*processor, chord, velocity) {
        addHeading("panel", "FM, playing, operator A selected");
        addHeading("algorithms", "The eleven algorithms");
        section = &add<GUI_FM>("fm", context, fmSlot, 0);
        // The document has the ids algo0 to algo10, so it must grow along with numAlgorithms.
        // Labels count from 1.
        for (int algorithm = 0; algorithm < FMPreset::numAlgorithms; ++algorithm) {
            // Held by pointer, so that the context a diagram is bound to stays where it is when
            // the vector grows.
            auto& shown = engines.emplace_back(std::make_unique<ShownAlgorithm>(algorithm));
            add<GUI_FMAlgorithm>("algo" + juce::String(algorithm), shown->context, fmSlot);
            label("algo" + juce::String(algorithm), "Algorithm " + juce::String(algorithm + 1));
        }
        startTimerHz(refreshHz);
    }
    ~FMSheet() override { stopTimer(); }

private:
    void timerCallback() override {
        // The section doesn't refresh the waveforms through this sheet's timer by itself; each
        // operator's view is told in turn to read the voice.
        for (int op = 0; op < FMPreset::numOperators; ++op)
            section->getPanel(op).waveformView->updateFromVoice();
    }

    LivePlayback playback;
    // Owned by the sheet and set in the constructor before the timer starts, so the callback never
    // finds it null.
    GUI_FM* section = nullptr;
};

} // namespace

std::unique_ptr<Sheet> makeOscillatorViewersSheet() {
    return std::make_unique<ViewersSheet>();
}

std::unique_ptr<Sheet> makeFMPanelSheet() {
    return std::make_unique<FMSheet>();
}

} // namespace Kivo::gallery
