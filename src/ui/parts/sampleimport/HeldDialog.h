/// Keeps a dialog that owns its panel alive while it is open: until its handler has heard the
/// answer, or until the component that it covers goes, which then takes the dialog and its panel
/// along at once, while the editor that the panel is bound through still stands. For the message
/// thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Kivo {
class ModalDialog;
}

namespace OSHelpers::Samples {

/// Shows the dialog over `host`; `onResult` hears the button's index. The dialog goes once the
/// handler has returned.
void showHeldDialog(std::unique_ptr<Kivo::ModalDialog> dialog, juce::Component& host,
                    std::function<void(int)> onResult);

/// How many such dialogs are open now.
size_t countHeldDialogs();

} // namespace OSHelpers::Samples
