/// The content tools in the pop-up menu of the librarian's folder list: the two entries that
/// show a folder in the desktop's file manager and the five tools, each enabled as the selection
/// allows. For the message thread.
#pragma once

#include "ui/pages/librarian/tools/ToolSelection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class OS;

namespace Kivo::Librarian {

/// Opens a folder in the desktop's file manager. The path is one argument of the program, never
/// read by a shell.
using FolderRevealer = std::function<void(const juce::File& folder)>;
FolderRevealer desktopRevealer();

/// The folders that the two reveal entries open; none when there is nothing to show.
std::optional<juce::File> presetsFolderToReveal(const ToolSelection& selection);
std::optional<juce::File> samplesFolderToReveal(OS& engine, const ToolSelection& selection);

/// Appends the entries to the menu. What they act on is taken now; `host` is the librarian,
/// over whose editor the windows open.
void addContentTools(juce::PopupMenu& menu, OS& engine, const GUI_LibrarianBase& librarian,
                     juce::Component& host, const FolderRevealer& reveal = desktopRevealer());

} // namespace Kivo::Librarian
