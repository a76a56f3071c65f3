/*
 * Takes a save from its name to its write step, with a dialog at each point where it can stop.
 * `save` checks the name, then the file, then whether something would be overwritten, and runs the
 * target's own `write` last. `savePartPreset` finds the file for a part's preset and joins the
 * same path. How the data is written is the caller's business; here its returned error is merely
 * shown.
 */
#include "ui/editor/actions/SaveFlow.h"

#include "engine/edits/PartPresets.h"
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

// A target with a text of its own for this case shows that one; the built-in text speaks of preset
// names.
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
    if (const auto written = target.write(target.file); !written)
        dialogs.showLocalisedErrorDialog(written.error(), "button_ok");
}

} // namespace

// A name is legal when JUCE's clean-up leaves it unchanged: "Bass/Lead" would lose its slash, so
// it is refused rather than silently renamed. An overlong name, which would be shortened, fails
// too.
bool isLegalSaveName(const juce::String& name) {
    return name.isNotEmpty() && juce::File::createLegalFileName(name) == name;
}

void showSaveError(DialogService& dialogs) {
    dialogs.showLocalisedErrorDialog(saveErrorKey, "button_ok");
}

void savePartPreset(DialogService& dialogs, bool confirmFileOperations, const juce::String& name,
                    const juce::String& extension,
                    std::function<Result<>(const juce::File&)> write) {
    const auto file = parts::userPresetFile(name, extension);
    if (!file) {
        dialogs.showLocalisedErrorDialog(file.error(), "button_ok");
        return;
    }
    save(dialogs, confirmFileOperations,
         {.name = name,
          .file = *file,
          .illegalNameKey = "plb_rename_error",
          .write = std::move(write)});
}

// The order matters: the file is usually built from the name, so the name is judged before the
// file is looked at.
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
    // The target is captured by copy because the answer may come after this call has returned;
    // `dialogs` is held by reference and must still be there then. A button other than the
    // overwriting one leaves the file as it is.
    dialogs.showLocalisedDialog("prs_overwrite", "button_overwrite",
                                [&dialogs, target](int button) {
                                    if (button == overwriteButton)
                                        write(dialogs, target);
                                },
                                !confirmFileOperations, {{"name", target.name}});
}

} // namespace Kivo
