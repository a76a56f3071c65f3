/// The controls of the header bar and what keeps them in step with the engine: the page buttons
/// follow the current page wherever it was chosen, undo and redo follow the history, the meter
/// the output and the heart the likes. `GUI_Header` places and binds them. For the message thread.
#pragma once

#include "ui/editor/GUI_ProductLogo.h"
#include "ui/editor/PageIds.h"
#include "ui/editor/roles/PanelRoles.h"
#include "ui/pages/header/GUI_UserAvatar.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_NavButtons.h"
#include "ui/widgets/buttons/GUI_ToggleButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/images/GUI_ExpansionIcon.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/meters/GUI_LEDMeter.h"
#include "ui/widgets/meters/GUI_LoadProgress.h"
#include "ui/widgets/midi/MidiPathButton.h"
#include "ui/widgets/presets/GUI_PresetCategory.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <array>

class EditorContext;
class OS;
struct OS_PRESET;

class GUI_HeaderBase : public Kivo::SkinnedComponent,
                       public juce::ActionBroadcaster,
                       public HeaderRole {
public:
    explicit GUI_HeaderBase(EditorContext& editor);
    ~GUI_HeaderBase() override;

    // HeaderRole
    juce::Component& getComponent() override { return *this; }
    juce::ActionBroadcaster* getActionBroadcaster() override { return this; }
    void timerStep() override;
    void refresh() override;
    void updateUndoButtons() override;
    void setLiked(bool liked) override;
    /// The bar shows while a load runs, and goes when it has ended.
    void setLoadProgress(float zeroToOne) override;
    void showPresetProperties(const juce::String& tooltip, const juce::String& packName,
                              const juce::String& packLogo) override;

    void updatePageButtons();
    void skinChanged() override;

    struct PageButton {
        Kivo::GUI_NavButton_Main button;
        PageId page;
    };

    GUI_ProductLogo logo;
    Kivo::GUI_Filler presetGroup;
    Kivo::GUI_LikeToggle like;
    Kivo::GUI_ExpansionIcon expansionIcon;
    Kivo::GUI_PresetCategory category;
    Kivo::TextEditorEx name;
    Kivo::MidiPathButton previous, next, random;
    Kivo::PathButton menu;
    Kivo::GUI_LoadProgress progress;
    Kivo::GUI_Filler undoGroup;
    Kivo::GUI_NavButton_Main undoButton, redoButton;
    juce::Component navigationGroup;
    Kivo::GUI_Filler retroGroup, mainPagesGroup;
    std::array<PageButton, 7> pageButtons;
    Kivo::GUI_Dial output;
    Kivo::GUI_LEDMeter meter;
    Kivo::GUI_UserAvatar avatar;

protected:
    EditorContext& editor;
    OS& engine;
    OS_PRESET& preset;

private:
    /// The page buttons follow the page that shows through it.
    Kivo::BindingSet watches;
};
