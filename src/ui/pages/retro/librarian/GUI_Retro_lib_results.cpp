// The right list of the retro browser: the presets of the chosen folders under their category or
// date separators, loads and previews by click and key, the row menu, the inline rename and the
// delete.

#include "base/system/DesktopOpener.h"
#include "base/text/DisplayText.h"
#include "library/catalogue/PresetNameCache.h"
#include "model/tables/PresetCategories.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogService.h"
#include "ui/graphics/Fonts.h"
#include "ui/pages/retro/librarian/GUI_Retro_Librarian.h"
#include "ui/pages/retro/widgets/RetroHeaders.h"
#include "ui/parts/librarymodel/FolderGroups.h"
#include "ui/parts/librarymodel/PresetNames.h"
#include "ui/parts/librarymodel/ResultOrder.h"
#include "ui/widgets/text/TextEditorEx.h"

using namespace Kivo;
namespace L = Kivo::Librarian;

namespace retro {
namespace {

// Entry ids start with a kind prefix of this length, tested with startsWith. What follows it is
// read by cutting this many characters off the front.
constexpr int prefixLength = PresetKind::prefixLength;
constexpr int headerHeight = 28;
// Length of the category code as an int, for the juce::String calls. One separator character
// follows the code, so the bare name starts at codeLength + 1.
constexpr int codeLength = int(categoryCodeLength);

// An id without a slash comes back whole, since JUCE returns the full string when the text is not
// found.
juce::String itemName(const juce::String& id) {
    return id.fromLastOccurrenceOf("/", false, false);
}

// A bookmark id is the prefix, the list name, a slash and the preset's relative path. After the
// prefix, "Live/Bank/Pad" gives "Live".
juce::String listNameOf(const juce::String& bookmarkId) {
    return bookmarkId.substring(prefixLength).upToFirstOccurrenceOf("/", false, false);
}

} // namespace

GUI_Retro_lib_results::GUI_Retro_lib_results(GUI_Retro_Librarian& owner)
    : librarian(owner), sortToggle(std::make_unique<GUI_RetroHeaderButton_catAbc>()),
      renameField(std::make_unique<TextEditorEx>()) {
    setName("presets");
    setTitle("presets");
    setModel(this);
    // The list box takes ownership of the header in setHeaderComponent, so the plain pointer kept
    // in the member must never be deleted here.
    auto owned = std::make_unique<GUI_RetroHeader>("preset");
    owned->setSize(100, headerHeight);
    header = owned.get();
    setHeaderComponent(std::move(owned));
    sortToggle->setComponentID("headerCatAbc");
    sortToggle->setTitle("sort by name");
    renameField->onReturnKey = [this] { commitRename(); };
    // While nameCheck is explaining a refused name, losing the focus does not end the rename, so
    // the field and the typed text remain for another try.
    renameField->onFocusLost = [this] {
        if (!nameCheck.isExplaining())
            endRename();
    };
    renameField->onEscapeKey = [this] { endRename(); };
}

// The toggle is a child of the list's parent, not of the list, so it is taken out there before it
// is destroyed. The list is also its own model and detaches itself while its overrides still
// exist.
GUI_Retro_lib_results::~GUI_Retro_lib_results() {
    if (auto* parent = sortToggle->getParentComponent())
        parent->removeChildComponent(sortToggle.get());
    setModel(nullptr);
}

// Places the sort toggle beside the list as a sibling, which the constructor can't do because
// there is no parent yet. The call comes on each change further up the tree too, hence the test
// against the current parent.
void GUI_Retro_lib_results::parentHierarchyChanged() {
    GUI_Listbox::parentHierarchyChanged();
    auto* parent = getParentComponent();
    if (parent != nullptr && sortToggle->getParentComponent() != parent)
        parent->addAndMakeVisible(*sortToggle);
}

// A row out of range gives an empty path with index -1, so callers can read the path without
// checking the row first.
PresetPath GUI_Retro_lib_results::getEntry(int row) const {
    if (!juce::isPositiveAndBelow(row, int(entries.size())))
        return PresetPath({}, -1);
    return entries[size_t(row)];
}

// Compares ids exactly and returns the first match, or -1. Deferred actions use it to find their
// entry again, as row numbers may have changed since.
int GUI_Retro_lib_results::findRow(const juce::String& id) const {
    for (size_t r = 0; r < entries.size(); ++r)
        if (entries[r].path == id)
            return int(r);
    return -1;
}

// Out of range counts as not a separator, so a false result alone does not prove that the row
// exists.
bool GUI_Retro_lib_results::isSeparatorRow(int row) const {
    return juce::isPositiveAndBelow(row, int(entries.size())) &&
           L::isSeparator(entries[size_t(row)].path);
}

bool GUI_Retro_lib_results::isRowSelectable(int row) {
    return juce::isPositiveAndBelow(row, getNumRows()) && !isSeparatorRow(row);
}

juce::String GUI_Retro_lib_results::getNameForRow(int row) {
    return itemName(getEntry(row).path);
}

void GUI_Retro_lib_results::paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                                             bool selected) {
    // JUCE may ask for rows past the end of the list to be painted, so the range is tested before
    // entries is indexed.
    if (!juce::isPositiveAndBelow(row, getNumRows()))
        return;
    const auto& id = entries[size_t(row)].path;
    const float h = float(getRowHeight());
    // The rename field uses the same 0.9 factor, which keeps its text the size of the painted
    // name. Change both together.
    const auto font = getFontFor(*this, FontStyle::retroBrowser).withHeight(0.9f * h);
    g.setFont(font);
    const int w = width - getScrollBarInset();
    const int p = getOutlineThickness() / 2;
    const bool hovered = getHoverRow() == row;

    if (L::isSeparator(id)) {
        const auto label = L::separatorLabel(id);
        g.setColour(getTextColours(false, false).second.withMultipliedAlpha(0.75f));
        // Each line ends 10 pixels from the centred label. With w 300 and a label 80 wide, side is
        // (300 - 80) / 2 - 10 = 100, so the lines cover 0 to 100 and 200 to 300. A label too wide
        // for that gets no lines.
        const float side = std::max(
            0.0f, (float(w) - juce::GlyphArrangement::getStringWidth(font, label)) * 0.5f - 10.0f);
        const float y = float(height) * 0.5f - 0.5f;
        g.fillRect(juce::Rectangle<float>(0.0f, y, side, 1.0f));
        g.fillRect(juce::Rectangle<float>(float(w) - side, y, side, 1.0f));
        g.drawText(label, 0, 0, w, height, juce::Justification::centred, true);
        return;
    }

    paintRowBackground(g, w, height, selected, hovered);
    const auto name = itemName(id);
    const int areaWidth = std::max(0, w - 2 * p);
    if (!id.startsWith(PresetKind::history)) {
        g.setColour(getTextColours(selected, hovered).second);
        g.drawText(name, p, 0, areaWidth, height, juce::Justification::centredLeft, true);
        return;
    }
    // In a history id the character right after the prefix decides the strength: "E" draws the
    // name and time in full, anything else at 0.3.
    const float alpha = id.substring(prefixLength, prefixLength + 1) == "E" ? 1.0f : 0.3f;
    g.setColour(getTextColours(selected, hovered).second.withMultipliedAlpha(alpha));
    g.drawText(name, p, 0, areaWidth, height, juce::Justification::centredLeft, true);
    // Measured with the large font, before the smaller one for the time is set. The time gets what
    // the name leaves: an area of 200 and a name of 150 leave 50, and a longer name than the area
    // leaves 0.
    const int nameWidth = juce::roundToInt(juce::GlyphArrangement::getStringWidth(font, name));
    const auto when = juce::Time(PresetPath::getHistoryTime(id));
    g.setFont(font.withHeight(0.82f * h));
    g.setColour(getNumberColours(selected, hovered).second.withMultipliedAlpha(alpha));
    g.drawText(getRelativeTimeString(when, juce::Time::getCurrentTime(), false), p + nameWidth, 0,
               std::max(0, areaWidth - nameWidth), height, juce::Justification::centredRight, true);
}

