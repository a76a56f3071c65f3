/*
 * Shows the librarian's result list as a table and turns clicks, keys and the wheel into
 * selection, likes, previews and loads. The rows live in `results`, where separators sit among the
 * presets, so code that acts on a row first checks its range and whether it is a separator.
 * Drawing reads a row's path and asks the catalogue for its likes and tags. Actions go the other
 * way: the row is selected first, then the librarian is told to preview or load the selection,
 * without being given a row. Sort order and row height are written to the librarian's view state,
 * and hovering only changes which row is repainted.
 */
#include "ui/pages/librarian/GUI_LibResults.h"

#include "base/text/DisplayText.h"
#include "library/catalogue/PresetNameCache.h"
#include "model/tables/PresetCategories.h"
#include "services/Preferences.h"
#include "services/images/ExpansionIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/parts/librarymodel/TagFilter.h"
#include "ui/widgets/lists/GUI_ListBoxMouseMoveHover.h"
#include "ui/widgets/text/TextEditorEx.h"

namespace {

using namespace Kivo;
using Librarian::ResultColumn::character;
using Librarian::ResultColumn::expansion;
using Librarian::ResultColumn::history;
using Librarian::ResultColumn::icon;
using Librarian::ResultColumn::like;
using Librarian::ResultColumn::name;
using Librarian::ResultColumn::type;

using Flag = juce::TableHeaderComponent;

// The fields after the title stand in the order in which the constructor hands them to
// `addColumn`.
struct ColumnSpec {
    const char* title;
    int id, width, minimum, maximum, flags;
};
constexpr int noMaximum = -1;
// Without the resizable and sortable flags, a column keeps its width under the mouse and a click
// on its title sorts nothing.
constexpr int fixedColumn = Flag::visible | Flag::draggable | Flag::appearsOnColumnMenu;
constexpr int sortableColumn = fixedColumn | Flag::resizable | Flag::sortable;
// History alone lacks the visible and column menu flags, so the user cannot switch it on from the
// header; `showHistoryColumn` does that. Like, Icon and Character have equal minimum and maximum
// widths, so stretching the table leaves them as they are.
constexpr ColumnSpec columns[] = {
    {"Like", like, 25, 25, 25, fixedColumn},
    {"Icon", icon, 25, 25, 25, fixedColumn},
    {"Preset Name", name, 200, 50, noMaximum, sortableColumn},
    {"Type", type, 100, 50, 150, sortableColumn},
    {"Expansion", expansion, 150, 50, 250, sortableColumn},
    {"History", history, 200, 50, noMaximum, Flag::resizable | Flag::draggable},
    {"Character", character, 72, 72, 72, fixedColumn},
};

constexpr int headerReportDelayMs = 100;
constexpr float separatorFontHeight = 12.0f;
constexpr float separatorAlpha = 0.5f;
constexpr float missingPresetAlpha = 0.5f;
constexpr float rowCorner = 5.0f;
constexpr int autoSizePadding = 20;
constexpr float fadedDotAlpha = 0.3f;
constexpr int dotSlot = 11;
constexpr char tooltipTimeFormat[] = "%a %b %e, %Y - %X";
constexpr int codeLength = int(categoryCodeLength);
// Skips the category code and the one character that parts it from the name.
constexpr int nameStart = codeLength + 1;

/// The text's height for a row: 0.56 of it, within 14 to 28 pixels.
float fontHeightFor(int rowHeight) {
    // A row of 35 pixels gets text of 19.6, and one of 25 gets exactly the lower limit of 14.
    return juce::jlimit(14.0f, 28.0f, 0.56f * float(rowHeight));
}
/// The left inset grows with the font, from 2 pixels at 14 to 8 at 28.
float insetFor(float fontHeight) {
    // For text of 19.6 pixels this is 3 * 19.6 / 7 - 4 = 4.4.
    return juce::jlimit(2.0f, 8.0f, 3.0f * fontHeight / 7.0f - 4.0f);
}

juce::String nameOf(const PresetPath& row) {
    return PresetPath::getItemName(row.path).substring(nameStart);
}

juce::String typeOf(const PresetPath& row) {
    return PresetPath::getCategoryName(row.path);
}

// The row is resolved before its parent is taken, so the folder shown is that of the resolved
// entry and not simply the parent of the row's own path.
juce::String folderOf(const PresetPath& row) {
    return Librarian::getFolderDisplayName(
        PresetPath::getParentId(PresetPath::resolveListEntry(row).path));
}

} // namespace

