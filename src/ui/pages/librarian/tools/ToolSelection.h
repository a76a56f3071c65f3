/// What the content tools take from the librarian's folder selection when its menu opens, and
/// which of them that selection allows. For the message thread.
#pragma once

#include "ui/editor/roles/LibrarianBase.h"

namespace Kivo::Librarian {

struct ToolSelection {
    /// The selected rows of the user's and of the content's folders, without their kind: "User
    /// presets/..." for the user's, the folder below "Presets" for the content's.
    juce::StringArray folders;
    /// The same for the content's rows alone.
    juce::StringArray contentFolders;
    /// Something is selected, and every row is a folder of presets that holds some.
    bool usable = false;
    /// A row of the user's folders is among them.
    bool anyUserFolder = false;
    /// The first selected row's id.
    juce::String firstId;

    static ToolSelection of(const GUI_LibrarianBase& librarian);

    bool single() const { return folders.size() == 1 && usable; }
    bool canReveal() const { return single(); }
    bool canGeneratePreviews() const { return !folders.isEmpty() && usable; }
    /// The clean-up and the check work on content packs alone.
    bool canProcessExpansion() const { return single() && !anyUserFolder; }
    bool canCheck() const { return usable && !anyUserFolder; }
};

} // namespace Kivo::Librarian
