/// A sound being made for the library or the templates: a preset image and the few steps that all
/// of them take. Run at build time by lumar-sounds.
#pragma once

#include "model/preset/Preset.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>

namespace Kivo::content {

/// The first effect group, which the presets give to layers that want effects of their own.
inline constexpr int firstFxGroup = 0;

class Sound {
public:
    /// The init preset with no layer switched on, named and filed in the factory folder.
    explicit Sound(std::string_view name);

    OS_PRESET& image() { return *preset; }
    const OS_PRESET& image() const { return *preset; }
    std::string_view name() const { return preset->properties.name.view(); }

    /// Switches the layer on, with its first filter, and returns it.
    LAY_PRESET& layer(int index);

    /// Puts the next free slot into the layer, playing `source`, and returns the slot.
    int addOscillator(int layer, OscillatorType type, std::string_view source = defaultWaveform);
    OSC_PRESET& oscillator(int slot) { return preset->oscillators[size_t(slot)]; }
    FMPreset& fm(int slot) { return preset->fm[size_t(slot)]; }

    /// Gives the layers key zones of their own: layer n plays the keys from `lowest[n]` up to
    /// the next zone.
    void splitKeyboard(std::initializer_list<int> lowest);

    /// Names a macro and routes it to a destination of the preset's matrix ("l1Cut").
    void addMacro(int macro, std::string_view name, float value, const char* destination,
                  int amount);

    /// Sends the layer through an effect group of its own, switched on.
    FX_GROUP_PRESET& ownFxGroup(int layer, int group);

    /// Raises or lowers the whole sound, through the preset's output level.
    void setGain(double decibels);

    /// The ".fxp" file of the sound, as the product saves it, with the main group running the
    /// units that are switched on. False, with a line on stderr, when it cannot be written.
    bool write(const juce::File& file) const;

private:
    std::unique_ptr<OS_PRESET> preset;
    int nextSlot = 0;
};

} // namespace Kivo::content