GUI_LibResults::GUI_LibResults(GUI_Librarian& owner)
    : TableListBox({}, nullptr), librarian(owner), catalogue(owner.getCatalogue()),
      hover(std::make_unique<GUI_ListBoxMouseMoveHover>(*this)) {
    setName("presets");
    setTitle("presets");
    // The model is set here and not passed to the base constructor, which runs before `results`
    // exists and so could not ask for the number of rows.
    setModel(this);
    setRowHeight(defaultRowHeight);
    for (const auto& column : columns)
        getHeader().addColumn(column.title, column.id, column.width, column.minimum, column.maximum,
                              column.flags);
    getHeader().setColumnVisible(history, false);
    // The columns share the table's width, so that the history column pushes none out of view.
    getHeader().setStretchToFitActive(true);
    // With true, events from the header's child components arrive too. They all land in `mouseUp`,
    // which has to tell them from the table's own.
    getHeader().addMouseListener(this, true);
    hover->addChangeListener(this);
    setColour(backgroundColourId, juce::Colours::transparentBlack);
    setOutlineThickness(0);
}

float GUI_LibResults::getTextHeight(int rowHeight) {
    return fontHeightFor(rowHeight);
}

float GUI_LibResults::getTextInset(float textHeight) {
    return insetFor(textHeight);
}

// The editor's callbacks are cleared first, so that neither can call into a table that is half
// destroyed. The header belongs to the base class and outlives this body, so the listener has to
// be taken off here.
GUI_LibResults::~GUI_LibResults() {
    if (renameEditor != nullptr) {
        renameEditor->onReturnKey = nullptr;
        renameEditor->onFocusLost = nullptr;
    }
    stopTimer();
    hover->removeChangeListener(this);
    getHeader().removeMouseListener(this);
}

// Returns a copy, which stays valid when `results` is refilled. A negative row, such as the -1 of
// an empty selection, also gives an empty path.
PresetPath GUI_LibResults::getRow(int row) const {
    return juce::isPositiveAndBelow(row, results.size()) ? results[size_t(row)] : PresetPath();
}

bool GUI_LibResults::isSeparatorRow(int row) const {
    return Librarian::isSeparator(getRow(row).path);
}

// A linear search for the exact path; if a path is listed twice, the first row wins.
int GUI_LibResults::findRow(const juce::String& id) const {
    for (size_t i = 0; i < results.size(); ++i)
        if (results[i].path == id)
            return int(i);
    return -1;
}

// The early return saves a repaint of the table when the mouse moves within the same button.
void GUI_LibResults::setHoveredTag(int tag) {
    if (tag == hoveredTag)
        return;
    hoveredTag = tag;
    repaint();
}

void GUI_LibResults::showHistoryColumn(bool show) {
    if (getHeader().isColumnVisible(history) == show)
        return;
    getHeader().setColumnVisible(history, show);
    // The base class fits the columns to the table's width in `resized`, so it is called again
    // once the set of visible columns has changed.
    resized();
}

// A start outside the list gives -1 at once, which the key handling relies on for empty lists.
// With a separator in row 0 and a preset in row 1, a search from 0 by +1 finds 1, and by -1 finds
// nothing.
int GUI_LibResults::findSelectableRow(int start, int step) const {
    for (int row = start; row >= 0 && row < int(results.size()); row += step)
        if (!isSeparatorRow(row))
            return row;
    return -1;
}

