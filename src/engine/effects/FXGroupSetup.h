/// All that an effect group knows of the engine around it. Whatever it refers to outlives the
/// group.
#pragma once

#include "base/codec/Bytes.h"
#include "dsp/core/AudioPace.h"
#include "dsp/core/CriticalRegion.h"
#include "dsp/core/MoraHostSync.h"
#include "dsp/core/StereoBlock.h"
#include "model/effects/FxGroupPreset.h"
#include "model/preset/Instance.h"
#include "modulation/ModulationTable.h"

#include <juce_core/juce_core.h>

#include <functional>

struct FXGroupSetup {
    int group; ///< 0..16
    FX_GROUP_PRESET& preset;
    const INSTANCE_SOUND_PRESET& instance; ///< can switch every filter, delay and reverb off
    Kivo::ModulationTable& modulation;
    Kivo::CriticalRegion& criticalRegion; ///< the audio thread holds it for each block
    const Kivo::AudioPace& pace;          ///< how the host's blocks come
    /// The engine's count of ticks, which the units that keep time follow; none outside one.
    const Kivo::MoraHostSync* ticks = nullptr;

    float sampleRate = Kivo::referenceRate;
    float controlRate = 1000.0f; ///< ticks per second

    /// Asked at every load, because the user can move the library.
    std::function<juce::File()> impulseFolder = [] { return juce::File(); };
    /// The bytes of an asset, valid for the life of the group; empty when there is no such asset.
    std::function<Kivo::ByteSpan(const juce::String&)> assetData = [](const juce::String&) {
        return Kivo::ByteSpan();
    };
    /// Whether a long holder of the engine keeps the audio thread out, so that no fade runs.
    std::function<bool()> silenced = [] { return false; };
    /// Off, the main group never sleeps once woken: the yardstick of the shortcuts of rest.
    std::function<bool()> restsCheaply = [] { return true; };
    /// Called after every update, so that undo knows that the step needs a commit.
    std::function<void()> onUpdate = [] {};
};
