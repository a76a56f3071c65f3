/*
 * Moves the selected pattern between the preset's block, the point editor and the effect's table.
 * An edit is reported to the direct memory, whose store callback writes the editor's points into
 * the block and the table; the load callback fills the table and the editor from the block.
 * refresh is the polling side: it takes over a requested pattern first, then updates the playhead
 * and the modulated view settings.
 */
#include "ui/parts/effects/visualizers/GUI_GlitchVisualizer.h"

#include "dsp/effects/units/glitch/GlitchTaps.h"
#include "engine/OS.h"
#include "engine/effects/units/UnitBindings.h"
#include "model/effects/UnitPresets.h"
#include "modulation/RouteQueries.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <algorithm>

namespace Kivo {
namespace visuals {

int glitchPatternWithin(int index) {
    return std::clamp(index, 0, GLITCH_PRESET::numPatterns - 1);
}

// The lower bound also keeps the division in refreshRange away from zero: a stored 0 becomes 2 and
// gives a snap of 0.5.
int glitchDivisionsX(int stored) {
    return std::clamp(stored, 2, 64);
}

int glitchDivisionsY(int stored) {
    return std::clamp(stored, 2, 32);
}

} // namespace visuals

namespace {

/// The view settings are stored from 0 to 127.
constexpr float viewSteps = 127.0f;

} // namespace

GUI_GlitchVisualizer::GUI_GlitchVisualizer(int fxGroup, GLITCH_PRESET& record, GlitchLink link,
                                           WidgetContext& context, OS& os)
    : group(fxGroup), preset(record), glitch(std::move(link)), memory(context.getDirectMemory()),
      engine(os), patternBinding(context, BindingSet::Commit::own) {
    const int g = fxGroupIndex(group);
    const auto& chain = engine.image().fxGroups[size_t(g)].chain;
    // Looked up once, by the address of the field within the preset; refresh then reads the live
    // modulation through the kept number.
    shiftDestination = unitDestinationOf(chain, g, &preset.shift);
    depthDestination = unitDestinationOf(chain, g, &preset.depth);
    // The memory takes the edit before the owner hears of it.
    editor.onChange = [this](const GUI_EnvelopeEditor::Point*, int) {
        memory.mapFromDisplay(*this);
        if (onChange)
            onChange();
    };
    addAndMakeVisible(editor, -1);
    selectPattern(preset.selectedPattern);
}

GUI_GlitchVisualizer::~GUI_GlitchVisualizer() = default;

void GUI_GlitchVisualizer::selectPattern(int index) {
    // The old block is released before another is bound, so the control stands for one pattern at
    // a time.
    patternBinding.clear();
    selected = visuals::glitchPatternWithin(index);
    // A stored byte beyond the last pattern reads as the last, and stays as it was stored.
    if (visuals::glitchPatternWithin(preset.selectedPattern) != selected) {
        // Must be written before mapToDisplay, because loadFromMemory takes the selection from
        // this field and would go back to the previous pattern.
        preset.selectedPattern = uint8_t(selected);
        memory.refresh(&preset.selectedPattern);
    }
    patternBinding.bind(*this, BoundField::block(preset.patterns[size_t(selected)]));
    memory.mapToDisplay(*this);
    repaint();
}

void GUI_GlitchVisualizer::setTool(int tool) {
    editor.setTool(std::clamp(tool, 0, 2));
}

void GUI_GlitchVisualizer::refreshRange() {
    // The current range is read first so that only the two snap values change. 16 divisions give a
    // snap of 0.0625.
    auto view = editor.getRange();
    view.snapX = 1.0f / float(visuals::glitchDivisionsX(preset.gridX));
    view.snapY = 1.0f / float(visuals::glitchDivisionsY(preset.gridY));
    editor.setRange(view);
}

void GUI_GlitchVisualizer::loadPoints() {
    const auto& pattern = preset.patterns[size_t(selected)];
    const auto nodes = pattern.nodes();
    if (glitch.draw)
        glitch.draw(selected, nodes);
    editor.setPoints(nodes.data(), int(nodes.size()));
    refreshRange();
}

void GUI_GlitchVisualizer::storePoints() {
    auto& pattern = preset.patterns[size_t(selected)];
    const auto& points = editor.getPoints();
    // Points beyond the block's capacity are dropped. Slots past the count keep their old
    // contents, so numPoints has to be updated with them.
    const size_t count = std::min(points.size(), pattern.points.size());
    for (size_t i = 0; i < count; ++i)
        pattern.points[i] = points[i].node();
    pattern.numPoints = uint16_t(count);
    if (glitch.draw)
        glitch.draw(selected, pattern.nodes());
}

// Address and size are not needed, as the one block bound here is the selected pattern.
void GUI_GlitchVisualizer::storeToMemory(void*, size_t) {
    storePoints();
}

void GUI_GlitchVisualizer::loadFromMemory(const void*, size_t) {
    // A load or an undo may bring another selection with it.
    selected = visuals::glitchPatternWithin(preset.selectedPattern);
    loadPoints();
}

void GUI_GlitchVisualizer::refresh() {
    // Without taps the view settings are not updated either. A request that arrives while points
    // are held is left in the taps, and a later refresh takes it.
    auto* taps = glitch.taps;
    if (taps == nullptr)
        return;
    // Points held in the editor keep their pattern until they are let go.
    if (taps->requested.get() != fx::GlitchTaps::noRequest && !editor.hasSelection())
        selectPattern(taps->takeRequest());
    // Compared after a possible switch, so the playhead belongs to the pattern now shown; -1
    // stands for no playhead.
    const bool shown = taps->playing && taps->pattern.get() == selected;
    editor.setPlayhead(shown && isEnabled() ? taps->phase.get() : -1.0f);

    const auto live = engine.getLiveModulation();
    const float shift = getModValue(live, shiftDestination);
    const float depth = getModValue(live, depthDestination);
    // A stored 64 is about 0.504; with a modulation of 0.6 the sum of 1.104 is held at 1.
    editor.setGridX(visuals::withinRange(float(preset.shift) / viewSteps + shift));
    editor.setGridY(visuals::withinRange(float(preset.depth) / viewSteps + depth));
    editor.refresh();
}

// Clears the playhead at once in both directions; when the unit is enabled and playing, the next
// refresh puts it back.
void GUI_GlitchVisualizer::enablementChanged() {
    editor.setPlayhead(-1.0f);
}

void GUI_GlitchVisualizer::resized() {
    GUI_FX_Visualization::resized();
    editor.setBounds(getLocalBounds());
}

} // namespace Kivo