void GUI_LibResults::selectAndCentreRow(int row) {
    // Leaves before the clamp at the end, whose upper limit would be -1 for an empty list.
    if (results.empty()) {
        selectRow(0);
        return;
    }
    // The first true keeps the table from scrolling by itself, since the position is worked out
    // below.
    selectRow(row, true, true);
    const int height = getViewport()->getViewHeight();
    const int rowHeight = getRowHeight();
    const int perHalf = height / rowHeight / 2;
    // Scrolling only brings a row to the nearest edge, so the row aimed at lies half a page beyond
    // the wanted one. In a view of 350 pixels with rows of 35, half a page is 5 rows: from the top
    // of the list, row 20 aims at row 25, which becomes the bottom row and leaves row 20 near the
    // middle.
    const int target = row * rowHeight < getViewport()->getViewPositionY() + height / 2
                           ? row - perHalf
                           : row + perHalf;
    scrollToEnsureRowIsOnscreen(juce::jlimit(0, int(results.size()) - 1, target));
}

void GUI_LibResults::centreSelectedRow() {
    if (const int row = getSelectedRow(); row >= 0 && !results.empty())
        selectAndCentreRow(row);
}

void GUI_LibResults::renameRows(const juce::String& from, const juce::String& to) {
    // The slash keeps folders apart that merely begin alike: renaming "a/Bass" to "a/Low" turns
    // "a/Bass/x" into "a/Low/x" but leaves "a/Bass 2/x" alone. Rows in deeper subfolders move
    // along.
    const auto oldPrefix = from + "/", newPrefix = to + "/";
    for (auto& row : results)
        if (row.path.startsWith(oldPrefix))
            row = PresetPath(newPrefix + row.path.substring(oldPrefix.length()));
    updateContent();
}

// Painting ------------------------------------------------------------------------------------

void GUI_LibResults::paintSeparator(juce::Graphics& g, int row, int height) {
    const auto label = Librarian::separatorLabel(getRow(row).path);
    const auto font = getFontFor(*this, FontWeight::medium, separatorFontHeight);
    g.setFont(font);
    g.setColour(findColour(Colour::text, true).withMultipliedAlpha(separatorAlpha));
    // The label is centred in the part of the list that the scroll bar leaves free.
    int available = getWidth();
    if (getVerticalScrollBar().isVisible())
        available -= getVerticalScrollBar().getWidth();
    const float textWidth = juce::GlyphArrangement::getStringWidth(font, label);
    // Each line stops 10 pixels short of the label: 300 pixels with a label of 60 give two lines
    // of 110. A label too wide for that gets lines of length zero instead of negative ones.
    const float length = std::max(0.0f, (float(available) - textWidth) * 0.5f - 10.0f);
    const float y = float(height) * 0.5f - 0.5f;
    g.fillRect(0.0f, y, length, 1.0f);
    g.fillRect(float(available) - length, y, length, 1.0f);
    g.drawText(label, 0, 0, available, height, juce::Justification::centred, false);
}

void GUI_LibResults::paintRowBackground(juce::Graphics& g, int row, int width, int height,
                                        bool selected) {
    // Separators come first, so they are drawn in a disabled table too and never get a highlight.
    if (isSeparatorRow(row)) {
        paintSeparator(g, row, height);
        return;
    }
    if (!isEnabled() || !juce::isPositiveAndBelow(row, results.size()))
        return;
    if (selected || row == lastHoveredRow) {
        g.setColour(findColour(selected ? Colour::browserSelected : Colour::browserHover, true));
        g.fillRoundedRectangle(0.0f, 0.0f, float(width - rowRightGap), float(height), rowCorner);
    }
}

