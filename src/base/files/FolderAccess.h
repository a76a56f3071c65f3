/// Finds out whether the user can work in a folder, and restores that where it is theirs to
/// restore. Not for the audio thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// The bits of getAccessFlags().
namespace Access {
inline constexpr int execute = 1, write = 2, read = 4, exists = 8;
inline constexpr int all = execute | write | read | exists;
} // namespace Access

/// What this process may do with the path; 0 when there is nothing there.
int getAccessFlags(const juce::File& file);

/// True when the owner may read and write it and, for a folder, enter it.
bool isFullyAccessible(const juce::File& file);

/// Gives the owner those permissions, down to `depth` levels below when recursive. Grants other
/// accounts nothing, and neither changes nor enters what a symbolic link points at.
void makeAccessible(const juce::File& file, bool recursive, int depth);

/// Tries it out: creates and deletes a file and a folder in there.
bool testFolderAccess(const juce::File& folder);

/// Creates or repairs the maker's shared data folder as needed, and tests it.
bool checkSharedFolderAccess();

} // namespace Kivo
