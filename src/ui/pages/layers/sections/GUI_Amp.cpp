#include "ui/pages/layers/sections/GUI_Amp.h"

#include "engine/OS.h"
#include "modulation/DestIndex.h"
#include "ui/editor/EditorContext.h"
#include "ui/pages/layers/sections/EnvelopeMarks.h"
#include "ui/pages/layers/sections/TimeDials.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

namespace {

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
    pan.setDefaultValue(centrePan, panDetentWidth);
    envelope.set(&amp.attack, &amp.hold, &amp.decay, &amp.sustain, &amp.release);
    envelope.setRange(layer, -1);

    const auto dest = [layer](Kivo::LayerDest code) {
        return Kivo::RowModulation::to(Kivo::destIndex(layer, code));
    };
    using Kivo::LayerDest;
    addControls({
        {.control = &envelope, .name = "envelope", .maximum = 0, .page = 0, .captioned = false},
        {.control = &card, .name = "card", .maximum = 0, .page = 0, .captioned = false},
        {.control = &highlight1, .name = "bk1", .maximum = 0, .page = 0, .captioned = false},
        {.control = &highlight2, .name = "bk2", .maximum = 0, .page = 0, .captioned = false},
        {.control = &highlight3, .name = "bk3", .maximum = 0, .page = 0, .captioned = false},
        {.control = &drive,
         .name = "Drv",
         .field = amp.drive,
         .modulation = dest(LayerDest::drive),
         .page = 0},
        {.control = &volume,
         .name = "Vol",
         .field = amp.volume,
         .modulation = dest(LayerDest::volume),
         .defaultValue = 89,
         .page = 0},
        {.control = &velocityTracking,
         .name = "Vltrk",
         .field = amp.velocityTracking,
         .minimum = bipolar,
         .page = 0},
        {.control = &pan,
         .name = "Pan",
         .field = amp.pan,
         .modulation = dest(LayerDest::pan),
         .page = 0},
        {.control = &keyTracking,
         .name = "Ktrk",
         .field = amp.keyTracking,
         .minimum = bipolar,
         .page = 0},
        {.control = &spread,
         .name = "Sprd",
         .field = amp.spread,
         .modulation = dest(LayerDest::ampSpread),
         .minimum = bipolar,
         .page = 0},
        {.control = &random,
         .name = "Rnd",
         .field = amp.randomPan,
         .modulation = dest(LayerDest::ampRandom),
         .page = 0},
        {.control = &spike,
         .name = "Spike",
         .field = amp.spike,
         .modulation = dest(LayerDest::ampSpike),
         .page = 0},
        {.control = &declick, .name = "Dclk", .field = amp.declick, .page = 0},
        {.control = &attack,
         .name = "Atk",
         .field = amp.attack,
         .modulation = dest(LayerDest::ampAttack),
         .page = 0},
        {.control = &hold,
         .name = "Hld",
         .field = amp.hold,
         .modulation = dest(LayerDest::ampHold),
         .page = 0},
        {.control = &decay,
         .name = "Dcy",
         .field = amp.decay,
         .modulation = dest(LayerDest::ampDecay),
         .page = 0},
        {.control = &sustain,
         .name = "Stn",
         .field = amp.sustain,
         .modulation = dest(LayerDest::ampSustain),
         .defaultValue = 127,
         .page = 0},
        {.control = &release,
         .name = "Rls",
         .field = amp.release,
         .modulation = dest(LayerDest::ampRelease),
         .defaultValue = 64,
         .page = 0},
    });
    addLines(numLines, 0);
    pan.setCentreValue(centrePan);
    showAsEnvelopeTimes({&attack, &hold, &decay, &release});
    watchPages(record.properties.enabled);
}

void GUI_LayerItem::GUI_Amp::updateEnvelopeMarks() {
    auto& engine = static_cast<EditorContext&>(context).getOS();
    if (const auto readout = engine.getLiveReadout())
        envelope.updateVoicePositions(envelopeVoiceStates(
            readout->envelopeVoices(getLayerIndex(), Kivo::LayerEnvelope::amp)));
}

GUI_LayerItem::GUI_Amp::~GUI_Amp() {
    unbindControls();
}
