/*
 * Ties the strips of one step pattern to a shared view and a shared path for edits. The overview
 * and the velocity strip watch both records and redraw on a refresh, while step count, zoom and
 * scroll live in the base group. Changes of the view go through viewChanged(), which resizes the
 * strips and stores the view under this arpeggiator's tab. An edit writes the record first and
 * calls edited() afterwards, so that watchers and the engine find the new value.
 */
#include "ui/parts/patterns/GUI_ArpPatternEditorGroup.h"

#include "model/preset/Instance.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/parts/patterns/ArpPatternEdits.h"
#include "ui/parts/patterns/ArpeggiatorCommit.h"
#include "ui/parts/patterns/PatternAxis.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

/// Below this, a stored step width is taken as never set, and the view fits the pattern.
constexpr float narrowestStoredStep = 5.0f;
// Both count per unit of wheel travel: a delta of 0.5 zooms by 0.5 * 0.7 + 1 = 1.35, or scrolls by
// 25 pixels.
constexpr float wheelZoom = 0.7f, wheelScroll = 50.0f;
constexpr float playMoveThreshold = 0.0001f;
constexpr int overviewBarHeight = 2;
// In pixels, so that short notes stay visible: 256 steps across 640 pixels get 2.5 each, and a
// half-step note of 1.25 is drawn 2 wide.
constexpr float thinnestBar = 2.0f;
constexpr int octave = 12;

} // namespace

// Compares the step sounding at `last` with the one at the new position, so a strip is redrawn per
// change of note and not per move. The strips paint from `last`; repaint() only marks them, so the
// value stored after it is the one painted.
void followSoundingNote(juce::Component& strip, const ARP_PATTERN_PRESET& pattern, int numSteps,
                        float& last, float position) {
    // A tiny move leaves `last` untouched, so slow moves add up until they pass the threshold.
    if (std::abs(position - last) <= playMoveThreshold)
        return;
    if (ArpPattern::soundingStep(pattern, numSteps, position) !=
        ArpPattern::soundingStep(pattern, numSteps, last))
        strip.repaint();
    last = position;
}

// Overview ----------------------------------------------------------------------------------------

GUI_ArpPatternOverview::GUI_ArpPatternOverview(GUI_ArpPatternEditorGroup& owner,
                                               EditorContext& context, ARP_PRESET& settings,
                                               ARP_PATTERN_PRESET& steps)
    : GUI_PatternEditorOverviewBase(owner, context, "overview"), arp(settings), pattern(steps) {
    setSize(652, GUI_ArpPatternEditorGroup::overviewHeight);
    bindings.watchRange(&arp, sizeof(ARP_PRESET), [this] { repaint(); });
    bindings.watchRange(&pattern, sizeof(ARP_PATTERN_PRESET), [this] { repaint(); });
}

