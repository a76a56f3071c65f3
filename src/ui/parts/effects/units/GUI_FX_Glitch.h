/// The panel of an effect group's glitch: twelve drawn patterns, each on a button with its
/// thumbnail, the picture of the one being edited with the tools that every glitch panel of the
/// instance shares, the grid, the pattern length, the MIDI trigger and five dials. For the message
/// thread.
#pragma once

#include "model/effects/UnitPresets.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/visualizers/GUI_GlitchVisualizer.h"
#include "ui/widgets/buttons/GUI_EffectButtons.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <array>

class GUI_FX_Glitch : public GUI_FX_Base {
public:
    GUI_FX_Glitch(EditorContext& context, PageId page, int group);

    void refreshFromRecord() override;
    void updateDisplay() override;
    void skinChanged() override;

    enum class Tool : uint8_t { pencil, lasso, eraser };
    static constexpr int thumbnailPoints = 64;

    /// The pattern being edited, within the twelve whatever the record holds.
    int getSelectedPattern() const;
    void selectPattern(int pattern);
    /// Shows the tool of the engine in the tool buttons.
    void updateToolState();
    void drawThumbnail(int pattern);

    GLITCH_PRESET& record;
    Kivo::GUI_Dial dry, wet, depth, shift, smooth;
    Kivo::GUI_DropdownMenu length{"Lengthdd"};
    juce::Component patternStrip;
    Kivo::GUI_Filler visBack;
    /// The editor of the selected pattern, with its playhead.
    Kivo::GUI_GlitchVisualizer visualizer;
    Kivo::GUI_NumberSlider gridX{"Gridx"}, gridY{"Gridy"};
    Kivo::PathIcon gridIcon;
    Kivo::GUI_Filler toolbar;
    Kivo::PathButton pencil, lasso, eraser;
    Kivo::GUI_FXHeader_ToggleButton midiTrigger{"midi-trg", "MIDI-TRIG"};
    std::array<Kivo::PathButton, GLITCH_PRESET::numPatterns> patterns;

private:
    void useTool(Tool tool);
    void applyGlitchColours();
};

/// The 64 values of a pattern's thumbnail, 0 to 1, from its points in the order of their x.
std::array<float, GUI_FX_Glitch::thumbnailPoints>
getGlitchThumbnail(const Kivo::GlitchPattern& pattern);
