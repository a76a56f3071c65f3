/// Page 2 of the front panel, "modulation": the preset's own modulation. Vibrato, pitch bend,
/// portamento and the voice settings, each with a lock that keeps it across preset loads; the
/// four preset LFOs; the 24-row matrix; and a tab per layer in use that switches its notes off.
/// Every control is bound to a field of the preset image. For the message thread.
#pragma once

#include "ui/editor/FrontPage.h"
#include "ui/editor/GUI_Page.h"
#include "ui/editor/LiveLfoDot.h"
#include "ui/editor/layertabs/GUI_LayerButtonBar.h"
#include "ui/editor/roles/ModulationPageRole.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/pages/modulation/GlobalMatrix.h"
#include "ui/pages/modulation/ModPopup.h"
#include "ui/pages/modulation/PresetLfoPanel.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_LockButton.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/dials/GUI_DialLabel.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <array>
#include <memory>

class GUI_Modulation : public GUI_Page, public FrontPage, public ModulationPageRole {
public:
    static constexpr int numLfos = 4;

    explicit GUI_Modulation(EditorContext& editor);
    ~GUI_Modulation() override;

    juce::Component& getComponent() override { return *this; }
    void refresh() override;
    void timerStep() override { updateLiveValues(); }
    /// The preset's LFOs run without notes: their dots move on while the rest of the page rests,
    /// and the page sleeps until the next of them moves.
    RestDue restStep() override { return updateLfoDots(); }

    void refreshMatrix() override;
    void updateLiveValues() override;
    /// Moves the dots of the LFOs that show; when the next of them moves again, as `restStep`.
    RestDue updateLfoDots();

    void resized() override;
    void skinChanged() override;
    void parentHierarchyChanged() override;

    /// The rows that modulate a destination, in place of an open pop-up.
    void showModulationPopup(int destination);
    void closeModulationPopup();
    GUI_ModPopup* getModulationPopup() const { return popup.get(); }

    /// A section with its switch, title, lock and the container that greys its controls.
    struct Section {
        Section(const juce::String& groupName, const juce::String& title,
                const juce::String& disablerName);

        GUI_mod_Group group;
        Kivo::GUI_PowerButton power{{}, false, false};
        Kivo::GUI_Label title;
        Kivo::GUI_LockButton lock;
        Kivo::GUI_Disabler disabler;
    };

    EditorContext& editor;
    GUI_LayerButtonBar header;

    Section vibrato{"vibrato-group", "Vibrato", "vibDisabler"};
    Kivo::GUI_Card vibratoCard{"bk", Kivo::Colour::textbox, 3.0f, 1.0f};
    Kivo::GUI_DropdownMenu vibratoSource{"Source"};
    Kivo::GUI_Dial vibratoSpeed{"Speed", "routingNonMod"}, vibratoDepth{"Depth", "routingNonMod"};

    Section pitchBend{"pitchbend-group", "Pitchbend", "pbDisabler"};
    Kivo::GUI_Card pitchBendCard{"bk", Kivo::Colour::textbox, 3.0f, 1.0f};
    Kivo::GUI_NumberSlider bendMax{"Max"}, bendMin{"Min"};
    Kivo::GUI_DialLabel bendMinLabel{"routingNonMod", "Min"}, bendMaxLabel{"routingNonMod", "Max"};
    Kivo::GUI_Dial bendSpeed{"Speed", "routingNonMod"};

    Section portamento{"portamento-group", "Portamento", "portDisabler"};
    Kivo::GUI_DropdownMenu portamentoMode{"Mode"}, portamentoSpeed{"Speed"};

    Section misc{"misc-group", "Misc", {}};
    Kivo::GUI_NumberSlider voices{"Voices"};
    Kivo::GUI_DialLabel voicesLabel{"routingNonMod", "Voices"};
    Kivo::GUI_Dial velocityVolume{"Velvol", "routingNonMod"},
        volumeBoost{"Volboost", "routingNonMod"};
    Kivo::GUI_Card miscCard1{"bk1", Kivo::Colour::textbox, 3.0f, 1.0f};
    Kivo::GUI_Card miscCard2{"bk2", Kivo::Colour::textbox, 3.0f, 1.0f};

    std::array<std::unique_ptr<GUI_mod_LFO>, numLfos> lfos;
    std::array<std::unique_ptr<Kivo::GUI_Label>, numLfos> lfoTitles;
    GUI_mod_Matrix matrix;

    static const char* const portamentoSpeeds;

private:
    void buildHeader();
    void buildSections();

    Kivo::LayoutSupport layout{*this};
    Front_ModulationManager* manager = nullptr; ///< the front panel, once the page is in it
    std::unique_ptr<GUI_ModPopup> popup;
    std::array<LiveLfoDot, numLfos> dots;
    /// The page's own controls and watches; its edits commit the sound. Last, so that it lets go
    /// before anything that its callbacks touch goes.
    Kivo::BindingSet bindings;
};
