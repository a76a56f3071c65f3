/// What the front panel does with the messages of the preset worker, the preset catalogue, the
/// librarian and the preset menu: the loading bar, the like mark, saving the sound under its own
/// name into the user's folder or a content folder, and going back to the stored preset. For the
/// message thread.
#pragma once

#include "model/preset/PresetSections.h"
#include "ui/editor/FrontPanel.h"

#include <optional>

class EditorContext;

namespace Kivo {

struct ExpansionInfo;

/// The preset name's tooltip: the pack's name, the preset's name, its author, and the name that it
/// was first loaded under when that says more.
juce::String describePreset(const PROPERTIES_PRESET& properties,
                            const std::optional<ExpansionInfo>& pack);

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
    /// The same, for a folder of the user's making, which no installed pack lists.
    bool isEditableContentFolderSelected();

private:
    void showProgress();
    void hideProgress();
    void showLiked();
    void showProperties();
    void saveToUserFolder();
    void saveToContentFolder(bool bank);
    void reportSaveError(const juce::String& message);
    void reportLoadError(const juce::String& reason);
    void revert();

    EditorContext& editor;
    PluginEditor_Front& front;
};

} // namespace Kivo
