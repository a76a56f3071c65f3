#include "ui/editor/actions/SaveFlow.h"

#include "ui/dialogs/DialogService.h"

namespace Kivo {
namespace {

/// The button of "button_overwrite" that writes.
constexpr int overwriteButton = 1;

/// The illegal characters separated by blanks.
juce::String listOfIllegalCharacters() {
    juce::StringArray characters;
    for (const char character : std::string_view(illegalNameCharacters))
        characters.add(juce::String::charToString(juce::juce_wchar(character)));
    return characters.joinIntoString(" ");
}

void showIllegalName(DialogService& dialogs, const SaveTarget& target) {
    if (target.illegalNameKey.isNotEmpty()) {
        dialogs.showLocalisedDialog(target.illegalNameKey, "button_ok");
        return;
    }
    dialogs.showDialog("Preset Name",
                       "Preset names can not contain any of the following characters:\n\n" +
                           listOfIllegalCharacters(),
                       "OK");
}

void write(DialogService& dialogs, const SaveTarget& target) {
    if (!target.write(target.file))
        showSaveError(dialogs);
}

} // namespace

bool isLegalSaveName(const juce::String& name) {
    return name.isNotEmpty() && juce::File::createLegalFileName(name) == name;
}

void showSaveError(DialogService& dialogs) {
    dialogs.showLocalisedErrorDialog("fx_save_error", "button_ok");
}

void save(DialogService& dialogs, bool confirmFileOperations, const SaveTarget& target) {
    if (!isLegalSaveName(target.name)) {
        showIllegalName(dialogs, target);
        return;
    }
    if (target.file == juce::File()) {
        showSaveError(dialogs);
        return;
    }
    if (!target.askBeforeOverwrite || !target.file.exists()) {
        write(dialogs, target);
        return;
    }
    dialogs.showLocalisedDialog("prs_overwrite", "button_overwrite",
                                [&dialogs, target](int button) {
                                    if (button == overwriteButton)
                                        write(dialogs, target);
                                },
                                !confirmFileOperations, {{"name", target.name}});
}

} // namespace Kivo
