/*
 * Reduces a sample buffer to one low/high pair per pixel column and draws the pairs as a closed,
 * filled shape. `setData` and `resized` do the costly pass through `rebuild`, which stores the
 * outline in units of the component's size. Level and colour settings only repaint, because
 * `paint` applies them through a transform and a freshly mixed colour.
 */
#include "ui/parts/effects/curves/GUI_WaveformDisplay.h"

#include "ui/graphics/Colours.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float fullScale = 1.0f / 32768.0f;
constexpr float outlineLead = 4.0f; ///< columns that the outline reaches past each side
constexpr float boostSaturation = 0.125f, cutSaturation = 1.0f / 48.0f;
constexpr float hueFactor = -0.0005f;
constexpr float colourAlpha = 0.3f;

} // namespace

GUI_WaveformDisplay::GUI_WaveformDisplay() {
    setName("waveform");
}

void GUI_WaveformDisplay::setData(const int16_t* leftSamples, const int16_t* rightSamples,
                                  uint32_t frames) {
    // Both channels are emptied first, so a mono buffer set after a stereo one leaves no right
    // channel behind; `isStereo` goes by that.
    left.clear();
    right.clear();
    length = leftSamples == nullptr ? 0 : frames;
    if (leftSamples != nullptr) {
        left.assign(leftSamples, leftSamples + frames);
        if (rightSamples != nullptr)
            right.assign(rightSamples, rightSamples + frames);
    }
    rebuild();
    repaint();
}

void GUI_WaveformDisplay::setStart(float decibels) {
    // A level that is not finite counts as 0 dB, since it would otherwise spoil the transform.
    start = std::isfinite(decibels) ? decibels : 0.0f;
    repaint();
}

void GUI_WaveformDisplay::setEnd(float value) {
    end = std::isfinite(value) ? value : 0.0f;
    repaint();
}

void GUI_WaveformDisplay::setPosition(float value) {
    position = value;
    repaint();
}

void GUI_WaveformDisplay::setGain(float gain) {
    if (gain == getAmount())
        return;
    setValue1(gain);
    repaint();
}

void GUI_WaveformDisplay::resized() {
    GUI_FX_Visualization::resized();
    rebuild();
    repaint();
}

void GUI_WaveformDisplay::rebuild() {
    if (left.empty()) {
        columns.clear();
        outline.clear();
        return;
    }
    const int n = getWidth();
    // Samples may arrive before the component has a width; they are kept, and `resized` builds the
    // outline later.
    if (n < 1)
        return;
    columns.assign(size_t(n), {});
    // Whole division keeps the reads inside the buffer: 1000 frames over 300 columns give 3 each,
    // so the last index read is 899.
    const uint32_t perColumn = length / uint32_t(n);
    float peak = 0.0f;
    for (size_t i = 0; i < columns.size(); ++i) {
        // Starting at 0 makes each column include the centre line, even where the samples all lie
        // on one side. In stereo one column spans both channels.
        int low = 0, high = 0;
        const size_t from = i * perColumn;
        for (size_t k = from; k < from + perColumn; ++k) {
            low = std::min({low, int(left[k]), right.empty() ? 0 : int(right[k])});
            high = std::max({high, int(left[k]), right.empty() ? 0 : int(right[k])});
        }
        columns[i] = {float(low) * fullScale, float(high) * fullScale};
        // The peak covers both directions. A peak of 0.25 makes the factor below 4, and silence
        // gives factor 0 instead of a division by zero.
        peak = std::max({peak, columns[i].high, -columns[i].low});
    }
    // The loudest column reaches the edges at 0 dB, however loud the file was recorded: an
    // impulse of the user's own may lie far below full scale.
    const float normal = peak > 0.0f ? 1.0f / peak : 0.0f;
    const float w = float(n);
    outline.clear();
    outline.preallocateSpace(n * 6 + 8);
    outline.startNewSubPath(-outlineLead / w, 0.0f);
    for (size_t i = 0; i < columns.size(); ++i)
        outline.lineTo(float(i) / w, columns[i].low * normal);
    outline.lineTo(1.0f + outlineLead / w, 0.0f);
    for (size_t i = columns.size(); i-- > 0;)
        outline.lineTo(float(i) / w, columns[i].high * normal);
    outline.closeSubPath();
}

juce::AffineTransform GUI_WaveformDisplay::getOutlineTransform() const {
    const auto b = getLocalBounds().toFloat();
    // Decibels become a factor: -20 dB gives 0.1, so in a height of 100 the loudest column reaches
    // 5 pixels from the centre instead of 50.
    const float amplitude = std::pow(10.0f, start * 0.05f);
    return juce::AffineTransform::scale(b.getWidth(), b.getHeight() / 2.0f * amplitude)
        .translated(0.0f, b.getY() + b.getHeight() / 2.0f);
}

void GUI_WaveformDisplay::paint(juce::Graphics& g) {
    const auto b = getLocalBounds().toFloat();
    // At 0 dB the value is 1. Boost raises it faster than cut lowers it: +8 dB gives 2, while -24
    // dB gives 0.5.
    setValue3(start > 0.0f ? 1.0f + start * boostSaturation : 1.0f + start * cutSaturation);
    setValue2(hueFactor * end);
    const auto colour = findColour(Kivo::Colour::display, true)
                            .overlaidWith(getLineColour(1.0f).withMultipliedAlpha(colourAlpha));
    g.setColour(colour);
    g.fillPath(outline, getOutlineTransform());
    // Half a pixel up centres the line on the middle. It is drawn even when there are no samples
    // and the outline is empty.
    g.fillRect(juce::Rectangle<float>(b.getX(), b.getY() + b.getHeight() / 2.0f - 0.5f,
                                      b.getWidth(), 1.0f));
}
