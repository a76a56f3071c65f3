/*
 * Finds where the editor's dialogs and file choosers open and in which folder a chooser starts.
 * `makeFileChooser` joins the two answers into a new chooser, and `launchFileChooser` wraps the
 * caller's handler so that an answer also updates the folder for the next chooser. That folder is
 * one static value without a lock, so these calls belong on one thread.
 */
#include "ui/dialogs/DialogHost.h"

#include "ui/skin/SkinSupport.h"

namespace Kivo {
namespace {

/// The folder of the last file that a chooser gave, for every editor of the process.
juce::File& lastChosenFolder() {
    static juce::File folder;
    return folder;
}

void rememberFolderOf(const EditorChooser& answered) {
    const auto chosen = answered.getResult();
    // A cancel answers with an empty file, and the folder from before stays.
    if (chosen == juce::File())
        return;
    lastChosenFolder() = chosen.isDirectory() ? chosen : chosen.getParentDirectory();
}

} // namespace

juce::Component& dialogHostOf(juce::Component& origin) {
    if (auto* root = dynamic_cast<SkinSupport*>(&origin))
        return *root;
    if (auto* root = origin.findParentComponentOfClass<SkinSupport>())
        return *root;
    return *origin.getTopLevelComponent();
}

juce::File chooserStartFolder(const juce::File& lastChosen, const juce::File& documents,
                              const juce::File& home) {
    // A folder deleted since it was remembered fails `isDirectory()`, and the documents are tried
    // next.
    for (const auto* folder : {&lastChosen, &documents})
        if (*folder != juce::File() && folder->isDirectory())
            return *folder;
    return home;
}

juce::File chooserStartFolder() {
    return chooserStartFolder(lastChosenFolder(),
                              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory),
                              juce::File::getSpecialLocation(juce::File::userHomeDirectory));
}

std::unique_ptr<EditorChooser> makeFileChooser(juce::Component& owner, const juce::String& title,
                                               const juce::String& patterns) {
    return std::make_unique<EditorChooser>(dialogHostOf(owner), title, chooserStartFolder(),
                                           patterns);
}

void launchFileChooser(EditorChooser& chooser, int flags,
                       std::function<void(const EditorChooser&)> onChosen) {
    chooser.launch(flags, [onChosen = std::move(onChosen)](const EditorChooser& answered) {
        // Before the handler, so that a chooser it opens already starts in this folder.
        rememberFolderOf(answered);
        if (onChosen)
            onChosen(answered);
    });
}

} // namespace Kivo
