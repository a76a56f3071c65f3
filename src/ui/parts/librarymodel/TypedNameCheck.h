/// What both preset browsers do with the name typed into a preset's rename field before they
/// rename anything. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace Kivo {

class DialogService;

class TypedNameCheck {
public:
    /// The checked name to rename to, or none. A blank field stays open as it is; a name that a
    /// file can not carry stays in the field and a dialog says why, after which the field takes
    /// the focus back while `isStillOpen` answers true.
    std::optional<juce::String> check(juce::TextEditor& field, DialogService& dialogs,
                                      std::function<bool()> isStillOpen);

    /// True while that dialog holds the focus, so that losing it does not end the rename.
    bool isExplaining() const { return *explaining; }

private:
    /// Shared with the dialog's answer, which may come after the field is gone.
    std::shared_ptr<bool> explaining = std::make_shared<bool>(false);
};

} // namespace Kivo
