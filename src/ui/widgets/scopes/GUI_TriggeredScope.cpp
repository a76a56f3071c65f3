/*
 * Keeps the latest window of samples in a ring, picks a start position in it and draws half a
 * window from there. An update reads the tap, lists the rising crossings, scores each against the
 * sign pattern of the previous trace and stores the pattern of the winner for the next update. The
 * two rings, of samples and of their signs, advance together, so one index means the same moment
 * in both. Changing the window goes through reset, because the buffers are sized by it.
 */
#include "ui/widgets/scopes/GUI_TriggeredScope.h"

#include "ui/graphics/Colours.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr float windowsPerSecond = 30.0f;
constexpr float defaultRate = 44100.0f; // Hz
constexpr float byteScale = 100.0f;     // a full-scale sample is stored as 100
constexpr float largestSample = 1.27f;
constexpr int8_t smallestByte = -127;
constexpr int scoreBlock = 16;          // positions compared at a time
constexpr int steadyCandidates = 10;    // fewer crossings than this count as a steady signal
constexpr float heightPerByte = 0.004f; // of the height: 100 reaches 10 % from the edge
constexpr float overhang = 4.0f;        // pixels the shape reaches beyond the sides
constexpr float pixelOffset = 0.75f;
constexpr float centreLineAlpha = 0.3f, traceAlpha = 0.7f, traceWidth = 1.25f;

} // namespace

GUI_TriggeredScope::GUI_TriggeredScope() {
    setAccessible(false);
    setInterceptsMouseClicks(false, false);
    // Also sizes the buffers through reset, so update has a valid window from the start.
    setSampleRate(defaultRate);
}

int8_t GUI_TriggeredScope::quantise(float sample) {
    if (!std::isfinite(sample))
        return 0;
    if (sample < -largestSample)
        return smallestByte;
    // The conversion cuts towards zero: 0.5 becomes 50, but 0.009 becomes 0 and so does not count
    // as positive.
    return int8_t(byteScale * std::min(sample, largestSample));
}

void GUI_TriggeredScope::setSampleRate(float rate) {
    const float windowLength = std::isfinite(rate) ? rate / windowsPerSecond : 0.0f;
    // 44100 Hz gives a window of 1470 samples, a half of 735 and a quarter of 367. The upper limit
    // keeps the window within the ring; the lower one keeps the quarter at 1 or more.
    window = int(std::clamp(windowLength, float(minimumWindow), float(ringSize)));
    half = window / 2;
    quarter = window / 4;
    reset();
}

void GUI_TriggeredScope::reset() {
    candidates.reserve(size_t(window));
    scores.reserve(size_t(window));
    // The extra block is room for pickBest, which rounds its comparison length up to whole blocks.
    signPattern.assign(size_t(window + scoreBlock), 0);
    readBlock.resize(size_t(window));
    samples = {};
    positive = {};
    // With start at 0, this makes the window begin as silence, and write stays one window ahead of
    // start from here on.
    samples.write = positive.write = uint32_t(window);
    trace.clear();
    repaint();
}

void GUI_TriggeredScope::enablementChanged() {
    if (isEnabled())
        repaint();
    else
        reset();
}

void GUI_TriggeredScope::readFrom(ScopeFifo& tap) {
    const auto block = std::span(readBlock);
    // The number of rounds is bounded, so a tap that is being filled meanwhile cannot keep the
    // loop running.
    for (int rounds = tap.getSize() / window + 1; rounds > 0; --rounds) {
        const int ready = tap.getNumReady();
        if (ready <= 0)
            break;
        const int read = tap.read(block.first(size_t(std::min(ready, window))));
        // Both starts move by as much as is about to be appended. The indices may overflow,
        // because the ring size is a power of two and the mask still finds the right slot.
        samples.start += uint32_t(read);
        positive.start += uint32_t(read);
        for (int i = 0; i < read; ++i) {
            const int8_t stored = quantise(block[size_t(i)]);
            samples.append(stored);
            positive.append(stored > 0 ? 1 : 0);
        }
    }
}

