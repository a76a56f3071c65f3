/// The panel of one band of an effect group's equaliser: its frequency, gain and Q, its shape, and
/// a live spectrum of the group's signal behind the band's curve and its handle. For the message
/// thread.
#pragma once

#include "ui/parts/effects/DisplayShare.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/curves/GUI_EqControl.h"
#include "ui/parts/effects/visualizers/GUI_EQVisualizer.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"

namespace Kivo::fx {
class Equalizer;
}

class GUI_FX_Equalizer : public GUI_FX_Base {
public:
    GUI_FX_Equalizer(EditorContext& context, PageId page, FXId unit, int group);

    void updateDisplay() override;
    void updateDisplayLimited() override;
    void skinChanged() override;

    Kivo::GUI_Dial frequency, gain, q;
    Kivo::GUI_DropdownMenu shape{"type"};
    Kivo::GUI_Spectrum analyser;
    /// The band's response curve.
    Kivo::GUI_EQVisualizer visualizer;
    /// The band's handle over the curve.
    GUI_EqControl handle;

protected:
    void componentVisibilityChanged() override;

private:
    /// Whether the band's unit feeds the spectrum; wanted only while the panel ticks unlimited
    /// and shows.
    void showSpectrum(bool shown);
    /// The band's frequency is modulated through the destination of older presets and its own.
    void showFrequencyModulation();

    Kivo::fx::Equalizer* band = nullptr;
    DisplayShare spectrumShare;
    int legacyFrequencyDest = 0, frequencyDest = 0;
};
