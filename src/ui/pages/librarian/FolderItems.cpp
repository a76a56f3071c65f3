/*
 * Draws the cells of the librarian's folder grid and turns clicks, menus, typed names and drops
 * into calls on the grid or the librarian. The grid hands a cell its GridEntry through setEntry(),
 * and one cell may show different entries over time, so each keeps a copy and compares by id. A
 * group header stores its state as one bit in each of two masks held by the librarian, then asks
 * the grid to update. Such work can rebuild the cells, so it is posted, or holds the grid by a
 * SafePointer instead of the cell.
 */
#include "ui/pages/librarian/FolderItems.h"

#include "base/text/DisplayText.h"
#include "library/catalogue/PresetNameCache.h"
#include "services/images/ExpansionIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/text/TextEditorEx.h"

using namespace Kivo;
using Librarian::FolderGroup;
using Librarian::GridEntry;

namespace {

constexpr int bandGap = 5;
constexpr float rowCorner = 3.0f, tileCorner = 7.0f, iconCorner = 4.0f, pillCorner = 5.0f;
constexpr int iconBox = 34, iconLeft = 3, iconInset = 8;
constexpr float tileIconInset = 0.25f; ///< of the tile's icon area, on each side
constexpr int pillWidth = 41, pillHeight = 20, pillRight = 8;
constexpr float outlineAlpha = 0.1f, dimAlpha = 0.5f;
constexpr int renameX = 57, renameY = 3, renameWidth = 200;
constexpr int maxNameLength = 128;
constexpr int buttonSize = 16, buttonTop = 17;
constexpr int addX = 200, listX = 230, iconsX = 260, expandX = 290;
constexpr float titleHeight = 18.0f;
constexpr int titleLeft = 20;

/// The icon of a kind of folder; other folders show their expansion's logo.
juce::String kindIcon(const juce::String& id) {
    if (id.startsWith("all/"))
        return Icons::all;
    if (id.startsWith(PresetKind::user))
        return Icons::boreal_solidUser;
    if (id.startsWith(PresetKind::bookmark))
        return Icons::boreal_solid_bookmark;
    if (id.startsWith(PresetKind::history))
        return Icons::boreal_history;
    return {};
}

juce::String shownName(const juce::String& id) {
    // For an "all/" id the name is simply what follows the prefix; other ids are looked up.
    return id.startsWith("all/") ? id.substring(PresetKind::prefixLength)
                                 : Librarian::getFolderDisplayName(id);
}

// Returns while the menu is still open, so its actions must not rely on the item that built it.
// With the plugin editor as parent the menu opens inside the editor's window; for a target outside
// an editor the parent is null.
void showMenuAsync(juce::PopupMenu& menu, juce::Component& target) {
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&target).withParentComponent(
        target.findParentComponentOfClass<juce::AudioProcessorEditor>()));
}

} // namespace

// Folder items ----------------------------------------------------------------------------------

GUI_LibFolders::GUI_FolderItem::GUI_FolderItem(GUI_LibFolders& grid) : owner(grid) {
    setSize(rowWidth, rowHeight);
    // Enter, move and exit do not set the hover state themselves. They ask for one later check of
    // where the pointer really is, so their order and number do not matter.
    pointer.onMove = pointer.onEnter =
        pointer.onExit = [this](const juce::MouseEvent&) { triggerAsyncUpdate(); };
}

GUI_LibFolders::GUI_FolderItem::~GUI_FolderItem() {
    cancelPendingUpdate();
    // Destroying a focused text editor can make it lose the focus, which would call finishRename()
    // on an item that is half gone.
    if (renameEditor != nullptr) {
        renameEditor->onReturnKey = nullptr;
        renameEditor->onFocusLost = nullptr;
    }
}

void GUI_LibFolders::GUI_FolderItem::setEntry(int index, const GridEntry& newEntry,
                                              bool isSelected) {
    gridIndex = index;
    entry = newEntry;
    selected = isSelected;
    setTitle(entry.id);
    // The entry also decides the size: hidden ones take no room, tiles and rows have their own
    // fixed sizes.
    if (!entry.shown)
        setSize(0, 0);
    else if (entry.tiled)
        setSize(tileWidth, tileHeight);
    else
        setSize(rowWidth, rowHeight);
    // The component may have shown another entry, under the pointer that has since gone.
    triggerAsyncUpdate();
    repaint();
}