juce::String GUI_LibResults::getCellText(const PresetPath& row, int column) const {
    switch (column) {
    case name:
        return nameOf(row);
    case type:
        return typeOf(row);
    case expansion:
        return folderOf(row);
    case history:
        // The time is read only from history paths; other rows leave the cell empty.
        if (!row.path.startsWith(PresetKind::history))
            return {};
        return getRelativeTimeString(juce::Time(PresetPath::getHistoryTime(row.path)),
                                     juce::Time::getCurrentTime(), false);
    default:
        return {};
    }
}

void GUI_LibResults::paintCharacterDots(juce::Graphics& g, const PresetPath& row, int width,
                                        int height) {
    const auto bits = Librarian::TagFilter::bitsOf(
        catalogue.getPresetTags(PresetPath::getRelativePath(row.path)));
    // The dots grow from 5 pixels in a row of 25 to 7 in a row of 40; a row of 35 gives about 6.3.
    const float size = juce::jlimit(5.0f, 7.0f, float(height - 25) * 2.0f / 15.0f + 5.0f);
    // The dots close up rather than reach into the rounded end of a highlighted row, which stops
    // short of the row's right edge.
    const auto& header = getHeader();
    const int cellLeft =
        header.getColumnPosition(header.getIndexOfColumnId(character, true)).getX();
    const float inside = float(getVisibleRowWidth() - rowRightGap - cellLeft) - rowCorner;
    // The slot is at most 11 pixels and at least one dot wide, so dots may touch but do not
    // overlap. If even that is too wide, the loop below stops at the cell's edge.
    const float slot = juce::jlimit(size, float(dotSlot),
                                    std::min(float(width), inside) / Librarian::TagFilter::numTags);
    for (int k = 0; k < Librarian::TagFilter::numTags; ++k) {
        const float left = float(k) * slot;
        if (left >= float(width))
            break;
        auto colour = findColour(Colour::tag1 + k, true);
        // A tag the preset lacks is drawn faded, and halfway back to full colour while its button
        // is hovered. Tags the preset has look the same either way, and a hovered tag of -1
        // matches no dot.
        if ((bits & (1u << k)) == 0) {
            const auto faded = colour.withMultipliedAlpha(fadedDotAlpha);
            colour = k == hoveredTag ? faded.interpolatedWith(colour, 0.5f) : faded;
        }
        g.setColour(colour);
        g.fillEllipse(left + (slot - size) * 0.5f, (float(height) - size) * 0.5f, size, size);
    }
}

void GUI_LibResults::paintCell(juce::Graphics& g, int rowNumber, int column, int width, int height,
                               bool selected) {
    if (!juce::isPositiveAndBelow(rowNumber, results.size()) || isSeparatorRow(rowNumber))
        return;
    const auto& row = results[size_t(rowNumber)];
    auto colour = findColour(selected ? Colour::text : Colour::textSecondary, true);
    // A history entry whose preset is gone is drawn at half strength. The colour reaches the
    // heart, the icon and the texts, but not the character dots, which pick their own.
    if (row.path.startsWith(PresetKind::history) && !PresetPath::historyPresetExists(row.path))
        colour = colour.withMultipliedAlpha(missingPresetAlpha);
    g.setColour(colour);
    const auto bounds = juce::Rectangle<float>(0.0f, 0.0f, float(width), float(height));

    switch (column) {
    case like: {
        // A row of 35 pixels gives a heart of 0.3 * 35 + 5 = 15.5.
        const float size = juce::jlimit(12.5f, 20.0f, 0.3f * float(height) + 5.0f);
        const bool liked = catalogue.isLiked(PresetPath::getRelativePath(row.path));
        g.fillPath(getIconImage(liked ? Icons::boreal_solid_heart : Icons::emptyHeart, 0,
                                bounds.withSizeKeepingCentre(size, size)));
        break;
    }
    case icon: {
        const float size = juce::jlimit(19.0f, 38.0f, 0.76f * float(height));
        // The icon is looked up by folder without the kind prefix, so that part of the id is cut
        // off after resolving.
        const auto folder = PresetPath::getParentId(PresetPath::resolveListEntry(row).path)
                                .substring(PresetKind::prefixLength);
        ExpansionIcons::getInstance()->drawIcon(g, folder, bounds.withSizeKeepingCentre(size, size),
                                                selected || rowNumber == lastHoveredRow, colour);
        break;
    }
    case character:
        paintCharacterDots(g, row, width, height);
        break;
    default: {
        const float fontHeight = fontHeightFor(height);
        const float inset = insetFor(fontHeight);
        g.setFont(getFontFor(*this, FontStyle::normal).withHeight(fontHeight));
        g.drawText(getCellText(row, column),
                   bounds.withTrimmedLeft(inset).withWidth(float(width) - inset),
                   juce::Justification::centredLeft, true);
        break;
    }
    }
}

