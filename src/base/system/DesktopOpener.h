/// Hands a file, a folder or an address to the desktop's opener, which shows it in the user's own
/// file manager or browser. Message thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// Starts `xdg-open` with the target as its one argument, never through a shell; false when the
/// opener could not be started.
bool openWithDesktop(const juce::String& target);

/// Opens the folder that holds the file.
bool showInFileManager(const juce::File& file);

} // namespace Kivo
