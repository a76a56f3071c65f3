// How Kivo::LookAndFeel draws buttons, switches, scroll bars, text fields, table headers and the
// panels and buttons of modal dialogs.

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"

namespace Kivo {
namespace {

constexpr float switchWidthShare = 1.66f; // of the height
constexpr float toggleTextGap = 10.0f;    // pixels, between the switch and its text
constexpr float toggleTextEnd = 2.0f;     // pixels, kept free after the text
constexpr float editorCorner = 2.0f;      // pixels
constexpr int modalHeaderHeight = 40;     // pixels

constexpr float buttonCorner = 2.0f;        // pixels, when the button sets no "radius"
constexpr float focusedSaturation = 1.3f;   // a button with the keyboard focus
constexpr float unfocusedSaturation = 0.9f; // any other button
constexpr float pressedContrast = 0.2f;     // a button held down
constexpr float hoverContrast = 0.05f;      // a button under the pointer
constexpr float knobInset = 3.0f;           // pixels, inside the switch's height
constexpr float knobRingInset = 2.0f, knobRingWidth = 2.0f; // pixels
constexpr int toggleTextLines = 10;        // the most that a switch's text wraps to
constexpr float toggleTextShare = 0.8f;    // of the switch's height
constexpr float scrollInsetActive = 2.0f;  // pixels, under the pointer or dragged
constexpr float scrollInsetIdle = 4.0f;    // pixels
constexpr float defaultBorderWidth = 2.0f; // pixels, when a field sets no "borderWidth"
constexpr float headerHoverAlpha = 0.625f; // of the highlight, a column under the pointer
constexpr int headerTextMargin = 4;        // pixels, on each side of a column's name
constexpr float sortArrowHeight = 0.8f;    // of the arrow's width
constexpr float sortArrowGap = 6.0f;       // pixels, after the text
constexpr float sortArrowMargin = 2.0f;    // pixels, above, below and after the arrow
constexpr float headerFontShare = 0.5f;    // of the header's height
const juce::Colour sortArrowColour{0x99000000};
constexpr float modalLogoContrast = 0.66f; // against the header's accent colour
const juce::Rectangle<float> modalLogoArea{10.0f, 10.0f, 20.0f, 20.0f};
constexpr float modalTitleHeight = 28.0f; // pixels
constexpr float modalTitleLeft = 40.0f;   // pixels
constexpr float dialogButtonBrightening = 0.2f, disabledBrightening = 0.1f;
constexpr float dialogHoverContrast = 0.1f;
constexpr float dialogFocusContrast = 0.5f, dialogFocusWidth = 2.0f; // a ring, 1 pixel inside
constexpr float dialogTextShare = 0.5f;  // of the button's height, the font and icon
constexpr float dialogIconShare = 0.7f;  // of the icon's room, its width
constexpr float dialogShadowDrop = 2.0f; // pixels, of the black copy under the text
constexpr float disabledInkMix = 0.75f;  // of the button's colour in black
const juce::Colour defaultButtonColour{0xff1ab188};
const juce::Colour knobOff{0xffd3d3d3};

// A field that does not implement FramedByOwner draws its own frame. Both the background and the
// outline ask this, so that a container's frame is not painted over by half of another.
bool hasOwnerDrawnFrame(const juce::TextEditor& editor) {
    const auto* extended = dynamic_cast<const FramedByOwner*>(&editor);
    return extended != nullptr && extended->ownerDrawsFrame;
}

// Looks at the direct parent only; a field nested deeper in an alert window counts as an ordinary
// one.
bool isInAlertWindow(const juce::Component& component) {
    return dynamic_cast<const juce::AlertWindow*>(component.getParentComponent()) != nullptr;
}

float getBorderWidth(const juce::Component& component) {
    return component.getProperties().getWithDefault("borderWidth", defaultBorderWidth);
}

} // namespace

// The order matters: focus and the enabled state change the base colour first, and the contrast is
// then taken against the result, darkening a light button and lightening a dark one. Pressed wins
// over hovered when both hold. A saturation of 0.5 becomes 0.65 with the focus, which a focused
// child also counts for, and 0.45 without.
void LookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                       const juce::Colour& backgroundColour, bool isHighlighted,
                                       bool isDown) {
    const float radius = button.getProperties().getWithDefault("radius", buttonCorner);
    auto colour = backgroundColour
                      .withMultipliedSaturation(button.hasKeyboardFocus(true) ? focusedSaturation
                                                                              : unfocusedSaturation)
                      .withMultipliedAlpha(button.isEnabled() ? 1.0f : disabledAlpha);
    if (isHighlighted || isDown)
        colour = colour.contrasting(isDown ? pressedContrast : hoverContrast);
    g.setColour(colour);
    g.fillRoundedRectangle(button.getLocalBounds().toFloat(), radius);
}

void LookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool) {
    const bool enabled = button.isEnabled();
    const auto area = button.getLocalBounds().toFloat();
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto* slider = dynamic_cast<const SlidingKnob*>(&button);
    // A sliding toggle reports positions between the ends while its knob moves; any other toggle
    // jumps from 0 to 1 with its state. Everything below that moves or changes colour follows this
    // one value.
    const float p =
        slider != nullptr ? slider->getKnobPosition() : (button.getToggleState() ? 1.0f : 0.0f);
    const float switchWidth = std::max(0.0f, switchWidthShare * h);
    const auto colourOf = [&](int id) {
        return greyedUnless(enabled, button.findColour(id, true));
    };

    // The square makes the colour lag behind the knob: halfway across, only a quarter of the "on"
    // colour is mixed in. The ring below uses the same curve, while the knob's own colour follows
    // the position evenly.
    g.setColour(colourOf(Colour::toggleTickInactive)
                    .interpolatedWith(colourOf(juce::ToggleButton::tickColourId), p * p));
    g.fillRoundedRectangle(x, y, switchWidth, h, 0.5f * h);

    // At a height of 20 the switch is 33.2 wide and the knob 14. The knob's left edge goes from 3
    // to 3 + 13.2 = 16.2, so its right edge stops at 30.2, again 3 pixels from the end.
    const float travel = (switchWidth - h) * p;
    g.setColour(greyedUnless(enabled, knobOff.interpolatedWith(juce::Colours::white, p)));
    const float knob = std::max(0.0f, h - 2.0f * knobInset);
    g.fillEllipse(x + travel + knobInset, y + knobInset, knob, knob);

    const auto ring =
        greyedUnless(enabled, colourOf(Colour::toggleOutlineInactive)
                                  .interpolatedWith(colourOf(Colour::toggleOutline), p * p));
    if (!ring.isTransparent()) {
        g.setColour(ring);
        // The stroke is centred on its ellipse, so an inset of 2 and a width of 2 cover the pixels
        // from 1 to 3 and the ring ends where the knob begins. A change to one of these insets or
        // the width opens a gap or an overlap.
        const float ringSize = std::max(0.0f, h - 2.0f * knobRingInset);
        g.drawEllipse(x + travel + knobRingInset, y + knobRingInset, ringSize, ringSize,
                      knobRingWidth);
    }

    if (button.getButtonText().isNotEmpty()) {
        // Rounded as in changeToggleButtonWidthToFitText, which must reserve the same room. The
        // lower limit of 2 in the width below equals the space kept free at the end, so a button
        // too narrow for text gives a width of 0, not a negative one.
        const int textLeft = juce::roundToInt(switchWidth);
        g.setColour(colourOf(juce::ToggleButton::textColourId));
        g.setFont(getToggleFont(h));
        g.drawFittedText(
            button.getButtonText(),
            juce::Rectangle<float>(
                x + static_cast<float>(textLeft) + toggleTextGap, y,
                std::max(2.0f, w - static_cast<float>(textLeft) - toggleTextGap) - toggleTextEnd, h)
                .toNearestInt(),
            juce::Justification::centredLeft, toggleTextLines);
    }
}

// Drawing and measuring both take the font from here, so a fitted width stays right when it
// changes. A height of 20 gives 16 pixels; below a height of 16.25 the minimum of 13 takes over.
juce::Font LookAndFeel::getToggleFont(float height) const {
    constexpr float minimumText = 13.0f; // pixels
    return getDefaultFont(std::max(toggleTextShare * height, minimumText));
}

// Reads the present height for both the switch and the font, so the height has to be set before
// this is called. At a height of 20 with a text 50 wide, the button becomes 33 + 10 + 50 + 2 = 95
// wide, and drawToggleButton then gives the text exactly 50.
void LookAndFeel::changeToggleButtonWidthToFitText(juce::ToggleButton& button) {
    const float h = static_cast<float>(button.getHeight());
    const float text =
        juce::GlyphArrangement::getStringWidth(getToggleFont(h), button.getButtonText());
    const float switchWidth = std::max(0.0f, switchWidthShare * h);
    button.setSize(static_cast<int>(std::ceil(static_cast<float>(juce::roundToInt(switchWidth)) +
                                              toggleTextGap + text + toggleTextEnd)),
                   button.getHeight());
}

void LookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                                int height, bool isVertical, int thumbStart, int thumbSize,
                                bool isMouseOver, bool isMouseDown) {
    const bool active = isMouseOver || isMouseDown;
    // An "inset" property on the bar replaces both defaults, so such a bar keeps one inset whether
    // or not the pointer is over it.
    const float inset =
        bar.getProperties().getWithDefault("inset", active ? scrollInsetActive : scrollInsetIdle);
    const juce::Rectangle track(x, y, width, height);
    // The track shows only while the bar is hovered or dragged; the thumb is drawn in either case.
    if (const auto background = bar.findColour(juce::ScrollBar::backgroundColourId, true);
        active && !background.isTransparent()) {
        g.setColour(background);
        fillCapsule(g, track.toFloat(), isVertical);
    }
    drawScrollThumb(g, bar, track, thumbStart, thumbSize, inset, isMouseOver, isMouseDown);
}

void LookAndFeel::fillTextEditorBackground(juce::Graphics& g, int width, int height,
                                           juce::TextEditor& editor) {
    if (hasOwnerDrawnFrame(editor))
        return;
    g.setColour(editor.findColour(juce::TextEditor::backgroundColourId, true));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                           editorCorner);
    // A field in an alert window gets a single line along its bottom edge here, because
    // drawTextEditorOutline leaves such fields out.
    if (isInAlertWindow(editor)) {
        g.setColour(editor.findColour(juce::TextEditor::outlineColourId, true));
        g.drawHorizontalLine(height - 1, 0.0f, static_cast<float>(width));
    }
}

void LookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height,
                                        juce::TextEditor& editor) {
    if (hasOwnerDrawnFrame(editor) || isInAlertWindow(editor) || !editor.isEnabled())
        return;
    const float border = getBorderWidth(editor);
    // A read-only field can hold the focus, for copying, yet keeps the thin, unfocused outline.
    // The thin one has half the border width, 1 pixel by default.
    const bool focused = editor.hasKeyboardFocus(true) && !editor.isReadOnly();
    const float thickness = focused ? border : 0.5f * border;
    g.setColour(editor.findColour(focused ? juce::TextEditor::focusedOutlineColourId
                                          : juce::TextEditor::outlineColourId));
    // A stroke lies half on each side of its path, so the rectangle is moved in by half the
    // thickness to keep the outline inside the field. At a width of 200 and a thickness of 2 the
    // path runs from 1 to 199 and the stroke covers 0 to 200.
    g.drawRoundedRectangle(
        0.5f * thickness, 0.5f * thickness, std::max(0.0f, static_cast<float>(width) - thickness),
        std::max(0.0f, static_cast<float>(height) - thickness), editorCorner, thickness);
}

void LookAndFeel::drawTableHeaderColumn(juce::Graphics& g, juce::TableHeaderComponent& header,
                                        const juce::String& columnName, int, int width, int height,
                                        bool isMouseOver, bool isMouseDown, int columnFlags) {
    using Header = juce::TableHeaderComponent;
    const auto highlight = header.findColour(Header::highlightColourId);
    if (isMouseDown)
        g.fillAll(highlight);
    else if (isMouseOver)
        g.fillAll(highlight.withMultipliedAlpha(headerHoverAlpha));

    float textWidth = static_cast<float>(std::max(0, width - 2 * headerTextMargin));
    const bool forwards = (columnFlags & Header::sortedForwards) != 0;
    if (forwards || (columnFlags & Header::sortedBackwards) != 0) {
        juce::Path arrow;
        // Drawn in a unit size and scaled to fit below. As y grows downwards, the negative height
        // points the arrow up for a forwards sort and the positive one down for a backwards sort.
        arrow.addTriangle(0.0f, 0.0f, 0.5f, forwards ? -sortArrowHeight : sortArrowHeight, 1.0f,
                          0.0f);
        const float arrowWidth = std::min(textWidth, static_cast<float>(height) / 2.0f);
        // The arrow's room comes out of the text's, so a long name cannot run under it. In a
        // column of 100 x 24 the text has 92 - 12 = 80 pixels, from 4 to 84. The arrow's box runs
        // from 80 + 6 = 86 to 94, which leaves its margin of 2 before the column's own margin at
        // 96.
        textWidth -= arrowWidth;
        constexpr float arrowMargins = 2.0f * sortArrowMargin;
        g.setColour(sortArrowColour);
        g.fillPath(arrow,
                   arrow.getTransformToScaleToFit(
                       textWidth + sortArrowGap, sortArrowMargin,
                       std::max(arrowMargins, arrowWidth) - arrowMargins,
                       std::max(arrowMargins, static_cast<float>(height)) - arrowMargins, true));
    }
    g.setColour(header.findColour(Header::textColourId));
    g.setFont(getDefaultFont(headerFontShare * static_cast<float>(height)));
    g.drawFittedText(columnName, headerTextMargin, 0, static_cast<int>(textWidth),
                     std::max(0, height), juce::Justification::centredLeft, 1);
}

