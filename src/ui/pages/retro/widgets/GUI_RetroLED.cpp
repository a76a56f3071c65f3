/*
 * Composes a dark and a lit picture for each lamp colour, paints a lamp by fading the lit one over
 * the dark one, and turns a gain into the brightness of a column of lamps. The pictures belong to
 * one shared object that the lamps keep alive, so painting only looks them up. Levels run from
 * setLevel() through setLit() to a repaint of the lamps that changed enough. The column falls only
 * while setLevel() goes on being called.
 */
#include "ui/pages/retro/widgets/GUI_RetroLED.h"

#include "services/Assets.h"
#include "services/images/ImageEffects.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/graphics/LookAndFeel.h"

#include <cmath>
#include <mutex>

namespace {

// In the order of the Layer enum, which indexes the loaded layers.
constexpr const char* layerFiles[] = {"retro/led_hole.png", "retro/led_body.png",
                                      "retro/led_highlight.png", "retro/led_glow.png"};

struct ColourSetRecipe {
    juce::uint32 colour;
    juce::uint32 glow; ///< 0: the colour's own
    float offSaturation, offLevel;
};

// In the order of GUI_RetroLED::ColourSet. Three entries fill six of the eight composed pictures;
// the last pair stays invalid and draws nothing.
constexpr ColourSetRecipe colourSets[] = {
    {.colour = 0xff006dff, .glow = 0, .offSaturation = 0.5f, .offLevel = 0.5f},
    {.colour = 0xff008197, .glow = 0xff00daff, .offSaturation = 0.6f, .offLevel = 0.6f},
    {.colour = 0xff880000, .glow = 0, .offSaturation = 0.6f, .offLevel = 0.5f},
};

constexpr float holeAlpha = 0.15f, highlightAlpha = 0.35f;

constexpr float minimumDecibels = -100.0f, meterRangeDecibels = 60.0f;

} // namespace

GUI_RetroLEDImages::GUI_RetroLEDImages() {
    for (int layer = 0; layer < numLayers; ++layer) {
        const auto image = Kivo::getAssetImage(layerFiles[layer]);
        if (image.isValid())
            layers[size_t(layer)] = image.convertedToFormat(juce::Image::ARGB);
    }
    int index = 0;
    for (const auto& recipe : colourSets) {
        const juce::Colour colour(recipe.colour);
        const juce::Colour glowColour = recipe.glow == 0 ? colour : juce::Colour(recipe.glow);
        // Dark at the even index, lit at the odd one, as off() and on() expect: red, set 2, lands
        // at 4 and 5.
        composed[size_t(index++)] = retro::ScaledPicture(compose(
            colour, juce::Colours::transparentBlack, recipe.offSaturation, recipe.offLevel));
        composed[size_t(index++)] = retro::ScaledPicture(compose(colour, glowColour, 1.0f, 1.0f));
    }
}

std::shared_ptr<const GUI_RetroLEDImages> GUI_RetroLEDImages::get() {
    static std::mutex mutex;
    static std::weak_ptr<const GUI_RetroLEDImages> live;
    // Held while composing too, so that a second caller waits and gets the same object. The weak
    // pointer keeps nothing alive: after the last owner is gone, the next call composes afresh.
    const std::scoped_lock lock(mutex);
    auto images = live.lock();
    if (images == nullptr) {
        images = std::make_shared<const GUI_RetroLEDImages>();
        live = images;
    }
    return images;
}

juce::Image GUI_RetroLEDImages::compose(juce::Colour colour, juce::Colour glowColour,
                                        float saturation, float level) const {
    using Kivo::BlendMode;
    for (const auto& layer : layers)
        if (!layer.isValid())
            return {};

    // An Image is a handle to shared pixels; without the copy, the blends would alter the layer
    // for the next colour. Each blend works on what the one before left, so their order matters.
    auto result = layers[body].createCopy();
    Kivo::applyBlend(result, BlendMode::overlay,
                     colour.withSaturation(std::min(colour.getSaturation() * saturation, 1.0f)));
    const auto grey = uint8_t(juce::jlimit(0, 255, juce::roundToInt(level * 255.0f)));
    Kivo::applyBlend(result, BlendMode::subtract, juce::Colour(grey, grey, grey));
    Kivo::applyBlend(result, BlendMode::normal, layers[hole], holeAlpha);
    Kivo::applyBlend(result, BlendMode::add, layers[highlight], highlightAlpha);
    if (!glowColour.isTransparent()) {
        auto tinted = layers[glow].createCopy();
        Kivo::applyBlend(tinted, BlendMode::multiply, glowColour);
        Kivo::applyBlend(result, BlendMode::add, tinted, 1.0f);
    }
    return result;
}

