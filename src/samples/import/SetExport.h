/// Writes a user's sample set into a content library as a sample bank, so that oscillators play it
/// like the library's own multisamples. For the message thread.
#pragma once

#include "base/Result.h"

#include <juce_core/juce_core.h>

class SampleEditorEngine;

namespace OSHelpers::Samples {

/// What the user is told when the set cannot be written; "{name}" stands for the set's name.
inline constexpr const char* exportFailedMessage = "*{name}* sample set failed to export.";

/// The set's switched-on zones, crossfaded into 16 bits, as the bank "Name.lmr" ("+Name.lmr" for
/// several variations) in the sample folder of the destination that the set names: "User
/// Samples", or a library of the list. Saves the set first. An earlier bank of the name stays
/// whole unless the new one was written completely. Returns the bank's file.
Kivo::Result<juce::File> exportToLibrary(SampleEditorEngine& set);

} // namespace OSHelpers::Samples
