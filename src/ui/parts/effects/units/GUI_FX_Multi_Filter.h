/// The panel of an effect group's filter: cutoff, resonance and the twelve modes, and a filter
/// control that drags both over a live spectrum of the filter's output. For the message thread.
#pragma once

#include "ui/parts/effects/DisplayShare.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/visualizers/GUI_FilterVisualizer.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/selectors/GUI_FilterControl.h"

namespace Kivo {
class CFilter_Butterworth;
}

class GUI_FX_Multi_Filter : public GUI_FX_Base {
public:
    GUI_FX_Multi_Filter(EditorContext& context, PageId page, int group);

    void updateDisplay() override;
    void updateDisplayLimited() override;
    void skinChanged() override;

    Kivo::GUI_Dial cutoff, resonance;
    Kivo::GUI_DropdownMenu mode{"type"};
    Kivo::GUI_Spectrum spectrum;
    /// The shape of the filter's family at its modulated cutoff and resonance.
    Kivo::GUI_FilterVisualizer visualizer;
    Kivo::GUI_FilterControl control;

protected:
    void componentVisibilityChanged() override;

private:
    /// Whether the filter feeds the spectrum; wanted only while the panel ticks unlimited and
    /// shows.
    void showSpectrum(bool shown);

    Kivo::CFilter_Butterworth* filter = nullptr;
    DisplayShare spectrumShare;
};
