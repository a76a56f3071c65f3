/// Where the editor starts an import of audio files into a user sample set: the "Import Audio"
/// options, then the import on the engine's runner with a progress window, and the set installed
/// in the editor's sample engine when it is done. For the message thread.
#pragma once

#include "base/Result.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class EditorContext;
class SampleEditorEngine;

namespace OSHelpers::Samples {

/// Hears once how it went, and the name by which an oscillator plays the set ("User Samples/N");
/// the error "Cancelled" means that the user cancelled, and is shown to nobody.
using ImportCallback = std::function<void(Kivo::Result<>, const juce::String& sampleName)>;

inline constexpr const char* cancelled = "Cancelled";

/// Asks for the options over the dialog host that holds `origin`, then imports. `key` -1 lets the
/// options choose the root keys; 0..127 forces that root on each file.
void importFiles(EditorContext& editor, juce::Component& origin, SampleEditorEngine& set,
                 const juce::Array<juce::File>& files, int key, ImportCallback onDone);
void importFilePaths(EditorContext& editor, juce::Component& origin, SampleEditorEngine& set,
                     const juce::StringArray& paths, int key, ImportCallback onDone);

/// The same with the options that the set has, without asking.
void importFilesSilent(EditorContext& editor, juce::Component& origin, SampleEditorEngine& set,
                       const juce::Array<juce::File>& files, int key, ImportCallback onDone);
void importFilePathsSilent(EditorContext& editor, juce::Component& origin, SampleEditorEngine& set,
                           const juce::StringArray& paths, int key, ImportCallback onDone);

/// Plays the imported set on the oscillator slot: loads it, which ends the notes, and lets the held
/// keys sound again on it, so that a chord goes on with the new sound however long the load took.
/// Then shows what the load had to say and refreshes the slot's name and the pages.
void playImportedSet(EditorContext& editor, int slot, const juce::String& sampleName);

} // namespace OSHelpers::Samples
