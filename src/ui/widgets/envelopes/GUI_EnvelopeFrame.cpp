/*
 * Two values drive the view: `zoom`, the envelope's width as a multiple of the frame's, and
 * `scroll`, the pixels hidden to the left of the frame. The wheel, the zoom handle and panning
 * change them and then call `resized`, which lays out the envelope and hands the new range to the
 * scroll bar. The scroll bar's own moves only shift the envelope. `limitScroll` and `keepTimeAt`
 * read the envelope's present width, so a new zoom has to be laid out before the scroll is
 * corrected for it.
 */
#include "ui/widgets/envelopes/GUI_EnvelopeFrame.h"

#include "ui/graphics/Colours.h"

namespace Kivo {
namespace {

constexpr float wheelZoomStep = 0.7f, wheelScrollStep = 30.0f, handleZoomPerPixel = 0.1f;
constexpr float handleBackgroundAlpha = 0.2f, handleBarAlpha = 0.5f;

} // namespace

GUI_EnvelopeFrame::GUI_EnvelopeFrame(GUI_Envelope& shown) : envelope(shown), panning(shown, true) {
    addAndMakeVisible(scrollBar);
    addAndMakeVisible(envelope);
    addAndMakeVisible(zoomHandle);
    scrollBar.addListener(this);

    panning.onDown = [this](const juce::MouseEvent& e) {
        const auto at = e.getEventRelativeTo(&envelope).position;
        // A press on a point or a segment is left to the envelope's own editing.
        if (!e.mods.isLeftButtonDown() || envelope.getPointAt(at) >= 0 ||
            envelope.getSegmentAt(at) >= 0)
            return;
        panStart = scroll;
        envelope.setCursorOverride(cursors->getHandRock());
    };
    panning.onDrag = [this](const juce::MouseEvent& e) {
        if (panStart < 0.0f)
            return;
        // Measured from the scroll at the press, so rounding does not add up: pressed at scroll
        // 100 and dragged 30 pixels right, the view goes to 70.
        scroll =
            limitScroll(panStart - float(juce::roundToInt(e.position.x - e.mouseDownPosition.x)));
        resized();
    };
    panning.onUp = [this](const juce::MouseEvent&) {
        panStart = -1.0f;
        envelope.setCursorOverride(std::nullopt);
    };
}

GUI_EnvelopeFrame::~GUI_EnvelopeFrame() {
    scrollBar.removeListener(this);
}

float GUI_EnvelopeFrame::limitScroll(float pixels) const {
    return std::clamp(pixels, 0.0f, std::max(float(envelope.getWidth() - getWidth()), 0.0f));
}

// Takes the position as it is, without `limitScroll`, and leaves the scroll bar alone, which has
// already moved when the call comes from it.
void GUI_EnvelopeFrame::setScrollPosition(float pixels) {
    scroll = pixels;
    envelope.setTopLeftPosition(-juce::roundToInt(scroll), envelope.getY());
}

void GUI_EnvelopeFrame::scrollBarMoved(juce::ScrollBar*, double start) {
    setScrollPosition(float(start));
}

juce::Range<int> GUI_EnvelopeFrame::getStripColumns() const {
    // Under a framed envelope the strip spans the drawn frame, as the box above it does.
    const int inset = envelope.isFramed() ? int(GUI_Envelope::frameLine) : 0;
    // The inset is 6 pixels (6.5 cut to an int), so a framed view 300 wide gets 6..294; the `max`
    // keeps a very narrow one from ending before it starts.
    const juce::Range<int> own(inset, std::max(inset, getWidth() - inset));
    const auto* parent = getParentComponent();
    if (parent == nullptr)
        return own;
    // A frame laid out wider than its parent keeps its scroll bar and handle where the parent
    // shows them.
    const auto shown = getLocalArea(parent, parent->getLocalBounds()).getHorizontalRange();
    const auto both = own.getIntersectionWith(shown);
    return both.isEmpty() ? own : both;
}

void GUI_EnvelopeFrame::parentHierarchyChanged() {
    resized();
}

// The strip depends on which part of the frame the parent shows, so a move needs a new layout even
// at the same size.
void GUI_EnvelopeFrame::moved() {
    resized();
}

void GUI_EnvelopeFrame::resized() {
    const int height = getHeight(), width = getWidth();
    const auto strip = getStripColumns();
    const int bar = std::min(barHeight, height), handle = std::min(zoomWidth, strip.getLength());
    zoomHandle.setBounds(strip.getEnd() - handle, height - bar, handle, bar);
    scrollBar.setBounds(strip.getStart(), height - bar, strip.getLength() - handle, bar);
    // With width 300, zoom 2 and scroll 100 the envelope spans -100..500, and the bar shows
    // 100..400 of 0..600. The bar reads the envelope's width, so this comes first.
    envelope.setBounds(-juce::roundToInt(scroll), 0, int(float(width) * zoom), height - bar);
    // Limits go before the current range, which the bar clips to them; neither call notifies, so a
    // layout does not come back through `scrollBarMoved`.
    scrollBar.setRangeLimits(0.0, double(envelope.getWidth()), juce::dontSendNotification);
    scrollBar.setCurrentRange(double(scroll), double(width), juce::dontSendNotification);
    zoomHandle.repaint();
}

// If `x` now shows a later time than wanted, the scroll shrinks by the width of the difference. At
// either end the limit wins and the time may end up beside `x`.
void GUI_EnvelopeFrame::keepTimeAt(float time, float x) {
    const float now = envelope.pixelToTime(x + scroll);
    scroll = limitScroll(scroll - envelope.timeToWidth(now - time));
    resized();
}

void GUI_EnvelopeFrame::mouseWheelMove(const juce::MouseEvent& e,
                                       const juce::MouseWheelDetails& wheel) {
    const float sign = wheel.isReversed ? -1.0f : 1.0f;
    const float dy = wheel.deltaY * sign, dx = wheel.deltaX * sign;
    const float x = e.getEventRelativeTo(this).position.x;
    if (dy != 0.0f) {
        const float time = envelope.pixelToTime(x + scroll);
        // A positive step zooms out in proportion: 0.1 takes zoom 2 to 1.86.
        zoom = std::clamp(zoom * (1.0f - wheelZoomStep * dy), minZoom, maxZoom);
        resized();
        keepTimeAt(time, x);
    }
    if (dx != 0.0f) {
        scroll = limitScroll(scroll - wheelScrollStep * dx);
        resized();
    }
}

void GUI_EnvelopeFrame::GUI_Zoom::paint(juce::Graphics& g) {
    const auto colour = findColour(Colour::text, true);
    g.setColour(colour.withMultipliedAlpha(handleBackgroundAlpha));
    g.fillAll();
    // Zoom 1..10 mapped to 0..1, so 5.5 fills half the handle, centred.
    const float share = frame.zoom / 9.0f - 1.0f / 9.0f;
    const float width = share * float(getWidth());
    g.setColour(colour.withMultipliedAlpha(handleBarAlpha));
    g.fillRect(
        juce::Rectangle<float>((float(getWidth()) - width) / 2, 0.0f, width, float(getHeight())));
}

void GUI_EnvelopeFrame::GUI_Zoom::mouseDown(const juce::MouseEvent&) {
    centreTime = frame.envelope.pixelToTime(float(frame.getWidth()) / 2 + frame.scroll);
    zoomAtPress = frame.zoom;
}

void GUI_EnvelopeFrame::GUI_Zoom::mouseDrag(const juce::MouseEvent& e) {
    const float moved = float(juce::roundToInt(e.position.x - e.mouseDownPosition.x));
    // Each pixel to the left adds 0.1 to the zoom at the press: 20 pixels take 1 to 3.
    frame.zoom = std::clamp(zoomAtPress - handleZoomPerPixel * moved, minZoom, maxZoom);
    frame.resized();
    frame.keepTimeAt(centreTime, float(frame.getWidth()) / 2);
}

} // namespace Kivo
