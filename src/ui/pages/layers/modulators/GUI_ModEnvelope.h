/// The section of a layer that edits its four multi-stage modulation envelopes: four tabs, each
/// page an editable envelope in its scrolling frame over a card with speed, depth, sync, trigger,
/// loop and grid controls, the "Modify" menu and the ".env" preset list. It binds its controls to
/// the layer's records and shows each envelope's playhead while the layer plays. For the message
/// thread.
#pragma once

#include "model/preset/Layer.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/pages/layers/GUI_LayerItem.h"
#include "ui/pages/layers/GUI_TabSelector.h"
#include "ui/pages/layers/modulators/ModulatorPresetList.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/buttons/GUI_ToggleButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_EnvelopeFrame.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/modulation/GUI_ModSourceDragger.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

class GUI_LayerItem::GUI_ModEnvelope : public Kivo::GUI_ComponentGroup {
public:
    GUI_ModEnvelope(int layer, EditorContext& editor);
    ~GUI_ModEnvelope() override;

    /// Maps the editor's points onto one envelope record. Hands out copies within their ranges
    /// and writes a drag's points over the old ones, so that a voice never meets a cleared list.
    class Delegate : public Kivo::GUI_Envelope::Delegate {
    public:
        Delegate(EditorContext& editor, MULTISTAGE_ENV_PRESET& record)
            : editor(editor), record(record) {}
        Kivo::envelope::Points getPoints() override;
        void setPoints(const Kivo::envelope::Points& points) override;
        void editFinished() override;
        float getGridLength() override { return 1.0f; }
        bool isLoopEnabled() override { return record.looped != 0; }
        int getLoopStart() override { return record.loopStart; }
        int getLoopEnd() override { return record.loopEnd; }
        void setLoopStart(int index) override;
        void setLoopEnd(int index) override;
        juce::String getTimeText(float position) override;

    private:
        EditorContext& editor;
        MULTISTAGE_ENV_PRESET& record;
    };

    struct EnvPage {
        EnvPage(EditorContext& editor, MULTISTAGE_ENV_PRESET& record) : delegate(editor, record) {}
        Kivo::PathButton preset{Kivo::Icons::boreal_solid_dice_d6, true, 0.15f};
        Delegate delegate;
        Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
        Kivo::GUI_Envelope envelope{delegate, 2, MULTISTAGE_ENV_PRESET::maxPoints};
        Kivo::GUI_EnvelopeFrame frame{envelope};
        Kivo::GUI_FX_Toggle modify{"Modify"};
        Kivo::GUI_Toggle looped{"Looped", Kivo::FontStyle::fxText},
            release{"Release", Kivo::FontStyle::fxText}, sync{"Sync", Kivo::FontStyle::fxText},
            trigger{"Trigger", Kivo::FontStyle::fxText}, legacy{"Legacy", Kivo::FontStyle::fxText};
        Kivo::GUI_Dial speed, depth;
        Kivo::GUI_NumberSlider gridX{"X-Grid"}, gridY{"Y-Grid"};
        Kivo::GUI_ModSourceDragger dragger;
    };

    void refreshControls() override;
    void updatePageVisibility() override;
    void skinChanged() override;
    void resized() override;

    void showFXPresetsMenu(juce::Button& anchor, int envelope);
    void showModifyMenu(int envelope);
    /// Applies an item of the "Modify" menu, as the menu does.
    void modify(int envelope, int action);
    /// From the layer item's timer: the envelopes' playheads.
    void updateLiveValues();

    EnvPage& getEnvPage(int index) { return *envPages[size_t(index)]; }
    GUI_TabSelector& getTabs() { return buttons; }
    ModulatorPresetList& getPresetList() { return presets; }

    static constexpr int numEnvelopes = 4;

private:
    void addEnvelopeControls(int index);

    EditorContext& editor;
    LAY_PRESET& record;
    Kivo::GUI_TabFrame tabs{"tabs"};
    GUI_TabSelector buttons{{"ENV1", "ENV2", "ENV3", "ENV4"}};
    std::array<std::unique_ptr<EnvPage>, numEnvelopes> envPages;
    ModulatorPresetList presets;
    Kivo::LayoutSupport layout{*this};
};