void GUI_LibFolders::GUI_FolderItem::handleAsyncUpdate() {
    const bool over = Kivo::PointerLeaveCheck::pointerIsOver(*this);
    if (over)
        leaveCheck.watch();
    // Pointer moves arrive often; the item is painted again just when the state flips.
    if (hovered == over)
        return;
    hovered = over;
    repaint();
}

void GUI_LibFolders::GUI_FolderItem::paint(juce::Graphics& g) {
    const auto text = findColour(Colour::text, true);
    const auto alpha = selected ? 1.0f : dimAlpha;
    if (gridIndex == 0)
        g.fillAll(findColour(Colour::containerBG, true));
    const auto iconName = kindIcon(entry.id);
    // Shared by both layouts. A known kind has a vector icon: in a row's 34-pixel box the inset of
    // 8 leaves 18 pixels, while a tile insets by a quarter of the width on each side. Without an
    // icon name the logo is looked up by the folder's name, the id without its prefix.
    auto drawIcon = [&](juce::Rectangle<float> area) {
        if (iconName.isNotEmpty()) {
            g.setColour(text.withMultipliedAlpha(alpha));
            const float inset = entry.tiled ? area.getWidth() * tileIconInset : float(iconInset);
            g.fillPath(getIconImage(iconName, 0, area.reduced(inset)));
        } else {
            ExpansionIcons::getInstance()->drawIcon(g, entry.id.substring(PresetKind::prefixLength),
                                                    area.reduced(2.0f), selected || hovered,
                                                    text.withMultipliedAlpha(alpha));
        }
    };

    if (entry.tiled) {
        const auto bounds = getLocalBounds().toFloat();
        if (selected || hovered)
            drawRoundedRectangle(
                g,
                findColour(selected ? Colour::buttonsCategorySelected : Colour::browserSelected,
                           true),
                CornerMask::all, text.withMultipliedAlpha(outlineAlpha), bounds, tileCorner, 1.0f);
        // A square: a tile 100 wide gets an icon area of 84 by 84 at (8, 8), and the name takes up
        // to two lines below it.
        const auto iconArea = bounds.reduced(8.0f).withHeight(bounds.getWidth() - 16.0f);
        fillRoundedRectangle(g, findColour(Colour::containerFG, true), iconArea, iconCorner);
        drawIcon(iconArea);
        g.setColour(text);
        g.setFont(getFontFor(*this, FontStyle::normal));
        g.drawFittedText(
            shownName(entry.id),
            bounds.withTrimmedTop(iconArea.getBottom() + 4.0f).reduced(4.0f, 0.0f).toNearestInt(),
            juce::Justification::centredTop, 2);
        // A tile ends here, so it shows neither the count nor the highlight of a drag.
        return;
    }

    const auto band = getLocalBounds().withTrimmedBottom(bandGap).toFloat();
    if (selected || hovered)
        drawRoundedRectangle(
            g, findColour(selected ? Colour::browserSelected : Colour::browserHover, true),
            CornerMask::all, text.withMultipliedAlpha(outlineAlpha), band, rowCorner, 1.0f);
    if (dragOver)
        fillRoundedRectangle(g, juce::Colours::lime.withAlpha(0.5f), band, rowCorner);
    const auto box = juce::Rectangle<float>(float(iconLeft), band.getCentreY() - iconBox * 0.5f,
                                            float(iconBox), float(iconBox));
    fillRoundedRectangle(g, findColour(Colour::textbox, true), box, iconCorner);
    drawIcon(box);

    // Placed from the right: in a band 300 wide the pill runs from 251 to 292. The name starts at
    // 3 + 34 + 10 = 47 and stops 6 pixels before the pill, which leaves it 198 pixels before it is
    // shortened.
    const auto pill = juce::Rectangle<float>(band.getRight() - pillRight - pillWidth,
                                             band.getCentreY() - pillHeight * 0.5f,
                                             float(pillWidth), float(pillHeight));
    g.setColour(text.withMultipliedAlpha(alpha));
    g.setFont(getFontFor(*this, FontStyle::folders));
    const float nameLeft = box.getRight() + 10.0f;
    g.drawText(shownName(entry.id),
               juce::Rectangle<float>(nameLeft, band.getY(), pill.getX() - nameLeft - 6.0f,
                                      band.getHeight()),
               juce::Justification::centredLeft, true);
    g.drawText(formatCount(entry.count, 1000, 1, true), pill, juce::Justification::centred, false);
    outlineRoundedRectangle(g, pill, text.withMultipliedAlpha(outlineAlpha), pillCorner,
                            CornerMask::all, 1.0f);
}

