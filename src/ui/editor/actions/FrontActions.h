/// What the front panel does with the messages of the preset worker, the preset catalogue, the
/// librarian and the preset menu: the loading bar, the like mark, saving the sound under its own
/// name into the user's folder or a content folder, and going back to the stored preset. For the
/// message thread.
#pragma once

#include "ui/editor/FrontPanel.h"

class EditorContext;

namespace Kivo {

class FrontActions final : public FrontActionHandler {
public:
    FrontActions(EditorContext& editor, PluginEditor_Front& front);

    void handle(const juce::String& message) override;

    /// The folder row that the current librarian has selected; an empty entry unless exactly one
    /// is.
    GUI_LibrarianBase::FolderEntry getSelectedFolderEntry();
    /// Exactly one folder of the content library is selected, so that the sound can be saved
    /// into it.
    bool isContentFolderSelected();

private:
    void showProgress();
    void hideProgress();
    void showLiked();
    void saveToUserFolder();
    void saveToContentFolder(bool bank);
    void reportSaveError(const juce::String& message);
    void revert();

    EditorContext& editor;
    PluginEditor_Front& front;
};

} // namespace Kivo
