/*
 * Builds two cards, one for the filter modifier and one for the amp modifier, beside a frame set
 * to the main effects. A static table describes what differs between the cards, and one
 * constructor turns a table entry into a power button, a lock, an envelope picture and a row of
 * bound dials. Edits go through the bindings straight into the bytes of the engine's preset, while
 * the lock is a bit in the instance's sound record. The pictures flow the other way: refresh()
 * reads the live readout and the layers' switches and hands segments and voice marks to the
 * envelope display, so it has to be called again whenever these should be seen to move.
 */
#include "ui/pages/layers/overview/GUI_ModOverview.h"

#include "engine/OS.h"
#include "modulation/DestIndex.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

using Kivo::GlobalDest;
using Kind = GUI_ModOverview::Modifier::Kind;

// Dials run from -127 to 127, so zero sits exactly in the middle and every value fits the int8_t
// it is stored in; the extra -128 of that type is out of the dial's reach.
constexpr int dialRange = 127;
constexpr double detentWidth = 0.15;
constexpr float envelopeMargin = 7.0f;

/// One dial of a card: its caption, the byte of the card's record, its destination and its
/// MIDI-learn byte (none for the first dial).
struct DialRow {
    const char* caption;
    // The accessors take the record as an argument and return a reference into it, so the table
    // can be constant and hold no pointer to a particular engine. The reference is resolved when a
    // card is built, and the binding then works on that byte.
    int8_t& (*field)(OS_PRESET&);
    GlobalDest destination;
    uint8_t* (*controller)(MIDILEARN_PRESET&);
};

// Everything that differs between the two cards. A new dial means a new row here and a matching
// numDials, because the constructor walks the card's dials and these rows by the same index.
struct CardDescription {
    Kind kind;
    const char* name;
    const char* title;
    uint8_t& (*enabled)(OS_PRESET&);
    Kivo::SectionLock& (*lock)(INSTANCE_SOUND_PRESET&);
    std::array<DialRow, GUI_ModOverview::Modifier::numDials> dials;
};

// clang-format off
const CardDescription cards[] = {
    {Kind::filter, "filter", "Filter modifier",
     [](OS_PRESET& p) -> uint8_t& { return p.filterMod.enabled; },
     [](INSTANCE_SOUND_PRESET& s) -> Kivo::SectionLock& { return s.filterModLock; },
     {{{"Vel", [](OS_PRESET& p) -> int8_t& { return p.filterMod.velocity; }, GlobalDest::filterVelocity, nullptr},
       {"Env", [](OS_PRESET& p) -> int8_t& { return p.filterMod.envelope; }, GlobalDest::filterEnvelope,
        [](MIDILEARN_PRESET& m) { return &m.fltModEnvelope; }},
       {"Cutoff", [](OS_PRESET& p) -> int8_t& { return p.filterMod.cutoff; }, GlobalDest::filterCutoff,
        [](MIDILEARN_PRESET& m) { return &m.fltModCutoff; }},
       {"Res", [](OS_PRESET& p) -> int8_t& { return p.filterMod.resonance; }, GlobalDest::filterResonance,
        [](MIDILEARN_PRESET& m) { return &m.fltModResonance; }},
       {"Atk", [](OS_PRESET& p) -> int8_t& { return p.filterMod.attack; }, GlobalDest::filterAttack,
        [](MIDILEARN_PRESET& m) { return &m.fltModAttack; }},
       {"Dec", [](OS_PRESET& p) -> int8_t& { return p.filterMod.decay; }, GlobalDest::filterDecay,
        [](MIDILEARN_PRESET& m) { return &m.fltModDecay; }},
       {"Sus", [](OS_PRESET& p) -> int8_t& { return p.filterMod.sustain; }, GlobalDest::filterSustain,
        [](MIDILEARN_PRESET& m) { return &m.fltModSustain; }},
       {"Rel", [](OS_PRESET& p) -> int8_t& { return p.filterMod.release; }, GlobalDest::filterRelease,
        [](MIDILEARN_PRESET& m) { return &m.fltModRelease; }}}}},
    {Kind::amp, "amp", "Amp modifier",
     [](OS_PRESET& p) -> uint8_t& { return p.ampMod.enabled; },
     [](INSTANCE_SOUND_PRESET& s) -> Kivo::SectionLock& { return s.ampModLock; },
     {{{"Drive", [](OS_PRESET& p) -> int8_t& { return p.ampMod.drive; }, GlobalDest::drive, nullptr},
       {"Pan", [](OS_PRESET& p) -> int8_t& { return p.ampMod.pan; }, GlobalDest::pan,
        [](MIDILEARN_PRESET& m) { return &m.ampModPan; }},
       {"Spike", [](OS_PRESET& p) -> int8_t& { return p.ampMod.spike; }, GlobalDest::spike,
        [](MIDILEARN_PRESET& m) { return &m.ampModSpike; }},
       {"Spread", [](OS_PRESET& p) -> int8_t& { return p.ampMod.spread; }, GlobalDest::spread,
        [](MIDILEARN_PRESET& m) { return &m.ampModSpread; }},
       {"Atk", [](OS_PRESET& p) -> int8_t& { return p.ampMod.attack; }, GlobalDest::ampAttack,
        [](MIDILEARN_PRESET& m) { return &m.ampModAttack; }},
       {"Dec", [](OS_PRESET& p) -> int8_t& { return p.ampMod.decay; }, GlobalDest::ampDecay,
        [](MIDILEARN_PRESET& m) { return &m.ampModDecay; }},
       {"Sus", [](OS_PRESET& p) -> int8_t& { return p.ampMod.sustain; }, GlobalDest::ampSustain,
        [](MIDILEARN_PRESET& m) { return &m.ampModSustain; }},
       {"Rel", [](OS_PRESET& p) -> int8_t& { return p.ampMod.release; }, GlobalDest::ampRelease,
        [](MIDILEARN_PRESET& m) { return &m.ampModRelease; }}}}},
};
// clang-format on

