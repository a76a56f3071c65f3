/// Keeps a file chooser whose answer may come after the panel that asked for it has gone: until it
/// has answered, or until the dialog host that it opens over goes, which closes it unanswered. So
/// no chooser outlives the editor that it was opened in, and an answer never reaches a closed one.
/// For the message thread.
#pragma once

#include "ui/dialogs/EditorChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Kivo {

/// Launches `chooser` with `flags`; `onChosen` hears its answer, and only while `host` lives. The
/// chooser goes once the handler has returned.
void launchHeldChooser(std::unique_ptr<EditorChooser> chooser, juce::Component& host, int flags,
                       std::function<void(const EditorChooser&)> onChosen);

/// How many such choosers are open now.
size_t countHeldChoosers();

} // namespace Kivo
