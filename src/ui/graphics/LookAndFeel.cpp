/*
 * Gives a look-and-feel its fonts and colours before any skin is applied, and decides how popup
 * menus sit in the editor. A menu's parent settles two things: whether its window may be
 * translucent, and which zoom it takes. Preparing the window and painting its background ask the
 * same question about translucency and must agree on the answer. The free functions at the end let
 * components ask for settings without knowing which look-and-feel they are under.
 */
#include "ui/graphics/LookAndFeel.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Shadows.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace Kivo {
namespace {

/// What shows wherever no skin says otherwise.
void setDefaultColours(juce::LookAndFeel& look) {
    using namespace juce;
    using namespace juce::Colours;
    using Id = Kivo::Colour::Id;
    const juce::Colour base(0xff212a30), light(0xfff0f8ff);

    // Blends give the share of the second colour: white with 0.8 of black is a dark grey of about
    // 51 in each channel, and with 0.5 a middle grey. An id that has no row here keeps what the
    // JUCE base class set.
    const std::pair<int, juce::Colour> defaults[] = {
        {ResizableWindow::backgroundColourId, base},
        {ComboBox::backgroundColourId, base},
        {ComboBox::buttonColourId, base},
        {ComboBox::outlineColourId, black},
        {ComboBox::textColourId, whitesmoke},
        {ComboBox::arrowColourId, whitesmoke},
        {TextButton::buttonColourId, whitesmoke.withAlpha(0.5f)},
        {TextButton::buttonOnColourId, whitesmoke.withAlpha(0.75f)},
        {TextButton::textColourOffId, base},
        {TextButton::textColourOnId, base},
        {TextEditor::textColourId, white},
        {TextEditor::highlightColourId, cornflowerblue},
        {TextEditor::highlightedTextColourId, white},
        {TextEditor::outlineColourId, transparentBlack},
        {TextEditor::focusedOutlineColourId, cornflowerblue},
        {Id::focusFrame, cornflowerblue},
        {Id::focusFrameInner, transparentBlack},
        {Id::focusFrameOuter, transparentBlack},
        {Label::textColourId, whitesmoke},
        {ScrollBar::backgroundColourId, black},
        {ScrollBar::thumbColourId, white.interpolatedWith(black, 0.8f)},
        {ScrollBar::trackColourId, white.interpolatedWith(black, 0.5f)},
        {BubbleComponent::backgroundColourId, base},
        {BubbleComponent::outlineColourId, black},
        {TooltipWindow::backgroundColourId, base},
        {TooltipWindow::textColourId, whitesmoke},
        {TooltipWindow::outlineColourId, black.withAlpha(0.1f)},
        {PopupMenu::backgroundColourId, base},
        {PopupMenu::textColourId, light},
        {PopupMenu::highlightedBackgroundColourId, base.interpolatedWith(light, 0.2f)},
        {PopupMenu::highlightedTextColourId, light},
        {Id::pathButtonIcon, whitesmoke.withAlpha(0.5f)},
        {Id::pathButtonIconHover, whitesmoke},
        {Id::pathButtonBackground, transparentBlack},
        {Id::pathButtonBackgroundHover, transparentBlack},
        {Id::pathButtonIconOn, whitesmoke.withAlpha(0.5f)},
        {Id::pathButtonIconOnHover, whitesmoke},
        {Id::pathButtonBackgroundOn, transparentBlack},
        {Id::pathButtonBackgroundOnHover, transparentBlack},
        {Id::toggleTickInactive, black.withAlpha(0.8f)},
        {Id::toggleOutline, transparentBlack},
        {Id::toggleOutlineInactive, transparentBlack},
        {CodeEditorComponent::backgroundColourId, base},
        {CodeEditorComponent::highlightColourId, cornflowerblue},
        {CodeEditorComponent::defaultTextColourId, white},
        {CodeEditorComponent::lineNumberBackgroundId, base},
        {CodeEditorComponent::lineNumberTextId, cornflowerblue},
    };
    for (const auto& [id, colour] : defaults)
        look.setColour(id, colour);
}

constexpr int menuBorder = 10, menuColumnGap = 4; // pixels

/// Without a compositor, whatever a window on the desktop leaves translucent shows black.
bool canBeTranslucent(const juce::Component* parent) {
    // A menu inside a parent is painted over that parent by JUCE itself, so it can blend on any
    // system. One without a parent is a window of its own and depends on the desktop.
    return parent != nullptr || juce::Desktop::canUseSemiTransparentWindows();
}

} // namespace

// The scale factor is a static setting of JUCE: it holds for fonts made anywhere in the program,
// not just through this object.
LookAndFeel::LookAndFeel() {
    // Text that does not fit is cut off, never squeezed.
    juce::Font::setDefaultMinimumHorizontalScaleFactor(1.0f);
    // Fonts must be in place when this constructor ends, because members of derived classes ask
    // for them as they are initialised, as the event font of GUI_LookAndFeel does.
    loadDefaults();
    setDefaultColours(*this);
}

