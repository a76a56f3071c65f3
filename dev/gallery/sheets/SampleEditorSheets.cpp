// The sample editor's waveform area, zone strip and keyboard over a set made from generated tones
// (a stereo pad, a mono pluck and drum hits) that the first layer plays with a held chord, so that
// the playheads move; its zone headers at every width where they change, the waveform at its
// narrowest zoom and with a switched-off zone; and the "Export MIDI" dialog.

#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/edits/OscillatorEdits.h"
#include "gallery/PanelContext.h"
#include "gallery/Sheet.h"
#include "gallery/sheets/LivePlayback.h"
#include "support/ToneSets.h"
#include "ui/parts/sampleeditor/display/GUI_SampleDisplay.h"
#include "ui/parts/sampleeditor/display/GUI_SampleKeyboard.h"
#include "ui/parts/sampleeditor/display/GUI_Zones.h"
#include "ui/parts/sampleeditor/midi/GUI_MIDI.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace Kivo::gallery {
namespace {

using namespace UserSamples;

constexpr int chord[] = {48, 60, 67};
constexpr int velocity = 90;
constexpr int playbackHz = 60;

// The sheets find these files again by exact name through selectFile, so a name changed here has
// to change in their constructors too.
constexpr test::Tone tones[] = {
    {"Pad C3.wav", 261.63, 3.0, 2, false},
    {"Pluck A2.wav", 220.0, 2.0, 1, true},
    {"Drums.wav", 0.0, 2.0, 1, true},
};

/// A processor whose first oscillator plays the tone set that its sample editor has open.
struct ToneEngine {
    // Builds everything a sheet needs in a fixed order: a user folder, a prepared processor, the
    // tone set within that folder, and last the oscillator that plays the set. The set's name must
    // differ between engines that are alive together, since each writes its set under that name in
    // the same samples folder.
    explicit ToneEngine(const juce::String& setName) {
        const auto base = juce::File::getSpecialLocation(juce::File::tempDirectory)
                              .getChildFile("lumar-gallery-samples");
        // A user folder that already exists is kept, and the tone set then goes into it. The
        // temporary folder serves only when there is none.
        if (!Paths::userFolder().isDirectory())
            Paths::setUserFolder(base.getChildFile("user"));
        processor->prepareToPlay(LivePlayback::sampleRate, LivePlayback::blockSize);
        auto& engine = processor->getEngine();
        auto& set = engine.getSampleEditor();
        test::makeToneSet(set, Paths::folder(Paths::InUserFolder::samples), setName, tones);
        (void)set.loadFile(true);
        OSHelpers::OSC::setOscillatorMembership(engine, 0, 0, true);
        OSHelpers::OSC::setOscillatorType(engine, 0, int(OscillatorType::sample));
        // Refers to the set by the name it was just made under, so this has to come after
        // makeToneSet.
        engine.loadOscillatorSample(0, "User Samples/" + setName);
        engine.image().oscillators[0].level = 70;
        engine.update();
        set.setSelection(&engine, 0, 0);
    }

    SampleEditorEngine& set() { return processor->getEngine().getSampleEditor(); }
    /// Selects the first zone of the file.
    void selectFile(const juce::String& fileName) {
        // The index found here is counted among the used zones, while addWaveform applies it to
        // `zones`, so both must list the zones in the same order from the start. When two zones
        // share a file the first wins, and when no zone has it the selection stays as it was.
        const auto zones = settings().variations[0].usedZones();
        for (size_t i = 0; i < zones.size(); ++i)
            if (zones[i].path == fileName.toRawUTF8()) {
                settings().prop.currentZone = uint16_t(i);
                settings().prop.currentAudioFile = -1;
                return;
            }
    }
    SAMPLE_SETTINGS& settings() { return set().getSettings(); }

    // Declared before `context`, whose initializer dereferences it. Members are destroyed in
    // reverse, so the processor also outlives the context.
    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    PanelContext context{*processor};
};

// The display's children, as the page's document places them.
#define DISPLAY_CHILDREN                                                                           \
    R"json("constants": [{ "spc": 3 }], "components": [
        { "id": "overview", "x": "spc", "y": "spc", "w": "parW - spc * 2", "h": 45 },
        { "id": "headers", "yd": "spc", "h": 24 },
        { "id": "renderer", "yd": 0, "h": "parH / 1.5" },
        { "id": "in", "x": "spc", "y": "prevB + spc", "w": "(parW - 25) * 0.333", "b": "parH - spc" },
        { "id": "loops", "x": "prevR + spc", "y": "prevY", "r": "parW - spc", "b": "parH - spc" },
        { "id": "frame", "x": "getX('overview') - spc", "y": "getY('overview') - spc",
          "w": "getW('overview') + spc * 2", "h": "getH('overview') + spc * 2" },
        { "id": "inLabel", "x": "getX('in') + 10", "y": "getY('in') + 10", "w": 100, "h": 15 },
        { "id": "loopLabel", "x": "getX('loops') + 10", "y": "getY('loops') + 10", "w": 100, "h": 15 }
    ])json"

