/// The panel of one of the preset's four LFOs on the modulation page: shape, free or synced speed,
/// depth, granularity, smoothing, retrigger and start phase, with the shape drawn above. Its speed
/// and depth dials are destinations of the preset's matrix. For the message thread.
#pragma once

#include "ui/pages/modulation/ModGroup.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"
#include "ui/widgets/groups/GUI_Disabler.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

class EditorContext;

class GUI_mod_LFO : public GUI_mod_Group {
public:
    GUI_mod_LFO(EditorContext& editor, int index);

    /// Shows the free or the synced speed, as the record says.
    void showSpeedForSync();

    /// "0.025 Hz" .. "100 Hz".
    static juce::String speedText(int value);
    /// "4/1" .. "1/16D".
    static juce::String syncedSpeedText(int value);

    void resized() override;

    EditorContext& editor;
    const int index;
    USER_LFO_PRESET& record;

    Kivo::GUI_Disabler disabler; ///< unnamed, so that the layout reaches through it
    Kivo::GUI_DropdownMenu shape{"shape"};
    Kivo::GUI_Toggle sync{"Sync", Kivo::FontStyle::fxText};
    Kivo::GUI_Dial speed{"Speed", "mod"}, syncSpeed{"SyncSpeed", "mod"}, depth{"Depth", "mod"};
    Kivo::GUI_Dial granular{"Granular", "routingNonMod"}, smooth{"Smooth", "routingNonMod"};
    Kivo::GUI_Toggle trig{"Trig", Kivo::FontStyle::fxText};
    Kivo::GUI_Dial offset{"Offset", "routingNonMod"};
    Kivo::GUI_LFODisplay vis;

private:
    /// The controls, their watches and the dials' modulation targets; edits commit the sound.
    Kivo::BindingSet bindings;
};
