/*
 * Carries out the messages that reach the front panel, by name, through `handle`. Progress, like
 * and property messages refresh the header and the retro panel from the worker, the catalogue and
 * the engine's image. The save messages build a target file and a write step and pass both to
 * `save`, which checks the name and reports errors. The writing itself is handed to the preset
 * worker, whose failures come back later as messages of their own and end in a dialog.
 */
#include "ui/editor/actions/FrontActions.h"
#include "engine/OS.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "engine/AsyncPresetIO.h"
#include "engine/Messages.h"
#include "engine/edits/InitSound.h"
#include "library/catalogue/ExpansionLookup.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/actions/SaveFlow.h"

#include <cstring>

namespace Kivo {
namespace {

/// The title and text of a preset file that could not be read.
constexpr char loadErrorKey[] = "preset_load_error";

/// Messages that carry the file's path after their name.
constexpr const char* saveErrors[]{Message::saveError, Message::contentSaveError};

} // namespace

// Builds the text from the inside out: name, author and first name are joined line by line, and
// the pack's name is put in front at the end. A preset "Pad" without an author or a differing
// first name, in a pack "Dust", gives "Dust" above "Pad".
juce::String describePreset(const PROPERTIES_PRESET& properties,
                            const std::optional<ExpansionInfo>& pack) {
    auto text = properties.name.toString();
    if (!properties.author.empty())
        text << "\n" << properties.author.toString();
    if (const auto first = properties.initialName.toString(); first.isNotEmpty() && first != text)
        text << "\n#" << first;
    return pack ? pack->name + "\n" + text : text;
}

FrontActions::FrontActions(EditorContext& owner, PluginEditor_Front& panel)
    : editor(owner), front(panel) {}

// Whole names are tried first, then the messages that carry a reason or a path behind their name,
// which can be matched by their beginning alone. A message that nothing here knows is ignored.
void FrontActions::handle(const juce::String& message) {
    struct Action {
        const char* message;
        void (FrontActions::*run)();
    };
    // A message without arguments needs just a row here and a private method of the same
    // signature.
    static constexpr Action actions[]{
        {Message::showProgress, &FrontActions::showProgress},
        {Message::hideProgress, &FrontActions::hideProgress},
        {"likeChanged", &FrontActions::showLiked},
        {"propertiesReady", &FrontActions::showProperties},
        {"save_preset", &FrontActions::saveToUserFolder},
        {"revert_preset", &FrontActions::revert},
    };
    for (const auto& [name, run] : actions)
        if (message == name) {
            (this->*run)();
            return;
        }

    if (message == "tagsLoaded")
        front.getCurrentLibrarian().refreshResultTable();
    else if (message == "save_exp_preset" || message == "save_exp_bank")
        saveToContentFolder(message == "save_exp_bank");
    else if (message.startsWith(Message::loadError))
        reportLoadError(message.substring(int(std::strlen(Message::loadError))));
    else
        for (const auto* error : saveErrors)
            if (message.startsWith(error))
                reportSaveError(message);
}

// The message does not say what has started, so the worker is asked; whatever is not a load is
// shown as a save.
void FrontActions::showProgress() {
    front.getHeader().setLoadProgress(0.0f);
    auto& retro = front.retroPanel();
    // An undo's reload lights the save lamp, as a save does.
    if (editor.getPresetIO().getRunningOperation() == AsyncPresetIO::Running::load) {
        retro.showHddLoad();
        retro.showLoading();
    } else {
        retro.showHddSave();
    }
}

// Ends both kinds of progress alike, so it need not know whether a load or a save was shown.
void FrontActions::hideProgress() {
    front.getHeader().setLoadProgress(1.0f);
    front.retroPanel().startHddFade();
    front.retroPanel().hideLoading();
    front.repaint();
}

void FrontActions::showLiked() {
    front.getHeader().setLiked(
        editor.getPresetCatalogue().isLiked(editor.getPresetIO().getPresetName()));
}

void FrontActions::showProperties() {
    auto& os = editor.getOS();
    // Keeps a load from replacing the image while `properties`, a reference into it, is in use; it
    // has to last until the header has been given its texts.
    const auto held = os.holdState();
    const auto& properties = os.image().properties;
    const auto& catalogue = editor.getPresetCatalogue();
    // A preset that names no folder is matched to a pack through its own name and the sample
    // content folder; otherwise the stored folder name decides.
    const auto pack = properties.folder.empty()
                          ? getExpansionInfo(catalogue, os.getSampleContentFolder(),
                                             properties.name.toString(), {})
                          : catalogue.findExpansionByName(properties.folder.toString());
    front.getHeader().showPresetProperties(describePreset(properties, pack),
                                           pack ? pack->name : juce::String(),
                                           pack ? pack->logo : juce::String());
}

// Without a user folder the target stays an empty file, which `save` answers with the save error
// before the write step can run.
void FrontActions::saveToUserFolder() {
    auto& os = editor.getOS();
    const auto name = os.image().properties.name.toString();
    const auto folder = Paths::folder(Paths::InUserFolder::presets);
    save(editor.getDialogs(), editor.getPreferences().confirmFileOps,
         {.name = name,
          .file = folder == juce::File() ? juce::File()
                                         : folder.getChildFile(name + PresetNames::extension),
          .write = [this, folder](const juce::File& file) -> Result<> {
              // The folder is made just before writing, so a refused name or a declined overwrite
              // leaves no new folder behind. One that exists already counts as success.
              if (!folder.createDirectory())
                  return Error{saveErrorKey};
              editor.getPresetIO().savePreset(file);
              return {};
          }});
}

// With no row or several rows selected there is no single target, and the empty entry makes the
// callers' tests for a content folder fail.
GUI_LibrarianBase::FolderEntry FrontActions::getSelectedFolderEntry() {
    auto& librarian = front.getCurrentLibrarian();
    if (librarian.getNumSelectedFolders() != 1)
        return {};
    return librarian.getFolderEntry(librarian.getFirstSelectedFolder());
}

bool FrontActions::isContentFolderSelected() {
    return getSelectedFolderEntry().id.path.startsWith(PresetKind::content);
}

// The pack lookup expects the folder without the kind's prefix, hence the cut.
bool FrontActions::isEditableContentFolderSelected() {
    const auto id = getSelectedFolderEntry().id.path;
    return id.startsWith(PresetKind::content) &&
           !editor.isPackContentFolder(id.substring(PresetKind::prefixLength));
}

void FrontActions::saveToContentFolder(bool bank) {
    auto& os = editor.getOS();
    const auto name = os.image().properties.name.toString();
    const auto presets = Paths::folder(Paths::InLibrary::presets);
    // Only a folder of the content library, never the user's list or a relative path.
    const auto id = getSelectedFolderEntry().id.path;
    // Stays empty unless a content folder is selected and its path is acceptable; `save` then
    // shows the error instead of writing.
    juce::File file;
    if (id.startsWith(PresetKind::content) && presets != juce::File()) {
        const auto relative = id.substring(PresetKind::prefixLength);
        // `getChildFile` resolves "..", which could lead out of the presets folder. The test looks
        // for the two dots anywhere, so a folder called "Wide..Pads" is refused as well.
        if (relative.isNotEmpty() && !relative.contains(".."))
            file = presets.getChildFile(relative).getChildFile(name + PresetNames::extension);
    }
    save(editor.getDialogs(), editor.getPreferences().confirmFileOps,
         {.name = name,
          .file = file,
          .askBeforeOverwrite = false,
          .write = [this, bank](const juce::File& target) -> Result<> {
              // Unlike the user's folder, a content folder is not created here: one that has
              // vanished since it was selected gives the save error.
              if (!target.getParentDirectory().isDirectory())
                  return Error{saveErrorKey};
              auto& worker = editor.getPresetIO();
              bank ? worker.saveBank(target) : worker.savePreset(target);
              return {};
          }});
}

// Cuts at the first colon alone, so a later one, as in a path that begins with a drive letter,
// stays in the log line.
void FrontActions::reportSaveError(const juce::String& message) {
    Logging::log("couldn't save preset \"" + message.fromFirstOccurrenceOf(":", false, false) +
                     "\"",
                 LogLevel::error);
    showSaveError(editor.getDialogs());
}

void FrontActions::reportLoadError(const juce::String& reason) {
    // The worker has logged it; the sound is as it was, so the user must be told why.
    editor.getDialogs().showLocalisedErrorDialog(loadErrorKey, "button_ok", {}, false,
                                                 {{"reason", reason}});
}

// Goes back to the file that the worker names if it is still on disk. A sound that was never
// stored, or whose file has been deleted, becomes the init sound instead, without the loading
// overlay.
void FrontActions::revert() {
    auto& worker = editor.getPresetIO();
    if (const auto file = worker.getPresetFile(); file.existsAsFile()) {
        editor.showLoadingOverlay();
        worker.loadPreset(file);
        return;
    }
    resetToInitSound(editor.getOS(), worker);
}

} // namespace Kivo
