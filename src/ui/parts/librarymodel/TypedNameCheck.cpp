/*
 * Turns the text of a rename field into a usable preset name, or explains in a dialog why it can
 * not be used while the rename stays open.
 */
#include "ui/parts/librarymodel/TypedNameCheck.h"

#include "ui/dialogs/DialogService.h"
#include "ui/parts/librarymodel/PresetNames.h"

namespace Kivo {

std::optional<juce::String> TypedNameCheck::check(juce::TextEditor& field, DialogService& dialogs,
                                                  std::function<bool()> isStillOpen) {
    const auto typed = field.getText().trim();
    if (typed.isEmpty())
        return std::nullopt;
    auto checked = Librarian::checkTypedName(typed);
    if (checked)
        return checked;
    field.setText(typed, false);
    *explaining = true;
    juce::Component::SafePointer<juce::TextEditor> shown(&field);
    dialogs.showDialog("Rename Preset",
                       "Preset names can not contain any of the following characters:\n\n" +
                           Librarian::listIllegalNameCharacters(),
                       "OK", [flag = explaining, shown, isStillOpen = std::move(isStillOpen)](int) {
                           *flag = false;
                           // The field's existence is tested first, so `isStillOpen` is not asked
                           // once the field is gone.
                           if (shown != nullptr && isStillOpen() && shown->isShowing())
                               shown->grabKeyboardFocus();
                       });
    return std::nullopt;
}

} // namespace Kivo