void GUI_LibFolders::GUI_FolderItem::mouseUp(const juce::MouseEvent& event) {
    // The selection is updated before the menu opens, because the favourites action works on the
    // selected records, not just on the folder clicked.
    owner.selectWithModifiers(gridIndex, event.mods, true);
    if (event.mods.isPopupMenu())
        showMenu(event);
}

void GUI_LibFolders::GUI_FolderItem::showMenu(const juce::MouseEvent& event) {
    auto menu = buildMenu();
    showMenuAsync(menu, *event.eventComponent);
}

juce::PopupMenu GUI_LibFolders::GUI_FolderItem::buildMenu() {
    auto& librarian = owner.getLibrarian();
    auto& catalogue = librarian.getCatalogue();
    const auto& settings = librarian.getViewState();
    // The actions find their folder again by id: the grid may rebuild while the menu is open.
    juce::Component::SafePointer<GUI_LibFolders> grid(&owner);
    const auto id = entry.id;
    // Wraps an action on a record. The id is captured by value and looked up when the item is
    // chosen; if the grid or the folder has gone by then, nothing happens.
    auto withFolder = [grid, id](auto action) {
        return [grid, id, action] {
            if (grid == nullptr)
                return;
            const int record = Librarian::findFolder(grid->records, id);
            if (record >= 0)
                action(*grid, record);
        };
    };

    juce::PopupMenu menu;
    menu.setLookAndFeel(&owner.getLookAndFeel());
    // The history has this one action; it gets neither the folder items nor those added by the
    // view at the end.
    if (id.startsWith(PresetKind::history)) {
        menu.addItem(TRANS("Clear History"), [grid] {
            if (grid != nullptr)
                grid->clearHistory();
        });
        return menu;
    }
    const bool isAll = id.startsWith("all/");
    if (settings.flag) {
        menu.addItem(TRANS("New Folder"), [grid] {
            if (grid != nullptr)
                grid->createNewFolder();
        });
        // Offered for folders that the catalogue does not know as content. The "all/" and user
        // entries have no rename; bookmark folders get their own item below.
        if (!isAll && !catalogue.isKnownContentFolder(id) && !id.startsWith(PresetKind::user))
            menu.addItem(TRANS("Rename"),
                         withFolder([](GUI_LibFolders& g, int record) { g.startRename(record); }));
        menu.addSeparator();
    }
    menu.addItem(TRANS("Create new bookmark folder"), [grid] {
        if (grid != nullptr)
            grid->createNewBookmarkList();
    });
    if (id.startsWith(PresetKind::bookmark))
        menu.addItem(TRANS("Rename bookmark folder"),
                     withFolder([](GUI_LibFolders& g, int record) { g.startRename(record); }));
    if (id.startsWith(PresetKind::content)) {
        // The clicked folder decides the direction for the whole selection: with three folders
        // selected and a favourite one clicked, all three are removed. Both the text and the
        // action use this value, so the action does what the menu said even if the state changes
        // meanwhile.
        const bool favourite = catalogue.isFavoriteFolder(id.substring(PresetKind::prefixLength));
        menu.addItem(favourite ? TRANS("Remove from favorites") : TRANS("Add to favorites"),
                     [grid, favourite] {
                         if (grid == nullptr)
                             return;
                         auto& cache = grid->getLibrarian().getCatalogue();
                         for (const int record : grid->getSelectedRecords()) {
                             const auto name =
                                 grid->getRecord(record).id.substring(PresetKind::prefixLength);
                             if (favourite)
                                 cache.removeFavoriteFolder(name);
                             else
                                 cache.addFavoriteFolder(name);
                         }
                         // Once after the loop, so that a large selection does not rebuild the
                         // groups for each folder.
                         grid->getLibrarian().tellUnsavedLists();
                         grid->getLibrarian().refreshFolderGroups();
                     });
    }
    menu.addSeparator();
    // User and bookmark folders can go, and so can those the catalogue does not know as content.
    const bool deletable =
        !isAll && (id.startsWith(PresetKind::user) || id.startsWith(PresetKind::bookmark) ||
                   !catalogue.isKnownContentFolder(id));
    if (deletable) {
        // The index is used right away, while the entry still matches the grid's records; the
        // action itself looks the folder up again by id.
        const auto record = owner.getRecord(entry.folderIndex);
        // The dots appear when the folder holds something. An empty user folder shows "Delete"
        // greyed out, whereas an empty bookmark folder can be deleted.
        menu.addItem(TRANS(record.count != 0 ? "Delete..." : "Delete"),
                     !id.startsWith(PresetKind::user) || record.count != 0, false,
                     withFolder([](GUI_LibFolders& g, int index) { g.deleteFolder(index); }));
    }
    settings.onExpansionPopupMenu(menu);
    return menu;
}

