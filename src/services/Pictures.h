/// Decodes pictures from outside, which may be damaged or made to do harm. JUCE's own readers must
/// not see those: with the system's libpng and libjpeg they fail to jump out of a fatal error, and
/// the host ends. For any thread but the audio thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"

#include <juce_graphics/juce_graphics.h>

namespace Kivo {

/// PNG or JPEG, told by the content. One above 8192 pixels on a side is refused undecoded.
Result<juce::Image> decodePicture(ByteSpan content);

} // namespace Kivo