const retro::ScaledPicture& GUI_RetroLEDImages::off(int colourSet) const {
    return composed[size_t(2 * juce::jlimit(0, numColourSets - 1, colourSet))];
}

const retro::ScaledPicture& GUI_RetroLEDImages::on(int colourSet) const {
    return composed[size_t(2 * juce::jlimit(0, numColourSets - 1, colourSet) + 1)];
}

GUI_RetroLED::GUI_RetroLED() {
    setInterceptsMouseClicks(false, false);
}

GUI_RetroLED::GUI_RetroLED(const juce::String& name) : GUI_RetroLED() {
    setName(name);
}

bool GUI_RetroLED::setLit(float value) {
    // Compared with the last accepted value, so a slow drift adds up: from 0, 0.0006 is refused,
    // but 0.0012 after it is taken.
    if (std::abs(value - lit) < repaintStep)
        return false;
    lit = value;
    repaint();
    return true;
}

void GUI_RetroLED::paint(juce::Graphics& g) {
    const auto area = getLocalBounds().toFloat();
    // Values outside 0..1 are expected from the meter: 4 draws just the lit picture, -3 just the
    // dark one.
    if (lit < 1.0f)
        images->off(colourSet).draw(g, area);
    if (lit > 0.0f) {
        g.setOpacity(std::min(lit, 1.0f));
        images->on(colourSet).draw(g, area);
    }
}

namespace {

void followKeyboardAccess(juce::Component& component) {
    // The look and feel can come from a parent, so a new parent calls this as well as a new look.
    // One of another class leaves the focus setting alone.
    if (auto* look = dynamic_cast<Kivo::LookAndFeel*>(&component.getLookAndFeel()))
        component.setWantsKeyboardFocus(look->isKeyboardAccessible());
}

} // namespace

void GUI_RetroLED::parentHierarchyChanged() {
    Component::parentHierarchyChanged();
    followKeyboardAccess(*this);
}

void GUI_RetroLED::lookAndFeelChanged() {
    Component::lookAndFeelChanged();
    followKeyboardAccess(*this);
}

GUI_RetroMeter::GUI_RetroMeter(const juce::String& name)
    : Component(name), clock(Kivo::DisplayClock::seconds) {
    setInterceptsMouseClicks(false, false);
    for (int number = 1; number <= numLeds; ++number) {
        auto& led = getLed(number);
        led.setName(juce::String(number));
        led.colourSet = number <= 5   ? GUI_RetroLED::blue
                        : number <= 7 ? GUI_RetroLED::teal
                                      : GUI_RetroLED::red;
        addAndMakeVisible(led);
    }
}

void GUI_RetroMeter::setLevel(float gain) {
    const double now = clock();
    // Zero, negative and NaN gains fail the comparison and count as -100 dB, so log10 never sees
    // them.
    const float decibels =
        gain > 0.0f ? std::max(20.0f * std::log10(gain), minimumDecibels) : minimumDecibels;
    float shown = decibels > 0.0f                  ? 1.0f
                  : decibels < -meterRangeDecibels ? 0.0f
                                                   : decibels / meterRangeDecibels + 1.0f;
    // Lowers the middle of the scale and keeps its ends. A gain of 0.1 is -20 dB, 0.667 of the
    // range, and becomes 0.556.
    shown = 0.5f * shown + 0.5f * shown * shown;
    // Falls by the seconds since the last call: from 0.8 to 0.55 after a quarter of a second. So
    // levelTime is set on every call, on a rise too.
    if (shown <= level)
        shown = std::max(level - float(now - levelTime), 0.0f);
    level = shown;
    levelTime = now;

    const float lit = float(numLeds) * level;
    // At level 0.556, lit is 4.44: LEDs 1 to 4 get 1 or more, LED 5 gets 0.44, and LED 6 gets
    // -0.56 and is dark.
    for (int number = 1; number <= numLeds; ++number)
        getLed(number).setLit(lit - float(number - 1));
}
