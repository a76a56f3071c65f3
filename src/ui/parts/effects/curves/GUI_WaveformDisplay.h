/// The picture of a 16-bit mono or stereo buffer, such as the convolution reverb's impulse: a
/// filled min/max outline, one column per pixel, its loudest column at full height and then scaled
/// by a level in decibels, over a one-pixel centre line. It keeps a copy of the samples, so the
/// owner's buffer may go at any time. For the message thread.
#pragma once

#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <cstdint>
#include <vector>

class GUI_WaveformDisplay : public Kivo::GUI_FX_Visualization {
public:
    GUI_WaveformDisplay();

    /// Copies the samples and rebuilds the outline; no left channel empties it.
    void setData(const int16_t* left, const int16_t* right, uint32_t length);
    /// The level of the vertical scale, in decibels.
    void setStart(float decibels);
    /// Turns the colour's hue; the impulse panel passes its pitch.
    void setEnd(float value);
    /// Kept for the owner; not drawn.
    void setPosition(float value);
    /// The amount of the colour; repaints only when it changed.
    void setGain(float gain);

    float getStart() const { return start; }
    float getEnd() const { return end; }
    float getPosition() const { return position; }
    uint32_t getLength() const { return length; }
    bool isStereo() const { return !right.empty(); }

    /// The lowest and highest value of each column, in full scale (-1..1), before the outline's
    /// shaping.
    struct Column {
        float low = 0.0f, high = 0.0f;
    };
    const std::vector<Column>& getColumns() const { return columns; }
    const juce::Path& getOutline() const { return outline; }
    /// Where the outline is drawn in the component.
    juce::AffineTransform getOutlineTransform() const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void rebuild();

    std::vector<int16_t> left, right;
    uint32_t length = 0;
    float start = 0.0f, end = 0.0f, position = 0.0f;
    std::vector<Column> columns;
    juce::Path outline;
};
