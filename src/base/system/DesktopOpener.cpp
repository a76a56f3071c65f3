#include "base/system/DesktopOpener.h"

namespace Kivo {

bool openWithDesktop(const juce::String& target) {
    if (target.isEmpty())
        return false;
    juce::ChildProcess opener;
    return opener.start(juce::StringArray{"xdg-open", target}, 0);
}

bool showInFileManager(const juce::File& file) {
    const auto folder = file.isDirectory() ? file : file.getParentDirectory();
    return folder.isDirectory() && openWithDesktop(folder.getFullPathName());
}

} // namespace Kivo
