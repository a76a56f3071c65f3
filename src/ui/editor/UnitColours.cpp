/*
 * Turns a layer or an oscillator slot of a preset into the pair of colours that it is painted
 * with. Both lookups work alike: they take the base colours from the component, pick the unit's
 * own colour and whether it counts as off, and leave the blending to `makeUnitColours`. A number
 * outside the preset's arrays ends in the muted look before an element is read. Nothing is kept
 * between calls, so a changed preset or skin shows at the next call.
 */
#include "ui/editor/UnitColours.h"

#include "model/preset/Preset.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/keyboard/LayerColours.h"

#include <algorithm>
#include <array>

namespace Kivo {
namespace {

// The fill's alpha is 0.3 at intensity 0 and reaches the cap of 0.6 at intensity 1; a higher
// intensity then whitens the accent alone.
constexpr float leastFillAlpha = 0.3f, fillAlphaPerIntensity = 0.3f, mostFillAlpha = 0.6f;
constexpr float whitenPerIntensity = 0.2f;
constexpr float unselectedDarkening = 0.5f; ///< of the way from black to the fill

/// The skin colour of each oscillator type, in the order of `OscillatorType`.
constexpr std::array<Colour::Id, numOscillatorTypes> typeColours{
    Colour::oscOscillator, Colour::oscSample, Colour::oscTimestretch, Colour::oscWavetable,
    Colour::oscRetro,      Colour::oscCloud,  Colour::oscFM,          Colour::oscGranular,
};

/// Virtual analog and FM make their own waveforms; every other type plays a named sample.
bool needsSampleName(OscillatorType type) {
    return type != OscillatorType::virtualAnalog && type != OscillatorType::fm;
}

} // namespace

UnitColourBase UnitColourBase::of(const juce::Component& skinned) {
    return {skinned.findColour(Colour::containerFG, true),
            skinned.findColour(Colour::textMuted, true)};
}

ColourPair makeUnitColours(juce::Colour own, bool off, bool buttonForm, bool selected,
                           float intensity, const UnitColourBase& base) {
    // Squaring keeps low intensities subtle: 0.5 counts as 0.25, which gives a fill alpha of 0.375
    // and an accent 5 % of the way to white.
    const float squared = intensity * intensity;
    auto fill = base.container.overlaidWith(
        own.withAlpha(std::min(mostFillAlpha, leastFillAlpha + fillAlphaPerIntensity * squared)));
    juce::Colour accent;
    if (off) {
        // Neither `own` nor the intensity has a say from here on, so callers may pass whatever
        // colour they like for a unit that is off.
        fill = base.container;
        accent = base.container.overlaidWith(base.muted);
    } else {
        accent = own.interpolatedWith(juce::Colours::white, whitenPerIntensity * squared);
    }

    if (!buttonForm)
        return {accent, fill};
    // A selected button swaps the roles: the accent becomes the fill, and the container colour
    // goes on top of it. Outside the button form `selected` has no effect.
    if (selected)
        return {base.container, accent};
    return {accent, juce::Colours::black.interpolatedWith(fill, unselectedDarkening)};
}

// "Drums/Kick" passes; "Kick", "Drums/" and "Drums/Deep/Kick" do not.
bool isFolderAndFile(std::string_view name) {
    const auto slash = name.find('/');
    return slash != std::string_view::npos && name.find('/', slash + 1) == std::string_view::npos &&
           slash + 1 < name.size();
}

ColourPair getLayerColours(const OS_PRESET& preset, int layer, bool buttonForm, bool selected,
                           float intensity, const juce::Component& skinned) {
    const auto base = UnitColourBase::of(skinned);
    if (layer < 0 || layer >= numLayers)
        return makeUnitColours(base.container, true, buttonForm, selected, intensity, base);
    const auto index = static_cast<size_t>(layer);
    const bool off = preset.featureMatrix[index].layerOff != 0;
    return makeUnitColours(layerColourOf(preset.layers[index].keyZone), off, buttonForm, selected,
                           intensity, base);
}

ColourPair getOscillatorColours(const OS_PRESET& preset, int slot, bool buttonForm, bool selected,
                                float intensity, const juce::Component& skinned) {
    const auto base = UnitColourBase::of(skinned);
    if (slot < 0 || slot >= numOscillators)
        return makeUnitColours(base.container, true, buttonForm, selected, intensity, base);
    const auto index = static_cast<size_t>(slot);
    const auto type = preset.oscillators[index].type;
    const auto typeIndex = static_cast<size_t>(type);
    // A type that no table knows is shown as muted, not read past the table.
    if (typeIndex >= typeColours.size())
        return makeUnitColours(base.container, true, buttonForm, selected, intensity, base);
    // The stored name counts for sample-playing types alone, so a virtual analog or FM slot stays
    // lit with an empty name.
    const bool off =
        needsSampleName(type) && !isFolderAndFile(preset.oscillatorNames[index].path.view());
    return makeUnitColours(skinned.findColour(typeColours[typeIndex], true), off, buttonForm,
                           selected, intensity, base);
}

} // namespace Kivo
