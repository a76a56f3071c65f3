// How Kivo::LookAndFeel draws pop-up menus, combo boxes, labels, tooltips and bubbles.

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/Shadows.h"

namespace Kivo {
namespace {

using juce::Colour;
using juce::PopupMenu;

constexpr float menuCorner = 5.0f, highlightCorner = 2.5f; // pixels
// The text may take at most this share: a row of 26 pixels allows a font of 20. Larger menu fonts
// are reduced to fit and smaller ones are left alone.
constexpr float itemFontShare = 1.0f / 1.3f;               // of the item's height
constexpr float highlightInset = 2.5f / 13.0f;             // of the item's height, each side
constexpr float iconGap = 5.0f / 13.0f;                    // of the item's height
constexpr float comboArrowShare = 1.66f;                   // of the font's ascent
constexpr float comboArrowGap = 3.0f; // pixels, blank between a combo box's text and its arrow
constexpr float tooltipFontHeight = 12.0f, tooltipMaxWidth = 600.0f;
constexpr int tooltipPadX = 42, tooltipPadY = 30, tooltipGap = 12, tooltipGapY = 4; // pixels
constexpr float tooltipCorner = 5.0f;
constexpr int tooltipShadowInset = 6, tooltipBlur = 6; // pixels
constexpr float bubbleCorner = 3.0f;                   // pixels
constexpr float pointerShare = 2.0f / 3.0f;            // of the gap between tip and body

constexpr float outlineMix = 0.1f;         // of the text colour in the menu's and lines' edges
constexpr float inactiveTextMix = 0.3f;    // of the mark colour
constexpr float separatorIndent = 2.0f;    // of the item's height, on each side
constexpr float separatorThickness = 1.5f; // pixels
constexpr float itemInset = 2.5f;          // pixels, on each side
constexpr float itemPadShare = 0.05f;      // of the item's width, on each side
constexpr float itemPadMaximum = 5.0f;     // pixels
constexpr float subMenuDotShare = 0.45f;   // of the icon's width
constexpr float subMenuDotOffset = 0.275f; // of the icon's width, from its left
constexpr float tickOffset = 0.9f;         // of the ascent, left of the item's height
constexpr float tickDrop = 2.0f / 3.0f;    // of the space under the ascent
constexpr float arrowDrop = 5.0f / 9.0f;   // of the space under the ascent
constexpr float textEndGap = 3.0f;         // pixels
constexpr float shortcutShrink = 0.75f;    // of the font's height
constexpr float shortcutStretch = 0.95f;   // horizontal scale
constexpr int sectionMargin = 5;           // pixels, on each side
constexpr float sectionFontShare = 0.6f;   // of the header's height
constexpr float comboCorner = 3.0f;        // pixels, when the box sets no "radius"
constexpr int roundingRoom = 1;            // pixel, that a text area may lose to rounding
constexpr int comboTextMarginX = 2, comboTextMarginY = 1; // pixels, around a combo box's text
constexpr float mutedLineMix = 0.5f; // of the background, in a tooltip line with "#"
constexpr float tooltipShadowAlpha = 0.5f;

/// What a rectangle loses: its left and top edges move in, its width and height shrink.
struct Inset {
    float left, top, width, height; // pixels
};
// In a tooltip of 100 x 50 the body is 86 x 36 at (7, 5.5), and the margin around it holds the
// shadow.
constexpr Inset tooltipBodyInset{.left = 7.0f, .top = 5.5f, .width = 14.0f, .height = 14.0f};
// This lies 0.4 pixels outside the body on each side. A stroke of 1.2 thus reaches 0.2 pixels into
// the body, and no gap shows between them.
constexpr Inset tooltipOutlineInset{.left = 6.6f, .top = 5.1f, .width = 13.2f, .height = 13.2f};
constexpr float tooltipOutlineWidth = 1.2f; // pixels
constexpr float tooltipTextLift = 1.5f;     // pixels

juce::Path makePolygon(std::initializer_list<juce::Point<float>> corners) {
    juce::Path shape;
    bool first = true;
    for (const auto& corner : corners) {
        // A path needs its first point as the start of a sub-path; the others are joined to it by
        // lines.
        if (first)
            shape.startNewSubPath(corner);
        else
            shape.lineTo(corner);
        first = false;
    }
    shape.closeSubPath();
    return shape;
}

/// A check mark in a box of 512 x 512.
const juce::Path& tickShape() {
    // Built on first use and kept, so that later paints only transform it. The same holds for the
    // two chevrons below.
    static const auto shape = makePolygon({{26.0f, 274.0f},
                                           {80.0f, 220.0f},
                                           {180.0f, 320.0f},
                                           {432.0f, 79.0f},
                                           {486.0f, 133.0f},
                                           {180.0f, 433.0f}});
    return shape;
}

/// A chevron pointing right, in a box of 256 x 512, its point at (256, 256).
const juce::Path& subMenuArrowShape() {
    static const auto shape = makePolygon({{0.0f, 81.0f},
                                           {48.0f, 33.0f},
                                           {256.0f, 256.0f},
                                           {48.0f, 479.0f},
                                           {0.0f, 431.0f},
                                           {175.0f, 256.0f}});
    return shape;
}

constexpr float comboArrowBox = 512.0f;
// The chevron does not fill its box. Measuring from these edges leaves the blank sides out of the
// arrow's width and distance.
constexpr float comboArrowLeft = 1.0f, comboArrowRight = 447.0f; // of the chevron, in its box

/// A chevron pointing down, in a box of 448 x 512, its point at (224, 398).
const juce::Path& comboArrowShape() {
    static const auto shape = makePolygon({{1.0f, 190.0f},
                                           {48.0f, 143.0f},
                                           {224.0f, 319.0f},
                                           {400.0f, 143.0f},
                                           {447.0f, 190.0f},
                                           {224.0f, 398.0f}});
    return shape;
}

/// The size stays at least 0.
juce::Rectangle<float> insetBy(juce::Rectangle<float> area, Inset inset) {
    return {area.getX() + inset.left, area.getY() + inset.top,
            std::max(0.0f, area.getWidth() - inset.width),
            std::max(0.0f, area.getHeight() - inset.height)};
}

/// What ticked items, section names, separators and the fade of a disabled item are drawn in: the
/// highlighted text colour, unless the skin inverts the highlight so that this colour is close to
/// the menu's own background, where all of them would vanish; then the text colour.
Colour markColour(const juce::LookAndFeel& look) {
    constexpr float minimumContrast = 0.1f; // of perceived brightness
    const auto background = look.findColour(PopupMenu::backgroundColourId);
    const auto highlightText = look.findColour(PopupMenu::highlightedTextColourId);
    // Brightness is compared, not hue, as it decides whether text can be read. With a menu at 0.15
    // and a highlighted text at 0.20 the difference is too small, and the text colour is used.
    const float contrast =
        std::abs(highlightText.getPerceivedBrightness() - background.getPerceivedBrightness());
    return contrast >= minimumContrast ? highlightText : look.findColour(PopupMenu::textColourId);
}

bool drawsArrow(const juce::Component& box) {
    // A box that doesn't set the property has an arrow.
    return box.getProperties().getWithDefault("drawArrow", true);
}

} // namespace

void LookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height) {
    const auto background = findColour(PopupMenu::backgroundColourId);
    g.setColour(background);
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                           menuCorner);
    g.setColour(background.interpolatedWith(findColour(PopupMenu::textColourId), outlineMix));
    // Moving the edge in by half a pixel keeps the one-pixel stroke inside the menu's bounds.
    g.drawRoundedRectangle(0.5f, 0.5f, std::max(0.0f, static_cast<float>(width) - 1.0f),
                           std::max(0.0f, static_cast<float>(height) - 1.0f), menuCorner, 1.0f);
}

void LookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& bounds,
                                    bool isSeparator, bool isActive, bool isHighlighted,
                                    bool isTicked, bool hasSubMenu, const juce::String& text,
                                    const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                    const juce::Colour*) {
    const auto background = findColour(PopupMenu::backgroundColourId);
    const auto textColour = findColour(PopupMenu::textColourId);
    const auto highlight = findColour(PopupMenu::highlightedBackgroundColourId);
    const auto highlightText = findColour(PopupMenu::highlightedTextColourId);
    const auto mark = markColour(*this);
    const auto area = bounds.toFloat();
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    // A separator uses nothing of the text layout, so it is finished here. In a row of 200 x 10
    // the line is 160 wide, 20 in from each side.
    if (isSeparator) {
        g.setColour(background.interpolatedWith(mark, outlineMix));
        g.fillRect(x + separatorIndent * h, y + 0.5f * (h - separatorThickness),
                   std::max(0.0f, w - 2.0f * separatorIndent * h), separatorThickness);
        return;
    }

    // Sharing the layout with getIdealPopupMenuItemSize is what makes the measured width fit the
    // drawn row. A change in spacing belongs there, not here.
    const auto layout = getPopupMenuItemLayout(bounds, icon != nullptr, hasSubMenu);
    const float itemHeight = std::max(0.0f, h);
    const auto& font = layout.font;
    const auto menuFont = getPopupMenuFont();

    const float left = x + itemInset, width = std::max(0.0f, w - 2.0f * itemInset);
    // The later cases win: the highlight replaces a ticked item's colour, and an inactive item is
    // faded whether it is ticked or not. An inactive item also gets no highlight.
    auto colour = isTicked ? mark : textColour;
    if (isActive && isHighlighted) {
        g.setColour(highlight);
        g.fillRoundedRectangle(left + highlightInset * itemHeight, y + 0.5f,
                               std::max(0.0f, width - 2.0f * highlightInset * itemHeight),
                               std::max(0.0f, itemHeight - 1.0f), highlightCorner);
        colour = highlightText;
    }
    if (!isActive)
        colour = background.interpolatedWith(mark, inactiveTextMix);
    g.setColour(colour);
    g.setFont(font);

    const float innerLeft = layout.icon.getX(), iconWidth = layout.icon.getWidth();
    const auto textArea = layout.text;
    // The ascent of the full menu font, even where the row's font was reduced. The layout reserves
    // the sub-menu arrow's room from the same ascent, so the two must change together.
    const float ascent = menuFont.getAscent();

    // An icon takes the tick's place; a ticked item with an icon is then told apart by its colour
    // alone.
    if (icon != nullptr) {
        // A small icon keeps its size, and a larger one is reduced to the layout's icon area.
        constexpr int centredOnlyShrinking =
            juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
        icon->drawWithin(g, layout.icon, centredOnlyShrinking, 1.0f);
    } else if (isTicked) {
        // A ticked item that opens a sub-menu gets a dot instead of a check mark.
        if (hasSubMenu) {
            // The offset and the dot add up so that the dot is centred: in an icon width of 20 it
            // is 9 wide and starts at 5.5.
            const float dot = subMenuDotShare * iconWidth;
            g.fillEllipse(innerLeft + subMenuDotOffset * iconWidth, y + 0.5f * (itemHeight - dot),
                          dot, dot);
        } else {
            // Larger than the 512 of the tick's own box, so the box comes out at 0.8 of the
            // ascent.
            constexpr float tickBox = 640.0f;
            g.fillPath(tickShape(), juce::AffineTransform::scale(ascent / tickBox)
                                        .translated(x + itemHeight - tickOffset * ascent,
                                                    y + (itemHeight - ascent) * tickDrop));
        }
    }
    if (hasSubMenu) {
        constexpr float arrowBox = 512.0f, arrowShare = 0.9f;
        // The chevron fills half the width of its 512 square, so it is drawn 0.45 of the ascent
        // wide. That leaves a little space between it and the end of the row.
        g.fillPath(subMenuArrowShape(), juce::AffineTransform::scale(arrowShare * ascent / arrowBox)
                                            .translated(layout.arrowRight - itemFontShare * ascent,
                                                        y + (itemHeight - ascent) * arrowDrop));
    }

    // One line only. A scale of 0 asks JUCE for its default limit on squeezing the text.
    g.drawFittedText(text, textArea.toNearestInt(), juce::Justification::centredLeft, 1, 0.0f);
    if (shortcutKeyText.isNotEmpty()) {
        g.setFont(font.withHeight(font.getHeight() * shortcutShrink)
                      .withHorizontalScale(shortcutStretch));
        // The shortcut shares the text's area and is set against its right end, before any
        // sub-menu arrow.
        g.drawText(shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

LookAndFeel::PopupMenuItemLayout
LookAndFeel::getPopupMenuItemLayout(const juce::Rectangle<int>& bounds, bool hasIcon,
                                    bool hasSubMenu) {
    const auto area = bounds.toFloat();
    const float x = area.getX(), y = area.getY(), w = area.getWidth();
    const float itemHeight = std::max(0.0f, area.getHeight());
    // The font depends on the row's height alone, which getIdealPopupMenuItemSize relies on when
    // it asks for a layout of zero width.
    const float maxFontHeight = itemHeight * itemFontShare;
    auto font = getPopupMenuFont();
    if (font.getHeight() > maxFontHeight)
        font = font.withHeight(maxFontHeight);

    const float left = x + itemInset, width = std::max(0.0f, w - 2.0f * itemInset);
    // The padding grows with the row up to a width of 100 pixels and stays at 5 from there on.
    const float pad = std::min(itemPadShare * w, itemPadMaximum);
    const float innerLeft = left + pad, innerWidth = std::max(0.0f, width - 2.0f * pad);
    // The column for an icon or tick is reserved in every row, so the texts of rows without icons
    // line up whether they are ticked or not. It is limited to the inner width, so the text area
    // cannot become negative.
    const float iconWidth = std::min(innerWidth, maxFontHeight);
    // A row of 200 x 26 has its icon column at 7.5, 20 wide, and its text from 27.5 with a width
    // of 165. With an icon the text moves on by 10 to 37.5, and the end gap of 3 leaves it 152.
    juce::Rectangle<float> text(innerLeft + iconWidth, y, innerWidth - iconWidth, itemHeight);
    // Taken before the text is shortened, because the sub-menu's arrow is placed back from the
    // row's inner end.
    const float arrowRight = text.getRight();
    if (hasIcon)
        text.removeFromLeft(std::min(text.getWidth(), iconGap * itemHeight));
    // The sub-menu's arrow stands at the end of the row, where the text must not run.
    const float endGap =
        textEndGap + (hasSubMenu ? itemFontShare * getPopupMenuFont().getAscent() : 0.0f);
    // The gap is limited to what is left, so a very narrow row gets a text width of 0.
    text.setWidth(text.getWidth() - std::min(text.getWidth(), endGap));
    return {font, {innerLeft, y, iconWidth, itemHeight}, text, arrowRight};
}

void LookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                            int standardMenuItemHeight, int& idealWidth,
                                            int& idealHeight) {
    // The base class goes first because the code below needs the height it sets. Separators keep
    // its size unchanged.
    LookAndFeel_V4::getIdealPopupMenuItemSize(text, isSeparator, standardMenuItemHeight, idealWidth,
                                              idealHeight);
    if (isSeparator)
        return;
    // Wide enough for the whole text beside an icon or before a sub-menu's arrow, whichever
    // takes more: what the row leaves for its text, worked out the other way round.
    const auto font = getPopupMenuItemLayout({0, 0, 0, idealHeight}, false, false).font;
    const float textWidth = juce::GlyphArrangement::getStringWidth(font, text);
    // Any width far above 100 pixels would do: the padding is then at its maximum and the room
    // taken beside the text no longer depends on the width.
    const juce::Rectangle<int> wide(0, 0, 10000, idealHeight);
    float overhead = 0.0f;
    // For a height of 26 an icon takes 48 pixels beside the text: 15 for insets and padding, 20
    // for the column, 10 for the gap and 3 at the end. An item with both an icon and a sub-menu is
    // not measured as such.
    for (const auto [icon, arrow] : {std::pair(true, false), std::pair(false, true)})
        overhead =
            std::max(overhead, float(wide.getWidth()) -
                                   getPopupMenuItemLayout(wide, icon, arrow).text.getWidth());
    // Rounded up, and then given one pixel more, because the text area is rounded to whole pixels
    // when drawn. A text of 100.2 with 48 beside it asks for 150.
    idealWidth = juce::roundToInt(std::ceil(textWidth + overhead)) + roundingRoom;
}

void LookAndFeel::getIdealPopupMenuSectionHeaderSizeWithOptions(
    const juce::String& text, int standardMenuItemHeight, int& idealWidth, int& idealHeight,
    const juce::PopupMenu::Options& options) {
    // This has to come first, since the font is derived from the height it sets.
    LookAndFeel_V4::getIdealPopupMenuSectionHeaderSizeWithOptions(text, standardMenuItemHeight,
                                                                  idealWidth, idealHeight, options);
    const auto font = getPopupMenuSectionFont(idealHeight);
    // The base class's width is kept where it is larger. The margins are the ones
    // drawPopupMenuSectionHeader takes off again.
    idealWidth =
        std::max(idealWidth,
                 juce::roundToInt(std::ceil(juce::GlyphArrangement::getStringWidth(font, text))) +
                     2 * sectionMargin);
}

juce::Font LookAndFeel::getPopupMenuSectionFont(int headerHeight) const {
    // Used for both measuring and drawing a header, so that the two agree. A header of 30 pixels
    // gets a font of 18.
    return getFont(FontWeight::bold, sectionFontShare * static_cast<float>(headerHeight));
}

void LookAndFeel::drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                             const juce::String& sectionName) {
    // Sizes are kept at 0 or above for a header narrower than its margins. A name that does not
    // fit ends in an ellipsis.
    const auto textArea = juce::Rectangle(area.getX() + sectionMargin, area.getY(),
                                          std::max(0, area.getWidth() - 2 * sectionMargin),
                                          std::max(0, area.getHeight()));
    g.setColour(markColour(*this));
    g.setFont(getPopupMenuSectionFont(textArea.getHeight()));
    g.drawText(sectionName, textArea, juce::Justification::centredLeft, true);
}

void LookAndFeel::drawPopupMenuColumnSeparatorWithOptions(juce::Graphics& g,
                                                          const juce::Rectangle<int>& bounds,
                                                          const juce::PopupMenu::Options&) {
    const auto area = bounds.toFloat();
    // This centres the line: bounds 10 wide give an inset of 4.25 on each side and leave 1.5 for
    // the line.
    const float inset = 0.5f * (area.getWidth() - separatorThickness);
    g.setColour(
        findColour(PopupMenu::backgroundColourId).interpolatedWith(markColour(*this), outlineMix));
    g.fillRect(area.getX() + inset, area.getY(), std::max(0.0f, area.getWidth() - 2.0f * inset),
               std::max(0.0f, area.getHeight()));
}

void LookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                               juce::ComboBox& box) {
    const bool enabled = box.isEnabled();
    // Colours are looked up through the box and its parents, and each is greyed when the box is
    // disabled. The hover effect below applies to enabled boxes only.
    auto background =
        greyedUnless(enabled, box.findColour(juce::ComboBox::backgroundColourId, true));
    auto outline = greyedUnless(enabled, box.findColour(juce::ComboBox::outlineColourId, true));
    auto arrow = greyedUnless(enabled, box.findColour(juce::ComboBox::arrowColourId, true));
    // The argument includes the box's children. Without it the effect would go out while the mouse
    // is over the label that covers most of the box.
    if (enabled && box.isMouseOver(true)) {
        constexpr float hoverDarkening = 0.2f;
        background = background.darker(hoverDarkening);
        outline = outline.darker(hoverDarkening);
        arrow = arrow.darker(hoverDarkening);
    }
    // A box can set its own corner radius in this property.
    const float radius = box.getProperties().getWithDefault("radius", comboCorner);
    const juce::Rectangle<float> area(static_cast<float>(width), static_cast<float>(height));
    drawRoundedRectangle(g, background, CornerMask::all, outline, area, radius, 1.0f);

    // The area is empty when the box wants no arrow. Its height is that of the whole chevron box,
    // which gives the scale.
    if (const auto chevron = getComboBoxArrowArea(box); !chevron.isEmpty()) {
        const float scale = chevron.getHeight() / comboArrowBox;
        g.setColour(arrow);
        // The blank strip at the left of the chevron's box is taken off again, so the visible edge
        // falls exactly on the area's left.
        g.fillPath(comboArrowShape(), juce::AffineTransform::scale(scale).translated(
                                          chevron.getX() - comboArrowLeft * scale, chevron.getY()));
    }
}