juce::Component* GUI_Retro_lib_results::refreshComponentForRow(int row, bool,
                                                               juce::Component* existing) {
    // The empty component covers the separator row and takes the mouse clicks, so they do not
    // reach the row beneath. The painting still comes from paintListBoxItem.
    if (isSeparatorRow(row))
        return existing != nullptr ? existing : new juce::Component();
    // JUCE hands over ownership of the existing component, so it must be either returned or
    // deleted. This frees one left from when the row showed a separator.
    delete existing;
    return nullptr;
}

juce::String GUI_Retro_lib_results::getTooltipForRow(int row) {
    if (!isRowSelectable(row))
        return {};
    const auto id = getEntry(row).path;
    if (!id.startsWith(PresetKind::history))
        return {};
    // A history entry is only a reference; the expansion name is looked up from the parent of the
    // preset it resolves to.
    const auto resolved = PresetPath::resolveListEntry(PresetPath(id)).path;
    const auto when = juce::Time(PresetPath::getHistoryTime(id));
    // %e pads a one-digit day with a space, so "Mar  5" is reduced to "Mar 5".
    return PresetNameCache::getExpansionName(PresetPath::getParentId(resolved)) + "\n" +
           itemName(id) + "\n#" + when.formatted("%a %b %e, %Y - %X").replace("  ", " ");
}