juce::Font LookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight) {
    // A button 20 high gets 12; from about 27 up the size stays at 16.
    return getDefaultFont(std::min(0.6f * static_cast<float>(buttonHeight), 16.0f));
}

juce::Font LookAndFeel::getComboBoxFont(juce::ComboBox& box) {
    // A box 10 high gets 8.5; from about 15 up the size stays at 12.5.
    return getDefaultFont(std::min(0.85f * static_cast<float>(box.getHeight()), 12.5f));
}

juce::Font LookAndFeel::getPopupMenuFont() {
    return getDefaultFont(14.0f);
}

juce::Font LookAndFeel::getSliderPopupFont(juce::Slider&) {
    return getDefaultFont(12.0f);
}

juce::Label* LookAndFeel::createSliderTextBox(juce::Slider& slider) {
    auto* label = LookAndFeel_V4::createSliderTextBox(slider);
    // Changes the font but keeps the height that the base class chose for the label.
    label->setFont(getDefaultFont(label->getFont().getHeight()));
    return label;
}

// Reads the window's parent, so the window must already be in its place. An opaque component
// promises JUCE to cover each of its pixels, which the fill in drawPopupMenuBackgroundWithOptions
// sees to. The shadow needs translucency and is left out without it.
void LookAndFeel::preparePopupMenuWindow(juce::Component& window) {
    const bool translucent = canBeTranslucent(window.getParentComponent());
    window.setOpaque(!translucent);
    if (translucent)
        DesktopDropshadow::attachTo(window);
}

void LookAndFeel::drawPopupMenuBackgroundWithOptions(juce::Graphics& g, int width, int height,
                                                     const juce::PopupMenu::Options& options) {
    // Laid beneath the background proper, so that whatever this leaves uncovered has the menu's
    // colour and not black.
    if (!canBeTranslucent(options.getParentComponent()))
        g.fillAll(findColour(juce::PopupMenu::backgroundColourId));
    drawPopupMenuBackground(g, width, height);
}

// The target's zoom is not applied here. A menu with a parent is drawn under that parent's
// transform, and getParentComponentForMenuOptions picks the parent accordingly.
bool LookAndFeel::shouldPopupMenuScaleWithTargetComponent(const juce::PopupMenu::Options&) {
    return false;
}

juce::Component*
LookAndFeel::getParentComponentForMenuOptions(const juce::PopupMenu::Options& options) {
    auto* parent = options.getParentComponent();
    // No parent means a window on the desktop, and that stays so. A viewport given as the parent
    // is also kept as it is.
    if (parent == nullptr || dynamic_cast<juce::Viewport*>(parent) != nullptr)
        return parent;
    // A menu shown at a point without a component takes the zoom of what lies under that point.
    auto* target = options.getTargetComponent();
    // The target area is in screen coordinates and has to be converted to the parent's first. If
    // nothing lies under the point, the target stays null and the parent itself is the result.
    if (target == nullptr)
        target = parent->getComponentAt(
            parent->getLocalPoint(nullptr, options.getTargetScreenArea().getPosition()));
    return &findZoomedHolder(target, *parent);
}

// Climbs from the inner component and returns the last zoomed one below the outer, or the outer
// one if there is none or the inner is null. Take a knob in zoomed content that a viewport
// scrolls, on a zoomed page: the content is noted, the viewport discards it, and the page is noted
// and returned. Were the page not zoomed, the result would be the outer component.
juce::Component& findZoomedHolder(juce::Component* inner, juce::Component& outer) {
    juce::Component* outermostZoomed = nullptr;
    for (auto* on = inner; on != nullptr && on != &outer; on = on->getParentComponent()) {
        // What a viewport scrolls is zoomed for its own sake and may be smaller than the view: a
        // panel inside it would be confined to it and cut by the view.
        if (dynamic_cast<juce::Viewport*>(on) != nullptr)
            outermostZoomed = nullptr;
        else if (on->isTransformed())
            outermostZoomed = on;
    }
    return outermostZoomed != nullptr ? *outermostZoomed : outer;
}

int LookAndFeel::getPopupMenuBorderSizeWithOptions(const juce::PopupMenu::Options&) {
    return menuBorder;
}

int LookAndFeel::getPopupMenuColumnSeparatorWidthWithOptions(const juce::PopupMenu::Options&) {
    return menuColumnGap;
}

// Under a look-and-feel of another kind the corners are square.
float getCornerSizeFor(const juce::Component& component, Corner corner) {
    const auto* look = dynamic_cast<const LookAndFeel*>(&component.getLookAndFeel());
    return look != nullptr ? look->getCornerSize(corner) : 0.0f;
}

void followKeyboardAccessibility(juce::Component& control) {
    // Works both ways: where the editor is not keyboard accessible, a control that asked for the
    // focus itself loses that wish.
    if (auto* look = dynamic_cast<LookAndFeel*>(&control.getLookAndFeel()))
        control.setWantsKeyboardFocus(look->isKeyboardAccessible());
}

} // namespace Kivo
