/// Where the editor's dialogs and file choosers open: inside the editor's window, under its skin
/// root, so that they take the editor's scale and look and the host cannot hide them behind its own
/// window; and in which folder a file chooser starts. For the message thread.
#pragma once

#include "ui/dialogs/EditorChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Kivo {

/// The skin root that `origin` is or lies in; its window when there is none.
[[nodiscard]] juce::Component& dialogHostOf(juce::Component& origin);

/// Where every file chooser of the editor starts: the folder of the last file that one of them
/// gave, while it is there, else the user's documents, else the home folder. Never the process's
/// working folder, which is whatever the host happened to start in.
[[nodiscard]] juce::File chooserStartFolder(const juce::File& lastChosen,
                                            const juce::File& documents, const juce::File& home);
[[nodiscard]] juce::File chooserStartFolder();

/// A file chooser opened from `owner`, `patterns` as "*.wav;*.aif", starting in
/// `chooserStartFolder()`. The system's own chooser is used where there is one; else the toolkit's
/// opens over the dialog host of `owner`.
[[nodiscard]] std::unique_ptr<EditorChooser>
makeFileChooser(juce::Component& owner, const juce::String& title, const juce::String& patterns);

/// Launches a chooser made by `makeFileChooser`; the folder of what it gives is where the next
/// chooser starts. `onChosen` hears the answer, as `EditorChooser::launch` has it.
void launchFileChooser(EditorChooser& chooser, int flags,
                       std::function<void(const EditorChooser&)> onChosen);

} // namespace Kivo
