/*
 * Shows file paths as rows, where a row number is an index into the copy made by the last `reload`
 * and goes stale when the next one replaces it. What outlives a click therefore holds a file: menu
 * actions look their path up again, a rename keeps it in `renaming`, and the delete dialog
 * captures it. `startRename` lays a text field over the row, and `commitRename` or `closeRename`
 * ends it. Renaming and deleting change the disk first, then tell the owner through `onRename` or
 * `onDelete`.
 */
#include "ui/widgets/presets/GUI_PresetListbox.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "library/PresetPath.h"
#include "ui/dialogs/DialogService.h"
#include "ui/dialogs/Modal.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Kivo {
namespace {

constexpr float fieldFontHeight = 12.0f;
constexpr int fieldRise = 3, fieldExtraHeight = 4; // pixels around the row it covers
constexpr float unselectedIconAlpha = 0.5f;

/// The kit's texts in the form of a translation file, and those of the list's own dialogs, which
/// the product's table may word otherwise.
constexpr char defaultTexts[] = R"(
"button_ok" = "OK"
"button_delete" = "Cancel | Delete"
"menu_delete" = "Delete"
"menu_delete_elip" = "Delete..."
"menu_rename" = "Rename..."
"lib_folder_new_bookmarks" = "Create new bookmark folder"
"lib_folder_rename" = "Rename bookmark folder"
"lib_folder_fav" = "Add to favorites"
"lib_folder_unfav" = "Remove from favorites"
"lib_delete_h" = "Delete preset"
"lib_delete_b" = "Are you sure you want to delete the preset\n*{name}* from *{folder}*?"
"lib_exp_clear" = "Clear History"
"lib_exp_new" = "New Folder"
"lib_exp_rename" = "Rename"
"prs_overwrite_h" = "Overwrite preset"
"prs_overwrite_b" = "Are you sure you want to overwrite the preset\n*{name}*?"
"button_overwrite" = "Cancel | Overwrite"
"corrupted_h" = "Corrupted preset"
"corrupted_b" = "The preset *{name}* contains corrupted data and can not be loaded!"
"future_format_h" = "Future preset"
"future_format_b" = "The preset *{name}* is for a future version of {plugin} and can not be loaded!"
"user_folder_access_h" = "Write error"
"user_folder_access_b" = "{plugin} does not have write access to *{file}*.\n\nPlease fix file permissions and restart {plugin}."
"update_available_h" = "Update available"
"update_available_b" = "There is an update for {plugin} available [ *version {version}* ].\n\nPlease close *{host}* and use the *Kivo Cloud* app to update {plugin}."
"crashreport_h" = "Upload crash report"
"crashreport_b" = "A crash report from your DAW has been found that was potentially caused by {plugin}. Would you like to anonymously share this crash report with Kivo so it can be analyzed?\n\nIf you are experiencing regular crashes, please contact support for assistance."
"crashreport_button" = "Never | No | Yes | Always"
"plb_delete_h" = "Delete preset"
"plb_delete_b" = "Are you sure you want to delete the preset\n*{name}*?"
"plb_rename_error_h" = "Rename preset"
"plb_rename_error_b" = "Preset names can not be empty and can not contain any of the following characters:\n\n\" # @ , ; : < > * ^ | ? \ /"
)";

} // namespace

GUI_PresetListbox::GUI_PresetListbox(DialogService& dialogService, const juce::String& name,
                                     int maxNameLength)
    : dialogs(dialogService) {
    setName(name);
    setModel(this);
    setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    renameField.setInputRestrictions(maxNameLength);
    renameField.setFontFollowsHeight(false);
    renameField.onReturnKey = [this] { commitRename(); };
    renameField.onEscapeKey = [this] { closeRename(); };
    renameField.onFocusLost = [this] {
        // The error dialog takes the focus and leaves the field open for another try.
        if (!Modal::isAnyOpen())
            closeRename();
    };
}

void GUI_PresetListbox::reload() {
    rows = files ? files() : juce::StringArray();
    // Looked up once per refresh, so that painting a row touches no disk.
    const auto root = Paths::userFolder();
    userPresets = root.isDirectory() ? root.getChildFile(PresetNames::userFolder) : juce::File();
    refresh();
}

