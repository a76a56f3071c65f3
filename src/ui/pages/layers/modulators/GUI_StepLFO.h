/// The section of a layer that edits its two LFOs and its two step modulators: four tabs, an LFO
/// page with the LFO's picture over a card of controls in two views, and a step page with the
/// steps over its controls and the ".step" preset list. It binds its controls to the layer's
/// records and shows the LFOs' phases and the steps' playheads while the layer plays. For the
/// message thread.
#pragma once

#include "model/preset/Layer.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/pages/layers/GUI_LayerItem.h"
#include "ui/pages/layers/GUI_TabSelector.h"
#include "ui/pages/layers/modulators/ModulatorPresetList.h"
#include "ui/parts/patterns/stepmod/GUI_StepsPatternEditorGroup.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/modulation/GUI_ModSourceDragger.h"
#include "ui/widgets/selectors/GUI_RadioSelector.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

/// The small tab at the right of an LFO card that turns it to its second view.
class GUI_LFOSettings : public juce::Button {
public:
    GUI_LFOSettings() : juce::Button("settings") { setClickingTogglesState(true); }
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

class GUI_LayerItem::GUI_StepLFO : public Kivo::GUI_ComponentGroup {
public:
    GUI_StepLFO(int layer, EditorContext& editor);
    ~GUI_StepLFO() override;

    struct LFOPage {
        LFOPage(EditorContext& editor, LFO_PRESET& record, int index);
        Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
        Kivo::GUI_DropdownMenu shape{"Shape"};
        Kivo::GUI_RadioSelector trigger{{"No Trig", "Note On", "Arp"}, true};
        Kivo::GUI_Toggle sync{"Sync", Kivo::FontStyle::fxText};
        Kivo::GUI_Dial speed, granularity, smoothing, offset, depth, volume, depthDelay,
            depthAttack, depthLevel, speedDelay, speedAttack, speedLevel, pan;
        Kivo::GUI_LFODisplay display;
        GUI_LFOSettings settings;
        Kivo::GUI_ModSourceDragger dragger;
        std::array<Kivo::GUI_Card, 6> backgrounds{{{Kivo::Colour::textbox, 3.0f, 1.0f},
                                                   {Kivo::Colour::textbox, 3.0f, 1.0f},
                                                   {Kivo::Colour::textbox, 3.0f, 1.0f},
                                                   {Kivo::Colour::textbox, 3.0f, 1.0f},
                                                   {Kivo::Colour::textbox, 3.0f, 1.0f},
                                                   {Kivo::Colour::textbox, 3.0f, 1.0f}}};
    };

    struct StepPage {
        StepPage(EditorContext& editor, STEPSEQUENCER_PRESET& record) : steps(editor, record) {}
        GUI_StepsPatternEditorGroup steps;
        Kivo::PathButton preset{Kivo::Icons::boreal_solid_dice_d6, true, 0.15f};
        Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
        Kivo::GUI_Toggle trigger{"Trigger", Kivo::FontStyle::fxText};
        Kivo::GUI_Dial speed, depth;
        Kivo::GUI_NumberSlider length{"Length"};
        Kivo::GUI_Dial contour;
        Kivo::GUI_ModSourceDragger dragger;
    };

    void refreshControls() override;
    void updatePageVisibility() override;
    void skinChanged() override;
    void resized() override;

    /// The main view of LFO `lfo`'s card, or its second one.
    void showLFOSettings(int lfo, bool settings);
    void showFXPresetsMenu(juce::Button& anchor, int step);
    /// From the layer item's timer: the playheads and the LFOs' live values.
    void updateLiveValues();

    LFOPage& getLFOPage(int index) { return *lfoPages[size_t(index)]; }
    StepPage& getStepPage(int index) { return *stepPages[size_t(index)]; }
    GUI_TabSelector& getTabs() { return buttons; }
    ModulatorPresetList& getPresetList() { return presets; }

    static constexpr int numLfos = 2, numSteps = 2;

private:
    void addLFOControls(int index);
    void addStepControls(int index);
    void followTrigger(int lfo);

    EditorContext& editor;
    LAY_PRESET& record;
    Kivo::GUI_TabFrame tabs{"tabs"};
    GUI_TabSelector buttons{{"LFO 1", "LFO 2", "STEP 1", "STEP 2"}};
    std::array<std::unique_ptr<StepPage>, numSteps> stepPages;
    std::array<std::unique_ptr<LFOPage>, numLfos> lfoPages;
    ModulatorPresetList presets;
    Kivo::LayoutSupport layout{*this};
};
