/*
 * Draws the menus, notes, scrollbars and table headers of the editor, and says which controls may
 * be dragged with an unbounded mouse. The drawing methods keep no state: they work out place, size
 * and colour from their arguments and hand boxes, capsules and thumbs to common helpers. JUCE
 * calls drawTableHeaderBackground before the columns, which then draw over it, with their own top
 * left corner as the origin.
 */
#include "ui/skin/LumarLookAndFeel.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Dial.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"

using namespace Kivo;

namespace {

constexpr float menuTextMix = 0.5f;      // of the ink in the panel colour
constexpr float menuHighlightMix = 0.1f; // likewise, under the pointer
constexpr float maximumVelocity = 127.0f;
constexpr float ruleAlpha = 0.056f;                             // of the secondary theme colour
constexpr float headerFontHeight = 12.0f;                       // pixels
constexpr float headerIconLeft = 2.0f, headerIconTop = 3.0f;    // pixels
constexpr float headerIconTrimX = 5.0f, headerIconTrimY = 4.0f; // pixels, off the width and height
constexpr float sortableHoverBrightening = 1.0f;
constexpr float headerTextLead = 0.5f;  // of the line height, added to the text's width
constexpr float sortArrowGap = 5.0f;    // pixels, from the top and after the text's room
constexpr float sortArrowTrim = 6.0f;   // pixels, off the arrow's room on each axis
constexpr float headerTextInset = 2.0f; // pixels, from the left and the top

void drawSortArrow(juce::Graphics& g, juce::Rectangle<float> area, bool pointsUp) {
    // The caller takes sortArrowTrim off the size, which leaves nothing in a header 12 pixels high
    // or less.
    if (area.isEmpty())
        return;
    juce::Path arrow;
    arrow.startNewSubPath(0.0f, 0.0f);
    arrow.lineTo(0.5f, pointsUp ? -0.5f : 0.5f);
    arrow.lineTo(1.0f, 0.0f);
    // The transform works on the path before it is stroked, so the line stays 1 pixel thick at any
    // size.
    g.strokePath(arrow, juce::PathStrokeType(1.0f), arrow.getTransformToScaleToFit(area, true));
}

} // namespace

GUI_LumarLookAndFeel::GUI_LumarLookAndFeel() {
    using Menu = juce::PopupMenu;
    const juce::Colour panel(0xff191f26), ink(0xffacbdd5);
    setColour(Menu::backgroundColourId, panel);
    setColour(Menu::textColourId, panel.interpolatedWith(ink, menuTextMix));
    setColour(Menu::highlightedBackgroundColourId, panel.interpolatedWith(ink, menuHighlightMix));
    setColour(Menu::highlightedTextColourId, ink);
}

void GUI_LumarLookAndFeel::drawNoteEvent(juce::Graphics& g, juce::Rectangle<int> bounds,
                                         const juce::String& text, int pitch, int velocity,
                                         bool alternate, bool highlighted) {
    constexpr int middleC = 60;
    constexpr float semitonesPerTurn = 256.0f;
    // Notes above middle C turn the hue backwards: 72 gives -12 / 256, about -0.05 of a turn. The
    // MIDI range from 0 to 127 spans less than half a turn, so no two pitches share an offset.
    drawEventBox(g, bounds, text, alternate, static_cast<float>(middleC - pitch) / semitonesPerTurn,
                 static_cast<float>(velocity) / maximumVelocity, highlighted);
}

void GUI_LumarLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y,
                                         int width, int height, bool isVertical, int thumbStart,
                                         int thumbSize, bool isMouseOver, bool isMouseDown) {
    const juce::Rectangle track(x, y, width, height);
    // A bar without this property reads as 0, and so gets a capsule for its track.
    const float inset = bar.getProperties()["inset"];
    // The track shows only while the pointer is over the bar or holds it; the thumb is drawn at
    // all times.
    if (isMouseOver || isMouseDown) {
        g.setColour(bar.findColour(juce::ScrollBar::backgroundColourId, true));
        if (inset >= 0.1f)
            g.fillRect(track);
        else
            fillCapsule(g, track.toFloat(), isVertical);
    }
    drawScrollThumb(g, bar, track, thumbStart, thumbSize, inset, isMouseOver, isMouseDown);
}

void GUI_LumarLookAndFeel::drawTableHeaderBackground(juce::Graphics& g,
                                                     juce::TableHeaderComponent& header) {
    constexpr int ruleY = 24;
    g.setColour(header.findColour(Colour::themeSecondary).withMultipliedAlpha(ruleAlpha));
    // One pixel high, at a fixed distance from the top whatever the header's height.
    g.fillRect(0, ruleY, header.getWidth(), 1);
}

void GUI_LumarLookAndFeel::drawTableHeaderColumn(juce::Graphics& g,
                                                 juce::TableHeaderComponent& header,
                                                 const juce::String& columnName, int, int width,
                                                 int height, bool isMouseOver, bool,
                                                 int columnFlags) {
    using Header = juce::TableHeaderComponent;
    const auto has = [columnFlags](int flags) { return (columnFlags & flags) != 0; };
    const auto area = juce::Rectangle(width, height).toFloat();
    const auto colour = header.findColour(Colour::text, true);
    const auto font = getDefaultFont(headerFontHeight);
    const float lineHeight = font.getHeight();

    // These two show an icon in place of the name and leave early, so they get no sort arrow even
    // when the table is sorted by them.
    if (columnName == "Like" || columnName == "Icon") {
        const juce::Rectangle box(headerIconLeft, headerIconTop,
                                  std::max(0.0f, area.getWidth() - headerIconTrimX),
                                  std::max(0.0f, lineHeight - headerIconTrimY));
        g.setColour(colour);
        g.fillPath(
            getIconImage(columnName == "Like" ? Icons::emptyHeart : Icons::folder, 0, box, 0));
        return;
    }

    g.setColour(has(Header::sortable) && isMouseOver ? colour.brighter(sortableHoverBrightening)
                                                     : colour);
    // The text's room ends at least one line height before the right edge, to leave space for the
    // arrow. With a line height of 12, a column 100 wide and a name of 40, it is min(88, 46) = 46.
    const float textWidth = std::min(area.getWidth() - lineHeight,
                                     headerTextLead * lineHeight +
                                         juce::GlyphArrangement::getStringWidth(font, columnName));
    if (has(Header::sortedForwards | Header::sortedBackwards)) {
        // In a low header the arrow shrinks, but its right edge stays 1 pixel short of textWidth +
        // lineHeight. With 46 and 12, a size of 12 puts it at 51 to 57, and a size of 10 at 53 to
        // 57.
        const float size = std::min(lineHeight, 0.5f * area.getHeight());
        drawSortArrow(g,
                      {textWidth + lineHeight + sortArrowGap - size, sortArrowGap,
                       size - sortArrowTrim, lineHeight - sortArrowTrim},
                      has(Header::sortedForwards));
    }
    g.setFont(font);
    // Too long a name ends in an ellipsis in a sortable column and is cut off in the others. The
    // room is negative in a column narrower than one line height, hence the floor at zero.
    g.drawText(
        columnName,
        juce::Rectangle(headerTextInset, headerTextInset, std::max(0.0f, textWidth), lineHeight),
        juce::Justification::topLeft, has(Header::sortable));
}

bool GUI_LumarLookAndFeel::useUnboundedMouseMovement(juce::Component& component) {
    // A component that is no Dial gets false, whatever the preference.
    return preferences->unboundedMouse && dynamic_cast<Dial*>(&component) != nullptr;
}
