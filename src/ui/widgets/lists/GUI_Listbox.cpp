#include "ui/widgets/lists/GUI_Listbox.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Corners.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr float rowCorner = 1.5f;
constexpr float rowFontShare = 0.82f; ///< of the row height
constexpr float textHeight = 12.0f;
constexpr float unselectedAlpha = 0.5f, dimmedAlpha = 0.3f;
constexpr float badgeWidthFactor = 1.2f, badgeCornerShare = 0.125f, badgeTextGap = 1.125f;
constexpr int badgeInset = 2;

/// The theme colours of a row: background and foreground for the states 0 plain, 1 selected,
/// 2 hovered.
struct RowColours {
    int background[3], foreground[3];
};

constexpr int backgrounds[3] = {Colour::groupBackground, Colour::browserBackgroundSelected,
                                Colour::browserBackgroundHover};
constexpr RowColours textColours{
    {backgrounds[0], backgrounds[1], backgrounds[2]},
    {Colour::groupText, Colour::browserTextSelected, Colour::browserTextHover}};
constexpr RowColours iconColours{
    {backgrounds[0], backgrounds[1], backgrounds[2]},
    {Colour::browserIcon, Colour::browserIconSelected, Colour::browserIconHover}};
constexpr RowColours numberColours{
    {backgrounds[0], backgrounds[1], backgrounds[2]},
    {Colour::browserNumber, Colour::browserNumberSelected, Colour::browserNumberHover}};

int rowState(bool selected, bool hovered) {
    return selected ? 1 : hovered ? 2 : 0;
}

std::pair<juce::Colour, juce::Colour>
coloursOf(const juce::Component& list, const RowColours& colours, bool selected, bool hovered) {
    const int state = rowState(selected, hovered);
    return {list.findColour(colours.background[state], true),
            list.findColour(colours.foreground[state], true)};
}

} // namespace

GUI_Listbox::GUI_Listbox() : ListBox({}, nullptr) {
    hoverTracker.addChangeListener(this);
    setOutlineThickness(outline);
    setRowHeight(defaultRowHeight);
    setColour(backgroundColourId, juce::Colours::transparentBlack);
    setColour(outlineColourId, juce::Colours::transparentBlack);
    getViewport()->setScrollBarThickness(outline);
}

GUI_Listbox::~GUI_Listbox() {
    hoverTracker.removeChangeListener(this);
}

void GUI_Listbox::addListener(GUI_ListboxListener* listener) {
    if (listener != nullptr)
        listeners.add(listener);
}

void GUI_Listbox::removeListener(GUI_ListboxListener* listener) {
    listeners.remove(listener);
}

void GUI_Listbox::notify(const std::function<void(GUI_ListboxListener&)>& call) {
    listeners.call(call);
}

void GUI_Listbox::setMultipleSelectionEnabled(bool shouldBeEnabled) {
    multipleSelection = shouldBeEnabled;
    ListBox::setMultipleSelectionEnabled(shouldBeEnabled);
}

void GUI_Listbox::forEachRowComponent(const std::function<void(juce::Component&)>& action) {
    auto* content = getViewport()->getViewedComponent();
    if (content == nullptr)
        return;
    for (auto* child : content->getChildren())
        if (child->getHeight() > 0 && child->getHeight() < 2 * getRowHeight())
            action(*child);
}

void GUI_Listbox::refresh() {
    updateContent();
    forEachRowComponent([](juce::Component& row) {
        row.setRepaintsOnMouseActivity(true);
        row.repaint();
    });
}

void GUI_Listbox::repaintRows() {
    repaint();
    forEachRowComponent([](juce::Component& row) { row.repaint(); });
}

void GUI_Listbox::repaintRow(int row) {
    const auto area = getRowPosition(row, true);
    repaint(area);
    forEachRowComponent([this, area](juce::Component& component) {
        if (getLocalArea(component.getParentComponent(), component.getBounds()).intersects(area))
            component.repaint();
    });
}

void GUI_Listbox::changeListenerCallback(juce::ChangeBroadcaster*) {
    const int old = std::exchange(hoverRow, hoverTracker.getHoveredRow());
    if (old >= 0)
        repaintRow(old);
    if (hoverRow >= 0)
        repaintRow(hoverRow);
}

int GUI_Listbox::getScrollBarInset() const {
    return getViewport()->getVerticalScrollBar().isVisible() ? getOutlineThickness() : 0;
}

void GUI_Listbox::selectRowCentred(int row) {
    const int rows = getNumRows();
    if (rows < 1) {
        selectRow(0);
        return;
    }
    selectRow(row, true, true);
    scrollNear(row);
}

void GUI_Listbox::scrollToSelectedRow() {
    if (getNumRows() >= 1 && getSelectedRow() >= 0)
        scrollNear(getSelectedRow());
}

void GUI_Listbox::scrollNear(int row) {
    const int rows = getNumRows();
    const auto* viewport = getViewport();
    const int half = viewport->getMaximumVisibleHeight() / getRowHeight() / 2;
    const int middle = viewport->getMaximumVisibleHeight() / 2 + viewport->getViewPositionY();
    const int target = row * getRowHeight() < middle ? row - half : row + half;
    scrollToEnsureRowIsOnscreen(juce::jlimit(0, rows - 1, target));
}

void GUI_Listbox::setHeaderText(const juce::String& text) {
    if (auto* header = dynamic_cast<GUI_ListBox_header*>(getHeaderComponent()))
        header->setText(text.toUpperCase());
}

