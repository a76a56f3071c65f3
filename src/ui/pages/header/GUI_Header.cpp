/*
 * Adds behaviour to the controls that the base class has already built: it binds category, name
 * and output level to the preset and gives the preset buttons their events and MIDI learn targets.
 * An edit travels from control to binding to preset field, and a commit follows later on the
 * message loop through `handleAsyncUpdate`.
 */
#include "ui/pages/header/GUI_Header.h"

#include "engine/OS.h"
#include "model/tables/PresetCategories.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"

namespace {

/// The preset's name field holds the category's code, a blank and the name.
constexpr size_t nameTextOffset = Kivo::categoryCodeLength + 1;
constexpr int nameTextBytes = 61;

} // namespace

GUI_Header::GUI_Header(EditorContext& context)
    : GUI_HeaderBase(context), bindings(context, Kivo::BindingSet::Commit::own) {
    using Kivo::BoundField;
    auto& nameField = preset.properties.name;
    name.setInputRestrictions(nameTextBytes);
    // Category and name are two windows on the same field. Neither overwrites the other as long as
    // the category's code length agrees with the one behind `nameTextOffset`.
    const std::pair<juce::Component*, BoundField> bound[] = {
        {&category, BoundField::leadingBytes(nameField, Kivo::GUI_PresetCategory::codeLength)},
        {&name, BoundField::text(nameField.chars.data() + nameTextOffset, nameTextBytes)},
        {&output, BoundField(preset.properties.outputLevel)},
    };
    for (const auto& [control, field] : bound) {
        bindings.bind(*control, field);
        // Edit callbacks run before the binder stores the edit; the commit follows it.
        bindings.watchEdits(field, [this] { triggerAsyncUpdate(); });
    }

    menu.onClick = [this] { showPresetMenu(); };
    struct Navigation {
        Kivo::MidiPathButton& button;
        Kivo::EngineEvent event;
        uint8_t MIDILEARN_PRESET::* controller;
    };
    auto& map = engine.instanceRecords().midiLearn;
    for (const auto& [button, event, controller] :
         {Navigation{previous, Kivo::EngineEvent::previousPreset,
                     &MIDILEARN_PRESET::previousPreset},
          Navigation{next, Kivo::EngineEvent::nextPreset, &MIDILEARN_PRESET::nextPreset},
          Navigation{random, Kivo::EngineEvent::randomPreset, &MIDILEARN_PRESET::randomPreset}}) {
        // The click only posts an event to the engine; no preset is loaded here.
        button.onClick = [this, event] { engine.postEditorEvent(event); };
        // `controller` is a pointer to member, so this passes the address of the button's own byte
        // in the engine's record.
        button.setMidiLearnTarget(&engine, &(map.*controller));
    }
    output.setMidiLearnTarget(&engine, &map.output);
}

GUI_Header::~GUI_Header() {
    // A pending update must not reach a header that is being taken apart.
    cancelPendingUpdate();
}

void GUI_Header::handleAsyncUpdate() {
    // Triggers that pile up before the message loop gets here are merged, so a burst of edits ends
    // in one commit.
    editor.commit();
}

void GUI_Header::paint(juce::Graphics& g) {
    g.setColour(findColour(Kivo::Colour::header, true));
    // The lowest pixel row stays unpainted; `max` keeps the height from going negative when the
    // header has none.
    g.fillRect(0, 0, getWidth(), std::max(getHeight() - 1, 0));
}

void GUI_Header::resized() {
    layout.setLayout({"constants.json", "header.json"});
}

std::unique_ptr<HeaderRole> makeHeader(EditorContext& editor) {
    return std::make_unique<GUI_Header>(editor);
}
