// The small displays that the layer tabs, the overview card and the effect panels share, fed by an
// engine that plays a held chord: the modifier cards' envelope readouts with their voice marks, the
// arpeggiator thumbnails, the periodic curve editor, the equaliser band's handle and the impulse
// waveform, each also disabled.

#include "gallery/Sheet.h"
#include "gallery/sheets/HeldChordEngine.h"
#include "gallery/sheets/LivePlayback.h"
#include "ui/graphics/Drawing.h"
#include "ui/parts/effects/curves/GUI_EnvelopeEditor.h"
#include "ui/parts/effects/curves/GUI_EqControl.h"
#include "ui/parts/effects/curves/GUI_WaveformDisplay.h"
#include "ui/widgets/envelopes/GUI_EnvDisplay.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/patterns/GUI_ArpOverview.h"

#include <cmath>

namespace Kivo::gallery {
namespace {

// A "Back" entry must come directly before the display it carries, because "bounds": "prev" copies
// the entry before. The next pair can still step from prevR, as display and back share their right
// edge. The three readouts stand at x 40, 380 and 720.
constexpr char displaysDocument[] = R"json({ "components": [
    { "id": "oneRow,twoRows,readoutOff", "x": "40, prevR + 40", "y": 60, "w": 300, "h": 100 },
    { "id": "patternBack", "x": 40, "y": 230, "w": 110, "h": 38 },
    { "id": "pattern", "bounds": "prev" },
    { "id": "sequenceBack", "x": "prevR + 40", "y": "prevY", "w": 110, "h": 38 },
    { "id": "sequence", "bounds": "prev" },
    { "id": "arpOffBack", "x": "prevR + 40", "y": "prevY", "w": 110, "h": 38 },
    { "id": "arpOff", "bounds": "prev" },
    { "id": "thumbOffBack", "x": "prevR + 40", "y": "prevY", "w": 110, "h": 38 },
    { "id": "thumbOff", "bounds": "prev" },
    { "id": "curveBack", "x": 40, "y": 340, "w": 480, "h": 150 },
    { "id": "curve", "bounds": "prev" },
    { "id": "curveOffBack", "x": "prevR + 40", "y": "prevY", "w": 480, "h": 150 },
    { "id": "curveOff", "bounds": "prev" },
    { "id": "eqBack", "x": 40, "y": 560, "w": 300, "h": 120 },
    { "id": "eq", "bounds": "prev" },
    { "id": "eqOffBack", "x": "prevR + 40", "y": "prevY", "w": 120, "h": 120 },
    { "id": "eqOff", "bounds": "prev" },
    { "id": "waveBack", "x": "prevR + 40", "y": "prevY", "w": 200, "h": 120 },
    { "id": "wave", "bounds": "prev" },
    { "id": "waveBoostBack", "x": "prevR + 30", "y": "prevY", "w": 200, "h": 120 },
    { "id": "waveBoost", "bounds": "prev" },
    { "id": "readoutHeading", "macro": "above(oneRow)" },
    { "id": "arpHeading", "macro": "above(pattern)" },
    { "id": "curveHeading", "macro": "above(curveBack)" },
    { "id": "eqHeading", "macro": "above(eqBack)" }
] })json";

constexpr int impulseLength = 44100;

