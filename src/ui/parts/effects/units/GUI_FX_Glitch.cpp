/*
 * Joins a pattern editor, its tool buttons and a strip of pattern buttons over one glitch record.
 * Clicks do not set the buttons' final look: a tool click writes a byte shared by the instance, a
 * pattern click goes to the visualizer, and watches then bring the buttons into line with the
 * stored state. The same refresh therefore serves clicks, loads and undo. Edits in the visualizer
 * come back through onChange to redraw the selected pattern's thumbnail.
 */
#include "ui/parts/effects/units/GUI_FX_Glitch.h"
#include "engine/OS.h"

#include "engine/effects/FXGroupEffects.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <algorithm>
#include <vector>

namespace {

// Fifteen items in three runs of five lengths, plain, T and D, one run for each of lengthColumns.
// A position in this list is a choice of length, so reordering it would change what stored choices
// mean.
constexpr const char* lengthMenu = "1/8 | 1/4 | 1/2 | 1/1 | 2/1 | 1/8T | 1/4T | 1/2T | 1/1T | "
                                   "2/1T | 1/8D | 1/4D | 1/2D | 1/1D | 2/1D | ";
constexpr int lengthColumns = 3;
constexpr int maxSmooth = 64;
constexpr int minGrid = 2, maxGridX = 64, maxGridY = 32;
constexpr int patternRadioGroup = 1;
constexpr int allCorners = 15, topCorners = 2;
constexpr float thumbnailStroke = 1.0f, thumbnailInset = 0.1f;
constexpr float toolInset = 0.12f, lassoInset = 0.2f, toolCorner = -2.0f, patternCorner = -1.0f;

} // namespace

std::array<float, GUI_FX_Glitch::thumbnailPoints>
getGlitchThumbnail(const Kivo::GlitchPattern& pattern) {
    // Sorts a copy, as drawing needs the nodes from left to right while the record's own order
    // must stay untouched.
    std::vector<EnvelopeNode> sorted(pattern.nodes().begin(), pattern.nodes().end());
    std::ranges::sort(sorted,
                      [](const EnvelopeNode& a, const EnvelopeNode& b) { return a.x < b.x; });
    // Starts at zero, which is also the result for a pattern without nodes.
    std::array<float, GUI_FX_Glitch::thumbnailPoints> values{};
    if (!sorted.empty())
        Kivo::drawEnvelope(sorted, values);
    // Keeps the curve within the thumbnail's height: 1.2 becomes 1 and -0.1 becomes 0.
    for (auto& value : values)
        value = std::clamp(value, 0.0f, 1.0f);
    return values;
}