constexpr char editorDocument[] = R"json({ "components": [
    { "id": "display", "x": 20, "y": 50, "w": 1060, "h": 560, )json" DISPLAY_CHILDREN R"json( },
    { "id": "zones", "x": 20, "y": 616, "w": 1060, "h": 4 },
    { "id": "keyboard", "x": 20, "y": 621, "w": 1060, "h": 61 },
    { "id": "playing", "macro": "above(display)" }
] })json";

// ToneEngine is the first base, so its processor and tone set are ready before the sheet and its
// widgets are built, and they are destroyed after the sheet.
class EditorSheet : private ToneEngine, public Sheet, private juce::Timer {
public:
    EditorSheet() : ToneEngine("Gallery Tones"), Sheet(editorDocument) {
        addHeading("playing", "A stereo pad, held");
        display = &add<GUI_SampleDisplay>("display", context, set());
        auto& keys = add<GUI_SampleKeyboard>("keyboard", context, set());
        // Takes the keyboard as an argument, so the keyboard has to be added first.
        add<GUI_Zones>("zones", context, set(), keys);
        keys.setOscillator(0, 0);
        settings().prop.follow = 0;
        selectFile("Pad C3.wav");
        // Left until the sheet is shown rather than run during construction. `keys` refers to the
        // component that the sheet added, not to a local object, so the lambda can use it after
        // the constructor has returned.
        onShown = [this, &keys] {
            keys.updateRange();
            display->triggerUpdates();
        };
        playback = std::make_unique<LivePlayback>(*processor, chord, velocity);
        // Comes last, because timerCallback uses `display` without a null check.
        startTimerHz(playbackHz);
    }
    // The timer stops before the playback goes, so no update falls in between. Both end while the
    // processor, which belongs to the base class, still exists.
    ~EditorSheet() override {
        stopTimer();
        playback.reset();
    }

private:
    // Runs 60 times a second, which is what moves the playheads while the chord is held.
    void timerCallback() override { display->updatePlayback(); }

    GUI_SampleDisplay* display = nullptr;
    std::unique_ptr<LivePlayback> playback;
};

// The eight header ids pair up in order with the eight widths. An id is only a name: "h400" is 240
// wide. The frame surrounds the strip by 3 pixels on each side, so its x is 20 - 3 = 17, its width
// 1060 + 6 = 1066 and its height 45 + 6 = 51.
constexpr char statesDocument[] = R"json({ "components": [
    { "id": "h34,h35,h70,h105,h120,h140,h175,h400", "x": "20, prevR + 20", "y": 60,
      "w": "34, 35, 70, 105, 120, 140, 175, 240", "h": 24 },
    { "id": "close", "x": 20, "y": 140, "w": 520, "h": 160 },
    { "id": "off", "x": 560, "y": 140, "w": 520, "h": 160 },
    { "id": "strip", "x": 20, "y": 350, "w": 1060, "h": 45 },
    { "id": "frame", "x": 17, "y": 347, "w": 1066, "h": 51 },
    { "id": "small", "x": 20, "y": 440, "w": 520, "h": 48 },
    { "id": "loopView", "x": 560, "y": 440, "w": 520, "h": 160 },
    { "id": "widths", "macro": "above(h34)" },
    { "id": "zoomed", "macro": "above(close)" },
    { "id": "switched", "macro": "above(off)" },
    { "id": "peaks", "macro": "above(strip)" },
    { "id": "low", "macro": "above(small)" },
    { "id": "magnified", "macro": "above(loopView)" }
] })json";

