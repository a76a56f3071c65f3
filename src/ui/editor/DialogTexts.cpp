/*
 * Holds the dialog texts as one literal in the format that juce::LocalisedStrings parses, a quoted
 * key, an equals sign and a quoted text on each line, and installs them as the process-wide table.
 * A lookup of "plb_delete_h" then gives "Delete preset". Placeholders such as {name} go into the
 * table as written; nothing here fills them in. The literal is raw, so a \n in it is still a
 * backslash and a letter until the parser turns it into a line break, and a closing parenthesis
 * directly before a quote would end the literal early.
 */
#include "ui/editor/DialogTexts.h"

#include "ui/widgets/presets/GUI_PresetListbox.h"

#include <juce_core/juce_core.h>

namespace {

/// Words between asterisks are shown emphasised; "{plugin}" becomes the product's name.
constexpr char builtInTexts[] = R"(
"no_lib_h" = "No library found"
"no_lib_b" = "The library for Lumar isn't installed.\n\nPlease use the *Kivo Cloud* app to install it."

"plb_delete_h" = "Delete preset"
"plb_delete_b" = "Are you sure you want to delete the preset\n*{name}*?"

"plb_delete_sample_h" = "Delete sample"
"plb_delete_sample_b" = "Are you sure you want to delete the sample\n*{name}*?"

"plb_rename_error_h" = "Rename preset"
"plb_rename_error_b" = "Preset names can not be empty and can not contain any of the following characters:\n\n\" # @ , ; : < > * ^ | ? \ /"

"update_needed_h" = "Update needed"
"update_needed_b" = "Lumar must be updated to use the preset *{name}*!\n\nThere will be *no sound*!\n\nPlease use the *Kivo Cloud* app to update Lumar."

"out_of_memory_h" = "Out of memory"
"out_of_memory_b" = "There is not enough free memory to load the preset *{name}*!\n\nThere will be *no sound*!\n\nPlease close all unneccessary apps or upgrade your computer."

"unknown_expansion_h" = "Unknown expansion"
"unknown_expansion_b" = "The expansion for the preset *{name}* is not installed!\n\nThere will be *no sound*!\n\nPlease use the *Kivo Cloud* app to install any expansion you own."

"missing_expansion_h" = "Missing expansion"
"missing_expansion_b" = "The expansion for the preset *{name}* is not installed!\n\nThere will be *no sound*!\n\nPlease use the *Kivo Cloud* app to install *{exp}*."

"file_missing_h" = "File missing"
"file_missing_b" = "A file for the preset *{name}* is missing!\n\nThere will be *no sound*!\n\nPlease use the *Kivo Cloud* app to verify and repair your installed expansions."

"file_missing_exp_h" = "File missing"
"file_missing_exp_b" = "A file for the preset *{name}* is missing!\n\nThere will be *no sound*!\n\nPlease use the *Kivo Cloud* app to verify and repair *{exp}*."

"file_corrupt_h" = "File corrupt"
"file_corrupt_b" = "A file for the preset *{name}* is corrupt!\n\nThere will be *no sound*!\n\nPlease use the *Kivo Cloud* app to verify and repair your installed expansions."

"plugin_out_of_date_h" = "Newer version in use"
"plugin_out_of_date_b" = "A newer version of {plugin} has been used on this computer.\n\nPlease use the *Kivo Cloud* app to update {plugin}, so that it can open the presets made with it."

"fx_unknown_format_h" = "Load FX error"
"fx_unknown_format_b" = "The FX preset *{name}* has an unknown or invalid format!"

"fx_load_error_h" = "Load FX error"
"fx_load_error_b" = "The preset *{name}* could not be loaded!"

"fx_save_error_h" = "Save preset error"
"fx_save_error_b" = "The preset could not be saved!"

"preset_load_error_h" = "Load preset error"
"preset_load_error_b" = "{reason}"

"tg_old_format_h" = "Load trancegate preset"
"tg_old_format_b" = "The trancegate preset *{name}* was created using an old version of Lumar 2.\n\nPlease re-save using the latest version of Lumar 2 to be able to import it into Lumar 5!"

"tg_unknown_format_h" = "Load preset error"
"tg_unknown_format_b" = "The trancegate preset *{name}* has an unknown or invalid format!"

"tg_load_error_h" = "Load preset error"
"tg_load_error_b" = "The preset *{name}* could not be loaded!"

"tg_save_error_h" = "Save preset error"
"tg_save_error_b" = "The preset could not be saved!"

"arp_old_format_h" = "Load arpeggiator preset"
"arp_old_format_b" = "The arpeggiator preset *{name}* was created using a very old version of Lumar 2.\n\nPlease re-save using the latest version of Lumar 2 to be able to load it into Lumar 5!"

"arp_unknown_format_h" = "Load preset error"
"arp_unknown_format_b" = "The arpeggiator preset *{name}* has an unknown or invalid format!"

"arp_load_error_h" = "Load preset error"
"arp_load_error_b" = "The preset *{name}* could not be loaded!"

"arp_save_error_h" = "Save preset error"
"arp_save_error_b" = "The preset could not be saved!"
)";

} // namespace

namespace DialogTexts {

void installUnlessPresent() {
    // The mappings belong to the process, not to one editor, so a second editor opened in the same
    // host finds the first one's table and leaves it. Replacing it would also delete the old
    // table, since JUCE owns the current one. Test and installation are separate steps without a
    // lock, which is why both must stay on the message thread.
    if (juce::LocalisedStrings::getCurrentMappings() != nullptr)
        return;
    // The flag makes the keys ignore case. JUCE's lookup hands back the key itself when it finds
    // no entry, so a mistyped key shows as its own name instead of failing.
    auto table = std::make_unique<juce::LocalisedStrings>(builtInTexts, true);
    // Added before the table is installed, so that no lookup meets it without the kit's texts, and
    // while the local pointer still owns it.
    Kivo::GUI_PresetListbox::addDefaultTranslations(*table);
    // JUCE takes ownership of the table here and deletes it when another replaces it; release
    // keeps the unique_ptr from deleting it as well.
    juce::LocalisedStrings::setCurrentMappings(table.release());
}

} // namespace DialogTexts
