/*
 * Holds the zoom and scroll that a group's strips share and applies them to one viewport per
 * strip. Setters limit a new value, store it and call viewChanged(); updateLength() then carries
 * the state to strip sizes, view positions and the horizontal scroll bar. Strips belong to the
 * concrete group and are only shown here. Scroll bar moves return through the same setters.
 */
#include "ui/parts/patterns/GUI_PatternEditorGroup.h"
#include "model/preset/Instance.h"

#include "ui/editor/EditorContext.h"
#include "ui/parts/patterns/GUI_PatternEditorItem.h"
#include "ui/parts/patterns/PatternAxis.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

// Zooming in and then out returns to the same height unless a limit was hit: 16, 24, 16.
constexpr float verticalZoomFactor = 1.5f;
/// What the group's width loses to its frame when no strip scrolls.
constexpr float frameWidth = 4.0f;

} // namespace

GUI_PatternEditorGroup::ItemViewport::ItemViewport(GUI_PatternEditorGroup& owner,
                                                   const juce::String& name, juce::Component& shown,
                                                   int height, bool horizontal, bool vertical)
    : Viewport(name), strip(shown), stripHeight(height), followsHorizontal(horizontal),
      followsVertical(vertical), group(owner) {
    // The last two flags also turn off wheel scrolling without bars, so wheel events pass up to
    // the group, which keeps the strips in step.
    setScrollBarsShown(false, false, false, false);
    setScrollOnDragMode(ScrollOnDragMode::never);
    setWantsKeyboardFocus(false);
    setViewedComponent(&strip, false);
}

void GUI_PatternEditorGroup::ItemViewport::resized() {
    Viewport::resized();
    // Fills the viewport for now; viewportResized() lets the group restore the content width of a
    // strip that scrolls.
    strip.setSize(getWidth(), getHeight());
    group.viewportResized();
}

GUI_PatternEditorGroup::GUI_PatternEditorGroup(EditorContext& context, const juce::String& name)
    : GUI_Disabler(name), editor(context), bindings(context, Kivo::BindingSet::Commit::own, [this] {
          // A concrete group sets onStored after this constructor, or not at all.
          if (onStored)
              onStored();
      }) {
    for (auto* bar : {&hscroll, &vscroll}) {
        // Without auto-hide a bar stays visible even when everything fits; whether it shows is up
        // to the group.
        bar->setAutoHide(false);
        bar->addListener(this);
        addChildComponent(*bar);
    }
    hscroll.setName("hscroll");
    vscroll.setName("vscroll");
}

GUI_PatternEditorGroup::~GUI_PatternEditorGroup() {
    for (auto* bar : {&hscroll, &vscroll})
        bar->removeListener(this);
    // The strips belong to the concrete group and are gone by now.
    for (auto& viewport : viewports)
        viewport->setViewedComponent(nullptr, false);
}

// The order of calls matters: the first strip that follows a scroll direction supplies the visible
// size for it.
void GUI_PatternEditorGroup::addItem(const juce::String& name, juce::Component& strip, int height,
                                     bool followsHorizontalScroll, bool followsVerticalScroll) {
    strip.setSize(strip.getWidth(), height);
    auto& viewport = *viewports.emplace_back(std::make_unique<ItemViewport>(
        *this, name, strip, height, followsHorizontalScroll, followsVerticalScroll));
    addAndMakeVisible(viewport);
}

// Matches by address and gives null for a strip that was not added.
GUI_PatternEditorGroup::ItemViewport*
GUI_PatternEditorGroup::getItemViewport(const juce::Component& strip) const {
    for (const auto& viewport : viewports)
        if (&viewport->strip == &strip)
            return viewport.get();
    return nullptr;
}

void GUI_PatternEditorGroup::setPlayPosition(float position) {
    playPosition = position;
    // Strips may be plain components; those that are not pattern items are passed over.
    for (const auto& viewport : viewports)
        if (auto* item = dynamic_cast<GUI_PatternEditorItem*>(&viewport->strip))
            item->setPlayPosition(position);
}

float GUI_PatternEditorGroup::getVisibleWidth() const {
    for (const auto& viewport : viewports)
        if (viewport->followsHorizontal)
            return static_cast<float>(viewport->getWidth());
    // Before layout this can be negative, -4 for a group of width 0, so callers check or limit it.
    return static_cast<float>(getWidth()) - frameWidth;
}

float GUI_PatternEditorGroup::getVisibleHeight() const {
    for (const auto& viewport : viewports)
        if (viewport->followsVertical)
            return static_cast<float>(viewport->getHeight());
    return static_cast<float>(getHeight()) - frameWidth;
}