// A row out of range, -1 included, gives an empty file, which the other methods take as nothing to
// act on.
juce::File GUI_PresetListbox::getFile(int row) const {
    return juce::isPositiveAndBelow(row, rows.size()) ? juce::File(rows[row]) : juce::File();
}

// Counts files at any depth below the folder. Without a user folder nothing is a user preset, so
// no row offers the menu.
bool GUI_PresetListbox::isUserPreset(const juce::File& file) const {
    return userPresets != juce::File() && file.isAChildOf(userPresets);
}

juce::String GUI_PresetListbox::getDisplayName(int row) const {
    const auto name = getFile(row).getFileNameWithoutExtension();
    return toDisplayName ? toDisplayName(name) : name;
}

// The plain file name, without the `toDisplayName` conversion that the painted text goes through.
juce::String GUI_PresetListbox::getNameForRow(int row) {
    return getFile(row).getFileNameWithoutExtension();
}

void GUI_PresetListbox::paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                                         bool selected) {
    if (!juce::isPositiveAndBelow(row, rows.size()))
        return;
    const int rowWidth = width - getScrollBarInset();
    const bool hovered = row == getHoverRow();
    paintRowBackground(g, rowWidth, height, selected, hovered);

    const auto file = getFile(row);
    // Centres the icon in a square as wide as the row is high: a height of 24 gives 12 - 8 = 4 on
    // both axes. The text starts after that square.
    const float corner = float(height) / 2 - iconSize / 2;
    g.setColour(findColour(Colour::text).withAlpha(selected ? 1.0f : unselectedIconAlpha));
    g.fillPath(
        getIconImage(isUserPreset(file) ? Icons::boreal_solidUser : Icons::boreal_solid_dice_d6, 0,
                     {corner, corner, float(iconSize), float(iconSize)}));

    const int x = int(getOutlineThickness() / 2) + height;
    paintRowText(getDisplayName(row), g, x, rowWidth - x, height, selected, false, hovered, -1, 0,
                 Colour::text);
}

juce::PopupMenu GUI_PresetListbox::makeRowMenu(int row) {
    juce::PopupMenu menu;
    const auto file = getFile(row);
    // An empty menu tells `listBoxItemClicked` to open none. This is also where factory presets
    // are kept from being renamed or deleted, since `startRename` and `deleteFile` test just for
    // an existing row and expect a user preset.
    if (file == juce::File() || !isUserPreset(file))
        return menu;
    menu.setLookAndFeel(&getLookAndFeel());
    // The actions hold the file: a rescan may move it to another row before one is chosen.
    juce::Component::SafePointer<GUI_PresetListbox> self(this);
    // Wraps a member function that takes a row into a menu action. The path is looked up when the
    // action runs, and nothing happens if it has left the rows or the list was deleted while the
    // menu was open.
    const auto onFile = [self, path = file.getFullPathName()](auto action) {
        return [self, path, action] {
            if (self == nullptr)
                return;
            if (const int at = self->rows.indexOf(path); at >= 0)
                (self.getComponent()->*action)(at);
        };
    };
    menu.addItem(juce::translate("menu_rename"), onFile(&GUI_PresetListbox::startRename));
    menu.addItem(juce::translate("menu_delete_elip"), onFile(&GUI_PresetListbox::deleteFile));
    return menu;
}

void GUI_PresetListbox::listBoxItemClicked(int row, const juce::MouseEvent& event) {
    GUI_Listbox::listBoxItemClicked(row, event);
    if (!event.mods.isPopupMenu())
        return;
    auto menu = makeRowMenu(row);
    if (menu.getNumItems() == 0)
        return;
    // Returns at once; the choice arrives later through the actions. With the editor as parent the
    // menu opens inside it rather than as a desktop window of its own.
    menu.showMenuAsync(
        juce::PopupMenu::Options()
            .withParentComponent(findParentComponentOfClass<juce::AudioProcessorEditor>())
            .withTargetComponent(getComponentForRowNumber(row)));
}