void GUI_LibFolders::GUI_FolderItem::startRename() {
    renameEditor = std::make_unique<TextEditorEx>("rename");
    auto& editor = *renameEditor;
    editor.setFontFollowsHeight(false);
    editor.setInputRestrictions(maxNameLength);
    editor.setFont(getFontFor(*this, FontStyle::folders));
    // The prefix that marks the folder's kind is kept out of the field; finishRename() puts it
    // back.
    editor.setText(entry.id.substring(PresetKind::prefixLength), false);
    editor.setBounds(renameX, renameY, renameWidth, getHeight() - 6);
    // Return commits, while losing the focus in another way cancels. Both lead to finishRename(),
    // which accepts just the first call.
    editor.onReturnKey = [this] { finishRename(true); };
    editor.onFocusLost = [this] { finishRename(false); };
    addAndMakeVisible(editor);
    editor.useStandardFocusOnClick();
    editor.grabKeyboardFocus();
    editor.selectAll();
}

void GUI_LibFolders::GUI_FolderItem::finishRename(bool commit) {
    // The editor is released further down, so a second call finds null and stops here.
    if (renameEditor == nullptr)
        return;
    // The editor goes after its own callback has returned, and can not call back again.
    const auto text = renameEditor->getText();
    // Copied, because a rename can rebuild the grid and give this item another entry.
    const auto id = entry.id;
    // Taking a focused editor out of its parent makes it lose the focus, so the callbacks must be
    // gone before removeChildComponent().
    renameEditor->onReturnKey = nullptr;
    renameEditor->onFocusLost = nullptr;
    auto* editor = renameEditor.release();
    removeChildComponent(editor);
    juce::MessageManager::callAsync([editor] { delete editor; });

    juce::Component::SafePointer<GUI_LibFolders> grid(&owner);
    auto& librarian = owner.getLibrarian();
    // Characters that file names can not hold are dropped before the ends are trimmed: "Bass: Deep
    // " becomes "Bass Deep". A name made up of nothing else ends up empty and counts as a cancel.
    const auto name = juce::File::createLegalFileName(text).trim();
    // The old prefix is kept, so a rename can not turn a folder into another kind.
    const auto newId = id.substring(0, PresetKind::prefixLength) + name;
    if (commit && name.isNotEmpty() && newId != id) {
        // A negative result means the rename was refused. The entry was not touched, so the item
        // goes on showing the old name under the error.
        if (librarian.renameFolder(id, newId) < 0)
            librarian.showError("Rename folder", "The folder \"" + id.substring(4) +
                                                     "\" can not be renamed to \"" + name +
                                                     "\": that name is taken or not allowed.");
        return;
    }
    // Cancelled, or nothing to change: the grid takes the focus and the folder stays selected.
    if (grid == nullptr)
        return;
    grid->grabKeyboardFocus();
    // The content comes first, since it may renumber the records; the folder is then found by its
    // id and not by an old index.
    grid->updateContent();
    grid->deselectAll();
    grid->selectRecord(Librarian::findFolder(grid->records, id));
}

juce::String GUI_LibFolders::GUI_FolderItem::bookmarkFor(const SourceDetails& source) const {
    // The drag describes its entries as a list separated by commas, each wrapped in one character
    // at either end. The first entry is taken and unwrapped, then made relative and put behind
    // this folder's name, as in "Folder/relative path".
    const auto first = source.description.toString().upToFirstOccurrenceOf(",", false, false);
    const auto id = PresetPath(first.substring(1, first.length() - 1));
    const auto relative = PresetPath::getRelativePath(PresetPath::resolveListEntry(id).path);
    return entry.id.substring(PresetKind::prefixLength) + "/" + relative;
}

