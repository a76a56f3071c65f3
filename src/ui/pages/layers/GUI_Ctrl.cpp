/*
 * Ties the widgets of one layer's control section to that layer's record in the editor's preset
 * image. The constructor fills the menus, sets watches on fields whose change affects more than
 * their own widget, hands the group a table of controls and fields, and ends with a first
 * refreshControls. Solo is handled apart: a click goes to LayerTabActions, and followSolo then
 * reads the result back from the preset. Changes of key zone or of the layer's enabled field end
 * in a refresh of the whole editor, posted as a message.
 */
#include "ui/pages/layers/GUI_Ctrl.h"

#include "model/preset/Instance.h"
#include "model/preset/Queries.h"
#include "services/DisplayTexts.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/layertabs/LayerTabActions.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr int gainRange = 127;
constexpr int probabilityMax = 100;

constexpr char oscModeMenu[] = "all | rnd | inc";
constexpr char trigModeMenu[] = "note on | note off | pedal on | pedal off";
constexpr char portaModeMenu[] = " ply | trg | lgt ";

} // namespace

GUI_LayerItem::GUI_Ctrl::GUI_Ctrl(int layer, EditorContext& context)
    : GUI_ComponentGroup(context, 0, "Control", false, layer), zone(context, layer, {}),
      editor(context) {
    setName("Control");
    describeLayerFields(context.image(), context.instanceRecords().midiLearn, layer);
    getHeader().setVisible(true);
    auto& preset = editor.image();
    // The watch on the enabled field further down captures this reference, so the record has to
    // stay at the same address for as long as that watch can fire.
    auto& record = preset.layers[size_t(layer)];
    auto& properties = record.properties;

    oscMode.addItems(oscModeMenu);
    trigMode.addItems(trigModeMenu);
    portaMode.addItems(portaModeMenu);
    portaSpeed.addItems(Kivo::divisionMenuWithInstant);

    // The table below binds the same field to the section header; this extra watch is there for
    // the side effect on the mode and speed menus.
    watch(Kivo::BoundField::onOff(record.portamento.enabled), [this] { followPortamento(); });
    watch(Kivo::BoundField(record.keyZone), [this] { refreshEditor(); });

    card1.setRoundedCorners(Kivo::CornerMask::top);
    card2.setRoundedCorners(Kivo::CornerMask::none);
    card3.setRoundedCorners(Kivo::CornerMask::bottom);

    using Kivo::BoundField;
    addControls({
        {.control = &card1, .name = "card1", .maximum = 1, .page = 0, .captioned = false},
        {.control = &card2, .name = "card2", .maximum = 1, .page = 0, .captioned = false},
        {.control = &card3, .name = "card3", .maximum = 1, .page = 0, .captioned = false},
        {.control = &highlight, .name = "bk1", .maximum = 0, .page = 0, .captioned = false},
        {.control = &mute,
         .name = "mute",
         .field = properties.mute,
         .maximum = 1,
         .page = 0,
         .captioned = false},
        {.control = &solo, .name = "solo", .maximum = 1, .page = 0, .captioned = false},
        {.control = &trigMode, .name = "Trig mode", .field = properties.triggerMode, .page = 0},
        {.control = &oscMode, .name = "Osc mode", .field = properties.oscillatorMode, .page = 0},
        {.control = &gain,
         .name = "Gain",
         .field = properties.gain,
         .minimum = -gainRange,
         .maximum = gainRange,
         .page = 0},
        {.control = &probability,
         .name = "Prob",
         .field = properties.probability,
         .maximum = probabilityMax,
         .page = 0},
        {.control = &portamento,
         .name = "Portamento",
         .field = BoundField::onOff(record.portamento.enabled),
         .maximum = 1,
         .page = 0},
        {.control = &portaMode,
         .name = "Porta",
         .field = record.portamento.mode,
         .maximum = 1,
         .page = 0},
        {.control = &portaSpeed,
         .name = "Speed",
         .field = record.portamento.speed,
         .maximum = 1,
         .page = 0},
        {.control = &zone, .name = "Zone", .page = 0},
    });

    // A click must not flip the button by itself, because its state mirrors the preset. The action
    // changes the preset, and the watch on the solo mask then sets the button.
    solo.setClickingTogglesState(false);
    solo.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        LayerTabActions::clickSolo(editor, getLayerIndex(), keys);
    };
    watch(BoundField::block(preset.properties.layerSoloMask), [this] { followSolo(); });

    // A layer that comes into use takes the first zone when it had none.
    watch(BoundField(properties.enabled), [this, &record] {
        // A negative keyZone stands for no zone: a layer switched on with -1 gets 0, while one
        // with 3 keeps it. The value is written straight into the record, so the direct memory is
        // told the address that changed.
        if (record.properties.enabled != 0 && record.keyZone < 0) {
            record.keyZone = 0;
            editor.getDirectMemory().refresh(&record.keyZone);
        }
        // Runs when the layer goes off as well, since the watch fires for both directions.
        refreshEditor();
    });
    refreshControls();
}

// The bound widgets are members of this class and are destroyed before the GUI_ComponentGroup
// base, so the bindings are released here while the widgets still exist.
GUI_LayerItem::GUI_Ctrl::~GUI_Ctrl() {
    unbindControls();
}

// The base class refreshes what the table binds. The zone picker, the solo button and the enabled
// state of the portamento menus have no field there and are brought up to date by hand.
void GUI_LayerItem::GUI_Ctrl::refreshControls() {
    GUI_ComponentGroup::refreshControls();
    zone.refresh();
    followSolo();
    followPortamento();
}

void GUI_LayerItem::GUI_Ctrl::followSolo() {
    // Sent without notification, so that showing the state is not taken for a user's change.
    solo.setToggleState(OSHelpers::Layer::isSoloed(editor.image(), getLayerIndex()),
                        juce::dontSendNotification);
}

void GUI_LayerItem::GUI_Ctrl::followPortamento() {
    const bool on = editor.image().layers[size_t(getLayerIndex())].portamento.enabled != 0;
    portaMode.setEnabled(on);
    portaSpeed.setEnabled(on);
}

void GUI_LayerItem::GUI_Ctrl::refreshEditor() {
    // Deferred, so that the refresh that brought the change is over first.
    juce::MessageManager::callAsync([section = SafePointer<GUI_Ctrl>(this)] {
        // The pointer becomes null if the section is deleted before the message arrives, and the
        // refresh is then dropped.
        if (section != nullptr)
            section->editor.refreshAll();
    });
}