GUI_FX_Glitch::GUI_FX_Glitch(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::glitch, group, "glitch", Kivo::Colour::fx3),
      record(chain().glitch),
      visBack("visBack", Kivo::Colour::display, Kivo::Corner::fxVis, topCorners, 1.0f),
      visualizer(group, record,
                 {.taps = groupEngine().meters.glitchTaps(),
                  .draw =
                      [this](int pattern, std::span<const EnvelopeNode> nodes) {
                          groupEngine().drawGlitchPattern(pattern, nodes);
                      }},
                 context, os()),
      gridIcon(Kivo::Icons::envInspector_regularGrid, 0.0f),
      toolbar("toolbar", Kivo::Colour::selectorBG, Kivo::Corner::widget, allCorners, 1.0f),
      pencil("pencil", "toolbar-pencil.svg", true, toolInset),
      lasso("lasso", "toolbar-select.svg", true, lassoInset),
      eraser("eraser", "toolbar-delete.svg", true, toolInset) {
    addDecoration(visBack);
    addVisualizer(visualizer);
    // The items go in before addControls ties the menu to the record, so a stored choice finds its
    // item.
    length.addItems(lengthMenu);
    length.numColumns = lengthColumns;
    // The toolbar, the pattern strip and the grid icon have no field: their rows hold no value of
    // the record.
    addControls({
        {.control = &dry, .name = "Dry", .field = record.dry},
        {.control = &wet, .name = "Wet", .field = record.wet},
        {.control = &length, .name = "Lengthdd", .field = record.length},
        {.control = &depth, .name = "Depth", .field = record.depth},
        {.control = &shift, .name = "Shift", .field = record.shift},
        {.control = &midiTrigger,
         .name = "Midi-trg",
         .field = Kivo::BoundField::onOff(record.midiTrigger)},
        {.control = &smooth, .name = "Smooth", .field = record.smooth, .maximum = maxSmooth},
        {.control = &toolbar, .name = "Toolbar"},
        {.control = &patternStrip, .name = "Presets"},
        {.control = &gridX,
         .name = "Gridx",
         .field = record.gridX,
         .minimum = minGrid,
         .maximum = maxGridX},
        {.control = &gridY,
         .name = "Gridy",
         .field = record.gridY,
         .minimum = minGrid,
         .maximum = maxGridY},
        {.control = &gridIcon, .name = "Gridi"},
    });
    midiTrigger.setButtonText("MIDI-TRIG");
    // The icon is mere decoration, so clicks pass through it and screen readers skip it.
    gridIcon.setInterceptsMouseClicks(false, false);
    gridIcon.setAccessible(false);

    const std::pair<Kivo::PathButton*, Tool> tools[] = {
        {&pencil, Tool::pencil}, {&lasso, Tool::lasso}, {&eraser, Tool::eraser}};
    for (auto [button, tool] : tools) {
        button->setInset(toolCorner);
        // A click does not flip the button itself; its state is set by updateToolState from the
        // shared byte, so panels cannot disagree about the tool.
        button->setClickingTogglesState(false);
        button->onClick = [this, tool] { useTool(tool); };
        toolbar.addAndMakeVisible(*button);
    }
    // Every glitch panel of the instance hears a change of tool.
    watch(os().glitchTool(), [this] { updateToolState(); });

    for (size_t k = 0; k < patterns.size(); ++k) {
        auto& button = patterns[k];
        // Names count from 1 while the index counts from 0: k = 0 is "preset1" and calls
        // selectPattern(0).
        button.setName("preset" + juce::String(int(k) + 1));
        button.setTitle("pattern " + juce::String(int(k) + 1));
        button.setInset(patternCorner);
        button.setClickingTogglesState(true);
        // The radio group switches the other pattern buttons off when one is switched on.
        button.setRadioGroupId(patternRadioGroup);
        button.onClick = [this, k] { selectPattern(int(k)); };
        patternStrip.addAndMakeVisible(button);
    }
    watch(record.selectedPattern, [this] { refreshFromRecord(); }, true);
    // Either grid size changes the editor's range, whoever changed the field.
    for (auto* grid : {&record.gridX, &record.gridY})
        watch(*grid, [this] { visualizer.refreshRange(); });
    // An edit touches the selected pattern, so the other thumbnails need no redraw.
    visualizer.onChange = [this] { drawThumbnail(visualizer.getSelectedPattern()); };
    // The watch reports later changes; this shows the tool that was already chosen when the panel
    // opened.
    updateToolState();
}

int GUI_FX_Glitch::getSelectedPattern() const {
    // The stored number may lie outside the patterns; clamping keeps it usable as an index, so
    // numPatterns gives the last pattern.
    return std::clamp<int>(record.selectedPattern, 0, GLITCH_PRESET::numPatterns - 1);
}

void GUI_FX_Glitch::selectPattern(int pattern) {
    // The buttons are not touched here: the watch on selectedPattern runs refreshFromRecord, which
    // sets them.
    visualizer.selectPattern(pattern);
}

void GUI_FX_Glitch::useTool(Tool tool) {
    os().glitchTool() = uint8_t(tool);
    // A plain write to the byte tells nobody. The refresh of its address runs the watches, this
    // panel's own included, so updateToolState needs no call here.
    context.getDirectMemory().refresh(&os().glitchTool());
}

void GUI_FX_Glitch::updateToolState() {
    // Relies on eraser being the highest value of Tool: a stored 200 is taken as eraser and not
    // cast to a value outside the enum.
    const auto tool = Tool(std::min<uint8_t>(os().glitchTool(), uint8_t(Tool::eraser)));
    visualizer.setTool(int(tool));
    // No notification, so showing the state does not act as another click.
    pencil.setToggleState(tool == Tool::pencil, juce::dontSendNotification);
    lasso.setToggleState(tool == Tool::lasso, juce::dontSendNotification);
    eraser.setToggleState(tool == Tool::eraser, juce::dontSendNotification);
    // Lets the pointer change at once, without waiting for the mouse to move.
    updateMouseCursor();
}