juce::String GUI_LibResults::getCellTooltip(int rowNumber, int) {
    const auto row = getRow(rowNumber);
    if (!row.path.startsWith(PresetKind::history))
        return {};
    // `%e` pads a one-digit day with a space, so "Mar  5" is closed up to "Mar 5".
    const auto time = juce::Time(PresetPath::getHistoryTime(row.path))
                          .formatted(tooltipTimeFormat)
                          .replace("  ", " ");
    return folderOf(row) + "\n" + PresetPath::getItemName(row.path) + "\n#" + time;
}

juce::String GUI_LibResults::getNameForRow(int row) {
    return PresetPath::getItemName(getRow(row).path);
}

int GUI_LibResults::getColumnAutoSizeWidth(int column) {
    // A width of 0 tells the table to leave the column as it is.
    if (results.empty())
        return 0;
    // These columns hold drawings and no text to measure, so they keep their present width.
    if (column == like || column == icon)
        return getHeader().getColumnWidth(column);
    if (column == character)
        return characterColumnWidth;
    const auto font = getFontFor(*this, FontStyle::normal);
    float widest = 0.0f;
    for (const auto& row : results)
        if (!Librarian::isSeparator(row.path))
            widest = std::max(
                widest, juce::GlyphArrangement::getStringWidth(font, getCellText(row, column)));
    return int(std::ceil(widest)) + autoSizePadding;
}

// Mouse and keys ------------------------------------------------------------------------------

namespace {

/// A row's heart, which toggles the like on a press of either button: the row would take the press
/// as a choice of itself before any cell heard of it. The row paints no cell that has a component
/// of its own, so the heart is painted here, as the row would paint it.
class LikeCell final : public juce::Component, public juce::TooltipClient {
public:
    // The row's highlight is painted underneath and has to show through.
    LikeCell() { setOpaque(false); }

    // The table reuses cells as it scrolls, so row and selection are set anew on each refresh. The
    // callbacks receive the row at the time of the call and must not capture one.
    int row = -1;
    bool selected = false;
    std::function<void(int)> onPress;
    std::function<juce::String(int)> tooltipFor;
    std::function<void(juce::Graphics&, int row, int width, int height, bool selected)> painter;

    void paint(juce::Graphics& g) override {
        if (painter)
            painter(g, row, getWidth(), getHeight(), selected);
    }
    /// Any button: the like column opens no menu either.
    void mouseDown(const juce::MouseEvent&) override {
        if (onPress)
            onPress(row);
    }
    juce::String getTooltip() override { return tooltipFor ? tooltipFor(row) : juce::String(); }
};

} // namespace

