/// The quoting rules and the safe write of the user's list files. For any thread but the audio
/// thread.
#pragma once

#include "base/Result.h"

#include <juce_core/juce_core.h>

namespace Kivo::ListText {

/// Removes a quote (double or single) that opens the text, and then one that closes it. A text
/// that opens with anything else stays as it is.
juce::String unquote(const juce::String& text);

/// Adds a double quote at either end that has none. Quotes inside are not escaped.
juce::String quote(const juce::String& text);

/// Replaces the file whole, as UTF-8 without byte-order mark; a failure keeps the old file and is
/// logged. Writes nothing and fails when the file is the empty file.
Result<> write(const juce::File& file, const juce::String& text);

} // namespace Kivo::ListText
