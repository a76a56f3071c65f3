/// The panel of an effect group's reverb: the model in a menu of two families, eight dials, the
/// shimmer section and the reverb's picture. For the message thread.
#pragma once

#include "ui/parts/effects/DisplayShare.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/GUI_Icon.h"
#include "ui/parts/effects/visualizers/GUI_IconVisualizers.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/selectors/GUI_RadioSelector.h"

class GUI_FX_AAReverb : public GUI_FX_Base {
public:
    GUI_FX_AAReverb(EditorContext& context, PageId page, int group);

    void refreshFromRecord() override;
    void updateDisplay() override;
    void skinChanged() override;
    void componentVisibilityChanged() override;

    Kivo::GUI_Dial mix, preDelay, decay, modulation, lowCut, highCut, damping, earlyLate;
    Kivo::GUI_PowerButton shimmer{"Shimmer", false, true};
    GUI_Icon lines{"lines", Kivo::Colour::text, "fx/reverb-shimmer"};
    Kivo::GUI_Dial feedback, shift;
    Kivo::GUI_RadioSelector split{{"Single", "Split"}, true};
    Kivo::GUI_DropdownMenu model{"type"};
    /// The model's icon, which glows with the reverb's tail.
    Kivo::GUI_ReverbVisualizer visualizer;

private:
    REVERB_PRESET& record;
    /// The tail's tap, which feeds the icon while this panel ticks and shows.
    DisplayShare tap;
};