void GUI_Retro_lib_results::selectedRowsChanged(int) {
    // Selection changes that arrive before the librarian is ready are not stored.
    if (librarian.isReady())
        librarian.storeSelection();
}

// Clicks and keys -------------------------------------------------------------------------------

void GUI_Retro_lib_results::listBoxItemClicked(int row, const juce::MouseEvent& event) {
    if (!isRowSelectable(row))
        return;
    GUI_Listbox::listBoxItemClicked(row, event);
    // Loading and previewing take no row and work on the selection, so the clicked row must be
    // selected first.
    selectRow(row);
    if (event.mods.isPopupMenu()) {
        auto menu = buildMenu(row);
        if (menu.getNumItems() == 0)
            return;
        // The row as the target gives the menu the scale that the rows are shown at.
        auto options = juce::PopupMenu::Options()
                           .withTargetComponent(event.eventComponent)
                           .withMousePosition();
        // With the plugin editor as parent, the menu opens inside that window instead of as a
        // desktop window of its own.
        if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
            options = options.withParentComponent(window);
        menu.showMenuAsync(options);
        return;
    }
    // The preference decides what one click does; a double click loads in both cases.
    if (librarian.getPreferences().singleClickPresetLoad)
        librarian.loadSelectedPreset();
    else
        librarian.previewSelectedPreset();
}

void GUI_Retro_lib_results::listBoxItemDoubleClicked(int row, const juce::MouseEvent& event) {
    GUI_Listbox::listBoxItemDoubleClicked(row, event);
    librarian.loadSelectedPreset();
}

bool GUI_Retro_lib_results::keyPressed(const juce::KeyPress& key) {
    // The right arrow loads the selection and is consumed before the list box can handle it.
    if (key == juce::KeyPress::rightKey) {
        librarian.loadSelectedPreset();
        return true;
    }
    // The base class moves the selection, so it is compared before and after. Pressing up on the
    // first preset moves nothing and starts no preview.
    const int before = getSelectedRow();
    const bool used = GUI_Listbox::keyPressed(key);
    if (!librarian.getPreferences().singleClickPresetLoad && getSelectedRow() != before)
        librarian.previewSelectedPreset();
    return used;
}

juce::var GUI_Retro_lib_results::getDragSourceDescription(const juce::SparseSet<int>& rows) {
    // Ids are quoted and joined by commas: two rows a and b give "a","b".
    juce::StringArray ids;
    for (int i = 0; i < rows.size(); ++i)
        ids.add(getEntry(rows[i]).path.quoted());
    return ids.joinIntoString(",");
}

// The menu --------------------------------------------------------------------------------------

