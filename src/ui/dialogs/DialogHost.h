/// Where the editor's dialogs and file choosers open: inside the editor's window, under its skin
/// root, so that they take the editor's scale and look and the host cannot hide them behind its own
/// window. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Kivo {

/// The skin root that `origin` is or lies in; its window when there is none.
[[nodiscard]] juce::Component& dialogHostOf(juce::Component& origin);

/// A file chooser opened from `owner`, `patterns` as "*.wav;*.aif". The system's own chooser is
/// used where there is one; else the toolkit's opens over the dialog host of `owner`.
[[nodiscard]] std::unique_ptr<juce::FileChooser> makeFileChooser(juce::Component& owner,
                                                                 const juce::String& title,
                                                                 const juce::File& folder,
                                                                 const juce::String& patterns);

} // namespace Kivo
