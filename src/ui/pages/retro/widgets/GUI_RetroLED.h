/// The lamps of the retro panel: an LED composed from four photographic layers in one of three
/// colours, and a column of eight of them that shows the output level. For the message thread.
#pragma once

#include "ui/pages/retro/widgets/RetroPictures.h"

#include <array>
#include <memory>

/// The layers and the composed dark and lit images of every colour set, made once per process and
/// shared by every LED while any lives.
class GUI_RetroLEDImages {
public:
    enum Layer { hole, body, highlight, glow, numLayers };
    static constexpr int numColourSets = 4; ///< the last stays empty

    GUI_RetroLEDImages();

    static std::shared_ptr<const GUI_RetroLEDImages> get();

    const retro::ScaledPicture& off(int colourSet) const;
    const retro::ScaledPicture& on(int colourSet) const;

    /// The lamp in the colour, and the glow when it is not transparent. Empty when a layer is.
    juce::Image compose(juce::Colour colour, juce::Colour glowColour, float saturation,
                        float level) const;

private:
    std::array<juce::Image, numLayers> layers;
    std::array<retro::ScaledPicture, 2 * numColourSets> composed;
};

class GUI_RetroLED : public juce::Component {
public:
    enum ColourSet { blue, teal, red };

    GUI_RetroLED();
    explicit GUI_RetroLED(const juce::String& name);

    /// Repaints only for a change of 0.001 or more, and says whether it did.
    bool setLit(float value);

    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;

    int colourSet = blue;
    float lit = 0.0f; ///< 0 dark, 1 fully lit; between, the lit image fades in over the dark one

    static constexpr float repaintStep = 0.001f;

private:
    std::shared_ptr<const GUI_RetroLEDImages> images = GUI_RetroLEDImages::get();
};

/// LEDs "1" (at the bottom) to "8": five blue, two teal and a red one. Shows 60 dB, rises at once
/// and falls by the whole scale per second.
class GUI_RetroMeter : public juce::Component {
public:
    static constexpr int numLeds = 8;

    explicit GUI_RetroMeter(const juce::String& name);

    /// A linear gain.
    void setLevel(float gain);

    float getLevel() const { return level; }
    GUI_RetroLED& getLed(int number) { return leds[size_t(number - 1)]; }

    /// Seconds; the tests set their own.
    std::function<double()> clock;

private:
    std::array<GUI_RetroLED, numLeds> leds;
    float level = 0.0f;
    double levelTime = 0.0;
};
