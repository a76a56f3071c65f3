/*
 * Lays out the amp section of one layer and binds its dials to the layer's amp record. The
 * constructor fills a single page from a table of controls, gives the envelope picture the
 * addresses of the same five stage values that the dials edit, and ties the page to the layer's
 * switch. Afterwards updateEnvelopeMarks() can be called repeatedly to move the voice marks.
 */
#include "ui/pages/layers/sections/GUI_Amp.h"

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/pages/layers/sections/EnvelopeMarks.h"
#include "ui/pages/layers/sections/TimeDials.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

namespace {

// Lower end for dials that work in both directions; those that name no minimum keep the default of
// the control table.
constexpr int bipolar = -127;
constexpr double panDetentWidth = 0.15;
constexpr int numLines = 9;

} // namespace

GUI_LayerItem::GUI_Amp::GUI_Amp(int layer, EditorContext& editor)
    : GUI_ComponentGroup(editor, 0, "Amp", false, layer),
      envelope(editor, Kivo::GUI_ADSRVisualizer::ampEnvelope) {
    getHeader().setVisible(true);
    auto& record = editor.image().layers[size_t(layer)];
    auto& amp = record.amp;
    describeLayerFields(editor.image(), editor.instanceRecords().midiLearn, layer);
    // Pan is stored without a sign, with 64 as its centre, so the default and the centre value are
    // both set to 64 in place of a negative minimum.
    pan.setDefaultValue(centrePan, panDetentWidth);
    // The picture gets pointers, not values, so it reads the bytes that the dials write; the
    // layer's record must stay in place while the section exists.
    envelope.set(&amp.attack, &amp.hold, &amp.decay, &amp.sustain, &amp.release);
    envelope.setRange(layer, -1);

    addControls({
        {.control = &envelope, .name = "envelope", .maximum = 0, .page = 0, .captioned = false},
        {.control = &card, .name = "card", .maximum = 0, .page = 0, .captioned = false},
        {.control = &highlight1, .name = "bk1", .maximum = 0, .page = 0, .captioned = false},
        {.control = &highlight2, .name = "bk2", .maximum = 0, .page = 0, .captioned = false},
        {.control = &highlight3, .name = "bk3", .maximum = 0, .page = 0, .captioned = false},
        {.control = &drive, .name = "Drv", .field = amp.drive, .page = 0},
        {.control = &volume, .name = "Vol", .field = amp.volume, .defaultValue = 89, .page = 0},
        {.control = &velocityTracking,
         .name = "Vltrk",
         .field = amp.velocityTracking,
         .minimum = bipolar,
         .page = 0},
        {.control = &pan, .name = "Pan", .field = amp.pan, .page = 0},
        {.control = &keyTracking,
         .name = "Ktrk",
         .field = amp.keyTracking,
         .minimum = bipolar,
         .page = 0},
        {.control = &spread, .name = "Sprd", .field = amp.spread, .minimum = bipolar, .page = 0},
        {.control = &random, .name = "Rnd", .field = amp.randomPan, .page = 0},
        {.control = &spike, .name = "Spike", .field = amp.spike, .page = 0},
        {.control = &declick, .name = "Dclk", .field = amp.declick, .page = 0},
        {.control = &attack, .name = "Atk", .field = amp.attack, .page = 0},
        {.control = &hold, .name = "Hld", .field = amp.hold, .page = 0},
        {.control = &decay, .name = "Dcy", .field = amp.decay, .page = 0},
        {.control = &sustain, .name = "Stn", .field = amp.sustain, .defaultValue = 127, .page = 0},
        {.control = &release, .name = "Rls", .field = amp.release, .defaultValue = 64, .page = 0},
    });
    addLines(numLines, 0);
    pan.setCentreValue(centrePan);
    // Sustain is left out because it is a level, while the other four stages are times.
    showAsEnvelopeTimes({&attack, &hold, &decay, &release});
    watchPages(record.properties.enabled);
}

// Does nothing when the engine has no readout, which leaves the marks where they were.
void GUI_LayerItem::GUI_Amp::updateEnvelopeMarks() {
    auto& engine = static_cast<EditorContext&>(context).getOS();
    if (const auto readout = engine.getLiveReadout())
        envelope.updateVoicePositions(envelopeVoiceStates(
            readout->envelopeVoices(getLayerIndex(), Kivo::LayerEnvelope::amp)));
}

GUI_LayerItem::GUI_Amp::~GUI_Amp() {
    // The dials are members of this class and are destroyed before the base class, so they have to
    // be unbound here, while they still exist.
    unbindControls();
}