float GUI_Listbox::getCornerSize() const {
    return getCornerSizeFor(*this, Corner::widget);
}

void GUI_Listbox::paint(juce::Graphics& g) {
    ListBox::paint(g);
    const auto fill = findColour(Colour::listboxBackground, true);
    if (!fill.isTransparent())
        fillRoundedRectangle(g, fill, getLocalBounds().toFloat(), getCornerSize());
}

void GUI_Listbox::paintOverChildren(juce::Graphics& g) {
    ListBox::paintOverChildren(g);
    const auto thickness = static_cast<float>(getOutlineThickness());
    if (thickness < 1.0f)
        return;
    const auto area = getLocalBounds().toFloat();
    const juce::Rectangle<float> line(
        area.getX() + thickness / 2.0f, area.getY() + thickness / 2.0f,
        std::max(area.getWidth() - thickness, 0.0f), std::max(area.getHeight() - thickness, 0.0f));
    g.setColour(findColour(Colour::listboxOutline, true));
    g.drawRoundedRectangle(line, getCornerSize(), thickness);
}

void GUI_Listbox::paintRowBackground(juce::Graphics& g, int width, int height, bool selected,
                                     bool hovered) {
    if ((!selected && !hovered) || !isEnabled())
        return;
    fillRoundedRectangle(
        g, findColour(selected ? Colour::browserSelected : Colour::browserHover, true),
        juce::Rectangle(0, 0, width, height).toFloat(), rowCorner);
}

void GUI_Listbox::paintRowText(const juce::String& text, juce::Graphics& g, int x, int width,
                               int height, bool selected, bool dimmed, bool hovered, int splitAt,
                               int badgeLength, int colourId) {
    const float alpha = (selected ? 1.0f : unselectedAlpha) * (dimmed ? dimmedAlpha : 1.0f);
    const float dimming = dimmed ? dimmedAlpha : 1.0f;
    const auto rowFont =
        getFontFor(*this, FontWeight::medium, rowFontShare * static_cast<float>(height));
    const auto textFont = getFontFor(*this, FontWeight::medium, textHeight);
    const auto colour = findColour(colourId, true).withMultipliedAlpha(alpha);

    float badge = 0.0f;
    if (badgeLength >= 1) {
        const float w = juce::GlyphArrangement::getStringWidth(
            rowFont, juce::String::repeatedString("W", badgeLength - 1));
        badge = badgeWidthFactor * w;
        const juce::Rectangle<float> box(static_cast<float>(x), badgeInset, badge,
                                         static_cast<float>(std::max(height - 2 * badgeInset, 0)));
        fillRoundedRectangle(g, colour, box, box.getHeight() * badgeCornerShare);
        g.setColour(findColour(Colour::containerBG, true));
        g.setFont(textFont);
        g.drawText(text.substring(0, badgeLength - 1).toUpperCase(), box,
                   juce::Justification::centred, true);
    }

    const juce::Rectangle<float> area(static_cast<float>(x) + badgeTextGap * badge, 0.0f,
                                      static_cast<float>(width) - 2.0f - badge,
                                      static_cast<float>(height));
    g.setColour(colour);
    g.setFont(textFont);
    const int from = std::max(badgeLength, 0);
    if (splitAt < 0) {
        g.drawText(text.substring(from), area, juce::Justification::centredLeft, true);
        return;
    }
    const auto first = text.substring(from, splitAt);
    g.drawText(first, area, juce::Justification::centredLeft, true);
    const float firstWidth = juce::GlyphArrangement::getStringWidth(textFont, first);
    g.setFont(rowFont);
    g.setColour(getNumberColours(selected, hovered).second.withMultipliedAlpha(dimming));
    g.drawText(text.substring(splitAt), area.withTrimmedLeft(std::min(firstWidth, area.getWidth())),
               juce::Justification::centredRight, true);
}

std::pair<juce::Colour, juce::Colour> GUI_Listbox::getTextColours(bool selected,
                                                                  bool hovered) const {
    return coloursOf(*this, textColours, selected, hovered);
}

std::pair<juce::Colour, juce::Colour> GUI_Listbox::getIconColours(bool selected,
                                                                  bool hovered) const {
    return coloursOf(*this, iconColours, selected, hovered);
}

std::pair<juce::Colour, juce::Colour> GUI_Listbox::getNumberColours(bool selected,
                                                                    bool hovered) const {
    return coloursOf(*this, numberColours, selected, hovered);
}

void GUI_Listbox::listBoxItemClicked(int row, const juce::MouseEvent& event) {
    notify([&](GUI_ListboxListener& l) { l.listboxItemClicked(*this, row, event); });
}

void GUI_Listbox::listBoxItemDoubleClicked(int row, const juce::MouseEvent&) {
    notify([&](GUI_ListboxListener& l) { l.listboxItemActivated(*this, row); });
}

void GUI_Listbox::listWasScrolled() {
    const auto position = getViewport()->getViewPosition();
    notify([&](GUI_ListboxListener& l) { l.listboxScrolled(*this, position); });
}

void GUI_Listbox::mouseWheelMove(const juce::MouseEvent& event,
                                 const juce::MouseWheelDetails& wheel) {
    if (event.mods.isCtrlDown() && wheel.deltaY != 0.0f && isEnabled()) {
        const int step = wheel.deltaY > 0.0f ? 1 : -1;
        notify([&](GUI_ListboxListener& l) { l.listboxSelectionMoved(*this, step); });
        return;
    }
    ListBox::mouseWheelMove(event, wheel);
}

} // namespace Kivo
