/*
 * Lets each slot pick a modulation source by name and adapts its handle, label and dial to it. A
 * click builds a menu from the preset as it stands; the chosen item calls `setSource`, which
 * stores the scope, name and unit and then refreshes the three parts from them.
 * `getSourceValueFields` maps that choice to a field inside the preset image, and `updateDial`
 * binds the dial to it or hides the dial when there is none. The sources travel as text, so the
 * names in the menus have to be ones that the lookups recognise.
 */
#include "ui/pages/footer/GUI_ModSources.h"

#include "model/tables/DisplayNames.h"
#include "modulation/SourceMenu.h"
#include "modulation/Sources.h"
#include "ui/editor/EditorContext.h"
#include "ui/pages/footer/GUI_Macros.h"

using namespace Kivo;

namespace {

/// A layer's sources in five columns; empty pieces are skipped.
constexpr char layerSourceMenu[] = "vel |  | key |  | rnd |  | alt | ^ | env1 |  | env2 |  | env3 "
                                   "|  | env4 | ^ | step1 |  | step2 | ^ | LFO1 |  | LFO2 | ^ | "
                                   "func1 |  | func2 |  | func3 |  | func4 |  | func5 | ^ | ";
// These names come back through `findModSource`, whose result indexes the group's LFOs, so the
// texts have to match what that lookup knows.
constexpr char groupSourceMenu[] = "LFO1 | LFO2";

/// Adds the pieces of a menu text: "-" a separator, "^" a column break, any other an item.
void addMenuText(juce::PopupMenu& menu, const juce::String& text,
                 const std::function<void(const juce::String&)>& choose) {
    // "vel |  | key | ^ |" splits into "vel", an empty piece, "key", "^" and another empty piece,
    // of which two become items and one a column break. The item's callback copies `choose` and
    // `piece`, because it runs long after this loop has ended.
    for (const auto& raw : juce::StringArray::fromTokens(text, "|", "")) {
        const auto piece = raw.trim();
        if (piece.isEmpty())
            continue;
        if (piece == "-")
            menu.addSeparator();
        else if (piece == "^")
            menu.addColumnBreak();
        else
            menu.addItem(piece, [choose, piece] { choose(piece); });
    }
}

} // namespace

// One slot ----------------------------------------------------------------------------------------

GUI_ModSources::GUI_ModSource::GUI_ModSource(EditorContext& owner)
    : divider("divider", Colour::frame, Corner::square, 15, 1.0f),
      label("label", {}, Colour::text, FontStyle::footer, juce::Justification::centredLeft),
      editor(owner), dialBinding(owner) {
    // Clicks on the label fall through to the slot, whose `mouseUp` opens the menu.
    label.setInterceptsMouseClicks(false, false);
    label.setTextAlpha(labelAlpha);
    dial.setRange(0.0, 1.0, 0.0);
    addAndMakeVisible(handle);
    addAndMakeVisible(divider);
    addAndMakeVisible(label);
    addAndMakeVisible(dial);
}

void GUI_ModSources::GUI_ModSource::setSource(const Source& chosen) {
    // Stored first, because `updateLabel` and `updateDial` read the member and not the argument.
    source = chosen;
    handle.configure(source.scope, source.name, source.unit);
    updateLabel();
    updateDial();
}

void GUI_ModSources::GUI_ModSource::updateLabel() {
    switch (source.scope) {
    case Scope::global:
        label.setText(source.name);
        break;
    case Scope::layer:
        // Units count from 0 and labels from 1: unit 0 with "env1" reads "LAY1: env1".
        label.setText("LAY" + juce::String(source.unit + 1) + ": " + source.name);
        break;
    case Scope::effectGroup:
        // The main effect group goes without a number, as in "FX: LFO1", while unit 1 would read
        // "FX2: LFO1" if it is not the main group.
        label.setText((source.unit == uint32_t(mainFxGroup)
                           ? juce::String("FX")
                           : "FX" + juce::String(source.unit + 1)) +
                      ": " + source.name);
        break;
    }
}

