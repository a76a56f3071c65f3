/// The library's part presets: a few single effects, a rack, the default step modulator and
/// envelope, trance gates and arpeggios, written with the product's own writers and read back by
/// its readers. Run at build time by lumar-sounds.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo::content {

/// Below the library folder: "FX Presets", "TG Presets" and "Arp Presets". False, with a line on
/// stderr, when a file cannot be written or does not read back.
bool writePartPresets(const juce::File& library);

} // namespace Kivo::content
