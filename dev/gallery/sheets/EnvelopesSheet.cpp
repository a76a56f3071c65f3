// The envelope and LFO displays that the pages share, fed by an engine that plays a held chord:
// the amplifier's voice marks, the LFOs' live dots and the modulation envelope's playhead move as
// the notes do. Each display also shows disabled; the second frame is zoomed, with its loop on.

#include "gallery/Sheet.h"
#include "gallery/sheets/HeldChordEngine.h"
#include "gallery/sheets/LivePlayback.h"
#include "model/effects/FxGroupPreset.h"
#include "ui/widgets/envelopes/GUI_ADSRVisualizer.h"
#include "ui/widgets/envelopes/GUI_EnvelopeFrame.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"

namespace Kivo::gallery {
namespace {

// An entry with several ids lays them out in a row: the first takes x 40 and the rest follow the
// right edge of the one before. The four ADSR pictures thus start at 40, 300, 560 and 820, and the
// six LFOs end at 1060.
constexpr char envelopesDocument[] = R"json({ "components": [
    { "id": "amp,ampOff,filter,operator", "x": "40, prevR + 60", "y": 60, "w": 200, "h": 100 },
    { "id": "sine,steps,random,presetLfo,groupLfo,lfoOff", "x": "40, prevR + 12", "y": 240,
      "w": 160, "h": 90 },
    { "id": "frame,zoomed", "x": "40, prevR + 40", "y": 410, "w": 480, "h": 148 },
    { "id": "frameOff", "x": 40, "y": 590, "w": 480, "h": 100 },
    { "id": "adsrHeading", "macro": "above(amp)" },
    { "id": "lfoHeading", "macro": "above(sine)" },
    { "id": "envelopeHeading", "macro": "above(frame)" }
] })json";

/// The first modulation envelope of the first layer, as the layer page maps it.
class EnvelopeOwner : public GUI_Envelope::Delegate {
public:
    // Keeps a reference, so the display edits the record itself and the record has to outlive this
    // object.
    explicit EnvelopeOwner(MULTISTAGE_ENV_PRESET& shown) : record(shown) {}
    envelope::Points getPoints() override {
        // The stored count is limited to the size of the array, so a record with a larger number
        // cannot make the copy read past its end.
        const int count = std::min<int>(record.numPoints, MULTISTAGE_ENV_PRESET::maxPoints);
        return {record.points.begin(), record.points.begin() + count};
    }
    // The reverse of getPoints. Points beyond maxPoints are dropped, and the unused rest is reset
    // so that no old points stay behind: after three points, entries 3 and up hold defaults and
    // numPoints is 3.
    void setPoints(const envelope::Points& points) override {
        const size_t count = std::min<size_t>(points.size(), MULTISTAGE_ENV_PRESET::maxPoints);
        std::copy_n(points.begin(), count, record.points.begin());
        std::fill(record.points.begin() + long(count), record.points.end(), EnvelopePoint{});
        record.numPoints = uint8_t(count);
    }
    // Nothing is left to do here, as the setters write each change to the record directly.
    void editFinished() override {}
    float getGridLength() override { return 1.0f; }
    bool isLoopEnabled() override { return record.looped != 0; }
    int getLoopStart() override { return record.loopStart; }
    int getLoopEnd() override { return record.loopEnd; }
    void setLoopStart(int index) override { record.loopStart = int8_t(index); }
    void setLoopEnd(int index) override { record.loopEnd = int8_t(index); }
    // Two decimals without a unit: 0.5 becomes 0.50.
    juce::String getTimeText(float time) override { return juce::String(time, 2); }

private:
    MULTISTAGE_ENV_PRESET& record;
};