std::pair<int, int> GUI_ArpPatternOverview::pitchRange() const {
    // The limits start swapped, so the first note sets both ends.
    int lowest = ArpPattern::highestPitch, highest = ArpPattern::lowestPitch;
    for (const int step : ArpPattern::notesOf(pattern, group.getNumSteps())) {
        const int pitch = pattern.steps[size_t(step)].pitchOffset();
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    // A single note at pitch 7 is widened by 6 each way, to 1 and 13. Without notes the ends are
    // still swapped and the difference is negative, which makes the widening large enough to bring
    // them back into order.
    if (highest - lowest < octave) {
        const int widen = (octave - (highest - lowest)) / 2;
        lowest -= widen;
        highest += widen;
    }
    return {lowest, highest};
}

void GUI_ArpPatternOverview::setPlayPosition(float position) {
    followSoundingNote(*this, pattern, group.getNumSteps(), lastPlayPosition, position);
    GUI_PatternEditorOverviewBase::setPlayPosition(position);
}

void GUI_ArpPatternOverview::paint(juce::Graphics& g) {
    if (Kivo::GUI_LookAndFeel::of(*this) == nullptr)
        return;
    const int steps = group.getNumSteps();
    if (steps >= 1) {
        const auto inner = getInner();
        const float stepWidth = inner.getWidth() / static_cast<float>(steps);
        const auto [lowest, highest] = pitchRange();
        const float span = static_cast<float>(std::max(1, highest - lowest));
        const auto colour = findColour(Kivo::Colour::tint, true);
        for (const int step : ArpPattern::notesOf(pattern, steps)) {
            const auto& note = pattern.steps[size_t(step)];
            // Selection turns the hue to the opposite side and sounding brightens the result, so a
            // note that is both shows both.
            auto shade = group.getSelection().contains(step) ? colour.withRotatedHue(0.5f) : colour;
            if (ArpPattern::soundsAt(pattern, step, lastPlayPosition))
                shade = shade.brighter(2.0f);
            g.setColour(shade);
            // The highest pitch lies at the top. With a range of 1 to 13 and 20 pixels of height,
            // pitch 7 starts (20 - 2) * 6 / 12 = 9 pixels down; taking off the bar's height keeps
            // the lowest note inside.
            g.fillRect(juce::Rectangle<float>(
                inner.getX() + stepWidth * static_cast<float>(step),
                inner.getY() + (inner.getHeight() - overviewBarHeight) *
                                   static_cast<float>(highest - note.pitchOffset()) / span,
                std::max(thinnestBar,
                         stepWidth * static_cast<float>(note.length) / Kivo::arpUnitsPerStep),
                static_cast<float>(overviewBarHeight)));
        }
    }
    // Comes last to lie over the notes, and also runs for a pattern without steps.
    paintWindow(g);
}

// Time bar ----------------------------------------------------------------------------------------

GUI_ArpTimeBar::GUI_ArpTimeBar(GUI_ArpPatternEditorGroup& owner, EditorContext& context,
                               ARP_PRESET&)
    : GUI_TimeBar(owner, context, "timebar", false) {
    setSize(100, GUI_ArpPatternEditorGroup::timeBarHeight);
    // The bar only reports a step; the group limits and stores it. The captured group owns this
    // bar and so outlives the callback.
    onLoopPointMoved = [&owner](int step) { owner.moveLoopPoint(step); };
}

// Velocity strip ----------------------------------------------------------------------------------

GUI_ArpVelocityBar::GUI_ArpVelocityBar(GUI_ArpPatternEditorGroup& owner, EditorContext& context,
                                       ARP_PRESET& settings, ARP_PATTERN_PRESET& steps)
    : GUI_VelocityBar(owner, context, "velocity"), arpGroup(owner), arp(settings), pattern(steps) {
    setSize(100, GUI_ArpPatternEditorGroup::velocityHeight);
    bindings.watchRange(&arp, sizeof(ARP_PRESET), [this] { update(); });
    bindings.watchRange(&pattern, sizeof(ARP_PATTERN_PRESET), [this] { update(); });
    // Nothing removes this listener when the strip goes, so the safe pointer turns a later call
    // into a no-op.
    owner.getSelection().addListener([safe = SafePointer(this)] {
        if (safe != nullptr)
            safe->repaint();
    });
}

// Cuts the edges to whole pixels just as paint() does, so the hit area matches the drawn marker.
// At 10 pixels a step, a half-step note on step 3 covers 30 up to but not including 35. Gives -1
// between notes, and the first match where notes overlap.
int GUI_ArpVelocityBar::stepAt(float x) const {
    const float width = getStepWidth();
    if (!(width > 0.0f))
        return -1;
    for (const int step : ArpPattern::notesOf(pattern, group.getNumSteps())) {
        const auto& note = pattern.steps[size_t(step)];
        const int left = static_cast<int>(width * static_cast<float>(step));
        const int right =
            static_cast<int>(width * (static_cast<float>(step) +
                                      static_cast<float>(note.length) / Kivo::arpUnitsPerStep));
        if (static_cast<float>(left) <= x && x < static_cast<float>(right))
            return step;
    }
    return -1;
}

void GUI_ArpVelocityBar::setHovered(int step) {
    if (step == hovered)
        return;
    hovered = step;
    repaint();
}

void GUI_ArpVelocityBar::mouseMove(const juce::MouseEvent& event) {
    setHovered(stepAt(event.position.x));
}

void GUI_ArpVelocityBar::mouseExit(const juce::MouseEvent&) {
    setHovered(-1);
}

void GUI_ArpVelocityBar::mouseDown(const juce::MouseEvent& event) {
    // Repeats drag events while the button is held, so auto-scrolling goes on with a pointer at
    // rest.
    beginDragAutoRepeat(dragRepeatMs);
    // Lets a plain click set the velocity too.
    mouseDrag(event);
}

// Looks up the note under the pointer on each event, so one sweep sets the notes it crosses one
// after another; a gap between notes writes nothing.
void GUI_ArpVelocityBar::mouseDrag(const juce::MouseEvent& event) {
    autoScroll(event);
    const auto position = event.getEventRelativeTo(this).position;
    setHovered(stepAt(position.x));
    // The height check also keeps the divisor below from being zero.
    if (hovered < 0 || hovered >= group.getNumSteps() || getHeight() < 2)
        return;
    // The top row is 127 and the bottom row 0. In a height of 80, y = 40 gives 127 - 64 = 63; a
    // pointer dragged past either edge is held at the limit.
    const int velocity = std::clamp(
        127 - static_cast<int>(position.y * 127.0f / static_cast<float>(getHeight() - 1)), 0, 127);
    auto& note = pattern.steps[size_t(hovered)];
    // Repeated events from a pointer at rest end here, without another refresh and commit.
    if (note.velocity == velocity)
        return;
    note.velocity = static_cast<int8_t>(velocity);
    arpGroup.edited(&note);
}

void GUI_ArpVelocityBar::mouseUp(const juce::MouseEvent&) {
    // Requested on release, so a sweep does not ask for a snapshot with each note it changes.
    editor.requestUndoSnapshot(false);
}

void GUI_ArpVelocityBar::setPlayPosition(float position) {
    followSoundingNote(*this, pattern, group.getNumSteps(), lastPlayPosition, position);
    GUI_VelocityBar::setPlayPosition(position);
}

void GUI_ArpVelocityBar::paint(juce::Graphics& g) {
    auto* look = Kivo::GUI_LookAndFeel::of(*this);
    const float width = getStepWidth();
    // An infinite or NaN width has to stop here, as the conversions to int below are undefined for
    // it.
    if (look == nullptr || !(width > 0.0f) || !std::isfinite(width))
        return;
    const int height = getHeight();
    look->drawEventGrid(g, getLocalBounds().toFloat(), width);
    for (const int step : ArpPattern::notesOf(pattern, group.getNumSteps())) {
        const auto& note = pattern.steps[size_t(step)];
        // A negative stored velocity draws as 0. In a height of 80, velocity 64 gives 64 * 79 /
        // 127 = 39, so the marker's top lies at 40.
        const int bar = std::max(0, static_cast<int>(note.velocity)) * (height - 1) / 127;
        const int left = static_cast<int>(width * static_cast<float>(step));
        const int right =
            static_cast<int>(width * (static_cast<float>(step) +
                                      static_cast<float>(note.length) / Kivo::arpUnitsPerStep));
        look->drawVelocityMarker(g, height - 1, group.getSelection().contains(step),
                                 ArpPattern::soundsAt(pattern, step, lastPlayPosition),
                                 step == hovered,
                                 {static_cast<float>(left), static_cast<float>(height - 1 - bar)},
                                 {static_cast<float>(right - left), static_cast<float>(bar)});
    }
}

// Group -------------------------------------------------------------------------------------------

GUI_ArpPatternEditorGroup::GUI_ArpPatternEditorGroup(EditorContext& context, ARP_PRESET& settings,
                                                     ARP_PATTERN_PRESET& steps, int arpLayer)
    : GUI_PatternEditorGroup(context, "arpGroup"), arp(settings), layer(arpLayer),
      overview(*this, context, settings, steps), timeBar(*this, context, settings),
      grid(*this, context, settings, steps, arpLayer), velocity(*this, context, settings, steps) {
    addItem("overview", overview, overviewHeight, false, false);
    addItem("timebar", timeBar, timeBarHeight, true, false);
    addItem("grid", grid, gridHeight, true, false);
    addItem("velocity", velocity, velocityHeight, true, false);
    // Has to follow addItem() for the grid, which creates the viewport looked up here.
    overview.setViewport(getItemViewport(grid));
    showHorizontalScrollBar(true);

    // The lambda holds the commit batch itself, so the batch lasts as long as the callback.
    onStored = [batch = ArpeggiatorCommit::of(editor.getOS())] { batch->request(); };
    bindings.watch(Kivo::BoundField(arp.length), [this] {
        setZoomRange();
        viewChanged();
    });
    // A new loop start leaves the zoom alone; viewChanged() reads it again through updateLength().
    bindings.watch(Kivo::BoundField(arp.loopStart), [this] { viewChanged(); });
    updateLength();

    const auto& views = editor.instanceRecords().arpSeq;
    const INSTANCE_UI_ARP_SEQ_PRESET defaults;
    // An absent width becomes 0, which is below narrowestStoredStep, so the first layout fits the
    // pattern. restoreView() stores nothing, so opening the editor does not by itself overwrite
    // the saved view.
    restoreView(
        PatternAxis::storedStepWidth(views.arpEditorStepWidth[size_t(tab())],
                                     defaults.arpEditorStepWidth[size_t(tab())])
            .value_or(0.0f),
        PatternAxis::storedScroll(static_cast<float>(views.arpEditorScroll[size_t(tab())])));
}

GUI_ArpPatternEditorGroup::~GUI_ArpPatternEditorGroup() {
    // The overview lets go while both sides still exist: the strips are destroyed next, the base
    // group with the viewports after them.
    overview.setViewport(nullptr);
}

void GUI_ArpPatternEditorGroup::rebuild() {
    // The selection holds step numbers, which may stand for other notes after a rebuild.
    selection.clear();
    updateLength();
    repaint();
}

void GUI_ArpPatternEditorGroup::updateLength() {
    // Both values are set before the base call, which sizes the strips from numSteps; the time bar
    // updates last, on the final sizes.
    numSteps = ArpPattern::lengthOf(arp);
    loopStart = std::max(0, static_cast<int>(arp.loopStart));
    GUI_PatternEditorGroup::updateLength();
    timeBar.update();
}

void GUI_ArpPatternEditorGroup::viewChanged() {
    updateLength();
    auto& views = editor.instanceRecords().arpSeq;
    // Tab 0 is the preset's own arpeggiator and layer 0 uses tab 1. The scroll is kept in whole
    // pixels: 12.6 is stored as 13.
    views.arpEditorStepWidth[size_t(tab())] = stepWidth;
    views.arpEditorScroll[size_t(tab())] = juce::roundToInt(scrollX);
}

void GUI_ArpPatternEditorGroup::resized() {
    GUI_PatternEditorGroup::resized();
    if (stepWidth < narrowestStoredStep)
        setZoomRange();
    // A stored scroll past the pattern's end comes back within it.
    setScrollX(scrollX);
}

// The page lays the strips out after the group itself, so a view that was never stored is
// fitted once the grid's viewport has its width.
void GUI_ArpPatternEditorGroup::viewportResized() {
    // ItemViewport::resized() has just set its strip to the viewport's width; this gives the
    // scrolling strips their full content width back.
    updateLength();
    if (stepWidth < narrowestStoredStep)
        setZoomRange();
}

void GUI_ArpPatternEditorGroup::mouseWheelMove(const juce::MouseEvent& event,
                                               const juce::MouseWheelDetails& wheel) {
    const auto& mods = event.mods;
    const bool onlyCtrl = mods.isCtrlDown() && !mods.isShiftDown() && !mods.isAltDown();
    const bool noModifier = !mods.isAnyModifierKeyDown();
    // The step width must be above 0, as it divides the pointer position below.
    if (wheel.deltaY != 0.0f && onlyCtrl && stepWidth > 0.0f) {
        const float delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
        // Taken before the zoom, in steps: at 20 pixels a step, x = 300 in the grid is step 15.
        const float underPointer = event.getEventRelativeTo(&grid).position.x / stepWidth;
        auto* viewport = getItemViewport(grid);
        const float inView =
            viewport != nullptr ? event.getEventRelativeTo(viewport).position.x : 0.0f;
        setStepWidth((delta * wheelZoom + 1.0f) * stepWidth);
        // Puts that step back under the pointer, using the width after limiting. With the pointer
        // 100 pixels into the view and a new width of 27, the scroll becomes 15 * 27 - 100 = 305.
        setScrollX(underPointer * stepWidth - inView);
    } else if (wheel.deltaX != 0.0f && noModifier) {
        setScrollX(scrollX - wheelScroll * wheel.deltaX);
        // Scrolling by hand ends the following of the play position, which would pull the view
        // back; zooming leaves it on.
        cancelFollow();
    } else if (wheel.deltaY != 0.0f && mods.isShiftDown() && !mods.isCtrlDown()) {
        // A plain wheel that the system turns sideways with Shift.
        setScrollX(scrollX - wheelScroll * wheel.deltaY);
        cancelFollow();
    }
    repaint();
}

void GUI_ArpPatternEditorGroup::moveLoopPoint(int step) {
    // With 16 steps, a drag to 20 stores 15. The inner max keeps the clamp's bounds in order when
    // the length is 0.
    const int limited = std::clamp(step, 0, std::max(0, ArpPattern::lengthOf(arp) - 1));
    if (limited == arp.loopStart)
        return;
    arp.loopStart = static_cast<int16_t>(limited);
    edited(&arp.loopStart);
}

void GUI_ArpPatternEditorGroup::edited(const void* field) {
    // `field` is the address just written, by which the bound watchers are found. The refresh goes
    // out before the commit is asked for.
    editor.getDirectMemory().refresh(field);
    patternStored();
}
