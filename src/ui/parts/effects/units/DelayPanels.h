/// The panels of an effect group's two delays: the delay with its mode and picture, and the bucket
/// delay. Both have a sync switch whose state the time dial's text follows. For the message thread.
#pragma once

#include "ui/parts/effects/DisplayShare.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/visualizers/GUI_IconVisualizers.h"
#include "ui/widgets/buttons/GUI_EffectButtons.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

class GUI_FX_Delay : public GUI_FX_Base {
public:
    GUI_FX_Delay(EditorContext& context, PageId page, int group);

    void updateDisplay() override;
    /// While animations are limited the icon does not glow, and the engine taps nothing for it.
    void updateDisplayLimited() override;
    void skinChanged() override;
    void componentVisibilityChanged() override;

    Kivo::GUI_FXHeader_ToggleButton sync{"sync", "SYNC"};
    Kivo::GUI_Dial mix, feedback, modulation, lowCut, highCut, time;
    Kivo::GUI_DropdownMenu mode{"type"};
    /// The mode's icon, which glows with the echoes.
    Kivo::GUI_DelayVisualizer visualizer;

private:
    DELAY_PRESET& record;
    /// The echoes' tap, which feeds the icon while this panel ticks and shows.
    DisplayShare tap;
};

class GUI_FX_Bbd : public GUI_FX_Base {
public:
    GUI_FX_Bbd(EditorContext& context, PageId page, int group);

    Kivo::GUI_FXHeader_ToggleButton sync{"sync", "SYNC"};
    Kivo::GUI_Dial mix, time, highCut, lowCut, feedback, drive, age, width;

private:
    BBD_PRESET& record;
};