bool GUI_LibFolders::GUI_FolderItem::isInterestedInDragSource(const SourceDetails& source) {
    // Bookmark folders take drops, and just from the results list of the same librarian; the drag
    // highlight follows from this answer.
    if (!entry.id.startsWith(PresetKind::bookmark) ||
        source.sourceComponent.get() != &owner.getLibrarian().getResults())
        return false;
    // An entry already in this folder is turned away before the drop, so the row does not light up
    // for it.
    return !owner.getLibrarian().getCatalogue().isBookmarked(bookmarkFor(source));
}

void GUI_LibFolders::GUI_FolderItem::itemDragEnter(const SourceDetails&) {
    dragOver = true;
    repaint();
}

void GUI_LibFolders::GUI_FolderItem::itemDragExit(const SourceDetails&) {
    dragOver = false;
    repaint();
}

void GUI_LibFolders::GUI_FolderItem::itemDropped(const SourceDetails& source) {
    // Cleared here as well, so the highlight can not stay lit whether or not an exit call follows
    // the drop.
    dragOver = false;
    if (source.sourceComponent.get() == &owner.getLibrarian().getResults())
        owner.getLibrarian().addBookmark(bookmarkFor(source));
    owner.repaint();
}

// Group headers ---------------------------------------------------------------------------------

GUI_LibFolders::GUI_GroupItem::GUI_GroupItem(GUI_LibFolders& grid)
    : owner(grid), expand(std::make_unique<PathButton>("expand", Icons::chevronDown,
                                                       Icons::chevronUp, true, 0.1f)),
      icons(std::make_unique<PathButton>("icons", Icons::icons, true, 0.1f)),
      list(std::make_unique<PathButton>("list", Icons::list, true, 0.1f)),
      add(std::make_unique<PathButton>("add", Icons::plus, true, 0.1f)) {
    setSize(rowWidth, headerHeight);
    // The button does not flip itself. Its state is set by setEntry() from the entry, so it can
    // not disagree with what the grid shows.
    expand->setClickingTogglesState(false);
    expand->onClick = [this] { setExpanded(!entry.shown); };
    expandArea.setInterceptsMouseClicks(true, false);
    // Clicks on the area arrive in this item's mouseUp(), which tells them apart by their event
    // component.
    expandArea.addMouseListener(this, false);
    icons->onClick = [this] { setTiled(true); };
    list->onClick = [this] { setTiled(false); };
    add->onClick = [this] { showAddMenu(); };
    // Added before the buttons and so lies beneath them: where they overlap, a button gets the
    // click.
    addAndMakeVisible(expandArea);
    for (auto* button : {expand.get(), icons.get(), list.get(), add.get()})
        addAndMakeVisible(*button);
}

GUI_LibFolders::GUI_GroupItem::~GUI_GroupItem() {
    expandArea.removeMouseListener(this);
}

void GUI_LibFolders::GUI_GroupItem::setEntry(int, const GridEntry& newEntry) {
    entry = newEntry;
    setTitle(entry.label);
    // Without notifications, since showing a state is not a click. The icons and list buttons are
    // set to opposite values, so one of the two is lit.
    expand->setToggleState(entry.shown, juce::dontSendNotification);
    icons->setToggleState(entry.tiled, juce::dontSendNotification);
    list->setToggleState(!entry.tiled, juce::dontSendNotification);
    // These are the two groups for which showAddMenu() has something to create.
    add->setVisible(entry.label.equalsIgnoreCase(getGroupName(FolderGroup::folders)) ||
                    entry.label.equalsIgnoreCase(getGroupName(FolderGroup::user)));
    repaint();
}

void GUI_LibFolders::GUI_GroupItem::mouseUp(const juce::MouseEvent& event) {
    // A press that turned into a drag does not open or close the group.
    if (event.eventComponent == &expandArea && event.mouseWasClicked())
        setExpanded(!entry.shown);
}

void GUI_LibFolders::GUI_GroupItem::paint(juce::Graphics& g) {
    const auto background = findColour(Colour::containerBG, true);
    juce::ColourGradient gradient(background, 0.0f, 0.0f, background.withAlpha(0.0f), 0.0f,
                                  float(getHeight()), false);
    // Opaque down to 80 % of the height, then fading out: a header 50 pixels high is solid for 40,
    // and what lies beneath shows through in the last 10.
    gradient.addColour(0.8, background);
    g.setGradientFill(gradient);
    g.fillAll();
    const auto text = findColour(Colour::text, true);
    g.setColour(text);
    g.setFont(getFontFor(*this, FontWeight::semiBold, titleHeight));
    g.drawText(entry.label, titleLeft, 0, getWidth() - 2 * titleLeft, getHeight(),
               juce::Justification::centredLeft, true);
    g.setColour(text.withMultipliedAlpha(outlineAlpha));
    g.fillRect(0, getHeight() - 1, getWidth(), 1);
}

