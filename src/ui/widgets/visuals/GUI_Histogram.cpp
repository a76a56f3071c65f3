/*
 * Scrolls levels through one array, from the oldest at the left to the newest at the right, and
 * traces it as a line or a filled shape. Drawing is what drains the source, so a tick and a paint
 * that draws afresh both advance the history.
 */
#include "ui/widgets/visuals/GUI_Histogram.h"

#include "dsp/core/taps/ScopeFifo.h"

#include <algorithm>
#include <span>

namespace Kivo {

GUI_Histogram::GUI_Histogram() : juce::Component("histogram") {
    setAccessible(false);
}

void GUI_Histogram::setSource(ScopeFifo* newSource, bool shouldFill, int newColourId,
                              float newAlpha, float newPadValue) {
    source = newSource;
    filled = shouldFill;
    colourId = newColourId;
    alpha = newAlpha;
    padValue = newPadValue;
}

void GUI_Histogram::resized() {
    history.resize(size_t(std::max(getWidth(), 0)), padValue);
}

void GUI_Histogram::drain() {
    if (source == nullptr)
        return;
    const int length = int(history.size());
    while (source->getNumReady() > 0) {
        const int n = std::min(source->getNumReady(), length);
        // A component without width has no column to read into, and going on would loop for ever
        // while the source holds values.
        if (n < 1)
            return;
        std::move(history.begin() + n, history.end(), history.begin());
        const int got = source->read(std::span(history).last(size_t(n)));
        if (got < n) {
            // The reader gave fewer than it said were ready: keep the columns in time order.
            std::move_backward(history.end() - n, history.end() - (n - got), history.end());
            // With 4 asked and 3 got, the tail a b c x has become a a b c, and this makes it pad a
            // b c.
            std::fill(history.end() - n, history.end() - got, padValue);
            return;
        }
    }
}

void GUI_Histogram::refresh() {
    if (frame.takeFrame(getLocalBounds(), [this](juce::Graphics& g) { drawTrace(g); }))
        repaint();
}

void GUI_Histogram::paint(juce::Graphics& g) {
    frame.paint(g, getLocalBounds(), [this](juce::Graphics& trace) { drawTrace(trace); });
}

void GUI_Histogram::drawTrace(juce::Graphics& g) {
    // While disabled, the source is left undrained.
    if (!isEnabled())
        return;
    drain();
    const float height = float(getHeight());
    constexpr float halfLine = lineWidth / 2.0f;
    if (history.empty() || height <= lineWidth)
        return;
    // Half a line stays clear at each edge: at height 40, level 1 lies at 0.75 and level 0 at
    // 39.25.
    const float span = height - lineWidth;
    juce::Path trace;
    trace.startNewSubPath(0.0f, (1.0f - history[0]) * span + halfLine);
    for (size_t i = 1; i < history.size(); ++i)
        trace.lineTo(float(i), (1.0f - history[i]) * span + halfLine);
    g.setColour(findColour(colourId, true).withMultipliedAlpha(alpha));
    if (filled) {
        trace.lineTo(float(getWidth()), height - halfLine);
        trace.lineTo(0.0f, height - halfLine);
        trace.closeSubPath();
        g.fillPath(trace);
    } else {
        g.strokePath(trace, juce::PathStrokeType(lineWidth));
    }
}

} // namespace Kivo
