/*
 * Two cards, filter and amp, come from one class; what sets them apart lies in the constant table
 * `cards`, which describe() looks up by kind. The constructor ties the switch, lock and dials to
 * their bytes through the bindings, so edits need no further code here. The envelope display is
 * filled separately: refresh() reads the layers' shapes and running voices from the engine's live
 * readout. The outer component adds the frame with the main effect chain.
 */
#include "ui/parts/overview/GUI_ModOverview.h"

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/binding/FieldDescriptor.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

using Kind = GUI_ModOverview::Modifier::Kind;
using Kivo::RowLearn;

// The dials run from -127 to 127, evenly about 0, which a signed byte can hold.
constexpr int dialRange = 127;
constexpr double detentWidth = 0.15;
constexpr float envelopeMargin = 7.0f;

/// One dial of a card: its caption and whether MIDI learn reaches it. The byte that it edits lies
/// in the card's `fields`, in dial order; the preset's descriptor gives its destination and learn
/// slot.
struct DialRow {
    const char* caption;
    RowLearn learn = RowLearn::record;
};

using DialFields = std::array<int8_t*, GUI_ModOverview::Modifier::numDials>;

/// The card's switch and its eight dial bytes, in dial order, within the preset.
template <auto record, auto... fields>
DialFields fieldsOf(OS_PRESET& preset) {
    // The pointers follow the order of the template arguments. With fewer than eight fields the
    // rest would be null, and the card's constructor dereferences all eight; more than eight would
    // not compile.
    return {&(preset.*record.*fields)...};
}

template <auto record>
uint8_t& enabledOf(OS_PRESET& preset) {
    return (preset.*record).enabled;
}

// What one card needs to know. The functions and the member pointer name places within a preset or
// an instance record without being tied to one object, so the table can be constant and is
// resolved when a card is built or its lock is read.
struct CardDescription {
    Kind kind;
    const char* name;
    const char* title;
    uint8_t& (*enabled)(OS_PRESET&);
    DialFields (*fields)(OS_PRESET&);
    Kivo::SectionLock INSTANCE_SOUND_PRESET::* lock;
    std::array<DialRow, GUI_ModOverview::Modifier::numDials> dials;
};

using Filter = FILTER_MOD_PRESET;
using Amp = AMP_MOD_PRESET;

// The first dial of a card takes no MIDI learn, although a host parameter holds its byte.
// clang-format off
const CardDescription cards[] = {
    {Kind::filter, "filter", "Filter modifier", enabledOf<&OS_PRESET::filterMod>,
     fieldsOf<&OS_PRESET::filterMod, &Filter::velocity, &Filter::envelope, &Filter::cutoff,
              &Filter::resonance, &Filter::attack, &Filter::decay, &Filter::sustain,
              &Filter::release>,
     &INSTANCE_SOUND_PRESET::filterModLock,
     {{{"Vel", RowLearn::none}, {"Env"}, {"Cutoff"}, {"Res"}, {"Atk"}, {"Dec"}, {"Sus"},
       {"Rel"}}}},
    {Kind::amp, "amp", "Amp modifier", enabledOf<&OS_PRESET::ampMod>,
     fieldsOf<&OS_PRESET::ampMod, &Amp::drive, &Amp::pan, &Amp::spike, &Amp::spread, &Amp::attack,
              &Amp::decay, &Amp::sustain, &Amp::release>,
     &INSTANCE_SOUND_PRESET::ampModLock,
     {{{"Drive", RowLearn::none}, {"Pan"}, {"Spike"}, {"Spread"}, {"Atk"}, {"Dec"}, {"Sus"},
       {"Rel"}}}},
};
// clang-format on

const CardDescription& describe(Kind kind) {
    // Relies on the order of the table: the filter row first, the amp row second.
    return cards[kind == Kind::filter ? 0 : 1];
}

} // namespace