juce::Component* GUI_LibResults::refreshComponentForCell(int row, int column, bool selected,
                                                         juce::Component* existing) {
    // The table hands over ownership of `existing`: it must be either returned or deleted.
    // Returning null lets `paintCell` draw the cell directly.
    if (column != like || !juce::isPositiveAndBelow(row, results.size()) || isSeparatorRow(row)) {
        delete existing;
        return nullptr;
    }
    auto* cell = dynamic_cast<LikeCell*>(existing);
    if (cell == nullptr) {
        delete existing;
        cell = new LikeCell;
        cell->onPress = [this](int pressed) { toggleLike(pressed); };
        cell->tooltipFor = [this](int shown) { return getCellTooltip(shown, like); };
        cell->painter = [this](juce::Graphics& g, int shown, int width, int height, bool chosen) {
            paintCell(g, shown, like, width, height, chosen);
        };
    }
    // Compared before the new values are stored, otherwise no change would be seen. A new cell
    // starts with row -1 and is therefore always repainted.
    if (cell->row != row || cell->selected != selected)
        cell->repaint();
    cell->row = row;
    cell->selected = selected;
    return cell;
}

void GUI_LibResults::toggleLike(int row) {
    if (!juce::isPositiveAndBelow(row, results.size()) || isSeparatorRow(row))
        return;
    catalogue.toggleLike(PresetPath::getRelativePath(results[size_t(row)].path));
    librarian.tellUnsavedLists();
    // A like belongs to the relative path and not to the row, so the whole table is redrawn in
    // case another row shows the same preset.
    repaint();
    sendActionMessage("likeChanged");
}

void GUI_LibResults::cellClicked(int row, int column, const juce::MouseEvent& event) {
    if (!juce::isPositiveAndBelow(row, results.size()) || isSeparatorRow(row))
        return;
    if (column == like) {
        toggleLike(row);
        return;
    }
    // The selection has to be set before the menu, load or preview, because the librarian's calls
    // work on the selected row.
    selectRow(row);
    // A click for the menu selects the row but neither loads nor previews it.
    if (event.mods.isPopupMenu()) {
        showRowMenu(row);
        return;
    }
    if (librarian.getPreferences().singleClickPresetLoad)
        librarian.loadSelectedPreset();
    else
        librarian.previewSelectedPreset();
}

// Loads whatever the single click preference says.
void GUI_LibResults::cellDoubleClicked(int row, int, const juce::MouseEvent&) {
    if (juce::isPositiveAndBelow(row, results.size()) && !isSeparatorRow(row))
        librarian.loadSelectedPreset();
}

void GUI_LibResults::sortOrderChanged(int column, bool forwards) {
    auto& settings = librarian.getViewState();
    // An order equal to the stored one ends here, so setting the header from the stored settings
    // does not filter the list again.
    if (settings.sortColumn == column && settings.sortAscending == forwards)
        return;
    // Both values are stored before the librarian is called, since `applyFilter` is given no sort
    // order.
    settings.sortColumn = column;
    settings.sortAscending = forwards;
    librarian.actionListenerCallback("sortOrder_changed");
    librarian.applyFilter();
}

void GUI_LibResults::selectedRowsChanged(int) {
    // Selection changes that happen before the librarian is ready are not stored.
    if (librarian.isReady())
        librarian.storeFilterState();
}

void GUI_LibResults::listWasScrolled() {
    librarian.listScrolled(*getViewport(), librarian.getViewState().resultScrollY);
}

// Gives the quoted paths joined by commas, as in "a","b". No rows give an empty string, for which
// the table starts no drag.
juce::var GUI_LibResults::getDragSourceDescription(const juce::SparseSet<int>& rows) {
    juce::StringArray ids;
    for (int i = 0; i < rows.size(); ++i)
        ids.add("\"" + getRow(rows[i]).path + "\"");
    return ids.joinIntoString(",");
}

bool GUI_LibResults::getMultipleSelection() const {
    return multipleSelection;
}

void GUI_LibResults::mouseUp(const juce::MouseEvent& event) {
    // Only the table's own events go to the base class. A release on the header may end a move or
    // resize of a column, so it starts the delayed report; another release within the delay starts
    // the wait afresh.
    if (event.eventComponent == this)
        TableListBox::mouseUp(event);
    else if (event.eventComponent == &getHeader() || getHeader().isParentOf(event.eventComponent))
        startTimer(headerReportDelayMs);
}