juce::PopupMenu GUI_Retro_lib_results::buildMenu(int row) {
    juce::PopupMenu menu;
    if (!isRowSelectable(row))
        return menu;
    menu.setLookAndFeel(&getLookAndFeel());
    const auto id = getEntry(row).path;
    // For a bookmark or history row this is the preset behind the entry, while id stays the row's
    // own. Rows are found again by id; bookmarks and the default preset use the resolved path.
    const auto resolved = PresetPath::resolveListEntry(PresetPath(id));
    const bool isBookmark = id.startsWith(PresetKind::bookmark);
    auto& cache = librarian.getCatalogue();

    // Each item acts on the entry it was built for, and not at all once that is gone.
    juce::Component::SafePointer<GUI_Retro_lib_results> list(this);
    // Wraps an action so that the row is looked up at the time of the click. If the entry moved
    // from row 5 to row 8 while the menu was open, the action receives 8. The safe pointer turns
    // null if the list is deleted.
    auto onEntry = [list, id](auto action) {
        return [list, id, action] {
            if (list == nullptr)
                return;
            if (const int r = list->findRow(id); r >= 0)
                action(*list, r);
        };
    };

    menu.addItem(juce::translate("menu_rename"),
                 onEntry([](auto& l, int r) { l.renamePreset(r); }));
    menu.addItem(juce::translate("menu_delete_elip"),
                 onEntry([](auto& l, int r) { l.deletePreset(r); }));
    auto folderName = L::getFolderDisplayName(PresetPath::getParentId(resolved.path));
    if (!isBookmark) {
        // One item for each bookmark list among the folders. Without such lists the submenu is
        // empty and JUCE shows its entry disabled.
        juce::PopupMenu lists;
        const auto path = PresetPath::getRelativePath(resolved.path);
        for (const auto& folder : librarian.getFolders().rows) {
            if (!folder.id.startsWith(PresetKind::bookmark))
                continue;
            // This name hides the safe pointer of the same name, but onEntry already holds its own
            // copy of that. List "Live" and path "Bank/Pad" make "Live/Bank/Pad"; a list that
            // already has the bookmark is shown disabled.
            const auto list = folder.id.substring(prefixLength);
            const auto bookmark = list + "/" + path;
            lists.addItem(list, !cache.isBookmarked(bookmark), false,
                          onEntry([bookmark](auto& l, int) { l.librarian.addBookmark(bookmark); }));
        }
        menu.addSeparator();
        menu.addSubMenu(TRANS("Add to bookmarks"), lists);
    } else {
        const auto list = listNameOf(id);
        menu.addItem("Remove from bookmarks [ " + list + " ]",
                     onEntry([](auto& l, int r) { l.removeFromBookmarks(r); }));
        // Skips the prefix, the list name and its slash, then takes the first folder. After the
        // prefix, "Live/Bank/Pad" leaves "Bank/Pad" and so "Bank".
        folderName =
            id.substring(prefixLength + list.length() + 1).upToFirstOccurrenceOf("/", false, false);
    }
    menu.addSeparator();
    menu.addItem("Select folder [ " + folderName + " ]",
                 onEntry([](auto& l, int r) { l.selectFolder(r); }));
    menu.addItem(TRANS("Show in file manager..."),
                 onEntry([](auto& l, int r) { l.revealPreset(r); }));
    const auto resolvedId = resolved.path;
    const bool isDefault = librarian.getPreferences().defaultPreset.get() == resolvedId;
    menu.addItem(
        TRANS("Load as default preset"), true, isDefault, onEntry([resolvedId](auto& l, int) {
            // The preference is read again at the click, not taken from the tick. Choosing the
            // current default clears it; another preset replaces it.
            auto& preferences = l.librarian.getPreferences();
            preferences.defaultPreset.set(
                preferences.defaultPreset.get() == resolvedId ? juce::String() : resolvedId);
            preferences.save();
        }));
    return menu;
}

void GUI_Retro_lib_results::revealPreset(int row) {
    const auto file = PresetPath::getPresetFile(PresetPath::resolveListEntry(getEntry(row)).path);
    if (!showInFileManager(file))
        librarian.showError("Show in file manager",
                            "The folder of the preset \"" + file.getFileNameWithoutExtension() +
                                "\" can not be shown: it is gone, or no file manager answers.");
}

void GUI_Retro_lib_results::removeFromBookmarks(int row) {
    const auto id = getEntry(row).path;
    // What is passed on has the list/path form that addBookmark receives, without the kind prefix.
    if (id.startsWith(PresetKind::bookmark))
        librarian.removeBookmark(id.substring(prefixLength));
}

void GUI_Retro_lib_results::selectFolder(int row) {
    librarian.selectFolderOf(getEntry(row));
}

// Rename ----------------------------------------------------------------------------------------

bool GUI_Retro_lib_results::isRenaming() const {
    // renamePreset sets the id and shows the field, and endRename undoes both. Both must hold for
    // a Return to be acted on.
    return renameId.isNotEmpty() && renameField->getParentComponent() == this;
}