namespace {

/// Where the text's room ends: the arrow's room takes the rest of the box.
int comboTextRight(const juce::ComboBox& box, const juce::Font& font) {
    // Both the label and the arrow are placed from this one edge, so they cannot drift apart. A
    // box 100 wide with an ascent of 10 keeps 83 for the text, as the arrow's 16.6 is rounded to
    // 17.
    return std::max(0, box.getWidth() - juce::roundToInt(comboArrowShare * font.getAscent()));
}

} // namespace

juce::Rectangle<float> LookAndFeel::getComboBoxArrowArea(juce::ComboBox& box) {
    if (!drawsArrow(box))
        return {};
    const auto font = getComboBoxFont(box);
    const float ascent = font.getAscent();
    // The arrow keeps its distance from the text, whose room reaches the arrow's room, rather
    // than starting that room: the boxes are narrow, and their longest entries fill the text's
    // room to its end.
    const float scale = ascent / comboArrowBox;
    // Only the visible chevron counts: with an ascent of 10 this is about 8.7 pixels.
    const float width = (comboArrowRight - comboArrowLeft) * scale;
    // The first value keeps the gap to the text, and the second pulls the arrow back where it
    // would cross the box's right edge. In a box 100 wide with an ascent of 10, the arrow starts
    // at 86 and ends short of 95.
    const float x =
        std::min(float(comboTextRight(box, font)) + comboArrowGap, float(box.getWidth()) - width);
    return {x, (float(box.getHeight()) - ascent) * 0.5f, width, ascent};
}

void LookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label) {
    // The same font as in getComboBoxArrowArea. The arrow's room is measured by its ascent, so
    // another font here would part the text from the arrow.
    const auto font = getComboBoxFont(box);
    auto area = box.getLocalBounds();
    const bool arrow = drawsArrow(box);
    // Without an arrow the label covers the whole box and gets the same margin on both sides.
    if (arrow)
        area.setWidth(comboTextRight(box, font));
    label.setBounds(area);
    label.setFont(font);
    // Text is never squeezed, and the boxes of the pages are narrow: the label keeps a small
    // margin, none towards the arrow, which keeps its own distance.
    label.setBorderSize(
        {comboTextMarginY, comboTextMarginX, comboTextMarginY, arrow ? 0 : comboTextMarginX});
}

void LookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label) {
    // A label inside a combo box takes its text colour from the box at each paint, so it follows
    // the box's enabled state and any colour set on it.
    if (auto* box = dynamic_cast<juce::ComboBox*>(label.getParentComponent()))
        label.setColour(
            juce::Label::textColourId,
            greyedUnless(box->isEnabled(), box->findColour(juce::ComboBox::textColourId, true)));

    // While the label is being edited its editor shows the text, so only the outline is drawn.
    if (!label.isBeingEdited()) {
        const float alpha = label.isEnabled() ? 1.0f : disabledAlpha;
        const auto font = getLabelFont(label);
        g.setColour(label.findColour(juce::Label::textColourId).withMultipliedAlpha(alpha));
        g.setFont(font);
        // An "altText" property is shown in place of the label's text, which itself stays
        // unchanged. An unset or empty one has no effect.
        const juce::String altText = label.getProperties()["altText"];
        const auto area = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
        // The text may wrap to as many whole lines as fit: an area 30 high with a font of 14
        // allows two. An area lower than the font still allows one.
        g.drawFittedText(
            drawableText(altText.isNotEmpty() ? altText : label.getText()), area,
            label.getJustificationType(),
            std::max(1, static_cast<int>(static_cast<float>(area.getHeight()) / font.getHeight())),
            label.getMinimumHorizontalScale());
        g.setColour(label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha));
    } else if (label.isEnabled()) {
        g.setColour(label.findColour(juce::Label::outlineColourId));
    }
    // This uses the outline colour set in the branches above, so they must leave that colour as
    // the current one.
    g.drawRect(label.getLocalBounds());
}

