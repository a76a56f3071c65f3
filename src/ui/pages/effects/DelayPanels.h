/// The panels of an effect group's two delays: the delay with its mode and picture, and the bucket
/// delay. Both have a sync switch whose state the time dial's text follows. For the message thread.
#pragma once

#include "ui/pages/effects/GUI_FX_Base.h"
#include "ui/widgets/buttons/GUI_EffectButtons.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/visuals/GUI_FX_Visualisation.h"

class GUI_FX_Delay : public GUI_FX_Base {
public:
    GUI_FX_Delay(EditorContext& context, PageId page, int group);

    void updateDisplay() override;
    void skinChanged() override;

    Kivo::GUI_FXHeader_ToggleButton sync{"sync", "SYNC"};
    Kivo::GUI_Dial mix, feedback, modulation, lowCut, highCut, time;
    Kivo::GUI_DropdownMenu mode{"type"};
    /// The picture of the echoes; drawn by the unit's own visualiser once there is one.
    Kivo::GUI_FX_Visualisation visualiser;

private:
    DELAY_PRESET& record;
};

class GUI_FX_Bbd : public GUI_FX_Base {
public:
    GUI_FX_Bbd(EditorContext& context, PageId page, int group);

    Kivo::GUI_FXHeader_ToggleButton sync{"sync", "SYNC"};
    Kivo::GUI_Dial mix, time, highCut, lowCut, feedback, drive, age, width;

private:
    BBD_PRESET& record;
};