const CardDescription& describe(Kind kind) {
    // The index relies on the order of the table above: the filter entry first, the amp entry
    // second. Any kind other than filter gives the amp card, so reordering the table would swap
    // the cards without an error.
    return cards[kind == Kind::filter ? 0 : 1];
}

} // namespace

GUI_ModOverview::Modifier::Modifier(EditorContext& context, Kind cardKind, int colourId1,
                                    int colourId2)
    : GUI_Filler(describe(cardKind).name, Kivo::Colour::containerBG, Kivo::Corner::widget,
                 Kivo::CornerMask::all, 1.0f),
      editor(context), kind(cardKind), bindings(context, Kivo::ModulationPage::librarian, {}),
      label("label", describe(cardKind).title, Kivo::Colour::text, Kivo::FontStyle::normal,
            juce::Justification::centredLeft),
      lock(Kivo::Icons::lock, Kivo::Icons::lock),
      envWrapper("envWrapper", Kivo::Colour::containerBG, Kivo::Corner::powerButton,
                 Kivo::CornerMask::all, 1.0f),
      env(cardKind == Kind::filter ? Kivo::GUI_EnvDisplay::filterCard
                                   : Kivo::GUI_EnvDisplay::ampCard,
          colourId1, colourId2, Kivo::Corner::widget, envelopeMargin),
      dialArea("dials", Kivo::Colour::containerFG, Kivo::Corner::powerButton, Kivo::CornerMask::all,
               1.0f) {
    // From here on the card works on the live records: the bindings, the MIDI-learn targets and
    // the disabler all keep addresses inside the engine, which therefore has to outlive the card.
    const auto& card = describe(kind);
    auto& engine = editor.getOS();
    auto& binder = editor.getDirectMemory();

    bindings.bind(power, Kivo::BoundField::onOff(card.enabled(engine.preset)));
    lock.setName("lock");
    lock.setTitle(juce::String(card.title) + " lock");
    // The button does not flip itself. A click changes the stored bit, the refresh below reports
    // it, and showLock() sets the button from the record, so the picture cannot drift from the
    // data when something else changes the lock.
    lock.setClickingTogglesState(false);
    lock.onClick = [this] {
        auto& bits = lockBits().bits;
        // Exclusive-or flips the locked bit and leaves the other bits of the byte as they were;
        // two clicks restore the original value.
        bits ^= Kivo::SectionLock::lockedBit;
        editor.getDirectMemory().refresh(&bits);
    };
    bindings.watch(lockBits().bits, [this] { showLock(); });
    // Sets the first state directly, so that a section already locked when the card is built is
    // shown that way.
    showLock();
    for (juce::Component* child : std::initializer_list<juce::Component*>{&power, &label, &lock})
        addAndMakeVisible(*child);

    // The envelope and the dials go inside the disabler, while the power button, label and lock
    // are children of the card itself. Switching the modifier off thus leaves the button that
    // switches it on again outside the greyed part.
    envWrapper.addAndMakeVisible(env);
    disabler.addAndMakeVisible(envWrapper);
    for (size_t n = 0; n < dials.size(); ++n) {
        auto& dial = dials[n];
        const auto& row = card.dials[n];
        dial.setStyleName("modifiers");
        dial.setNameAndLabel("dial" + juce::String(int(n) + 1), row.caption);
        dial.setTitle(row.caption);
        dial.setRange(-dialRange, dialRange, 1);
        dial.setDefaultValue(0, detentWidth);
        // A double click returns the dial to 0, the value at which the modifier adds no offset in
        // either direction.
        dial.setDoubleClickReturnValue(true, 0);
        bindings.bind(dial, Kivo::BoundField(row.field(engine.preset)));
        bindings.registerTarget(dial, Kivo::destIndex(row.destination));
        // The first row of each card, Vel and Drive, has no MIDI-learn byte, so the null accessor
        // must be tested before it is called.
        if (row.controller != nullptr)
            dial.setMidiLearnTarget(&engine, row.controller(engine.instance.midiLearn));
        dialArea.addAndMakeVisible(dial);
    }
    disabler.addAndMakeVisible(dialArea);
    // Watches the same byte that the power button is bound to, so the dials and the envelope
    // follow the switch whether a click or another change of the preset moved it.
    disabler.watchType6(binder, &card.enabled(engine.preset));
    addAndMakeVisible(disabler);

    setTitle(card.title);
    setDescription(card.title);
    setFocusContainerType(FocusContainerType::focusContainer);
}