void GUI_Retro_lib_results::renamePreset(int row) {
    if (!isRowSelectable(row))
        return;
    const auto id = getEntry(row).path;
    const auto name = itemName(PresetPath::getRelativePath(id));
    // A name without a code (a preset added since the last scan) is shown whole.
    const bool coded = hasCategoryPrefix(name.toStdString());
    // Keeps the code out of the editable text; commitRename puts it back when it builds the new
    // file name.
    renameCode = coded ? name.substring(0, codeLength) : juce::String("--");
    renameId = id;
    const auto r = getRowPosition(row, true);
    const float h = float(getRowHeight());
    const auto font = getFontFor(*this, FontStyle::retroBrowser).withHeight(0.9f * h);
    // The typed text starts where the name after the code was drawn, the code left beside it.
    const int textX = getOutlineThickness() / 2;
    // Measures the code together with the separator after it. If that is 24 wide and textX is 6,
    // the field starts 30 pixels into the row.
    const int left = textX + (coded ? juce::roundToInt(juce::GlyphArrangement::getStringWidth(
                                          font, name.substring(0, codeLength + 1)))
                                    : 0);
    const auto [background, text] = getTextColours(true, false);
    auto& field = *renameField;
    field.setColour(juce::TextEditor::textColourId, text);
    // Opaque, so that the row's own text does not show through.
    field.setColour(juce::TextEditor::backgroundColourId,
                    findColour(Colour::groupBackground, true).overlaidWith(background));
    field.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    field.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    field.setText(coded ? name.substring(codeLength + 1) : name, false);
    field.setFont(font);
    field.applyFontToAllText(font);
    // The field reaches 2 pixels above and below the row. For a row of 20 the font is 18 and the
    // field 24, so the indent is 3 and the text starts 1 pixel below the row's top, as centred
    // text does.
    const int fieldHeight = r.getHeight() + 4;
    field.setIndents(0, std::max(0, (fieldHeight - juce::roundToInt(font.getHeight())) / 2));
    field.setBounds(r.getX() + left, r.getY() - 2,
                    std::max(0, r.getWidth() - getScrollBarInset() - left - textX), fieldHeight);
    // The field must be on screen before it can take the keyboard focus, so it is added first.
    addAndMakeVisible(field);
    field.useStandardFocusOnClick();
    field.grabKeyboardFocus();
    field.selectAll();
}

void GUI_Retro_lib_results::endRename() {
    if (renameId.isEmpty())
        return;
    // Cleared before the field is removed: the removal can raise the focus-lost callback, which
    // calls endRename again, and that call must find the id empty and return.
    renameId.clear();
    removeChildComponent(renameField.get());
    // Hands the focus back to the list so that the keys work on the rows again; skipped when the
    // list is not on screen.
    if (isShowing())
        grabKeyboardFocus();
}

void GUI_Retro_lib_results::commitRename() {
    if (!isRenaming())
        return;
    // The callback lets the check ask whether this rename is still going on. An empty result means
    // that there is no usable name.
    const auto checked =
        nameCheck.check(*renameField, librarian.getDialogs(), [this] { return isRenaming(); });
    if (!checked)
        return; // the field stays open
    const auto oldId = renameId;
    // The entry may have left the list while the name was typed; then the rename ends without
    // touching a file.
    if (findRow(oldId) < 0) {
        endRename();
        return;
    }
    const auto newId =
        L::makeRenamedId(oldId, L::makeRenamedFileName(itemName(oldId), *checked, renameCode));
    // A name that differs only in upper and lower case counts as unchanged. After a successful
    // rename the stored id follows the new one, so a second Return finds the renamed row instead
    // of ending the rename.
    if (!newId.equalsIgnoreCase(oldId) &&
        librarian.renamePreset(PresetPath(oldId), PresetPath(newId)))
        renameId = newId; // the field stays until it loses focus
}

// Delete ----------------------------------------------------------------------------------------

void GUI_Retro_lib_results::deletePreset(int row) {
    if (!isRowSelectable(row))
        return;
    const auto id = getEntry(row).path;
    const auto resolved = PresetPath::resolveListEntry(PresetPath(id));
    juce::Component::SafePointer<GUI_Retro_lib_results> list(this);
    librarian.getDialogs().showLocalisedDialog(
        "lib_delete", "button_delete",
        [list, id, resolved](int answer) {
            // The answer can come after the list has changed or gone, so both the list and the
            // entry are checked again. The resolved path is passed on, so for a bookmark or
            // history row the preset itself is deleted.
            if (answer == 1 && list != nullptr && list->findRow(id) >= 0)
                list->librarian.deletePreset(resolved);
        },
        !librarian.confirmsFileOperations(),
        {{"name", itemName(resolved.path)}, {"folder", PresetPath::getFolderName(resolved.path)}});
}

} // namespace retro