// The initialisers of the base class and the members use the parameter, because the base is built
// before the member `kind` has its value.
GUI_ModOverview::Modifier::Modifier(EditorContext& context, Kind cardKind, int colourId1,
                                    int colourId2)
    : GUI_Filler(describe(cardKind).name, Kivo::Colour::containerBG, Kivo::Corner::widget,
                 Kivo::CornerMask::all, 1.0f),
      editor(context), kind(cardKind),
      label("label", describe(cardKind).title, Kivo::Colour::text, Kivo::FontStyle::normal,
            juce::Justification::centredLeft),
      lock(Kivo::Icons::lock, Kivo::Icons::lock),
      envWrapper("envWrapper", Kivo::Colour::containerBG, Kivo::Corner::powerButton,
                 Kivo::CornerMask::all, 1.0f),
      env(cardKind == Kind::filter ? Kivo::GUI_EnvDisplay::filterCard
                                   : Kivo::GUI_EnvDisplay::ampCard,
          colourId1, colourId2, Kivo::Corner::widget, envelopeMargin),
      dialArea("dials", Kivo::Colour::containerFG, Kivo::Corner::powerButton, Kivo::CornerMask::all,
               1.0f),
      bindings(context, Kivo::ModulationPage::librarian, {}) {
    const auto& card = describe(kind);
    auto& engine = editor.getOS();

    bindings.bind(power, Kivo::BoundField::onOff(card.enabled(engine.image())));
    lock.setName("lock");
    lock.setTitle(juce::String(card.title) + " lock");
    // The click flips the stored bit, and the button's own state is set by showLock(), so the
    // button shows what is stored.
    lock.setClickingTogglesState(false);
    lock.onClick = [this] {
        auto& bits = lockBits().bits;
        // Exclusive-or flips the lock bit alone and leaves the other bits of the byte as they are.
        bits ^= Kivo::SectionLock::lockedBit;
        editor.getDirectMemory().refresh(&bits);
    };
    bindings.watch(lockBits().bits, [this] { showLock(); });
    showLock();
    // These three stay outside the disabler, so the card can be switched on and locked while its
    // envelope and dials are disabled.
    for (juce::Component* child : std::initializer_list<juce::Component*>{&power, &label, &lock})
        addAndMakeVisible(*child);

    envWrapper.addAndMakeVisible(env);
    disabler.addAndMakeVisible(envWrapper);
    const auto fields = card.fields(engine.image());
    const auto described =
        Kivo::FieldDescriptor::ofPreset(engine.image(), engine.instanceRecords().midiLearn);
    // One index runs through the dials, the field pointers and the captions, so the three orders
    // must agree. On the filter card n = 2 gives "dial3", the caption "Cutoff" and the cutoff
    // byte. Swapping two captions in the table without their fields would label the wrong value.
    for (size_t n = 0; n < dials.size(); ++n) {
        auto& dial = dials[n];
        // Step and default value are not named here and keep the defaults of the row type; the
        // dial setup below reads them from there.
        const Kivo::BoundRow row{.control = &dial,
                                 .name = "dial" + juce::String(int(n) + 1),
                                 .field = *fields[n],
                                 .learn = card.dials[n].learn,
                                 .minimum = -dialRange,
                                 .maximum = dialRange,
                                 .title = card.dials[n].caption};
        dial.setStyleName("modifiers");
        dial.setNameAndLabel(row.name, row.title);
        dial.setTitle(row.title);
        dial.setRange(row.minimum, row.maximum, row.step);
        dial.setDefaultValue(row.defaultValue, detentWidth);
        dial.setDoubleClickReturnValue(true, row.defaultValue);
        bindings.bind(dial, row.field);
        bindings.registerTarget(dial, described.destinationOf(row));
        // A row without a learn slot yields null, and its dial then gets no learn target.
        if (auto* slot = described.learnSlotOf(row))
            dial.setMidiLearnTarget(&engine, slot);
        dialArea.addAndMakeVisible(dial);
    }
    disabler.addAndMakeVisible(dialArea);
    disabler.watch(bindings, Kivo::BoundField::onOff(card.enabled(engine.image())));
    addAndMakeVisible(disabler);

    setTitle(card.title);
    setDescription(card.title);
    // Focus moves among the card's controls as one group, under the title set above.
    setFocusContainerType(FocusContainerType::focusContainer);
}

GUI_ModOverview::Modifier::~Modifier() = default;

Kivo::SectionLock& GUI_ModOverview::Modifier::lockBits() {
    // The member pointer picks the filter's or the amp's lock. It is looked up at each call, so no
    // reference to the record is kept in the card.
    return editor.instanceRecords().sound.*describe(kind).lock;
}