// Shows displays on live data: the constructor builds them with fixed sample data, and the timer
// then feeds the playing ones from the engine. HeldChordEngine is the first base, so it is
// constructed before the sheet and the playback member that uses it, and destroyed after both.
class DisplaysSheet : private HeldChordEngine, public Sheet, private juce::Timer {
public:
    DisplaysSheet() : Sheet(displaysDocument), playback(*processor, chord, velocity) {
        addHeading("readoutHeading", "Envelope readouts");
        addHeading("arpHeading", "Arpeggiator thumbnails");
        addHeading("curveHeading", "Curve editor");
        addHeading("eqHeading", "Equaliser handle and impulse waveform");
        // Where a display lies on a back, the caption may name either of the two, since their
        // bounds are equal.
        label({{"oneRow", "amplifier card, playing"},
               {"twoRows", "filter card, two rows"},
               {"readoutOff", "disabled"},
               {"pattern", "pattern, playing"},
               {"sequence", "sequence"},
               {"arpOff", "arpeggiator off"},
               {"thumbOff", "disabled"},
               {"curveBack", "hover to edit"},
               {"curveOffBack", "disabled"},
               {"eqBack", "band at 1 kHz, +6 dB"},
               {"eqOffBack", "disabled"},
               {"waveBack", "stereo impulse"},
               {"waveBoostBack", "+12 dB"}});

        shapeAmplifier(40, 60, 90, 70);
        auto& layer = os.image().layers[0];
        // Both filters are switched on because the second readout asks for the voices of both
        // filter envelopes. The fields are written straight into the image, so the update comes
        // after the last of them.
        layer.filters[0].enabled = 1;
        layer.filters[1].enabled = 1;
        os.update();

        // The sheet owns the displays; the arrays and vectors of this class hold plain pointers to
        // those that the timer updates.
        readouts[0] = &add<GUI_EnvDisplay>("oneRow", GUI_EnvDisplay::ampCard, Colour::text,
                                           Colour::text, Corner::widget, 7.0f);
        readouts[1] = &add<GUI_EnvDisplay>("twoRows", GUI_EnvDisplay::filterCard, Colour::text,
                                           Colour::text, Corner::widget, 7.0f);
        // Not kept in readouts, so the timer never touches it and it shows just the shapes set
        // below. For k = 2 these are attack 0.04, decay 0.05, sustain 0.6 and release 0.08.
        // Segment 0 is left out of the loop because the timer fills it in the two live readouts.
        auto& off = add<GUI_EnvDisplay>("readoutOff", GUI_EnvDisplay::ampCard, Colour::text,
                                        Colour::text, Corner::widget, 7.0f);
        // A few layers of other shapes beside the playing one.
        for (auto* shown : {readouts[0], readouts[1], &off})
            for (int k = 1; k < 4; ++k)
                shown->setSegment(k, true, 0.02f * float(k), 0.05f, 0.3f + 0.15f * float(k),
                                  0.04f * float(k));
        readouts[1]->setSegment(16, true, 0.08f, 0.06f, 0.4f, 0.1f);
        readouts[1]->setSegment(17, true, 0.01f, 0.1f, 0.2f, 0.05f);
        readouts[1]->setTwoRows(true);
        readouts[1]->setRowDimming(3, 2);
        off.setEnabled(false);

        // Only these two are switched on; offArp is left untouched.
        pattern.enabled = sequenceArp.enabled = 1;
        pattern.length = 8;
        sequenceArp.length = 4;
        sequenceArp.mode = ArpMode::sequence;
        // Eight entries, one for each step of the pattern's length. Steps 2 and 5 get the length
        // 16 and the others 32.
        const int8_t notes[] = {0, 7, 12, 7, 3, 10, 15, 19};
        for (size_t i = 0; i < std::size(notes); ++i)
            steps->steps[i] = {.length = uint16_t(i % 3 == 2 ? 16 : 32), .semitone = notes[i]};
        // Must agree with the number of pitches below. The first note has a delta of 0, as no note
        // comes before it.
        notesRecord->count = 6;
        const int8_t pitches[] = {60, 64, 67, 72, 67, 64};
        for (size_t i = 0; i < std::size(pitches); ++i)
            notesRecord->notes[i] = {
                .delta = uint16_t(i == 0 ? 0 : 20), .length = 18, .pitch = pitches[i]};
        // Each on a card, as on a layer tab, where an arpeggiator that is off leaves the card bare.
        for (const auto* back : {"patternBack", "sequenceBack", "arpOffBack", "thumbOffBack"})
            add<GUI_Filler>(back, "back", Colour::containerFG, Corner::fxVis, CornerMask::all,
                            1.0f);
        // The one thumbnail that the timer moves. A step pattern is passed with its steps and no
        // notes, and the sequence the other way round. What is passed are addresses of members,
        // not of locals, so they stay valid after the constructor returns.
        thumbnails[0] = &add<GUI_ArpOverview>("pattern", "pattern");
        thumbnails[0]->setPattern(&pattern, steps.get(), nullptr, 0);
        add<GUI_ArpOverview>("sequence", "sequence")
            .setPattern(&sequenceArp, nullptr, notesRecord.get(), 0);
        add<GUI_ArpOverview>("arpOff", "off").setPattern(&offArp, steps.get(), nullptr, 0);
        auto& thumbOff = add<GUI_ArpOverview>("thumbOff", "thumbOff");
        thumbOff.setPattern(&pattern, steps.get(), nullptr, 0);
        // A fixed position, so that the disabled thumbnail has a play position as well.
        thumbOff.setPlayPosition(2.0f);
        thumbOff.setEnabled(false);

        const EnvelopeNode points[] = {
            {0.0f, 0.0f, 1.0f}, {0.25f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {0.75f, 0.875f, 1.0f}};
        // The first entry spells out the tuple type and the second takes it over. Both editors get
        // the same points, so they differ only in being enabled.
        for (const auto& [back, id, enabled] :
             {std::tuple{"curveBack", "curve", true}, {"curveOffBack", "curveOff", false}}) {
            add<GUI_Filler>(back, "back", Colour::display, Corner::fxVis, CornerMask::all, 1.0f);
            auto& editor = add<GUI_EnvelopeEditor>(id);
            editor.setColourId(Colour::fx3);
            editor.setPoints(points, int(std::size(points)));
            editor.setEnabled(enabled);
            // The order counts: the timer moves the playhead of editors[0], which is the enabled
            // one.
            editors.push_back(&editor);
        }

        // The caption calls this 1 kHz and +6 dB, so the frequency is in hertz and the gain in
        // tenths of a decibel. Both handles below are bound to this one band.
        band = {
            .enabled = 1, .shape = EQ_BAND::Shape::peak, .frequency = 1000, .gain = 60, .q = 63};
        for (const auto& [back, id, enabled] :
             {std::tuple{"eqBack", "eq", true}, {"eqOffBack", "eqOff", false}}) {
            add<GUI_Filler>(back, "back", Colour::display, Corner::fxVis, CornerMask::all, 1.0f);
            auto& handle = add<GUI_EqControl>(id, context);
            handle.getDot().colourId = Colour::fx3;
            bindings.bind(handle, BoundField::block(band));
            handle.setEnabled(enabled);
        }

        // Sized once, before any pointer into the samples is handed out; a later resize could move
        // them.
        left.resize(impulseLength);
        right.resize(impulseLength);
        // The fixed seed gives the same noise, and so the same picture, on every run. Both
        // channels draw in turn from one generator, which makes them differ.
        juce::Random noise(7);
        for (int i = 0; i < impulseLength; ++i) {
            // Falls from 1 to about 0.007 over the impulse. Halfway it is exp(-2.5), about 0.08,
            // so the left channel stays within about 1640 there. The largest peak, 20000, fits
            // into 16 bits.
            const float decay = std::exp(-5.0f * float(i) / float(impulseLength));
            left[size_t(i)] = int16_t(20000.0f * decay * (noise.nextFloat() * 2 - 1));
            right[size_t(i)] = int16_t(16000.0f * decay * (noise.nextFloat() * 2 - 1));
        }
        // The two displays show the same samples and differ only in the value given to setStart:
        // 0, or 12 for the one captioned "+12 dB".
        for (const auto& [back, id, level] :
             {std::tuple{"waveBack", "wave", 0.0f}, {"waveBoostBack", "waveBoost", 12.0f}}) {
            add<GUI_Filler>(back, "back", Colour::display, Corner::fxVis, CornerMask::all, 1.0f);
            auto& wave = add<GUI_WaveformDisplay>(id);
            wave.setColourId(Colour::fx6);
            wave.setStart(level);
            wave.setData(left.data(), right.data(), uint32_t(impulseLength));
        }
        // Started last, because the callback uses the readouts, the thumbnail and editors[0]
        // without checking that they are there.
        startTimerHz(refreshHz);
    }

    // Stops the callback before the members it reads are destroyed; the timer base is destroyed
    // only after them.
    ~DisplaysSheet() override { stopTimer(); }

private:
    // Copies the engine's current state into the live displays and moves the play positions on.
    // Without a readout the voice lists stay empty, which clears the marks, while the envelope
    // shapes keep their last values and the positions still advance.
    void timerCallback() override {
        const auto readout = os.getLiveReadout();
        std::vector<GUI_EnvDisplay::Voice> amp, filter;
        if (readout) {
            for (const auto& v : readout->envelopeVoices(0, LayerEnvelope::amp))
                amp.push_back({0, v.stage, v.progress, v.left, v.right});
            // Both filters are read from layer 0. The voices of the second get the index numLayers
            // instead of 0, so that one list can serve both rows of the readout.
            for (auto [which, index] : {std::pair{LayerEnvelope::filter1, 0},
                                        {LayerEnvelope::filter2, GUI_EnvDisplay::numLayers}})
                for (const auto& v : readout->envelopeVoices(0, which))
                    filter.push_back({index, v.stage, v.progress, v.left, v.right});
            for (auto [shown, which] : {std::pair{readouts[0], LayerEnvelope::amp},
                                        {readouts[1], LayerEnvelope::filter1}}) {
                const auto shape = readout->envelopeShape(0, which);
                // Only segment 0 follows the engine; the others keep the shapes from the
                // constructor.
                shown->setSegment(0, true, shape.attack, shape.decay, shape.sustain, shape.release);
                // Sustain is a level and not a time, so it is left out of the sum: 0.1, 0.2 and
                // 0.3 for the other three give a scale of 0.6.
                shown->setTimeScale(shape.attack + shape.decay + shape.release);
            }
        }
        readouts[0]->setVoices(std::move(amp));
        readouts[1]->setVoices(std::move(filter));
        // Advances by a fixed step at each tick, independent of the engine, and goes once round
        // the 8 steps in 100 ticks. The remainder carries over: 7.96 goes to 0.04 and not to 0.
        position = std::fmod(position + 0.08f, float(pattern.length));
        thumbnails[0]->setPlayPosition(position);
        for (auto* editor : editors)
            editor->refresh();
        // Sweeps the curve twice per pattern: position 2 of 8 gives 0.5, and position 5 gives
        // 1.25, which wraps to 0.25.
        editors[0]->setPlayhead(std::fmod(position / float(pattern.length) * 2.0f, 1.0f));
    }

    LivePlayback playback;
    std::array<GUI_EnvDisplay*, 2> readouts{};
    ARP_PRESET pattern, sequenceArp, offArp;
    std::unique_ptr<ARP_PATTERN_PRESET> steps = std::make_unique<ARP_PATTERN_PRESET>();
    std::unique_ptr<SEQUENCE_PRESET> notesRecord = std::make_unique<SEQUENCE_PRESET>();
    std::array<GUI_ArpOverview*, 1> thumbnails{};
    std::vector<GUI_EnvelopeEditor*> editors;
    EQ_BAND band;
    std::vector<int16_t> left, right;
    float position = 0.0f;
    // Declared after the band, so the bindings are destroyed before it.
    BindingSet bindings{context, BindingSet::Commit::own};
};

} // namespace

std::unique_ptr<Sheet> makeDisplaysSheet() {
    return std::make_unique<DisplaysSheet>();
}

} // namespace Kivo::gallery