// Used for both the size and the drawing of a tooltip, so the lines break at the same places in
// each.
juce::TextLayout LookAndFeel::layoutTooltipText(const juce::String& text) {
    const auto background = findColour(juce::TooltipWindow::backgroundColourId);
    const auto ink = findColour(juce::TooltipWindow::textColourId);
    const auto font = getDefaultFont(tooltipFontHeight);

    juce::AttributedString attributed;
    attributed.setJustification(juce::Justification::centredLeft);
    // A line that starts with "#" is drawn muted, mixed halfway into the background. The sign
    // marks the line and is not shown; it is removed wherever it stands, in other lines too.
    for (const auto& line : juce::StringArray::fromLines(text))
        attributed.append(line.removeCharacters("#") + "\n", font,
                          line.startsWith("#") ? ink.interpolatedWith(background, mutedLineMix)
                                               : ink);

    juce::TextLayout layout;
    // Longer lines are wrapped at this width, while a shorter text makes the tooltip narrower.
    layout.createLayout(attributed, tooltipMaxWidth);
    return layout;
}

juce::Rectangle<int> LookAndFeel::getTooltipBounds(const juce::String& tipText,
                                                   juce::Point<int> screenPos,
                                                   juce::Rectangle<int> parentArea) {
    const auto layout = layoutTooltipText(tipText);
    // The padding covers the shadow's margin as well as the space around the text. A layout of 200
    // x 20 gives a tooltip of 242 x 50.
    const int w = static_cast<int>(layout.getWidth() + static_cast<float>(tooltipPadX));
    const int h = static_cast<int>(layout.getHeight() + static_cast<float>(tooltipPadY));
    // The tooltip opens towards the larger half of the parent. In a parent from 0 to 1000, a mouse
    // at 800 puts a tooltip 242 wide at 558, and a mouse at 200 puts it at 212. The choice of
    // above or below follows the same rule.
    const int x =
        screenPos.x > parentArea.getCentreX() ? screenPos.x - w : screenPos.x + tooltipGap;
    const int y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + tooltipGapY)
                                                        : screenPos.y + tooltipGapY;
    // Near an edge the tooltip is moved back inside the parent, even if it then comes closer to
    // the mouse.
    return juce::Rectangle(x, y, w, h).constrainedWithin(parentArea);
}

