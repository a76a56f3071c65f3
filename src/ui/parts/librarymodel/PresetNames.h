/// How a name typed into the result table's rename editor becomes a preset's new file name: the
/// typed text is checked for characters a file name can't hold, and the preset keeps its category
/// code unless it had none and the typed name brings one. Any thread.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Kivo::Librarian {

/// The characters a preset name can not hold, each but the last followed by a blank.
juce::String listIllegalNameCharacters();

/// The typed name without blanks around it, or nothing when it holds a character a file name
/// can't, is too long, or is empty.
std::optional<juce::String> checkTypedName(const juce::String& typed);

/// The new file name (without extension) for a preset named `oldName` that is given the checked
/// `typedName`; `keptCode` is the two-letter code the editor did not show.
juce::String makeRenamedFileName(const juce::String& oldName, const juce::String& typedName,
                                 const juce::String& keptCode);

/// The id of the renamed preset: the old id's folder part and the new file name.
juce::String makeRenamedId(const juce::String& oldId, const juce::String& newFileName);

} // namespace Kivo::Librarian
