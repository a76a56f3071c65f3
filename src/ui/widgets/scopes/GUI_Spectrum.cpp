/*
 * Turns frames of bin levels into one closed path and paints it, over a grid if the display mode
 * asks for one. Frames pass through hold, which merges them into the decaying peaks, and
 * rebuildCurve then lays out the path from those peaks. The path is in pixels, so a resize
 * rebuilds it as well, while painting only fills it. Until the first frame arrives there are no
 * peaks and the path is empty.
 */
#include "ui/widgets/scopes/GUI_Spectrum.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kivo {
namespace {

constexpr float displayRange = 60.0f;                 // dB from the top to the bottom
constexpr float pointSpacing = 2.0f;                  // pixels between points of the curve
constexpr float margin = 2.0f;                        // pixels the shape reaches beyond the sides
constexpr float bottomInset = 0.5f, curveDrop = 1.5f; // pixels
constexpr float gridAlpha = 0.3f, gridCurveAlpha = 0.7f;
constexpr float labelHeight = 7.0f;
constexpr int labelBoxWidth = 100;
// One octave apart; the labelled frequencies are three of these.
constexpr std::array gridFrequencies{31.25f,  62.5f,   125.0f,  250.0f,  500.0f,
                                     1000.0f, 2000.0f, 4000.0f, 8000.0f, 16000.0f};
struct FrequencyLabel {
    float hertz;
    const char* text;
};
constexpr std::array frequencyLabels{FrequencyLabel{125.0f, "125 Hz"},
                                     FrequencyLabel{1000.0f, "1 kHz"},
                                     FrequencyLabel{8000.0f, "8 kHz"}};
constexpr std::array gridLevels{-60.0f, -40.0f, -20.0f, 0.0f};

/// From 0 at the top (0 dB and above) to 1 at -60 dB and below.
float spectrumDepth(float decibels) {
    if (decibels < -displayRange)
        return 1.0f;
    if (decibels > 0.0f)
        return 0.0f;
    return -decibels / displayRange;
}

} // namespace

GUI_Spectrum::GUI_Spectrum() : GUI_AudioVisualization("spectrum") {}

void GUI_Spectrum::update(SpectrumFifo& tap) {
    std::array<float, numBins> frame;
    bool held = false;
    while (tap.readSpectrum(frame, getHop())) {
        hold(frame);
        held = true;
    }
    // However many frames were ready, the curve is laid out and painted once.
    if (held) {
        rebuildCurve();
        repaint();
    }
}

void GUI_Spectrum::setMagnitudes(std::span<const float, numBins> decibels) {
    hold(decibels);
    rebuildCurve();
    repaint();
}

void GUI_Spectrum::hold(std::span<const float, numBins> decibels) {
    // Storage is made on the first frame, which lets rebuildCurve tell "no data yet" from silence.
    if (magnitudes.empty())
        magnitudes.assign(numBins, silentDecibels);
    // Bin 0 holds the offset, which the curve leaves out.
    for (size_t bin = 1; bin < numBins; ++bin) {
        auto& held = magnitudes[bin];
        // The fall comes before the comparison, so a steady level is restored in the same frame
        // and does not flicker. A peak at -20 dB followed by frames at -40 dB reads -21, -22 and
        // so on, and settles at -40 after 20 frames.
        if (held > silentDecibels)
            held -= fallPerFrame;
        if (decibels[bin] > held)
            held = decibels[bin];
    }
}

void GUI_Spectrum::setDisplayMode(int mode) {
    displayMode = mode;
    repaint();
}

void GUI_Spectrum::reset() {
    // Before the first frame this fills nothing, and the curve stays empty.
    std::ranges::fill(magnitudes, silentDecibels);
    rebuildCurve();
    repaint();
}

float GUI_Spectrum::xOf(float hertz) const {
    return frequencyPosition(hertz) * float(getWidth());
}

void GUI_Spectrum::rebuildCurve() {
    curve.clear();
    if (magnitudes.empty())
        return;
    const float width = float(getWidth()), height = float(getHeight());
    const auto yOf = [&](float decibels) {
        // At a height of 100, -30 dB lies at 51.5 and 0 dB at 1.5. Silence is limited to 99.5 and
        // then dropped to 101, just below the visible area, so a silent curve shows no line along
        // the bottom.
        return std::min(height - bottomInset, spectrumDepth(decibels) * height) + curveDrop;
    };
    // The outline starts beyond the left side with the level of bin 1, so the shape has no visible
    // edge there.
    float lastX = -margin;
    curve.startNewSubPath(lastX, yOf(magnitudes[1]));
    float loudest = silentDecibels;
    bool pending = false;
    for (int bin = 2; bin < numBins; ++bin) {
        // The loudest bin since the last point stands for all of them.
        const float level = magnitudes[size_t(bin)];
        loudest = pending ? std::max(loudest, level) : level;
        pending = true;
        const float x = xOf(binFrequency(bin, numBins));
        // Points closer than the spacing are merged, which keeps the path short where high bins
        // share pixels. The last bin gets a point regardless, so the final group is not dropped.
        if (x >= lastX + pointSpacing || bin == numBins - 1) {
            curve.lineTo(x, yOf(loudest));
            lastX = x;
            pending = false;
        }
    }
    // The two lower corners lie outside the component too, and closing the path through them makes
    // it a fillable area.
    curve.lineTo(width + margin, height + margin);
    curve.lineTo(-margin, height + margin);
    curve.closeSubPath();
}

void GUI_Spectrum::paintGrid(juce::Graphics& g) const {
    const int width = getWidth(), height = getHeight();
    g.setColour(findColour(Colour::text).withAlpha(gridAlpha));
    for (const float hertz : gridFrequencies)
        g.fillRect(juce::Rectangle(xOf(hertz), 0.0f, 1.0f, float(height)));
    g.setFont(getFontFor(*this, FontWeight::medium, labelHeight));
    // Each box is centred on its grid line and is wider than the text, so the text is centred on
    // the line as well.
    for (const auto& label : frequencyLabels)
        g.drawText(
            label.text,
            juce::Rectangle(int(xOf(label.hertz) - labelBoxWidth / 2), 0, labelBoxWidth, height),
            juce::Justification::centredBottom, false);
    for (const float decibels : gridLevels) {
        const float y = spectrumDepth(decibels) * float(height);
        g.fillRect(juce::Rectangle(0.0f, y, float(width), 1.0f));
        g.drawText(juce::String(int(decibels)) + " dB", juce::Rectangle(0, int(y), width, height),
                   juce::Justification::topRight, false);
    }
}

void GUI_Spectrum::paint(juce::Graphics& g) {
    paintBase(g);
    if (displayMode != 0)
        paintGrid(g);
    // The grid is painted first, and the curve is made translucent over it so that the lines still
    // show through.
    g.setColour(drawColour1.withAlpha(displayMode != 0 ? gridCurveAlpha : 1.0f));
    g.fillPath(curve);
}

} // namespace Kivo