void GUI_FX_Glitch::drawThumbnail(int pattern) {
    // Guards the two array accesses below, for the pattern and its button.
    if (pattern < 0 || pattern >= GLITCH_PRESET::numPatterns)
        return;
    const auto values = getGlitchThumbnail(record.patterns[size_t(pattern)]);
    juce::Path path;
    // A pattern without nodes leaves the path empty, so its button shows no line instead of a flat
    // one at zero.
    if (record.patterns[size_t(pattern)].nodes().size() > 0)
        for (size_t i = 0; i < values.size(); ++i) {
            // Dividing by size - 1 spreads the points over 0..1 with both ends included: of 5
            // points the middle one lies at 2 / 4 = 0.5.
            const juce::Point point{float(i) / float(values.size() - 1), values[i]};
            if (i == 0)
                path.startNewSubPath(point);
            else
                path.lineTo(point);
        }
    auto& button = patterns[size_t(pattern)];
    button.setIcon(path, true, false, thumbnailStroke, thumbnailInset);
    button.repaint();
}

// The visualizer is brought to the record's pattern first, and only if it shows another, so a
// refresh set off by the panel's own choice does not select again.
void GUI_FX_Glitch::refreshFromRecord() {
    // A load, an undo or a key may have chosen another pattern.
    if (visualizer.getSelectedPattern() != getSelectedPattern())
        visualizer.selectPattern(getSelectedPattern());
    // A load or an undo can change patterns that are not selected, so all thumbnails are drawn
    // anew.
    for (int k = 0; k < GLITCH_PRESET::numPatterns; ++k)
        drawThumbnail(k);
    // Compares with the clamped number, so one button is lit even when the stored one is out of
    // range.
    for (size_t k = 0; k < patterns.size(); ++k)
        patterns[k].setToggleState(int(k) == getSelectedPattern(), juce::dontSendNotification);
    applyGlitchColours();
    updateToolState();
}

void GUI_FX_Glitch::updateDisplay() {
    if (isUnitEnabled())
        visualizer.refresh();
}

void GUI_FX_Glitch::skinChanged() {
    GUI_FX_Base::skinChanged();
    applyGlitchColours();
}

void GUI_FX_Glitch::applyGlitchColours() {
    using namespace Kivo;
    // Without an accent colour here or in the look and feel, no skin has arrived yet and
    // findColour would assert and return black. skinChanged and refreshFromRecord both come back
    // here later.
    if (!isColourSpecified(getAccentColourId()) &&
        !getLookAndFeel().isColourSpecified(getAccentColourId()))
        return;
    const auto text = findColour(Colour::text, true);
    const auto display = findColour(Colour::display, true);
    const auto box = findColour(Colour::textbox, true);
    const auto accent = findColour(getAccentColourId(), true);
    setColour(juce::ComboBox::backgroundColourId, display);
    setColour(juce::ComboBox::textColourId, text);
    // The grid fields take the display's colour in place of the usual text box colour.
    gridX.setColour(Colour::textbox, display);
    gridY.setColour(Colour::textbox, display);
    gridIcon.setColour(PathIcon::iconColourId, text);

    using Ids = PathButton::ColourIds;
    // The colours go on the toolbar, the parent of the tool buttons, so one set serves all three.
    toolbar.setColour(Ids::backgroundOffColourId, juce::Colours::transparentBlack);
    toolbar.setColour(Ids::iconOffColourId, text);
    toolbar.setColour(Ids::backgroundOffOverColourId, text.withMultipliedAlpha(0.2f));
    toolbar.setColour(Ids::iconOffOverColourId, text);
    // The chosen tool is drawn inverted, a display-coloured icon on the text colour, and looks the
    // same under the mouse.
    toolbar.setColour(Ids::backgroundOnColourId, text);
    toolbar.setColour(Ids::iconOnColourId, display);
    toolbar.setColour(Ids::backgroundOnOverColourId, text);
    toolbar.setColour(Ids::iconOnOverColourId, display);

    patternStrip.setColour(Ids::backgroundOffColourId, box);
    patternStrip.setColour(Ids::iconOffColourId, text);
    patternStrip.setColour(Ids::backgroundOffOverColourId, box.brighter(0.2f));
    patternStrip.setColour(Ids::iconOffOverColourId, text.brighter(0.4f));
    // A chosen pattern has the accent at 30 % of its opacity behind an icon in the full accent;
    // hovering brightens both.
    patternStrip.setColour(Ids::backgroundOnColourId, accent.withMultipliedAlpha(0.3f));
    patternStrip.setColour(Ids::iconOnColourId, accent);
    patternStrip.setColour(Ids::backgroundOnOverColourId,
                           accent.brighter(0.4f).withMultipliedAlpha(0.3f));
    patternStrip.setColour(Ids::iconOnOverColourId, accent.brighter(0.4f));
}