void GUI_PatternEditorGroup::updateLength() {
    const float contentWidth = static_cast<float>(numSteps) * stepWidth;
    for (const auto& viewport : viewports) {
        // The size comes before the position, because a viewport limits its position to the
        // content: a strip still too narrow would jump back towards 0.
        if (viewport->followsHorizontal)
            viewport->strip.setSize(std::max(0, static_cast<int>(contentWidth)),
                                    viewport->strip.getHeight());
        viewport->setViewPosition(viewport->followsHorizontal ? juce::roundToInt(scrollX) : 0,
                                  viewport->followsVertical ? juce::roundToInt(scrollY) : 0);
    }
    // Limits first, as the bar fits its current range into them. Without notification, so
    // scrollBarMoved() is not called back for a change that started here.
    hscroll.setRangeLimits(0.0, std::max(0.0f, contentWidth), juce::dontSendNotification);
    hscroll.setCurrentRange(scrollX, std::max(0.0f, getVisibleWidth()), juce::dontSendNotification);
    repaint();
}

// Fits the whole pattern; when no fitting width can be found, the present view stays.
void GUI_PatternEditorGroup::setZoomRange() {
    const auto width = PatternAxis::fittingStepWidth(numSteps, getVisibleWidth());
    if (!width)
        return;
    stepWidth = *width;
    scrollX = PatternAxis::limitScroll(scrollX, numSteps, stepWidth, getVisibleWidth());
    viewChanged();
}

void GUI_PatternEditorGroup::setStepWidth(float width) {
    const float visible = getVisibleWidth();
    // The zoom limits depend on the visible width, so nothing changes before layout. Written this
    // way round, the test also stops NaN.
    if (!(visible > 0.0f))
        return;
    stepWidth = PatternAxis::limitStepWidth(width, visible, fewestVisibleSteps, mostVisibleSteps);
    // A narrower step shortens the content, so the old scroll may lie past its end.
    scrollX = PatternAxis::limitScroll(scrollX, numSteps, stepWidth, visible);
    viewChanged();
}

void GUI_PatternEditorGroup::setScrollX(float x) {
    const float limited = PatternAxis::limitScroll(x, numSteps, stepWidth, getVisibleWidth());
    if (limited == scrollX)
        return;
    scrollX = limited;
    viewChanged();
}

void GUI_PatternEditorGroup::setScrollY(float y) {
    const auto range = vscroll.getRangeLimit();
    // A range of 960 with 300 visible leaves 660 to scroll; when everything fits, the room is 0.
    const float room = std::max(0.0f, static_cast<float>(range.getLength()) - getVisibleHeight());
    // std::clamp would let NaN through, so a value that is not finite becomes 0.
    const float limited = std::isfinite(y) ? std::clamp(y, 0.0f, room) : 0.0f;
    if (limited == scrollY)
        return;
    scrollY = limited;
    viewChanged();
}

void GUI_PatternEditorGroup::setRowHeight(float height) {
    // A height that is not finite falls back to the current one and so ends at the comparison
    // below.
    const float limited = std::isfinite(height)
                              ? std::clamp(height, PatternAxis::lowestRow, PatternAxis::highestRow)
                              : rowHeight;
    if (limited == rowHeight)
        return;
    rowHeight = limited;
    viewChanged();
    // Follows viewChanged(), where a concrete group can set a new vertical range; lower rows may
    // leave less room than the old scroll needs.
    setScrollY(scrollY);
}

void GUI_PatternEditorGroup::zoomInVertically() {
    setRowHeight(rowHeight * verticalZoomFactor);
}

void GUI_PatternEditorGroup::zoomOutVertically() {
    setRowHeight(rowHeight / verticalZoomFactor);
}

void GUI_PatternEditorGroup::scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) {
    const float start = static_cast<float>(newRangeStart);
    if (bar == &hscroll) {
        setScrollX(start);
        // A move without a pressed button on the bar leaves following on.
        if (bar->isMouseButtonDown())
            cancelFollow();
    } else if (bar == &vscroll) {
        setScrollY(start);
    }
}

void GUI_PatternEditorGroup::cancelFollow() {
    // While stopped, the stored setting is kept for the next playback.
    if (!isPlaying())
        return;
    auto& follow = editor.instanceRecords().arpSeq.followPlayPosition;
    follow = 0;
    // Tells controls bound to the setting that it is now off.
    editor.getDirectMemory().refresh(&follow);
}

// Applies neither limits nor viewChanged(), since sizes may not be known yet; a later layout has
// to bring the values into range.
void GUI_PatternEditorGroup::restoreView(float width, float scroll) {
    stepWidth = width;
    scrollX = scroll;
}

void GUI_PatternEditorGroup::resized() {
    // Gives the strips their viewport's height; updateLength() then widens the scrolling ones to
    // their content again.
    for (const auto& viewport : viewports)
        viewport->strip.setSize(viewport->getWidth(), viewport->getHeight());
    updateLength();
}