void GUI_LibResults::timerCallback() {
    // Stopped first, so that each wait ends in one report.
    stopTimer();
    librarian.getViewState().onViewChanged();
}

void GUI_LibResults::mouseWheelMove(const juce::MouseEvent& event,
                                    const juce::MouseWheelDetails& wheel) {
    if (!event.mods.isCommandDown()) {
        TableListBox::mouseWheelMove(event, wheel);
        return;
    }
    // With the command key held, sideways movement and a disabled table swallow the event without
    // scrolling.
    if (wheel.deltaY == 0.0f || !isEnabled())
        return;
    auto& settings = librarian.getViewState();
    // Each event changes the height by one pixel however far the wheel turned, for example from 35
    // to 36. At the limits of 25 and 40 nothing changes and no settings are reported.
    const int height = juce::jlimit(minRowHeight, maxRowHeight,
                                    settings.resultRowHeight + (wheel.deltaY > 0.0f ? 1 : -1));
    if (height == settings.resultRowHeight)
        return;
    settings.resultRowHeight = height;
    setRowHeight(height);
    settings.onSettingsChanged();
}

void GUI_LibResults::moveTo(int row, bool extend) {
    // A search that found no preset passes -1, and the selection stays where it is.
    if (row < 0)
        return;
    if (extend)
        selectRangeOfRows(getSelectedRow(), row);
    else
        selectRow(row);
}

bool GUI_LibResults::keyPressed(const juce::KeyPress& key) {
    using K = juce::KeyPress;
    const int code = key.getKeyCode();
    const int selected = getSelectedRow();
    const int last = int(results.size()) - 1;
    // The inner limit prevents a division by zero, and the outer one makes a page at least one row
    // in a very low view.
    const int perPage = std::max(1, getViewport()->getViewHeight() / std::max(1, getRowHeight()));
    const bool extend = getMultipleSelection() && selected >= 0 && key.getModifiers().isShiftDown();

    if (code == K::rightKey) {
        librarian.loadSelectedPreset();
        return true;
    }
    // Going up from the first row, or with nothing selected, does nothing. Going down with nothing
    // selected starts at row 0, because -1 + 1 is 0. Page moves search back towards the starting
    // row, so a page up that lands on a separator in row 0 ends at row 1 and not at -1.
    if (code == K::upKey)
        moveTo(selected > 0 ? findSelectableRow(selected - 1, -1) : -1, extend);
    else if (code == K::downKey)
        moveTo(findSelectableRow(std::min(selected + 1, last), 1), extend);
    else if (code == K::pageUpKey)
        moveTo(findSelectableRow(std::max(selected - perPage, 0), 1), extend);
    else if (code == K::pageDownKey)
        moveTo(findSelectableRow(std::min(selected + perPage, last), -1), extend);
    else if (code == K::homeKey)
        moveTo(findSelectableRow(0, 1), extend);
    else if (code == K::endKey)
        moveTo(findSelectableRow(last, -1), extend);
    else if (getMultipleSelection() && key == K('a', juce::ModifierKeys::commandModifier, 0))
        selectRangeOfRows(0, last);
    else
        return TableListBox::keyPressed(key);

    // Previews only when the selection has really moved, so a key pressed at the end of the list
    // does not start the same preview again. With single click loading on, the keys only move the
    // selection and the right key loads.
    if (!librarian.getPreferences().singleClickPresetLoad && getSelectedRow() != selected)
        librarian.previewSelectedPreset();
    return true;
}

void GUI_LibResults::changeListenerCallback(juce::ChangeBroadcaster*) {
    const int row = hover->getHoveredRow();
    if (row == lastHoveredRow)
        return;
    // The old row loses its highlight and the new one gains it. Repainting happens later, after
    // `lastHoveredRow` has its new value, so the order of these lines does not matter.
    repaintRow(lastHoveredRow);
    repaintRow(row);
    lastHoveredRow = row;
}
