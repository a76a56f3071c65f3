/// Copy and paste for layers and oscillators. Message thread; a paste takes the engine lock and
/// ends all voices, and the caller commits afterwards.
#pragma once

#include "framework/Mora.h"
#include "model/preset/Preset.h"

#include <functional>

/// The flags tell the menus what they can offer; a paste does not ask them.
class LayerClipboard {
public:
    void copy(const LAY_PRESET& source);
    void copyFilterAmp(const LAY_PRESET& source);
    /// The layer's own settings, its oscillators, its portamento and its LFOs.
    void copyProperties(const LAY_PRESET& source);

    /// A name that begins with "layer" gets the number of its new place.
    void paste(Kivo::Mora& engine, OS_PRESET& preset, int layer) const;
    void pasteFilterAmp(Kivo::Mora& engine, OS_PRESET& preset, int layer) const;
    void pasteProperties(Kivo::Mora& engine, OS_PRESET& preset, int layer) const;

    bool hasLayer = false, hasFilterAmp = false, hasProperties = false;

private:
    LAY_PRESET content;
};

class GeneratorClipboard {
public:
    /// Names the slot's sample and rebuilds its generators: the engine's `loadOscillatorSample`.
    using LoadSample = std::function<void(int slot, const juce::String& name)>;

    void copy(const OS_PRESET& preset, int slot);
    /// Loads only when the slot now needs another sample or other generators.
    void paste(Kivo::Mora& engine, OS_PRESET& preset, int slot, const LoadSample& load) const;

    bool valid = false;

private:
    OSC_PRESET oscillator;
    OSC_NAME_PRESET name;
    Kivo::FMPreset fm;
    CLOUD_PRESET cloud;
    RETRO_PRESET retro;
    GRAIN_PRESET grain;
};
