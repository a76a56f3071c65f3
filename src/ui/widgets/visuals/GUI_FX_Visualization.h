/// The base of every picture of an effect: one drawing space, the colour of the panel's unit kind
/// fading towards the dry colour as the effect's amount falls, grey while disabled, and a repaint
/// only when the effect reports new values. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class IEffect;

class GUI_FX_Visualization : public juce::Component {
public:
    /// Named "vis" and hidden from accessibility, with no effect.
    GUI_FX_Visualization();
    /// Named "vis", with the effect whose changed flag drives `refresh`.
    explicit GUI_FX_Visualization(IEffect* effect);

    /// The amount, 0..1: mixes the colour and weights the lines.
    void setValue1(float amount);
    /// Added to the colour's hue, in turns.
    void setValue2(float hueShift);
    /// A factor on the colour's saturation.
    void setValue3(float saturationFactor);
    void setRange(float a, float b);

    juce::Colour getFillColour(bool enabled, float alpha) const;
    juce::Colour getFillColour(float alpha) const { return getFillColour(isEnabled(), alpha); }
    juce::Colour getLineColour(bool enabled, float alpha) const;
    juce::Colour getLineColour(float alpha) const { return getLineColour(isEnabled(), alpha); }

    void fillPath(juce::Graphics& g, const juce::Path& path, const juce::AffineTransform& transform,
                  float alpha) const;
    /// The fill colour at the top and bottom edges, darker in the middle.
    void fillPathShaded(juce::Graphics& g, const juce::Path& path,
                        const juce::AffineTransform& transform, float alpha) const;
    /// The fill colour at the top edge, darker at the bottom.
    void fillPathFading(juce::Graphics& g, const juce::Path& path,
                        const juce::AffineTransform& transform, float alpha) const;
    void strokePath(juce::Graphics& g, const juce::Path& path,
                    const juce::AffineTransform& transform, float alpha, float thickness) const;

    /// Repaints when the effect has new values. The owning panel calls it on its display tick.
    virtual void refresh();

    void parentHierarchyChanged() override;
    void resized() override;

    juce::Rectangle<float> getArea() const { return area; }
    /// Maps x 0..1 and y -1..1 onto the area.
    const juce::AffineTransform& getTransform() const { return transform; }
    int getColourId() const { return colourId; }
    void setColourId(int id) { colourId = id; }
    float getAmount() const { return amount; }
    float getLow() const { return low; }
    float getHigh() const { return high; }

    /// How much darker the middle of a shaded fill is.
    static constexpr float shadeDarkening = 0.4f;

protected:
    IEffect* effect = nullptr;

private:
    juce::Colour blendedColour(bool enabled, float alphaFactor) const;

    juce::Rectangle<float> area;
    juce::AffineTransform transform;
    int colourId = 0;
    float amount = 1.0f;
    float hueShift = 0.0f;
    float saturation = 1.0f;
    float low = 1.0f, high = 0.0f;
};

/// The premultiplied linear mix: 0 gives `from`, 1 gives `to`, and the proportion is clamped.
juce::Colour blendColours(juce::Colour from, juce::Colour to, float proportion);

} // namespace Kivo
