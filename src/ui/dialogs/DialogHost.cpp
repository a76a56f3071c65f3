#include "ui/dialogs/DialogHost.h"

#include "ui/skin/SkinSupport.h"

namespace Kivo {
namespace {

/// The folder of the last file that a chooser gave, for every editor of the process.
juce::File& lastChosenFolder() {
    static juce::File folder;
    return folder;
}

void rememberFolderOf(const juce::FileChooser& answered) {
    const auto chosen = answered.getResult();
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

std::unique_ptr<juce::FileChooser>
makeFileChooser(juce::Component& owner, const juce::String& title, const juce::String& patterns) {
    constexpr bool systemChooserWhereThereIsOne = true;
    constexpr bool packagesAsFolders = false;
    return std::make_unique<juce::FileChooser>(title, chooserStartFolder(), patterns,
                                               systemChooserWhereThereIsOne, packagesAsFolders,
                                               &dialogHostOf(owner));
}

void launchFileChooser(juce::FileChooser& chooser, int flags,
                       std::function<void(const juce::FileChooser&)> onChosen) {
    chooser.launchAsync(flags, [onChosen = std::move(onChosen)](const juce::FileChooser& answered) {
        rememberFolderOf(answered);
        if (onChosen)
            onChosen(answered);
    });
}

} // namespace Kivo