GUI_ModOverview::Modifier::~Modifier() {
    // The disabler watches a byte of the engine's preset through the editor's binder, so the watch
    // is ended before the card's members are taken down.
    disabler.unwatchAll();
}

// Looks the lock up afresh in the instance's sound record at each call, by way of the table entry
// for this card's kind.
Kivo::SectionLock& GUI_ModOverview::Modifier::lockBits() {
    return describe(kind).lock(editor.getOS().instance.sound);
}

void GUI_ModOverview::Modifier::showLock() {
    // Sent without a notification because this only mirrors the record; the change did not come
    // from the button.
    lock.setToggleState(lockBits().locked(), juce::dontSendNotification);
}

void GUI_ModOverview::Modifier::resized() {
    disabler.setBounds(getLocalBounds());
}

// Redraws the card's picture from the engine in two passes: first the shape and use of each
// layer's envelope, then the positions of the sounding voices. Without a readout it returns at
// once and the last picture stays.
void GUI_ModOverview::Modifier::refresh() {
    auto& engine = editor.getOS();
    const auto readout = engine.getLiveReadout();
    if (!readout)
        return;
    const auto& preset = engine.preset;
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
            // A filter's segment counts as enabled when both the layer and that filter are on; for
            // the amp the layer's own switch decides.
            const bool enabled = isFilter ? used && record.filters[size_t(row)].enabled != 0 : used;
            const auto which = !isFilter  ? Kivo::LayerEnvelope::amp
                               : row == 0 ? Kivo::LayerEnvelope::filter1
                                          : Kivo::LayerEnvelope::filter2;
            const auto shape = readout->envelopeShape(layer, which);
            // Segments are numbered row by row, so filter 1 of layer 2 is segment 2 and filter 2
            // of the same layer is segment numLayers + 2. The voice marks below must use the same
            // numbering to land on their envelope.
            env.setSegment(row * Kivo::numLayers + layer, enabled, shape.attack, shape.decay,
                           shape.sustain, shape.release);
            // Sustain is a level and adds no time. Attack 0.1, decay 0.3 and release 0.5 give a
            // length of 0.9. Layers that are off are measured too, so switching one on or off does
            // not rescale the others.
            longest = std::max(longest, shape.attack + shape.decay + shape.release);
            counts[size_t(row)] += int(enabled);
            rowUsed[size_t(row)] = rowUsed[size_t(row)] || enabled;
        }
    env.setTimeScale(longest);
    // Two rows are shown when each filter is in use in at least one layer; if filter 2 is off
    // everywhere, the picture keeps to one row.
    if (isFilter)
        env.setTwoRows(rowUsed[0] && rowUsed[1]);
    env.setRowDimming(counts[0], counts[1]);

    std::vector<Kivo::GUI_EnvDisplay::Voice> voices;
    // With animations limited the list stays empty but is still handed over below, which replaces
    // marks left from an earlier call.
    if (!editor.limitsAnimations())
        for (int layer = 0; layer < Kivo::numLayers; ++layer) {
            const auto& record = preset.layers[size_t(layer)];
            const auto add = [&](Kivo::LayerEnvelope which, int index) {
                // A layer can have several voices sounding, and each becomes its own mark on the
                // same segment.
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

// Both filter rows are drawn in the text colour; the amp card has no second row and passes 0 as
// its second colour.
GUI_ModOverview::GUI_ModOverview(EditorContext& editor)
    : juce::Component("modOverview"),
      filter(editor, Modifier::Kind::filter, Kivo::Colour::text, Kivo::Colour::text),
      amp(editor, Modifier::Kind::amp, Kivo::Colour::text, 0),
      frame(PageId::librarian, editor, nullptr) {
    frame.setName("frame");
    for (juce::Component* child : std::initializer_list<juce::Component*>{&filter, &amp, &frame})
        addAndMakeVisible(*child);
    frame.getInspector().showFXInspector(Kivo::mainFxGroup);
}
