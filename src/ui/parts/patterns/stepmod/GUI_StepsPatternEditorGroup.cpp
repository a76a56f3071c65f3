/*
 * Draws a step modulator's values as lines on a grid and writes pointer edits straight into the
 * shown preset record. The mouse handlers find a column with stepAt and store through setValue,
 * which refreshes the direct memory at that byte and marks the gesture as edited, so that mouseUp
 * can ask for one undo snapshot per drag. The glide curve is cached: update() rebuilds it when the
 * record's watch fires or the size changes, and paint only strokes and fills it. In the hovered
 * and playing fields -1 stands for no step.
 */
#include "ui/parts/patterns/stepmod/GUI_StepsPatternEditorGroup.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/parts/patterns/stepmod/StepCurve.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

/// However the user zooms, the editor shows between these many steps.
constexpr int fewestSteps = 2, mostSteps = 32;
/// A press moves no value until the pointer has left it by more than this, in pixels.
constexpr float dragThreshold = 2.0f;
// A wheel delta of 0.25 turns a value by 5, the product being cut to a whole number.
constexpr float wheelStep = 20.0f;
constexpr float curveWidth = 2.0f, lineThickness = 2.0f;
/// The value lines' brightness, hovered and not.
constexpr float hoveredLevel = 0.5f, idleLevel = 0.25f;
/// The fill under the curve starts at this share of the curve's alpha.
constexpr float fillAlpha = 0.37f;

} // namespace

// Grid --------------------------------------------------------------------------------------------

GUI_StepsPatternEditor::GUI_StepsPatternEditor(GUI_PatternEditorGroup& owner,
                                               EditorContext& context, STEPSEQUENCER_PRESET& shown)
    : GUI_PatternEditorItem(owner, context, "grid"), record(shown) {
    // Leaving the initial zero size calls resized() and through it update(), so the curve is built
    // here already.
    setSize(100, GUI_FittedPatternEditorGroup::gridHeight);
    bindings.watchRange(&record, sizeof(STEPSEQUENCER_PRESET), [this] { update(); });
}

// The negative test comes before the cast, which would turn -0.5 into step 0. With steps 20 pixels
// wide, x = 45 gives 2.25 and so step 2.
int GUI_StepsPatternEditor::stepAt(float x) const {
    const float width = getStepWidth();
    if (!(width > 0.0f) || x < 0.0f)
        return -1;
    const int step = static_cast<int>(x / width);
    return step < StepCurve::numSteps(record) ? step : -1;
}

// The position counts in steps, and a negative one means that none is playing. It moves more
// finely than the highlight, so the grid repaints only when the whole step changes.
void GUI_StepsPatternEditor::setPlayPosition(float position) {
    GUI_PatternEditorItem::setPlayPosition(position);
    const int step = position < 0.0f ? -1 : static_cast<int>(position);
    if (step == playing)
        return;
    playing = step;
    repaint();
}

void GUI_StepsPatternEditor::update() {
    setLaneHeight(static_cast<float>(getHeight()));
    // With no steps to draw, StepCurve::curve returns nothing and the path stays empty, which
    // paint tests for.
    curve.clear();
    const auto ys = StepCurve::curve(record, getWidth(), getHeight());
    for (size_t x = 0; x < ys.size(); ++x) {
        if (x == 0)
            curve.startNewSubPath(0.0f, ys[x]);
        else
            curve.lineTo(static_cast<float>(x), ys[x]);
    }
    GUI_PatternEditorItem::update();
}

// The cached curve is in pixels, one point a column, so a new size makes it stale.
void GUI_StepsPatternEditor::resized() {
    GUI_PatternEditorItem::resized();
    update();
}

void GUI_StepsPatternEditor::paint(juce::Graphics& g) {
    auto* look = Kivo::GUI_LookAndFeel::of(*this);
    if (look == nullptr)
        return;
    const auto enabled = isEnabled();
    const auto colour = [&](int id) { return Kivo::greyedUnless(enabled, findColour(id, true)); };
    g.fillAll(colour(Kivo::Colour::eventGridBlack));
    // A zero or non-finite width leaves the bare background; casting an infinite column edge to
    // int would be undefined.
    const float width = getStepWidth();
    if (!(width > 0.0f) || !std::isfinite(width))
        return;
    look->drawEventGrid(g, getLocalBounds().toFloat(), width);

    const int inner = StepCurve::innerHeight(getHeight());
    const auto line = colour(Kivo::Colour::text);
    for (int step = 0; step < StepCurve::numSteps(record); ++step) {
        const auto column = StepCurve::columnOf(step, width);
        // Value 127 lies at y = 1 and value 0 at inner - 1. In a grid 102 pixels high inner is
        // 100, so 0 lies at 99, where the next line thins the bar to the one pixel left.
        const float y = 1.0f + (1.0f - static_cast<float>(StepCurve::valueOf(record, step)) /
                                           StepCurve::highestValue) *
                                   static_cast<float>(inner - 2);
        const float thickness = std::min(lineThickness, std::max(0.0f, float(inner) - y));
        g.setColour(step == playing ? colour(Kivo::Colour::eventPlaying)
                                    : Kivo::withPerceivedBrightness(
                                          line, step == hovered ? hoveredLevel : idleLevel));
        g.fillRect(juce::Rectangle<float>(static_cast<float>(column.getStart() + 1), y,
                                          static_cast<float>(column.getLength()), thickness));
    }
    // Adding lines to an empty path would start it at the origin and fill a shape that no step
    // stands for.
    if (curve.isEmpty())
        return;
    g.setColour(line);
    g.strokePath(curve, juce::PathStrokeType(curveWidth, juce::PathStrokeType::curved,
                                             juce::PathStrokeType::butt));
    // The area under the curve, down to the grid's foot.
    auto filled = curve;
    // The curve's last point is at x = width, so the outline drops straight to the foot, runs back
    // to the left edge and closes. It works on a copy, as the cached curve must stay open for the
    // next stroke.
    const auto foot = static_cast<float>(getHeight());
    filled.lineTo(static_cast<float>(getWidth()), foot);
    filled.lineTo(0.0f, foot);
    filled.closeSubPath();
    g.setGradientFill(juce::ColourGradient(line.withMultipliedAlpha(fillAlpha), 0.0f, 0.0f,
                                           line.withAlpha(0.0f), 0.0f,
                                           static_cast<float>(getHeight()), false));
    g.fillPath(filled);
}