void GUI_TriggeredScope::findCandidates() {
    candidates.clear();
    // Rising crossings in the middle half of the window, so that a trace can start a quarter
    // window before one of them.
    for (int i = quarter; i <= quarter + half - 2; ++i)
        if (samples.at(samples.start + uint32_t(i)) <= 0 &&
            samples.at(samples.start + uint32_t(i + 1)) > 0)
            candidates.push_back(i + 1 - quarter);
}

int GUI_TriggeredScope::pickBest() {
    scores.clear();
    // A half of 735 becomes 46 blocks, or 736 positions. The pattern is 0 from position 735 on, so
    // the surplus adds nothing to a score.
    const int blocks = (half + scoreBlock - 1) / scoreBlock;
    for (const int candidate : candidates) {
        int score = 0;
        const uint32_t from = positive.start + uint32_t(candidate);
        // The score counts the positions where both this stretch and the previous trace are
        // positive.
        for (int block = 0; block < blocks; ++block)
            for (int k = block * scoreBlock; k < (block + 1) * scoreBlock; ++k)
                score += signPattern[size_t(k)] & positive.at(from + uint32_t(k));
        scores.push_back(score);
    }
    // The first of equal scores wins, as after a reset, when all are 0. The list must not be
    // empty, which update ensures.
    const auto best = std::ranges::max_element(scores) - scores.begin();
    return candidates[size_t(best)];
}

void GUI_TriggeredScope::update(ScopeFifo& tap) {
    if (getWidth() == 0) {
        (void)tap.readPeak(); // drains the tap
        return;
    }
    const uint32_t before = samples.start;
    readFrom(tap);
    if (samples.start == before)
        return;

    findCandidates();
    if (candidates.empty()) {
        // Without a crossing the old trace stays for up to four updates; after that the window is
        // drawn from its beginning.
        if (hold >= 1) {
            --hold;
            return;
        }
        candidates.push_back(0);
    } else if (int(candidates.size()) < steadyCandidates) {
        hold = holdUpdates;
    }
    const int best = pickBest();
    // Stored even if the trace turns out unchanged, since the next update compares against it.
    for (int k = 0; k < half; ++k)
        signPattern[size_t(k)] = positive.at(positive.start + uint32_t(best + k));
    if (buildTrace(best))
        repaint();
}

bool GUI_TriggeredScope::buildTrace(int start) {
    const int width = getWidth();
    const float height = float(getHeight());
    const auto yOf = [&](int index) {
        const float stored = samples.at(samples.start + uint32_t(start + index));
        // A stored 100 lies at 0.1 of the height, and 0 on the centre line.
        return (0.5f - heightPerByte * stored) * height;
    };
    juce::Path next;
    next.startNewSubPath(-overhang, height / 2);
    float y = yOf(0);
    next.lineTo(-overhang, y);
    next.lineTo(pixelOffset, y);
    // A half of 735 across 245 pixels takes every third sample. The width is not 0 here, since
    // update returns early for that.
    const float step = float(half) / float(width);
    float position = step;
    for (int x = 1; x < width; ++x, position += step) {
        y = yOf(std::min(int(position), half - 1));
        next.lineTo(float(x) + pixelOffset, y);
    }
    // The outline starts and ends on the centre line, so filling it covers the area between the
    // wave and that line.
    next.lineTo(float(width) + overhang, y);
    next.lineTo(float(width) + overhang, height / 2);
    if (next == trace)
        return false;
    trace.swapWithPath(next);
    return true;
}

void GUI_TriggeredScope::paint(juce::Graphics& g) {
    paintBase(g);
    g.setColour(findColour(Colour::text).withAlpha(centreLineAlpha));
    g.fillRect(0.0f, float(getHeight() / 2), float(getWidth()), 1.0f);
    if (!drawColour1.isTransparent()) {
        g.setColour(drawColour1.withAlpha(traceAlpha));
        g.fillPath(trace);
    }
    if (!drawColour2.isTransparent()) {
        g.setColour(drawColour2.withAlpha(traceAlpha));
        g.strokePath(trace, {traceWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt});
    }
}

} // namespace Kivo
