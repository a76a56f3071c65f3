/*
 * Builds one pill per macro, binds its name and dial to the preset image, and recolours the names
 * by use. The constructor makes and wires the items in order, so index k stands for the same macro
 * in the image, the source numbers, the MIDI learn bytes and `inUse`. `updateActiveSources`
 * recomputes the marks from scratch on each call and has to be called again after a route changes,
 * since nothing here watches the routes.
 */
#include "ui/pages/footer/GUI_Macros.h"

#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "modulation/Sources.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

using namespace Kivo;

void paintFooterPill(juce::Component& item, juce::Graphics& g) {
    const auto area = item.getLocalBounds().toFloat();
    g.setColour(item.findColour(Colour::primary, true));
    // A corner radius of half the height rounds the ends fully: 20 pixels high gives a radius of
    // 10.
    g.fillRoundedRectangle(area, area.getHeight() * 0.5f);
}

GUI_Macros::GUI_Macro::GUI_Macro() : divider("divider", Colour::frame, Corner::square, 15, 1.0f) {}

void GUI_Macros::GUI_Macro::lookAndFeelChanged() {
    // A text editor keeps the font with the text it already holds, so a new look has to be applied
    // to that text explicitly.
    name.applyFontToAllText(getFontFor(*this, FontStyle::footer));
}

void GUI_Macros::GUI_Macro::paint(juce::Graphics& g) {
    paintFooterPill(*this, g);
}

GUI_Macros::GUI_Macros(EditorContext& owner)
    : Component("macros"), editor(owner), bindings(owner, Kivo::BindingSet::Commit::own) {
    setTitle("macros");
    setDescription("macros");
    setFocusContainerType(FocusContainerType::focusContainer);

    // Later stepped through as `controllers + k`, which needs the four macros' bytes to lie next
    // to each other in the record, in order, starting at `macro1`.
    uint8_t* controllers = &editor.instanceRecords().midiLearn.macro1;
    for (int k = 0; k < numMacros; ++k) {
        auto& item = *(macros[size_t(k)] = std::make_unique<GUI_Macro>());
        auto& record = editor.image().macros[size_t(k)];
        const auto number = juce::String(k + 1);
        item.setName("macro" + number);

        item.name.setTitle("macro" + number + " label");
        item.name.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        item.name.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        item.name.setColour(juce::TextEditor::focusedOutlineColourId,
                            juce::Colours::transparentBlack);
        item.name.setJustification(juce::Justification::centredLeft);
        item.name.setInputRestrictions(maxNameLength, allowedNameCharacters);
        item.name.setFontFollowsHeight(false);
        bindings.bind(item.name, BoundField(record.name));
        item.addAndMakeVisible(item.name);

        item.dial.setRange(0.0, 1.0, 0.0);
        item.dial.setTitle("macro" + number);
        bindings.bind(item.dial, BoundField(record.value));
        item.addAndMakeVisible(item.dial);

        // Relies on `macro1` to `macro4` being consecutive numbers: k = 2 gives the handle the
        // third macro.
        item.handle.setSource(static_cast<int>(GlobalSource::macro1) + k);
        item.addAndMakeVisible(item.handle);
        item.addAndMakeVisible(item.divider);
        addAndMakeVisible(item);
    }
    for (int k = 0; k < numMacros; ++k)
        macros[size_t(k)]->dial.setMidiLearnTarget(editor.getEngine(), controllers + k);
}

void GUI_Macros::updateActiveSources() {
    const auto& preset = editor.image();
    std::array<bool, numMacros> used{};
    for (const auto& row : preset.modSlots) {
        const auto place = placeInRun(static_cast<GlobalSource>(row.source), GlobalSource::macro1,
                                      GlobalSource::macro4);
        // A row counts only if it is enabled, has a non-zero amount and has a destination other
        // than index 0; a row that fails one of these leaves the macro dim.
        if (place && row.enabled != 0 && row.amount != 0 && row.destinationIndex != 0)
            used[size_t(*place)] = true;
    }
    // The vibrato names its source in an enum of its own, so the macros need a second range check
    // here.
    if (const auto place =
            placeInRun(preset.vibrato.source, VibratoSource::macro1, VibratoSource::macro4))
        used[size_t(*place)] = true;
    inUse = used;

    for (int k = 0; k < numMacros; ++k) {
        auto& name = macros[size_t(k)]->name;
        // The two factors multiply: a macro in use shows at 0.7 of the text colour's alpha, an
        // idle one at 0.7 * 0.3 = 0.21.
        const auto inUseColour = name.findColour(Colour::text, true).withMultipliedAlpha(usedAlpha);
        const auto colour =
            used[size_t(k)] ? inUseColour : inUseColour.withMultipliedAlpha(idleAlpha);
        // Text typed later takes the same colour.
        name.setColour(juce::TextEditor::textColourId, colour);
        name.applyColourToAllText(colour);
        name.repaint();
    }
}
