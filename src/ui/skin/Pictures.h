/// Decodes the pictures of a user skin, which may be damaged or made to do harm. For any thread but
/// the audio thread.
#pragma once

#include "base/Bytes.h"
#include "base/Result.h"

#include <juce_graphics/juce_graphics.h>

namespace Kivo {

/// PNG or JPEG, told by the content. One above 8192 pixels on a side is refused undecoded.
Result<juce::Image> decodePicture(ByteSpan content);

} // namespace Kivo