// Tests the pointer against the handle of each step's value. The columns are taken one pixel to
// the right, as paint draws them. The cursor is only a hint: a drag sets the value wherever in the
// column it goes.
juce::MouseCursor GUI_StepsPatternEditor::getMouseCursor() {
    const auto position = getMouseXYRelative();
    const float width = getStepWidth();
    const int handle = StepCurve::handleHeight(getHeight());
    for (int step = 0; width > 0.0f && step < StepCurve::numSteps(record); ++step) {
        const auto column = StepCurve::columnOf(step, width);
        const int top = StepCurve::handleTop(StepCurve::valueOf(record, step), getHeight());
        if (position.x > column.getStart() && position.x < column.getEnd() + 1 &&
            position.y >= top && position.y < top + handle)
            return juce::MouseCursor::UpDownResizeCursor;
    }
    return juce::MouseCursor::NormalCursor;
}

void GUI_StepsPatternEditor::mouseMove(const juce::MouseEvent& event) {
    const int step = stepAt(event.position.x);
    if (step == hovered)
        return;
    hovered = step;
    repaint();
}

void GUI_StepsPatternEditor::mouseExit(const juce::MouseEvent&) {
    hovered = -1;
    repaint();
}

void GUI_StepsPatternEditor::mouseDown(const juce::MouseEvent& event) {
    hovered = stepAt(event.position.x);
    edited = false;
    repaint();
    // The distance from the press is still zero here, so the drag handler changes no value; a
    // click alone leaves the record as it was.
    if (hovered >= 0)
        mouseDrag(event);
}

void GUI_StepsPatternEditor::mouseDrag(const juce::MouseEvent& event) {
    hovered = stepAt(event.position.x);
    if (hovered < 0 || event.position.getDistanceFrom(event.mouseDownPosition) <= dragThreshold)
        return;
    setValue(hovered, StepCurve::valueAt(event.position.y, getHeight()));
}

// A drag over several steps becomes one undo step, and a press that changed nothing asks for none.
void GUI_StepsPatternEditor::mouseUp(const juce::MouseEvent&) {
    if (edited)
        editor.requestUndoSnapshot(false);
    edited = false;
}

void GUI_StepsPatternEditor::mouseWheelMove(const juce::MouseEvent& event,
                                            const juce::MouseWheelDetails& wheel) {
    hovered = stepAt(event.position.x);
    if (hovered < 0)
        return;
    // Counts from the shown value, so a stored -30 starts from 0 and a turn of +5 gives 5.
    const int value =
        std::clamp(StepCurve::valueOf(record, hovered) + static_cast<int>(wheel.deltaY * wheelStep),
                   0, StepCurve::highestValue);
    setValue(hovered, value);
    editor.requestUndoSnapshot(true);
}

// The step must be a valid index, which callers ensure by dropping the -1 of stepAt, and the value
// must be within 0..127 to fit the signed byte. An unchanged value returns early and so does not
// count as an edit.
void GUI_StepsPatternEditor::setValue(int step, int value) {
    auto& stored = record.steps[size_t(step)].value;
    if (stored == value)
        return;
    stored = static_cast<int8_t>(value);
    edited = true;
    editor.getDirectMemory().refresh(&stored);
    repaint();
}

// Group -------------------------------------------------------------------------------------------

GUI_StepsPatternEditorGroup::GUI_StepsPatternEditorGroup(EditorContext& context,
                                                         STEPSEQUENCER_PRESET& shown)
    : GUI_FittedPatternEditorGroup(context, Kivo::BoundField(shown.numSteps), shown.loopStart),
      record(shown), grid(*this, context, shown) {
    fewestVisibleSteps = fewestSteps;
    mostVisibleSteps = mostSteps;
    addStrips(grid, true);
}

int GUI_StepsPatternEditorGroup::patternLength() const {
    return StepCurve::numSteps(record);
}