// The engine is the first base, so it is ready when the members below are built from its image,
// and it is destroyed after them and the sheet.
class EnvelopesSheet : private HeldChordEngine, public Sheet, private juce::Timer {
public:
    EnvelopesSheet() : Sheet(envelopesDocument), playback(*processor, chord, velocity) {
        addHeading("adsrHeading", "ADSR pictures");
        addHeading("lfoHeading", "LFO pictures");
        addHeading("envelopeHeading", "Envelope editor");

        label({{"amp", "amplifier, playing"},
               {"ampOff", "disabled"},
               {"filter", "filter, with hold"},
               {"operator", "FM operator, with levels"},
               {"sine", "sine, playing"},
               {"steps", "user steps, playing"},
               {"random", "random: a line"},
               {"presetLfo", "preset LFO"},
               {"groupLfo", "effect group LFO"},
               {"lfoOff", "disabled"},
               {"frame", "framed, looped"},
               {"zoomed", "zoomed in"},
               {"frameOff", "disabled"}});

        shapeAmplifier(70, 60, 80, 70);
        // A reference into the engine's image: the displays below are given the addresses of these
        // same fields, not copies.
        auto& layer = os.image().layers[0];
        auto& filter = layer.filters[0];
        filter.enabled = 1;
        filter.attack = 30;
        filter.hold = 40;
        filter.sustain = 50;
        layer.lfos[0].speed = 40;
        layer.lfos[0].trigger = LfoTrigger::noteOn;
        layer.lfos[0].startPhase = 20;
        auto& user = layer.lfos[1];
        user.shape = LfoShape::user;
        // Sixteen steps between -127 and 127, irregular enough to be told apart from the built-in
        // shapes.
        user.userWave = {127, 90, 40, 0, -40, -90, -127, -60, 0, 60, 110, 30, -30, -100, 20, 80};
        // Follows the changes to the amplifier, filter and LFOs, so one update covers them all.
        os.update();

        auto& amp = add<GUI_ADSRVisualizer>("amp", context, GUI_ADSRVisualizer::ampEnvelope);
        auto& ampOff = add<GUI_ADSRVisualizer>("ampOff", context, GUI_ADSRVisualizer::ampEnvelope);
        // Both pictures show the same five fields. They differ in that the second is disabled and
        // is left out of the live updates.
        for (auto* shown : {&amp, &ampOff}) {
            shown->set(&layer.amp.attack, &layer.amp.hold, &layer.amp.decay, &layer.amp.sustain,
                       &layer.amp.release);
            shown->setRange(0, -1);
        }
        ampOff.setEnabled(false);
        auto& filterShown =
            add<GUI_ADSRVisualizer>("filter", context, GUI_ADSRVisualizer::filterEnvelope);
        filterShown.set(&filter.attack, &filter.hold, &filter.decay, &filter.sustain,
                        &filter.release);
        filterShown.setRange(0, 0);
        auto& op = operatorRecord;
        // An operator has no hold stage, hence the null pointer, but it has three levels besides
        // the sustain. The display gets pointers into operatorRecord, which is why the values can
        // be filled in after this call.
        add<GUI_ADSRVisualizer>("operator", context, GUI_ADSRVisualizer::operatorEnvelope)
            .set(&op.attack, nullptr, &op.decay, &op.sustainLevel, &op.release, &op.initialLevel,
                 &op.peakLevel, &op.endLevel);
        op.initialLevel = 40;
        op.attack = 50;
        op.decay = 60;
        op.sustainLevel = 70;
        op.release = 70;
        op.endLevel = 20;
        // The pictures that timerCallback gives voice marks. The operator's record belongs to the
        // sheet and not to the playing layer, so it has no voices to show.
        visualizers = {&amp, &filterShown};

        // The position in this array is also the index of the layer's LFO: timerCallback uses one
        // number for both.
        lfos[0] = &add<GUI_LFODisplay>("sine", "lfo1", context, layer.lfos[0]);
        lfos[1] = &add<GUI_LFODisplay>("steps", "lfo2", context, layer.lfos[1]);
        // This LFO is not part of the engine, so its phase is set once here and the timer leaves
        // it alone.
        randomLfo.shape = LfoShape::random;
        add<GUI_LFODisplay>("random", "random", context, randomLfo).setLivePhase(0.3f);
        presetLfo.shape = PresetLfoShape::triangle;
        presetLfo.retrigger = 1;
        presetLfo.startPhase = 64;
        add<GUI_LFODisplay>("presetLfo", "preset", context, presetLfo);
        groupLfo.shape = LfoShape::square;
        groupLfo.depth = 90;
        add<GUI_LFODisplay>("groupLfo", "group", context, groupLfo);
        // Shares its record with the sine picture but is not entered in the array, so it receives
        // no live phase or value.
        add<GUI_LFODisplay>("lfoOff", "off", context, layer.lfos[0]).setEnabled(false);

        auto& envelopeRecord = layer.envelopes[0];
        envelopeRecord.looped = 1;
        envelopeRecord.loopStart = 1;
        envelopeRecord.loopEnd = 2;
        // All three displays read the same record, so they show one curve and one loop. The points
        // are fetched last, when grid and limits are in place.
        for (auto& made : envelopes) {
            made.envelope.setSnapToGrid(true);
            made.envelope.setLastPointFixed(0);
            made.envelope.setLoopMarkersVisible(true);
            made.envelope.setFramed(true);
            made.envelope.setGrid(envelopeRecord.gridX, envelopeRecord.gridY);
            made.envelope.refreshPoints();
        }
        place("frame", envelopes[0].frame);
        place("zoomed", envelopes[1].frame);
        place("frameOff", envelopes[2].frame);
        envelopes[2].frame.setEnabled(false);
        // Waits until the sheet is on show, because the zoom goes through the frame's own wheel
        // handling and the colour is looked up through the parents.
        onShown = [this] {
            // Four turns of the wheel with the pointer at x 240, the middle of the 480 wide frame.
            // Only the second frame gets them, so the first stays as a comparison.
            for (int step = 0; step < 4; ++step)
                envelopes[1].frame.mouseWheelMove(
                    juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {240, 70},
                                     {}, 1.0f, 0, 0, 0, 0, &envelopes[1].frame, &envelopes[1].frame,
                                     {}, {240, 70}, {}, 0, false),
                    {0.0f, -0.3f, false, false, false});
            for (auto& made : envelopes) {
                made.envelope.setCurveColour(findColour(Colour::text, true));
                made.envelope.refreshPoints();
            }
        };
        // The callback uses the visualizer and LFO pointers, so the timer starts after they have
        // been set.
        startTimerHz(refreshHz);
    }

    ~EnvelopesSheet() override { stopTimer(); }

