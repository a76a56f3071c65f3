/*
 * Turns clicks on sixteen tabs into the set's current variation and paints the tabs from the set.
 * The settings hold the only copy of that state: select() writes it and tells the binder, and
 * refresh() reads it back through the watches registered in the constructor, so a change announced
 * elsewhere shows up the same way. The tab colours come from the skin through
 * setGroupButtonColours(), which looks them up again when the look or the parents change.
 */
#include "ui/parts/sampleeditor/GUI_Variations.h"

#include "samples/sets/SampleEditorEngine.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/panels/GroupButtonColours.h"

namespace UserSamples {
namespace {

constexpr float emptyAlpha = 0.2f;
constexpr float cornerSize = 3.0f;
constexpr int columnGap = 4;

} // namespace

void GUI_VariationButton::paintButton(juce::Graphics& g, bool, bool) {
    const auto area = getLocalBounds().toFloat();
    // The selected tab is the one without a fill, so that whatever lies behind the row shows
    // through it.
    if (!getToggleState()) {
        g.setColour(findColour(Kivo::Colour::containerFG, true).withMultipliedAlpha(0.5f));
        g.fillRoundedRectangle(area, cornerSize);
    }
    auto text = findColour(Kivo::Colour::text, true);
    if (!isEnabled())
        text = text.withSaturation(0.0f).withMultipliedBrightness(0.375f);
    g.setColour(text);
    g.setFont(Kivo::getFontFor(*this, 500, 12.0f));
    g.drawText(getName(), area, juce::Justification::centred, true);
}

GUI_Variations::GUI_Variations(EditorContext& context, SampleEditorEngine& engine)
    : editor(context), settings(engine.getSettings()), watches(context) {
    setName("variations");
    setComponentID("variations");
    setTitle("variations");
    setDescription("variations");
    setFocusContainerType(FocusContainerType::focusContainer);
    for (int index = 0; index < numButtons; ++index) {
        auto& button = buttons[size_t(index)];
        button.setName("V" + juce::String(index + 1));
        button.setTitle("Variation " + juce::String(index + 1));
        button.setWantsKeyboardFocus(false);
        button.onClick = [this, index] { select(index); };
        addAndMakeVisible(button);
        // The zone count is watched for each variation, because adding the first zone or removing
        // the last one changes that tab's fading.
        watches.watch(
            Kivo::BoundField::counter(settings.variations[size_t(index)].prop.numZones),
            [this] { refresh(); }, true);
    }
    watches.watch(Kivo::BoundField(settings.prop.currentVariation), [this] { refresh(); }, true);
    // Sets the first states directly, so that they do not depend on a watch being called.
    refresh();
}

void GUI_Variations::select(int variation) {
    settings.prop.currentVariation = uint8_t(variation);
    // A zone past the new variation's end would be edited in a free slot.
    const auto& chosen = settings.variations[size_t(variation)];
    auto& binder = editor.getDirectMemory();
    // With zone 5 selected and a variation of three zones chosen, 5 >= 3 sends the selection to
    // zone 0. An empty variation also ends at 0, since 0 >= 0. The new variation is already
    // stored, so a reader of the zone finds both values matching.
    if (settings.prop.currentZone >= chosen.prop.numZones) {
        settings.prop.currentZone = 0;
        binder.refresh(&settings.prop.currentZone);
    }
    binder.refresh(&settings.prop.currentVariation);
}

void GUI_Variations::refresh() {
    for (int index = 0; index < numButtons; ++index) {
        auto& button = buttons[size_t(index)];
        // Sent without notification, so that showing a state is not taken for a click.
        button.setToggleState(settings.prop.currentVariation == index, juce::dontSendNotification);
        // Fading is only a look: an empty variation can still be chosen.
        button.setAlpha(settings.variations[size_t(index)].prop.numZones > 0 ? 1.0f : emptyAlpha);
    }
}

void GUI_Variations::resized() {
    juce::Grid grid;
    grid.templateRows = {juce::Grid::TrackInfo(juce::Grid::Fr(1))};
    for (int index = 0; index < numButtons; ++index)
        grid.templateColumns.add(juce::Grid::TrackInfo(juce::Grid::Fr(1)));
    // Sixteen equal columns share what fifteen gaps leave: a row of 700 pixels loses 60 and gives
    // each tab 40.
    grid.columnGap = juce::Grid::Px(columnGap);
    for (auto& button : buttons)
        grid.items.add(juce::GridItem(button));
    grid.performLayout(getLocalBounds());
}

void GUI_Variations::lookAndFeelChanged() {
    setGroupButtonColours(*this);
}

void setGroupButtonColours(juce::Component& component) {
    // Only a skin that names both gets them; otherwise the kit's own stay.
    const auto specified = [&](int id) {
        // A colour may be set on any parent, so the whole chain is searched before the look and
        // feel.
        for (auto* at = &component; at != nullptr; at = at->getParentComponent())
            if (at->isColourSpecified(id))
                return true;
        return component.getLookAndFeel().isColourSpecified(id);
    };
    if (!specified(Kivo::Colour::groupBackground) || !specified(Kivo::Colour::groupText))
        return;
    Kivo::setGroupButtonColours(component,
                                component.findColour(Kivo::Colour::groupBackground, true),
                                component.findColour(Kivo::Colour::groupText, true));
}

} // namespace UserSamples
