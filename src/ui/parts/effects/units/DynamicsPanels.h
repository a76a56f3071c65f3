/// The panels of an effect group's ducker, envelope follower and band boost. For the message
/// thread.
#pragma once

#include "ui/parts/effects/DisplayShare.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/visualizers/DuckerVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_BBoostVisualizer.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"
#include "ui/widgets/visuals/GUI_Histogram.h"

namespace Kivo::fx {
class LMH_Equalizer;
}

class GUI_FX_Ducker : public GUI_FX_Base {
public:
    GUI_FX_Ducker(EditorContext& context, PageId page, int group);

    void updateDisplay() override;

    /// Where a double-click returns the length.
    static constexpr int defaultLength = 47;

    /// The ducking shape, with a dot where the unit plays it while notes sound.
    Kivo::DuckerVisualizer visualizer;
    Kivo::GUI_Dial depth, shape, length;
};

/// Its two traces show the follower's input level and its envelope while the panel shows.
class GUI_FX_EnvFollower : public GUI_FX_Base {
public:
    GUI_FX_EnvFollower(EditorContext& context, PageId page, int group);

    void updateDisplay() override;

    Kivo::GUI_Dial gain, attack, release, delay;
    Kivo::GUI_Histogram input, envelope;

protected:
    void componentVisibilityChanged() override { traces.want(isShowing()); }

private:
    /// The follower feeds the traces while a panel that shows wants them.
    DisplayShare traces;
};

/// Its curve lies over a live spectrum of the group's signal.
class GUI_FX_BBoost : public GUI_FX_Base {
public:
    GUI_FX_BBoost(EditorContext& context, PageId page, int group);

    void updateDisplay() override;
    void updateDisplayLimited() override;
    void afterLayout() override;
    void skinChanged() override;

    Kivo::GUI_Spectrum analyser;
    /// The boost's curve over the spectrum.
    Kivo::GUI_BBoostVisualizer visualizer;
    Kivo::GUI_Dial low, mid, frequency, high;

protected:
    void componentVisibilityChanged() override;

private:
    /// Whether the boost feeds the spectrum; wanted only while the panel ticks unlimited and
    /// shows.
    void showSpectrum(bool shown);

    Kivo::fx::LMH_Equalizer* boost = nullptr;
    DisplayShare spectrumShare;
};