void GUI_ModOverview::Modifier::showLock() {
    lock.setToggleState(lockBits().locked(), juce::dontSendNotification);
}

void GUI_ModOverview::Modifier::resized() {
    disabler.setBounds(getLocalBounds());
}

void GUI_ModOverview::Modifier::refresh() {
    auto& engine = editor.getOS();
    const auto readout = engine.getLiveReadout();
    // Without a readout the display keeps what it last showed.
    if (!readout)
        return;
    const auto& preset = engine.image();
    const bool isFilter = kind == Kind::filter;
    // The filter card has a row for each of a layer's two filters; the amp card has a single row.
    const int numRows = isFilter ? 2 : 1;
    float longest = 0.0f;
    std::array<int, 2> counts{};
    std::array<bool, 2> rowUsed{};
    for (int row = 0; row < numRows; ++row)
        for (int layer = 0; layer < Kivo::numLayers; ++layer) {
            const auto& record = preset.layers[size_t(layer)];
            const bool used = record.properties.enabled != 0;
            // A filter envelope counts only if the layer is in use and that filter is on; for the
            // amp the layer alone decides.
            const bool enabled = isFilter ? used && record.filters[size_t(row)].enabled != 0 : used;
            const auto which = !isFilter  ? Kivo::LayerEnvelope::amp
                               : row == 0 ? Kivo::LayerEnvelope::filter1
                                          : Kivo::LayerEnvelope::filter2;
            const auto shape = readout->envelopeShape(layer, which);
            // Segments are numbered row after row: with sixteen layers, the second filter of layer
            // index 3 is segment 16 + 3 = 19.
            env.setSegment(row * Kivo::numLayers + layer, enabled, shape.attack, shape.decay,
                           shape.sustain, shape.release);
            // The longest envelope sets the time scale that all segments share. Sustain is left
            // out of the sum, being a level and not a time.
            longest = std::max(longest, shape.attack + shape.decay + shape.release);
            counts[size_t(row)] += int(enabled);
            rowUsed[size_t(row)] = rowUsed[size_t(row)] || enabled;
        }
    env.setTimeScale(longest);
    // Two rows are shown only if each filter is on in at least one layer in use.
    if (isFilter)
        env.setTwoRows(rowUsed[0] && rowUsed[1]);
    env.setRowDimming(counts[0], counts[1]);

    // Stays empty while animations are limited. It is handed over all the same, which replaces the
    // voices of the step before.
    std::vector<Kivo::GUI_EnvDisplay::Voice> voices;
    if (!editor.limitsAnimations())
        for (int layer = 0; layer < Kivo::numLayers; ++layer) {
            const auto& record = preset.layers[size_t(layer)];
            // The index must follow the numbering of setSegment() above, so that a voice is drawn
            // on its own envelope.
            const auto add = [&](Kivo::LayerEnvelope which, int index) {
                for (const auto& voice : readout->envelopeVoices(layer, which))
                    voices.push_back({index, voice.stage, voice.progress, voice.left, voice.right});
            };
            if (!isFilter) {
                add(Kivo::LayerEnvelope::amp, layer);
                continue;
            }
            if (record.filters[0].enabled != 0)
                add(Kivo::LayerEnvelope::filter1, layer);
            if (record.filters[1].enabled != 0)
                add(Kivo::LayerEnvelope::filter2, Kivo::numLayers + layer);
        }
    env.setVoices(std::move(voices));
}

GUI_ModOverview::GUI_ModOverview(EditorContext& editor)
    : juce::Component("modOverview"),
      filter(editor, Modifier::Kind::filter, Kivo::Colour::text, Kivo::Colour::text),
      amp(editor, Modifier::Kind::amp, Kivo::Colour::text, 0),
      frame(PageId::librarian, editor, nullptr) {
    frame.setName("frame");
    for (juce::Component* child : std::initializer_list<juce::Component*>{&filter, &amp, &frame})
        addAndMakeVisible(*child);
    // The inspector is set to the main effects once, here; later updates only refresh what it
    // shows.
    frame.getInspector().showFXInspector(Kivo::mainFxGroup);
}