private:
    // The order of the members is the order in which they depend on each other: the envelope takes
    // the owner, and the frame takes the envelope.
    struct Framed {
        explicit Framed(MULTISTAGE_ENV_PRESET& record) : owner(record) {}
        EnvelopeOwner owner;
        GUI_Envelope envelope{owner, 2, MULTISTAGE_ENV_PRESET::maxPoints};
        GUI_EnvelopeFrame frame{envelope};
    };

    /// The sheet owns the frames; their children are the envelopes.
    void place(const juce::String& id, GUI_EnvelopeFrame& frame) {
        // The id ties the frame to its entry in the document, as these frames are members and are
        // not created through add.
        frame.setComponentID(id);
        addAndMakeVisible(frame);
    }

    // Takes one readout and spreads it over the displays, so all marks of a tick come from the
    // same moment. Without a readout each display gets its idle value instead of keeping the last
    // one.
    void timerCallback() override {
        const auto readout = os.getLiveReadout();
        for (auto* shown : visualizers) {
            // Built anew on each tick and passed on even when empty, so the marks of voices that
            // have ended do not stay.
            std::vector<adsr::VoiceState> voices;
            if (readout)
                for (const auto& v :
                     readout->envelopeVoices(0, shown->getKind() == GUI_ADSRVisualizer::ampEnvelope
                                                    ? LayerEnvelope::amp
                                                    : LayerEnvelope::filter1))
                    voices.push_back({v.stage, v.progress, v.left, v.right});
            shown->updateVoicePositions(voices);
        }
        for (int index = 0; index < 2; ++index) {
            const auto state = readout ? readout->layerLfo(0, index) : std::nullopt;
            // An LFO phase of -1 and a value of 0 are passed when there is no live state.
            lfos[size_t(index)]->setLivePhase(state ? state->phase : -1.0f);
            lfos[size_t(index)]->setLiveValue(state ? state->value : 0.0f);
        }
        // All three frames show the same envelope and so get the same position, or -1 when there
        // is none.
        const auto position = readout ? readout->envelopePosition(0, 0) : std::nullopt;
        for (auto& made : envelopes)
            made.envelope.setPlayPosition(position.value_or(-1.0f));
    }

    LivePlayback playback;
    FMOperatorPreset operatorRecord;
    LFO_PRESET randomLfo;
    USER_LFO_PRESET presetLfo;
    FX_GROUP_LFO_PRESET groupLfo;
    std::array<GUI_ADSRVisualizer*, 2> visualizers{};
    std::array<GUI_LFODisplay*, 2> lfos{};
    // Each element holds references to its own members, so it must not be copied or moved. Written
    // like this, each Framed is constructed directly in its place in the array.
    std::array<Framed, 3> envelopes{Framed(os.image().layers[0].envelopes[0]),
                                    Framed(os.image().layers[0].envelopes[0]),
                                    Framed(os.image().layers[0].envelopes[0])};
};

} // namespace

std::unique_ptr<Sheet> makeEnvelopesSheet() {
    return std::make_unique<EnvelopesSheet>();
}

} // namespace Kivo::gallery
