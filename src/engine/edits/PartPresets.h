/// Loading and saving the part presets of a playing engine: single effects, racks, trance gates and
/// arpeggiators. A file is read and checked before the engine is locked, so a refused one neither
/// stops the notes nor changes the sound. Each failure's text is the key of the message that the
/// editor shows. Message thread.
#pragma once

#include "base/Result.h"
#include "model/effects/EffectUnits.h"

#include <juce_core/juce_core.h>

class OS;

namespace Kivo::parts {

Result<> loadFXPreset(OS& engine, int group, OSHelpers::FX::FXId unit, const juce::File& file);
Result<> loadRackPreset(OS& engine, int group, const juce::File& file);
Result<> loadTranceGatePreset(OS& engine, int group, const juce::File& file);
/// Into layer 0..15, or the preset's own arpeggiator for -1.
Result<> loadArpPreset(OS& engine, int layer, const juce::File& file);

/// A layer's step modulator (".step") or modulation envelope (".env"), 0-based: the file is the
/// raw record, read as `OSHelpers::Modulators` says and put in place in one step. Fails with
/// "fx_unknown_format" when the file cannot be read or is empty.
Result<> loadStepPreset(OS& engine, int layer, int index, const juce::File& file);
Result<> loadEnvelopePreset(OS& engine, int layer, int index, const juce::File& file);

/// The caller reports a failure; the file is then as it was.
Result<> saveFXPreset(const OS& engine, int group, OSHelpers::FX::FXId unit,
                      const juce::File& file);
Result<> writeRackPreset(const OS& engine, int group, const juce::File& file);
Result<> writeTranceGatePreset(const OS& engine, int group, const juce::File& file);
/// From layer 0..15, or the preset's own arpeggiator for -1.
Result<> writeArpPreset(const OS& engine, int layer, const juce::File& file);
Result<> writeStepPreset(const OS& engine, int layer, int index, const juce::File& file);
Result<> writeEnvelopePreset(const OS& engine, int layer, int index, const juce::File& file);

/// Where a save under `name` goes: the "User presets" folder, which is made when missing. Fails
/// with "plb_rename_error" for a name that is empty or no legal file name. The caller asks
/// before it writes over a file that exists.
Result<juce::File> userPresetFile(const juce::String& name, const juce::String& extension);

} // namespace Kivo::parts