void GUI_LibFolders::GUI_GroupItem::resized() {
    add->setBounds(addX, buttonTop, buttonSize, buttonSize);
    list->setBounds(listX, buttonTop, buttonSize, buttonSize);
    icons->setBounds(iconsX, buttonTop, buttonSize, buttonSize);
    expand->setBounds(expandX, buttonTop, buttonSize, buttonSize);
    // Stops short of the buttons: at a width of 320 it is 240 - 40 = 200 wide, which is where the
    // add button begins.
    expandArea.setBounds(0, 0, getWidth() * 3 / 4 - 40, getHeight());
}

void GUI_LibFolders::GUI_GroupItem::skinChanged() {
    const auto text = findColour(Colour::text, true);
    const auto normal = text.withMultipliedAlpha(0.5f);
    setTextEditorColours(*this, normal, normal.brighter(0.4f), text);
}

void GUI_LibFolders::GUI_GroupItem::setExpanded(bool expanded) {
    auto& librarian = owner.getLibrarian();
    // For a header, folderIndex is the group's bit number: index 2 gives 4, so bits 1 become 5
    // when expanded and 1 again when collapsed. The mask has eight bits, so an index above 7 would
    // leave no bit at all.
    const auto bit = uint8_t(1u << entry.folderIndex);
    const auto bits = librarian.getGroupsExpanded();
    // Both masks are set together, so the one that does not change is passed on as it is.
    librarian.setGroupBits(expanded ? uint8_t(bits | bit) : uint8_t(bits & ~bit),
                           librarian.getGroupsAsIcons());
    juce::Component::SafePointer<GUI_LibFolders> grid(&owner);
    // This item may be rebuilt below, so nothing of it is read afterwards.
    juce::MessageManager::callAsync([grid] {
        if (grid == nullptr)
            return;
        grid->updateContent();
        auto& page = grid->getLibrarian();
        // Opening or closing a group changes which folders are listed, so the tree and the filter
        // are redone too. The filter state is stored before the tree is built and applied after
        // it. A page that is not ready skips all three.
        if (page.isReady()) {
            page.storeFilterState();
            page.buildTree();
            page.applyFilter();
        }
    });
}

void GUI_LibFolders::GUI_GroupItem::setTiled(bool tiled) {
    auto& librarian = owner.getLibrarian();
    // The same bit as in setExpanded(), but in the mask of groups shown as icons.
    const auto bit = uint8_t(1u << entry.folderIndex);
    const auto bits = librarian.getGroupsAsIcons();
    librarian.setGroupBits(librarian.getGroupsExpanded(),
                           tiled ? uint8_t(bits | bit) : uint8_t(bits & ~bit));
    // Posted because the click comes from a button of this very item, which the update may
    // rebuild. The look alone changes here, so the tree and the filter are left as they are.
    juce::Component::SafePointer<GUI_LibFolders> grid(&owner);
    juce::MessageManager::callAsync([grid] {
        if (grid != nullptr)
            grid->updateContent();
    });
}

void GUI_LibFolders::GUI_GroupItem::showAddMenu() {
    juce::PopupMenu menu;
    menu.setLookAndFeel(&owner.getLookAndFeel());
    // The actions hold the grid and nothing of this item, which may be gone when one is chosen.
    juce::Component::SafePointer<GUI_LibFolders> grid(&owner);
    // As in the folder menu, a new folder is offered just when the view's flag is set.
    if (entry.label == getGroupName(FolderGroup::folders) &&
        owner.getLibrarian().getViewState().flag)
        menu.addItem(TRANS("New Folder"), [grid] {
            if (grid != nullptr)
                grid->createNewFolder();
        });
    if (entry.label == getGroupName(FolderGroup::user))
        menu.addItem(TRANS("Create new bookmark folder"), [grid] {
            if (grid != nullptr)
                grid->createNewBookmarkList();
        });
    // Opens at the plus button and not at the whole header.
    showMenuAsync(menu, *add);
}