/// A renderer that shows the selected zone's file, as the display's main waveform does.
GUI_BufferRenderer& addWaveform(Sheet& sheet, ToneEngine& tones, const juce::String& id,
                                juce::Colour background) {
    // The engine is passed apart from the sheet, so that a sheet can show a file of an engine
    // other than its own. The file is that of the engine's current zone, so call selectFile first;
    // a later selection does not change the name stored here.
    auto& renderer = sheet.add<GUI_BufferRenderer>(id, tones.context, tones.set());
    const auto& zone = tones.settings().variations[0].zones[tones.settings().prop.currentZone];
    renderer.fileName = zone.path.toString();
    renderer.showZones = true;
    renderer.wheelEnabled = true;
    renderer.backgroundColour = background;
    // The buffer can be null, and the renderer is then left without audio.
    if (const auto* audio = tones.set().getSampleBuffer(renderer.fileName))
        renderer.showSetAudio(*audio);
    return renderer;
}

class StatesSheet : private ToneEngine, public Sheet {
public:
    StatesSheet() : ToneEngine("Gallery States"), Sheet(statesDocument) {
        // Comes before the waveforms, since "close", "strip" and "small" all take their file from
        // this selection.
        selectFile("Drums.wav");
        addHeading("widths", "Zone headers from 34 to 240 pixels wide");
        addHeading("zoomed", "Frame by frame, at the narrowest zoom");
        addHeading("switched", "With the selected zone switched off");
        addHeading("peaks", "The overview, its first two zones on one root");
        addHeading("low", "Lower than 51 pixels: spans, no handles");
        addHeading("magnified", "The loop seam, shorter and magnified");
        auto& prop = settings().prop;
        const auto background = juce::Colour(0xFF23272A);
        // These numbers only rebuild the ids of the layout document, so both lists must hold the
        // same entries. Every header shows zone 0, which leaves the width as the only difference.
        for (const int width : {34, 35, 70, 105, 120, 140, 175, 400}) {
            auto& header = add<GUI_SampleHeader::Header>("h" + juce::String(width), context, set());
            header.setZone(0);
        }
        auto& close = addWaveform(*this, *this, "close", background);
        const auto& first = settings().variations[0].zones[0];
        // A view of 40 frames centred on the loop start: a loop that starts at frame 1000 is shown
        // from 980 to 1020.
        close.setViewRange(first.loopStart - 20, first.loopStart + 20);
        switchedOff.selectFile("Pluck A2.wav");
        // Changes the second engine's zone, so the other waveforms on this sheet keep theirs
        // switched on.
        switchedOff.settings().variations[0].zones[switchedOff.settings().prop.currentZone].power =
            0;
        addWaveform(*this, switchedOff, "off", background);
        auto& strip = addWaveform(*this, *this, "strip", background);
        strip.alwaysPeaks = true;
        auto& small = addWaveform(*this, *this, "small", background);
        auto& zones = settings().variations[0].zones;
        // Gives the first two zones the same root key, the case that the heading over the strip
        // announces.
        zones[1].rootKey = zones[0].rootKey;
        // Refers to both renderers, so "small" and "strip" have to be added before it.
        add<GUI_OverviewFrame>("frame", context, set(), small, strip);
        auto& loopView =
            add<GUI_ExcerptView>("loopView", GUI_ExcerptView::Kind::loop, context, set());
        // The excerpt's length and gain are set ahead of update(), so that the view is refreshed
        // with these values.
        prop.loopViewLength = 200.0f;
        prop.loopViewGain = 3.0f;
        loopView.update();
    }

private:
    // An engine of its own, with its own processor and set. As a member it is built after both
    // bases but before the constructor's body, which already uses it.
    ToneEngine switchedOff{"Gallery Switched Off"};
};

// The sheet places no components of its own; its content is the dialog opened over it.
constexpr char midiDocument[] = R"json({ "components": [] })json";

class MidiSheet : private ToneEngine, public Sheet {
public:
    MidiSheet() : ToneEngine("Gallery Midi"), Sheet(midiDocument) {
        // The dialog takes the sheet itself as an argument, so it is opened from onShown and not
        // while the sheet is still being constructed.
        onShown = [this] { GUI_MIDI::showDialog(context, *this, set()); };
    }
};

} // namespace

// Building the sheet makes the tone set, loads it and starts the playback, so all of that work
// happens within this call.
std::unique_ptr<Sheet> makeSampleEditorSheet() {
    return std::make_unique<EditorSheet>();
}

std::unique_ptr<Sheet> makeSampleStatesSheet() {
    return std::make_unique<StatesSheet>();
}

std::unique_ptr<Sheet> makeSampleMidiSheet() {
    return std::make_unique<MidiSheet>();
}

} // namespace Kivo::gallery
