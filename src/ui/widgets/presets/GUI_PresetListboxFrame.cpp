/*
 * Floats a preset list with a name field, a save button and a close button over a host component,
 * and feeds it from a file name cache. Renames and deletions scan the cache again, and its change
 * message reloads the rows. `showNextTo` and `showAt` place the frame, make it visible, watch
 * clicks in the top-level component and end in `finishShowing`. The bounds exceed the visible
 * panel by `margin` on each side, to hold the shadow. `onClose` runs from an asynchronous update,
 * because the opener deletes the frame in it.
 */
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

#include "framework/caches/FilenameCache.h"
#include "framework/caches/FilenameCachePool.h"
#include "ui/dialogs/Modal.h"
#include "ui/graphics/Corners.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/graphics/Shadows.h"
#include "ui/skin/SkinSupport.h"

#include <algorithm>

namespace Kivo {
namespace {

constexpr int listNameLength = 32;
constexpr int innerInset = 30;    // pixels from the frame's edge to its content
constexpr int rowHeight = 25;     // pixels of the heading strip and of the bottom row
constexpr int listBottomGap = 20; // pixels between the list and the bottom row
constexpr int saveWidth = 68;     // pixels
constexpr int closeSize = 16, closeRight = 40, closeTop = 24; // pixels
constexpr int shadowRadius = 20;
constexpr juce::Point<int> shadowOffset{0, 2};
constexpr float shadowCorner = 3.0f;
constexpr float panelHitCorner = 22.0f;
constexpr float outlineAlpha = 0.1f;
constexpr int separatorAboveBottom = 46; // pixels
constexpr int headingLeft = 27;          // pixels
constexpr float headingHeight = 12.0f, nameFieldFontHeight = 13.0f;

} // namespace

GUI_PresetListboxFrame::GUI_PresetListboxFrame(DialogService& dialogs, FilenameCache& names,
                                               const juce::String& headingText, int contentHeight)
    : cache(names), list(dialogs, "presets", listNameLength), heading(headingText) {
    setName("presetsFrame");
    setTitle("presets");
    setDescription("presets");
    setFocusContainerType(FocusContainerType::focusContainer);
    setWantsKeyboardFocus(false);

    nameField.setPassClicks();
    nameField.setFontFollowsHeight(false);
    saveButton.onClick = [this] {
        if (onSave)
            onSave(nameField.getText());
    };

    // The list copies the cache's results as they stand and never scans, so whoever changes files
    // on disk has to call `rescan`.
    list.files = [this] { return cache.getResults(); };
    list.addListener(this);
    list.onRename = [this](const juce::String&, const juce::String&) { rescan(); };
    list.onDelete = [this](const juce::String&) { rescan(); };
    // The shared pool may not exist, here or in the destructor, so both test for it.
    if (auto pool = FilenameCachePool::getSharedInstance())
        pool->addActionListener(this);

    for (auto* child : std::initializer_list<juce::Component*>{&nameField, &saveButton, &list})
        content.addAndMakeVisible(child);
    content.setBounds(0, 0, contentWidth, contentHeight);
    addAndMakeVisible(content);
    closeButton.setTitle("close");
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible(closeButton);
}

GUI_PresetListboxFrame::~GUI_PresetListboxFrame() {
    // A pending update would otherwise call back into a deleted frame. The registrations are
    // undone for the same reason: the watched area and the pool can outlive this.
    cancelPendingUpdate();
    if (auto* area = clickArea.getComponent())
        area->removeMouseListener(this);
    if (auto pool = FilenameCachePool::getSharedInstance())
        pool->removeActionListener(this);
    list.removeListener(this);
}

void GUI_PresetListboxFrame::rescan() {
    // The scan has to come first, since `reload` takes over whatever results the cache holds.
    cache.scan();
    list.reload();
}

void GUI_PresetListboxFrame::watchClicksIn(juce::Component& area) {
    // One area is watched at a time. Removing the old registration first also covers the same area
    // being passed twice.
    if (auto* old = clickArea.getComponent())
        old->removeMouseListener(this);
    clickArea = &area;
    // The flag includes nested children, without which clicks on controls inside the area would go
    // unnoticed.
    area.addMouseListener(this, true);
}

void GUI_PresetListboxFrame::showNextTo(juce::Component& anchorComponent, bool above,
                                        bool alignLeft) {
    juce::Component* host = anchorComponent.findParentComponentOfClass<SkinSupport>();
    if (host == nullptr)
        host = anchorComponent.getTopLevelComponent();
    anchor = &anchorComponent;
    const int w = content.getWidth() + 2 * margin, h = content.getHeight() + 2 * margin;
    const auto a = host->getLocalArea(&anchorComponent, anchorComponent.getLocalBounds());
    // Lines up the panel, not the frame, with the anchor: the panel starts `margin` inside the
    // bounds, so its left or right edge meets the anchor's. Vertically its bottom touches the
    // anchor's top, or its top the anchor's bottom.
    const int x = alignLeft ? a.getX() - margin : a.getRight() - w + margin;
    const int y = above ? a.getY() - h + margin : a.getBottom() - margin;
    setBounds(x, y, w, h);
    // Set before `finishShowing`, which looks up fonts and colours through it. The anchor's is
    // used because the host may have another.
    setLookAndFeel(&anchorComponent.getLookAndFeel());
    host->addAndMakeVisible(this);
    toFront(false);
    watchClicksIn(*host->getTopLevelComponent());
    finishShowing();
}

void GUI_PresetListboxFrame::showAt(juce::Component& parent, juce::Point<int> position,
                                    juce::Point<int> size) {
    // Position and size describe the visible panel; the frame grows by the margin around it. No
    // anchor is set on this path.
    setBounds(position.x - margin, position.y - margin, size.x + 2 * margin, size.y + 2 * margin);
    content.setSize(size.x + 2 * margin, size.y + 2 * margin);
    setLookAndFeel(&parent.getLookAndFeel());
    parent.addAndMakeVisible(this);
    toFront(false);
    watchClicksIn(*parent.getTopLevelComponent());
    finishShowing();
}

void GUI_PresetListboxFrame::finishShowing() {
    // Keyboard focus can be taken just by a component on screen, so both callers add the frame to
    // its parent before this.
    list.grabKeyboardFocus();
    saveButton.fillColourId = Colour::buttonsForeground;
    saveButton.cornerSize = 1.0f;
    nameField.setColour(juce::TextEditor::backgroundColourId, findColour(Colour::containerFG));
    // A proposed name set before the frame came under the skin takes its font and colour too.
    nameField.applyFontToAllText(getFontFor(*this, FontWeight::medium, nameFieldFontHeight));
    // The skin's text colour, as the frame's title uses: a text editor's own may be an accent that
    // does not read on the field's background.
    nameField.setColour(juce::TextEditor::textColourId, findColour(Colour::text));
    nameField.applyColourToAllText(findColour(Colour::text));
    list.setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour(Colour::listboxBackground, juce::Colours::transparentBlack);
}

juce::Rectangle<int> GUI_PresetListboxFrame::getPanel() const {
    return {margin, margin, std::max(getWidth() - 2 * margin, 0),
            std::max(getHeight() - 2 * margin, 0)};
}

// Divides the height into heading strip, list and bottom row. A height of 400 leaves 340 inside
// the insets: the list starts at 55 and is 270 high, and the bottom row runs from 345 to 370. When
// space is short the heading strip is served first, then the bottom row, and the list shrinks to
// nothing: a height of 100 gives 25, 15 and 0.
void GUI_PresetListboxFrame::resized() {
    const int w = getWidth(), h = getHeight();
    // The content covers the whole frame, so positions inside it equal the frame's own
    // coordinates.
    content.setBounds(getLocalBounds());
    const int inner = std::max(h - 2 * innerInset, 0);
    const int top = std::min(inner, rowHeight);
    const int bottom = std::min(inner - top, rowHeight);
    const int rest = inner - top - bottom;
    const int innerWidth = std::max(w - 2 * innerInset, 0);
    list.setBounds(innerInset, innerInset + top, innerWidth,
                   std::max(rest, listBottomGap) - listBottomGap);
    const int y = innerInset + top + rest;
    const int save = std::min(innerWidth, saveWidth);
    saveButton.setBounds(innerInset + innerWidth - save, y, save, bottom);
    nameField.setBounds(innerInset, y, std::max(innerWidth - save - 1, 0), bottom);
    closeButton.setBounds(w - closeRight, closeTop, closeSize, closeSize);
}

void GUI_PresetListboxFrame::paint(juce::Graphics& g) {
    const auto panel = getPanel();
    const auto text = findColour(Colour::text);
    // Another kind of look and feel leaves out the shadow; the rest is drawn all the same.
    if (auto* look = dynamic_cast<LookAndFeel*>(&getLookAndFeel()))
        drawCachedShadow(*look, g, panel, shadowOffset, shadowRadius, juce::Colours::black,
                         shadowCorner);
    GUI_LookAndFeel::drawSplitRoundedBox(g, text.withAlpha(outlineAlpha),
                                         findColour(Colour::buttonsForeground),
                                         findColour(Colour::primary), panel.toFloat(),
                                         float(rowHeight), getCornerSizeFor(*this, Corner::widget));
    g.setColour(text.withAlpha(outlineAlpha));
    g.fillRect(panel.getX(), panel.getBottom() - separatorAboveBottom, panel.getWidth(), 1);
    g.setColour(text);
    g.setFont(getFontFor(*this, FontWeight::regular, headingHeight));
    g.drawText(heading, juce::Rectangle(headingLeft, margin, panel.getWidth(), rowHeight),
               juce::Justification::centredLeft, false);
}

// Leaves the shadow margin and the rounded corners to whatever lies beneath, so a click there
// counts as outside and can close the frame.
bool GUI_PresetListboxFrame::hitTest(int x, int y) {
    juce::Path panel;
    panel.addRoundedRectangle(getPanel().toFloat(), panelHitCorner);
    return panel.contains(float(x), float(y));
}

// Receives clicks from the whole watched area, the frame's own included, so each case that must
// not close it is sorted out in turn.
void GUI_PresetListboxFrame::mouseDown(const juce::MouseEvent& event) {
    // A dialog opened from the list, such as the question before deleting, must not close the
    // frame when it is clicked.
    if (Modal::isAnyOpen())
        return;
    auto* clicked = event.originalComponent;
    if (clicked == this || isParentOf(clicked))
        return;
    // Clicks on the anchor or its children are left to the anchor's own handling.
    if (auto* anchored = anchor.getComponent(); anchored != nullptr && anchored->isMouseOver(true))
        return;
    close();
}

void GUI_PresetListboxFrame::visibilityChanged() {
    // Being shown is what first fills the list, from the cache's present results and without a
    // scan.
    if (isVisible())
        list.reload();
}

void GUI_PresetListboxFrame::handleAsyncUpdate() {
    // The opener deletes the frame here, so nothing of it is touched afterwards.
    if (onClose)
        onClose();
}

void GUI_PresetListboxFrame::actionListenerCallback(const juce::String& message) {
    // The pool's messages may concern other caches, so just the one that belongs to this cache
    // reloads the rows.
    if (message == cache.getChangeMessage())
        list.reload();
}

void GUI_PresetListboxFrame::listboxItemActivated(GUI_Listbox&, int row) {
    const auto file = list.getFile(row);
    if (file == juce::File())
        return;
    // The field gets the display name, ready to save under, while the callback gets the file
    // itself. Setting the text sends no change message.
    nameField.setText(list.getDisplayName(row), false);
    if (onPresetChosen)
        onPresetChosen(file);
}

} // namespace Kivo