void LookAndFeel::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) {
    const auto body = juce::Rectangle(width, height).toFloat();
    // The shadow goes first, as the body has to cover its middle. It is inset from the component's
    // edge to leave room for the blur to fade.
    drawCachedShadow(*this, g, juce::Rectangle(width, height).reduced(tooltipShadowInset), {},
                     tooltipBlur, juce::Colours::black.withAlpha(tooltipShadowAlpha),
                     tooltipCorner);

    g.setColour(findColour(juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle(insetBy(body, tooltipBodyInset), tooltipCorner);
    // A skin can leave out the outline by making its colour transparent.
    if (const auto outline = findColour(juce::TooltipWindow::outlineColourId);
        !outline.isTransparent()) {
        g.setColour(outline);
        g.drawRoundedRectangle(insetBy(body, tooltipOutlineInset), tooltipCorner,
                               tooltipOutlineWidth);
    }

    const auto layout = layoutTooltipText(text);
    // The body's insets are uneven, 5.5 above and 8.5 below, so its middle lies 1.5 above the
    // component's. The lift makes up for just that and has to change with the insets.
    layout.draw(g, {0.5f * (body.getWidth() - layout.getWidth()),
                    0.5f * (body.getHeight() - layout.getHeight()) - tooltipTextLift,
                    layout.getWidth(), layout.getHeight()});
}

void LookAndFeel::drawBubble(juce::Graphics& g, juce::BubbleComponent& bubble,
                             const juce::Point<float>& tip, const juce::Rectangle<float>& body) {
    // One pixel less than the body, together with the half-pixel shift at the end, keeps the
    // one-pixel stroke within the body's bounds.
    const float w = std::max(0.0f, body.getWidth() - 1.0f);
    const float h = std::max(0.0f, body.getHeight() - 1.0f);
    const float cx = 0.5f * w, r = bubbleCorner;
    // How far the pointer rises above the body, positive only for a tip above it. A tip 12 pixels
    // above gives 8, so the pointer stops short of the tip. The next line does the same for a tip
    // below, and the two cannot both be positive.
    const float up = (body.getY() - tip.y) * pointerShare;
    const float down = (tip.y - body.getBottom()) * pointerShare;
    constexpr float minimumPointer = 0.1f;
    // The tip lies beside the body, inside it or almost at its edge. This path only knows pointers
    // on the top and bottom edges, so JUCE's older drawing takes over.
    if (up <= minimumPointer && down <= minimumPointer) {
        LookAndFeel_V2::drawBubble(g, bubble, tip, body);
        return;
    }

    juce::Path outline;
    // The outline runs clockwise from the top left corner, with the body's top left as its origin.
    // The order of the parts matters, as each line starts where the last one ended.
    outline.startNewSubPath(r, 0.0f);
    // The pointer stands at the middle of the edge, whatever the tip's x, and is twice as wide as
    // it is high: 8 pixels of height give a base of 16.
    if (up > minimumPointer) {
        outline.lineTo(cx - up, 0.0f);
        outline.lineTo(cx, -up);
        outline.lineTo(cx + up, 0.0f);
    }
    outline.lineTo(w - r, 0.0f);
    outline.quadraticTo(w, 0.0f, w, r);
    outline.lineTo(w, h - r);
    outline.quadraticTo(w, h, w - r, h);
    // Reached with no upward pointer, so the test above guarantees that the downward one is large
    // enough. Its points run from right to left, as the bottom edge does.
    if (up <= minimumPointer) {
        outline.lineTo(cx + down, h);
        outline.lineTo(cx, h + down);
        outline.lineTo(cx - down, h);
    }
    outline.lineTo(r, h);
    outline.quadraticTo(0.0f, h, 0.0f, h - r);
    outline.lineTo(0.0f, r);
    outline.quadraticTo(0.0f, 0.0f, r, 0.0f);
    outline.closeSubPath();
    // Moves the finished outline from its own origin to the body's place.
    outline.applyTransform(
        juce::AffineTransform::translation(body.getX() + 0.5f, body.getY() + 0.5f));

    g.setColour(bubble.findColour(juce::BubbleComponent::backgroundColourId));
    g.fillPath(outline);
    g.setColour(bubble.findColour(juce::BubbleComponent::outlineColourId));
    g.strokePath(outline, juce::PathStrokeType(1.0f));
}

} // namespace Kivo
