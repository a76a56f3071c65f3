/// The glitch unit's picture and the editor of its selected pattern: the preset's pattern block is
/// bound to it as a control, so that an edit is stored, undone and redone like any other and is
/// drawn into the effect's table at once; it shows the playhead while the shown pattern plays,
/// the two view settings with their live modulation, and a pattern that a key switched to once no
/// points are held. For the message thread.
#pragma once

#include "ui/parts/effects/curves/GUI_EnvelopeEditor.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/MoraDirectMemoryCallback.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <functional>
#include <span>

struct EnvelopeNode;
struct GLITCH_PRESET;
class OS;

namespace Kivo {

class MoraDirectMemory;

namespace fx {
struct GlitchTaps;
}

/// What the picture reaches of the glitch that plays: the taps that its play position comes
/// through, and where a drawn pattern goes; either may be missing.
struct GlitchLink {
    fx::GlitchTaps* taps = nullptr;
    std::function<void(int pattern, std::span<const EnvelopeNode> nodes)> draw;
};

namespace visuals {
/// A stored pattern index, or a division of the grid, held within what the editor uses.
int glitchPatternWithin(int index);
int glitchDivisionsX(int stored);
int glitchDivisionsY(int stored);
} // namespace visuals

class GUI_GlitchVisualizer : public GUI_FX_Visualization, public MoraDirectMemoryCallback {
public:
    GUI_GlitchVisualizer(int group, GLITCH_PRESET& preset, GlitchLink glitch,
                         WidgetContext& context, OS& engine);
    ~GUI_GlitchVisualizer() override;

    /// After the user edited the pattern.
    std::function<void()> onChange;

    /// Binds pattern `index` (held within 0..11) and shows it.
    void selectPattern(int index);
    int getSelectedPattern() const { return selected; }
    /// 0 pencil, 1 lasso, 2 eraser.
    void setTool(int tool);
    /// Sends the grid of the stored divisions to the editor again.
    void refreshRange();
    /// Takes a pattern that a key asked for, shows the playhead and the view settings.
    void refresh() override;

    /// The editor's points into the preset's block, and the block into the effect's table.
    void storePoints();
    /// The preset's block into the effect's table and the editor.
    void loadPoints();

    GUI_EnvelopeEditor& getEditor() { return editor; }

    void storeToMemory(void* address, size_t size) override;
    void loadFromMemory(const void* address, size_t size) override;
    void enablementChanged() override;
    void resized() override;

private:
    const int group;
    GLITCH_PRESET& preset;
    const GlitchLink glitch;
    MoraDirectMemory& memory;
    OS& engine;
    /// What moves the view's shift and depth, shown with them.
    int shiftDestination = 0, depthDestination = 0;
    int selected = 0;
    GUI_EnvelopeEditor editor;
    /// The selected pattern's block; an edit goes to the effect's table at once, without a commit.
    BindingSet patternBinding;
};

} // namespace Kivo