void GUI_PresetListbox::startRename(int row) {
    // The file is remembered, not the row, so a reload while the field is open does not change
    // what gets renamed.
    renaming = getFile(row);
    if (renaming == juce::File())
        return;
    const auto area = getRowPosition(row, true);
    const int h = getRowHeight();
    // Leaves the icon's square free and stands out a little above and below the row: at a row
    // height of 25 the field starts 24 pixels in, 3 above the row, and is 29 high.
    renameField.setBounds(area.getX() + h - 1, area.getY() - fieldRise,
                          std::max(area.getWidth() - h, 0), h + fieldExtraHeight);
    renameField.setText(getDisplayName(row), false);
    renameField.applyFontToAllText(getFontFor(*this, FontWeight::medium, fieldFontHeight));
    addAndMakeVisible(renameField);
    renameField.useStandardFocusOnClick();
    renameField.grabKeyboardFocus();
}

void GUI_PresetListbox::closeRename() {
    // Return, Escape and a loss of focus can all lead here. Once the field is gone a further call
    // must not pull the focus back to the list.
    if (!isRenaming())
        return;
    removeChildComponent(&renameField);
    grabKeyboardFocus();
}

void GUI_PresetListbox::commitRename() {
    const auto typed = renameField.getText().trim();
    // Illegal characters are stripped here just to detect them: "A/B" becomes "AB", differs from
    // what was typed, and is refused below rather than altered silently.
    const auto legal = juce::File::createLegalFileName(typed).trim();
    // The typed text is a display name, so it is converted back before the old extension is added.
    // The preset stays in its folder.
    const auto target = renaming.getParentDirectory().getChildFile(
        (fromDisplayName ? fromDisplayName(legal) : legal) + renaming.getFileExtension());
    // An unchanged name must skip the test for an existing file, which would find the preset
    // itself; it then just closes the field.
    const bool changed = target != renaming;
    // Another preset of that name is never replaced.
    if (typed.isEmpty() || typed != legal || (changed && target.exists())) {
        renameField.setText(typed, false);
        dialogs.showLocalisedDialog("plb_rename_error", "OK");
        return;
    }
    if (changed) {
        // On failure the field stays open with the typed name, and the owner is not told.
        if (!renameFile(renaming.getFullPathName(), target.getFullPathName())) {
            Logging::log("Could not rename " + renaming.getFullPathName(), LogLevel::error);
            return;
        }
        // Called after the file has moved, with names that include the extension. The owner may
        // reload the list from here, so row numbers from before no longer hold, and the selection
        // is dropped next.
        if (onRename)
            onRename(renaming.getFileName(), target.getFileName());
        deselectAllRows();
        repaintRows();
    }
    closeRename();
}

void GUI_PresetListbox::deleteFile(int row) {
    const auto file = getFile(row);
    if (file == juce::File())
        return;
    juce::Component::SafePointer<GUI_PresetListbox> self(this);
    // Runs when the dialog is answered, by which time the list may be gone or its rows replaced;
    // hence the captured file and the guarded pointer.
    const auto onResult = [self, file](int button) {
        // The second label of "button_delete", counted from 0.
        constexpr int deleteButton = 1;
        if (button != deleteButton || self == nullptr)
            return;
        // The namespace is needed: plain `deleteFile` would name the member, which takes a row.
        if (!Kivo::deleteFile(file.getFullPathName())) {
            Logging::log("Could not delete " + file.getFullPathName(), LogLevel::error);
            return;
        }
        // The owner comes first, so that it can bring its file source up to date before `reload`
        // copies from it.
        if (self->onDelete)
            self->onDelete(file.getFileName());
        self->deselectAllRows();
        self->reload();
        self->repaintRows();
    };
    // The flag is the inverse of the setting: it is true when no question is wanted.
    dialogs.showLocalisedDialog("plb_delete", "button_delete", onResult, !confirmFileOperations(),
                                {{"name", file.getFileNameWithoutExtension()}});
}

void GUI_PresetListbox::addDefaultTranslations(juce::LocalisedStrings& table) {
    // Keys that the table already holds take the text from here, so wording that is to differ has
    // to be added afterwards.
    table.addStrings(juce::LocalisedStrings(defaultTexts, true));
}

} // namespace Kivo
