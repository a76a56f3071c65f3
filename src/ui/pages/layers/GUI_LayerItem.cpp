/*
 * Builds the seven sections of one layer's panel, lays them out and passes refreshes and timer
 * steps on to them. A refresh that finds the item off screen only sets the stale flag, and the
 * frame calls refreshIfStale after showing it to make up for that. The function matrix's expanded
 * state is passed to the layout as a constant, so a change of it needs a new layout pass.
 */
#include "ui/pages/layers/GUI_LayerItem.h"
#include "model/preset/Preset.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/layers/GUI_Ctrl.h"
#include "ui/pages/layers/modulators/GUI_ModEnvelope.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/pages/layers/sections/GUI_Amp.h"
#include "ui/pages/layers/sections/GUI_Filter.h"
#include "ui/pages/layers/sections/GUI_FuncMatrix.h"
#include "ui/pages/layers/sections/GUI_ModMatrix.h"
#include "ui/widgets/keyboard/LayerColours.h"

GUI_LayerItem::GUI_LayerItem(int layerIndex, EditorContext& context)
    : juce::Component("item"), layer(layerIndex), editor(context),
      control(std::make_unique<GUI_Ctrl>(layerIndex, context)),
      filter(std::make_unique<GUI_Filter>(layerIndex, context)),
      amp(std::make_unique<GUI_Amp>(layerIndex, context)),
      envelopes(std::make_unique<GUI_ModEnvelope>(layerIndex, context)),
      stepLfo(std::make_unique<GUI_StepLFO>(layerIndex, context)),
      modMatrix(std::make_unique<GUI_ModMatrix>(layerIndex, context)),
      funcMatrix(std::make_unique<GUI_FuncMatrix>(layerIndex, context)), layout(*this) {
    for (auto* section : std::initializer_list<juce::Component*>{
             control.get(), filter.get(), amp.get(), stepLfo.get(), envelopes.get(),
             funcMatrix.get(), modMatrix.get()})
        addAndMakeVisible(*section);
    // A filter that is off shapes no voice, whatever its envelope module still holds.
    auto& record = editor.image().layers[size_t(layer)];
    // Each filter page's envelope keeps a pointer to the enabled flag inside the preset image, so
    // that record must stay at its address for as long as the section lives.
    for (int index = 0; index < LAY_PRESET::numFilters; ++index)
        filter->getFilterPage(index).envelope.setFilterSwitch(
            &record.filters[size_t(index)].enabled);
    funcMatrix->expand.onClick = [this] { toggleFunctionMatrix(); };
    funcMatrix->expandExtra.onClick = [this] { toggleFunctionMatrix(); };
}

GUI_LayerItem::~GUI_LayerItem() = default;

void GUI_LayerItem::updateLayout() {
    // The step editors fit their patterns to the width that the pass gave them.
    layout.onLayoutFinished = [this] { stepLfo->refreshControls(); };
    // The constant is set before the layout files are applied, so that this pass already uses the
    // new state.
    layout.setConstant("funcExpanded", funcExpanded ? 1 : 0);
    layout.setLayout({"constants.json", "layer_layer.json"});
}

void GUI_LayerItem::toggleFunctionMatrix() {
    funcExpanded = !funcExpanded;
    funcMatrix->expand.setToggleState(funcExpanded, juce::dontSendNotification);
    updateLayout();
}

void GUI_LayerItem::refreshIfStale() {
    if (stale)
        refresh();
}

void GUI_LayerItem::refresh() {
    // A component counts as showing only if its parents are visible too, so a hidden page also
    // makes the item stale.
    stale = !isShowing();
    if (stale)
        return;
    control->refreshControls();
    filter->refreshControls();
    amp->refreshControls();
    modMatrix->refreshControls();
    funcMatrix->refreshControls();
    stepLfo->refreshControls();
    envelopes->refreshControls();
    const auto& record = editor.image().layers[size_t(layer)];
    setColour(Kivo::Colour::tint, Kivo::layerColourOf(record.keyZone));

    // The sections are up to date by now, so the answer fits the current preset. This overrides
    // the user's choice: a matrix opened by hand but not in use closes at the next refresh.
    if (const bool used = funcMatrix->isInUse(); used != funcExpanded) {
        funcExpanded = used;
        funcMatrix->expand.setToggleState(used, juce::dontSendNotification);
        updateLayout();
    }
    repaint();
}

void GUI_LayerItem::updateMeters() {
    if (!isShowing())
        return;
    // The filter responses are refreshed whatever the animation setting says; only the envelope
    // marks depend on it.
    filter->refreshResponses();
    if (!editor.limitsAnimations()) {
        filter->updateEnvelopeMarks();
        amp->updateEnvelopeMarks();
    } else {
        // Marks left from before the setting went on would stand as if a voice were there.
        amp->envelope.updateVoicePositions({});
        for (int index = 0; index < LAY_PRESET::numFilters; ++index)
            filter->getFilterPage(index).envelope.updateVoicePositions({});
    }
    modMatrix->updateLiveValues();
    stepLfo->updateLiveValues();
    envelopes->updateLiveValues();
}
