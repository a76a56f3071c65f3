#include "ui/dialogs/DialogHost.h"

#include "ui/skin/SkinSupport.h"

namespace Kivo {

juce::Component& dialogHostOf(juce::Component& origin) {
    if (auto* root = dynamic_cast<SkinSupport*>(&origin))
        return *root;
    if (auto* root = origin.findParentComponentOfClass<SkinSupport>())
        return *root;
    return *origin.getTopLevelComponent();
}

std::unique_ptr<juce::FileChooser> makeFileChooser(juce::Component& owner,
                                                   const juce::String& title,
                                                   const juce::File& folder,
                                                   const juce::String& patterns) {
    constexpr bool systemChooserWhereThereIsOne = true;
    constexpr bool packagesAsFolders = false;
    return std::make_unique<juce::FileChooser>(title, folder, patterns,
                                               systemChooserWhereThereIsOne, packagesAsFolders,
                                               &dialogHostOf(owner));
}

} // namespace Kivo