void LookAndFeel::drawModalBackground(juce::Graphics& g, juce::Component& panel,
                                      const ModalPanelLook& look) {
    const float cornerSize = look.cornerSize;
    const auto area = panel.getLocalBounds().toFloat();
    g.setColour(look.background);
    g.fillRoundedRectangle(area, cornerSize);
    // Painted over the top of the body with the same corner size, so the two outlines coincide.
    // Only the top corners are round; the lower edge stays straight where it meets the body.
    fillRoundedRectangle(g, look.accent, area.withHeight(static_cast<float>(modalHeaderHeight)),
                         cornerSize, CornerMask::top);

    // The title below is drawn in this colour too. The logo takes up 10 to 30 both ways, which
    // centres it in the header's height of 40 and leaves 10 pixels before the title.
    g.setColour(look.accent.contrasting(modalLogoContrast));
    g.fillPath(getIconImage(Icons::modalLogo, 0, modalLogoArea));
    g.setFont(getPopupMenuFont().withHeight(modalTitleHeight));
    g.drawText(panel.getName(),
               juce::Rectangle<float>(modalTitleLeft, 0.0f,
                                      std::max(0.0f, area.getWidth() - modalTitleLeft),
                                      static_cast<float>(modalHeaderHeight)),
               juce::Justification::centredLeft, false);
}

void LookAndFeel::drawDialogButton(juce::Graphics& g, juce::Button& button,
                                   const ModalPanelLook& panel, bool isHighlighted, bool,
                                   const juce::String& iconName) {
    const auto modalColour = panel.background;
    const float corner = panel.cornerSize;
    const bool enabled = button.isEnabled();
    const bool isDefault = button.getProperties().getWithDefault("defaultButton", false);

    // A disabled default button loses its special colour and looks like any other disabled one.
    // The others are derived from the panel's background, so they suit whatever skin sets it.
    auto colour = enabled && isDefault ? defaultButtonColour
                                       : modalColour.brighter(enabled ? dialogButtonBrightening
                                                                      : disabledBrightening);
    if (enabled && isHighlighted)
        colour = colour.contrasting(dialogHoverContrast);
    const auto area = button.getLocalBounds().toFloat();
    g.setColour(colour);
    g.fillRoundedRectangle(area, corner);
    // Only the button's own focus counts, not a child's. The ring contrasts with the colour just
    // filled, hover included, so it stands out on the default button as well.
    if (button.hasKeyboardFocus(false)) {
        g.setColour(colour.contrasting(dialogFocusContrast));
        g.drawRoundedRectangle(area.reduced(1.0f), corner, dialogFocusWidth);
    }

    const float h = area.getHeight(), w = area.getWidth();
    const auto font = getDefaultFont(dialogTextShare * h);
    const float iconWidth = iconName.isNotEmpty() ? dialogTextShare * h : 0.0f;
    const float textWidth = juce::GlyphArrangement::getStringWidth(font, button.getButtonText());
    const float contentWidth = textWidth + iconWidth;
    // Icon and text are centred as one block. On a button of 120 x 30 with a text 45 wide, the
    // icon's room is 15 and the block 60, so it starts at 30. The icon is drawn 10.5 wide and the
    // text, set to the right, starts at 45, which leaves a gap of 4.5. Without an icon its room is
    // 0 and the text alone is centred.
    const float left = 0.5f * (w - contentWidth);
    g.setFont(font);
    const auto drawContent = [&](float top, juce::Colour ink) {
        g.setColour(ink);
        if (iconName.isNotEmpty())
            g.fillPath(getIconImage(iconName, 0,
                                    {left, top, std::max(0.0f, dialogIconShare * iconWidth), h}));
        g.drawText(
            button.getButtonText(),
            juce::Rectangle<float>(left, top, std::max(0.0f, contentWidth), std::max(0.0f, h)),
            juce::Justification::centredRight, false);
    };
    // The black copy goes first, so that the white one covers all but its lower edge. A disabled
    // button has no such copy, and its ink is three quarters the button's own colour: a channel of
    // 100 gives about 75, a faint dark text.
    if (enabled)
        drawContent(dialogShadowDrop, juce::Colours::black);
    drawContent(0.0f, enabled ? juce::Colours::white
                              : juce::Colours::black.interpolatedWith(colour, disabledInkMix));
}

} // namespace Kivo
