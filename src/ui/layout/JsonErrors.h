/// How the layout and skin engines report a fault in a JSON document. For any thread but the audio
/// thread.
#pragma once

#include "base/Logging.h"
#include "base/files/JsonFile.h"
#include "base/text/Text.h"

namespace Kivo {

/// A message of the JSON library without the "[json.exception...] " that it starts with.
inline juce::String withoutErrorId(const juce::String& message) {
    return message.fromFirstOccurrenceOf("] ", false, false);
}

/// The line for the log.
inline juce::String jsonErrorText(const juce::String& message,
                                  const juce::String& documentName = {}) {
    const auto where = documentName.isEmpty() ? documentName : documentName + " ";
    return "json error: " + where + withoutErrorId(message);
}

inline void logJsonError(const juce::String& message, const juce::String& documentName = {}) {
    Logging::log(jsonErrorText(message, documentName), LogLevel::error);
}

/// Runs `read`, which a value of the wrong type ends early with a line in the log.
template <typename Read>
void loggingJsonErrors(Read&& read, const juce::String& documentName = {}) {
    try {
        read();
    } catch (const Json::exception& exception) {
        logJsonError(decodeText(exception.what()), documentName);
    }
}

} // namespace Kivo