// At most one of the two pointers is set, and it points into the live preset image rather than to
// a copy. An empty result means that the source has nothing to dial.
GUI_ModSources::ValueFields GUI_ModSources::GUI_ModSource::getSourceValueFields() const {
    if (source.name.isEmpty())
        return {};
    auto& preset = editor.image();
    const auto unit = size_t(source.unit);
    switch (source.scope) {
    case Scope::global: {
        using enum GlobalSource;
        const auto number = static_cast<GlobalSource>(getModSourceNumber(source.name.toRawUTF8()));
        if (number == modWheel)
            return {.proportion = &preset.modWheel};
        if (number == pitchBend)
            return {.proportion = &preset.pitchWheel};
        // The position in `globalLfoSources` doubles as the index into the preset's LFOs, so both
        // have to keep the same order.
        for (size_t lfo = 0; lfo < std::size(globalLfoSources); ++lfo)
            if (number == globalLfoSources[lfo])
                return {.byte = &preset.lfos[lfo].speed};
        if (const auto macro = placeInRun(number, macro1, macro4))
            return {.proportion = &preset.macros[size_t(*macro)].value};
        return {};
    }
    case Scope::layer:
        if (unit >= size_t(numLayers))
            return {};
        return {.proportion = &preset.layers[unit].envelopes[0].speed};
    case Scope::effectGroup: {
        const int lfo = findModSource(source.name.toRawUTF8());
        // Unit and LFO are checked before either is used as an index; a negative number means that
        // the name was not found.
        if (unit >= size_t(numFxGroups) || lfo < 0)
            return {};
        return {.byte = &preset.fxGroups[unit].lfos[size_t(lfo)].speed};
    }
    }
    return {};
}

void GUI_ModSources::GUI_ModSource::updateDial() {
    // The old field is let go before the dial changes its range, so it is never tied to a dial
    // scaled for another kind of value.
    dialBinding.clear();
    const auto fields = getSourceValueFields();
    BoundField field;
    // A byte gets whole steps from 0 to 127, a proportion a stepless 0 to 1, since an interval of
    // 0 means no snapping.
    if (fields.byte != nullptr) {
        dial.setRange(0.0, 127.0, 1.0);
        field = BoundField(*fields.byte);
    } else if (fields.proportion != nullptr) {
        dial.setRange(0.0, 1.0, 0.0);
        field = BoundField(*fields.proportion);
    }
    // With neither pointer set `field` stays unset; the dial then disappears and remains unbound.
    dial.setVisible(field.isSet());
    if (field.isSet())
        dialBinding.bind(dial, field);
}

juce::PopupMenu GUI_ModSources::GUI_ModSource::buildMenu() {
    const auto& preset = editor.image();
    // The menu is shown asynchronously, so the slot may be deleted before an item is chosen. The
    // safe pointer then reads null and the choice is dropped.
    const SafePointer<GUI_ModSource> self(this);
    const auto chooser = [self](Scope scope, uint32_t unit) {
        return [self, scope, unit](const juce::String& name) {
            if (self != nullptr)
                self->setSource({scope, name, unit});
        };
    };

    juce::PopupMenu global, layers, groups;
    addMenuText(global, buildModSourceMenu(preset), chooser(Scope::global, 0));
    for (int layer = 0; layer < numLayers; ++layer) {
        // Disabled layers are left out, as are disabled effect groups below. A source that a slot
        // already shows is not affected by this.
        if (preset.layers[size_t(layer)].properties.enabled == 0)
            continue;
        juce::PopupMenu sources;
        addMenuText(sources, layerSourceMenu, chooser(Scope::layer, uint32_t(layer)));
        layers.addSubMenu(OSHelpers::Layer::getLayerName(preset, layer), sources);
    }
    for (int group = 0; group < numFxGroups; ++group) {
        if (preset.fxGroups[size_t(group)].properties.enabled == 0)
            continue;
        juce::PopupMenu sources;
        addMenuText(sources, groupSourceMenu, chooser(Scope::effectGroup, uint32_t(group)));
        groups.addSubMenu(OSHelpers::FX::getFxGroupName(preset, group), sources);
    }

    juce::PopupMenu menu;
    // A popup menu is not a child component and would not pick up the slot's look by itself.
    menu.setLookAndFeel(&getLookAndFeel());
    menu.addSubMenu("global", global);
    menu.addSubMenu("layer", layers);
    menu.addSubMenu("fx", groups);
    return menu;
}

void GUI_ModSources::GUI_ModSource::mouseUp(const juce::MouseEvent& event) {
    // The end of a drag also arrives here and must not open the menu.
    if (event.mouseWasDraggedSinceMouseDown())
        return;
    auto options = juce::PopupMenu::Options().withTargetComponent(this);
    // With the editor as its parent the menu is drawn inside the plug-in's window instead of in a
    // desktop window of its own.
    if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    buildMenu().showMenuAsync(options);
}

void GUI_ModSources::GUI_ModSource::paint(juce::Graphics& g) {
    paintFooterPill(*this, g);
}

// The pair ----------------------------------------------------------------------------------------

GUI_ModSources::GUI_ModSources(EditorContext& editor) : Component("modsources") {
    setTitle("modsources");
    setDescription("modsources");
    setFocusContainerType(FocusContainerType::focusContainer);
    for (int i = 0; i < numSlots; ++i) {
        auto& slot = *(slots[size_t(i)] = std::make_unique<GUI_ModSource>(editor));
        slot.setName("modsource" + juce::String(i + 1));
        addAndMakeVisible(slot);
    }
    slots[0]->setSource({Scope::global, "mod wheel", 0});
    slots[1]->setSource({Scope::global, "LFO1", 0});
}
