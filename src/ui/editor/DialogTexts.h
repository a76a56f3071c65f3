/// The texts of the editor's dialogs and start-up notices: for a key K, K + "_h" is a dialog's
/// title and K + "_b" its message. For the message thread.
#pragma once

namespace DialogTexts {

/// Installs the built-in texts, with the kit's own, as the process's translations, unless a table
/// is installed already. Keys compare ignoring case.
void installUnlessPresent();

} // namespace DialogTexts
