/// Fonts, icons, pictures and noise loops by their path below the asset folder. They are built in,
/// and a file of the same name in that folder wins. A name that is neither, or that leaves the
/// folder, is logged as "Resource not found: ". For any thread but the audio thread.
#pragma once

#include "base/codec/Bytes.h"

#include <juce_graphics/juce_graphics.h>

namespace Kivo {

/// Where the asset would lie on disk. One that is only built in has no file there, so read assets
/// through the functions below.
juce::File getAssetFile(const juce::String& name);

/// Read once and kept for the process, a missing one too: that gives a null pointer and size 0.
ByteSpan getAssetData(const juce::String& name);

/// A copy, read on every call; empty when missing.
juce::MemoryBlock getAssetText(const juce::String& name);

/// Decoded through juce::ImageCache, so copy it before changing it. Invalid when missing.
juce::Image getAssetImage(const juce::String& name);

} // namespace Kivo
