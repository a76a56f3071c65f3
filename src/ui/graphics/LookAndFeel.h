/// The look-and-feel under all others: the product's typefaces, the tables of font styles and
/// corners that a skin fills, and the drawing of JUCE's own components. For the message thread.
#pragma once

#include "ui/graphics/Corners.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/KeyboardAccessible.h"
#include "ui/graphics/PanelDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Kivo {

class LookAndFeel : public juce::LookAndFeel_V4, public ModalLookAndFeelMethods {
public:
    LookAndFeel();

    /// Gives every weight its own typeface and metrics back.
    void loadDefaults();
    void setFontMetrics(int weight, float sizeFactor, float horizontalScale, float kerning);

    /// A weight that has no typeface looks like the regular one.
    juce::Font getFontForWeight(int weight, float height) const;
    juce::Font getFont(int weight, float height) const { return getFontForWeight(weight, height); }
    juce::Font getDefaultFont(float height) const { return getFont(FontWeight::medium, height); }

    /// A style outside the table reads as the normal one.
    juce::Font getFont(FontStyle style) const;
    void setFont(FontStyle style, int weight, float size, float kerning, float horizontalStretch);

    juce::Typeface::Ptr getTypefaceForWeight(int weight) const;
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    float getCornerSize(Corner corner) const { return cornerSizes[static_cast<size_t>(corner)]; }
    void setCornerSize(Corner corner, float size) {
        cornerSizes[static_cast<size_t>(corner)] = size;
    }

    /// Whether the pointer hides, and is not stopped by the screen's edges, while it drags this.
    virtual bool useUnboundedMouseMovement(juce::Component&) { return false; }

    /// Whether controls take the keyboard focus.
    virtual bool isKeyboardAccessible() {
        return keyboardAccessibleCallback && keyboardAccessibleCallback();
    }

    void clearShadowCache() { shadowCache.clear(); }

    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getSliderPopupFont(juce::Slider&) override;
    int getSliderPopupPlacement(juce::Slider&) override { return juce::BubbleComponent::below; }
    juce::Label* createSliderTextBox(juce::Slider& slider) override;
    void drawResizableFrame(juce::Graphics&, int, int, const juce::BorderSize<int>&) override {}

    /// Menus get a shadow of our own in place of the system's, where windows can be translucent.
    int getMenuWindowFlags() override { return 0; }
    void preparePopupMenuWindow(juce::Component& window) override;
    void drawPopupMenuBackgroundWithOptions(juce::Graphics& g, int width, int height,
                                            const juce::PopupMenu::Options& options) override;
    bool shouldPopupMenuScaleWithTargetComponent(const juce::PopupMenu::Options&) override;
    /// A menu shown inside a window whose content is zoomed goes into the zoomed part, so that it
    /// has the size of what it belongs to; not into what a viewport scrolls, which has a zoom of
    /// its own and need not be as large as the menu.
    juce::Component* getParentComponentForMenuOptions(const juce::PopupMenu::Options&) override;
    int getPopupMenuBorderSizeWithOptions(const juce::PopupMenu::Options&) override;
    int getPopupMenuColumnSeparatorWidthWithOptions(const juce::PopupMenu::Options&) override;

    // Menus, combo boxes, labels, tooltips and bubbles (drawing/MenuDrawing.cpp)

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                    const juce::String& sectionName) override;
    /// Just wide enough for the whole text, as `getPopupMenuItemLayout` leaves it room.
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                   int standardMenuItemHeight, int& idealWidth,
                                   int& idealHeight) override;
    void getIdealPopupMenuSectionHeaderSizeWithOptions(
        const juce::String& text, int standardMenuItemHeight, int& idealWidth, int& idealHeight,
        const juce::PopupMenu::Options& options) override;

    /// Where a menu row of these bounds draws its icon or tick and its text, in which font; the
    /// sub-menu arrow ends at `arrowRight`.
    struct PopupMenuItemLayout {
        juce::Font font;
        juce::Rectangle<float> icon, text;
        float arrowRight;
    };
    PopupMenuItemLayout getPopupMenuItemLayout(const juce::Rectangle<int>& bounds, bool hasIcon,
                                               bool hasSubMenu);
    /// Of a section's name, in a header of that height.
    juce::Font getPopupMenuSectionFont(int headerHeight) const;
    void drawPopupMenuColumnSeparatorWithOptions(juce::Graphics& g,
                                                 const juce::Rectangle<int>& bounds,
                                                 const juce::PopupMenu::Options&) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX,
                      int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    /// The box's down arrow, in its own coordinates; empty when it draws none. A few pixels of
    /// blank lie between it and the text's room, which ends where the arrow's room begins.
    juce::Rectangle<float> getComboBoxArrowArea(juce::ComboBox& box);
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    juce::Rectangle<int> getTooltipBounds(const juce::String& tipText, juce::Point<int> screenPos,
                                          juce::Rectangle<int> parentArea) override;
    void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override;
    /// A line that starts with "#" is shown half faded; the "#" signs are not shown.
    juce::TextLayout layoutTooltipText(const juce::String& text);
    void drawBubble(juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                    const juce::Rectangle<float>& body) override;

    // Buttons, switches, scroll bars, text fields, table headers and dialogs
    // (drawing/ButtonDrawing.cpp)

    void drawButtonBackground(juce::Graphics& g, juce::Button& button,
                              const juce::Colour& backgroundColour, bool isHighlighted,
                              bool isDown) override;
    /// As a switch.
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted,
                          bool isDown) override;
    /// Just wide enough for the switch and its whole text.
    void changeToggleButtonWidthToFitText(juce::ToggleButton& button) override;
    /// Of a switch's text, for a switch of this height.
    juce::Font getToggleFont(float height) const;
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                       bool isMouseOver, bool isMouseDown) override;
    void fillTextEditorBackground(juce::Graphics& g, int width, int height,
                                  juce::TextEditor& editor) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height,
                               juce::TextEditor& editor) override;
    void drawTableHeaderColumn(juce::Graphics& g, juce::TableHeaderComponent& header,
                               const juce::String& columnName, int columnId, int width, int height,
                               bool isMouseOver, bool isMouseDown, int columnFlags) override;
    void drawModalBackground(juce::Graphics& g, juce::Component& panel,
                             const ModalPanelLook& look) override;
    void drawDialogButton(juce::Graphics& g, juce::Button& button, const ModalPanelLook& panel,
                          bool isHighlighted, bool isDown, const juce::String& iconName) override;

    static constexpr float disabledAlpha = 0.5f;

    std::function<bool()> keyboardAccessibleCallback;

    /// Blurred shadows, keyed by their shape.
    std::unordered_map<juce::String, juce::Image> shadowCache;

private:
    struct Typefaces;

    struct FontMetrics {
        float sizeFactor;
        float horizontalScale;
        float kerning;
    };

    struct WeightedFont {
        juce::Typeface::Ptr typeface;
        FontMetrics metrics;
    };

    const WeightedFont& findWeight(int weight) const;

    std::shared_ptr<Typefaces> typefaces; ///< one set for the whole process
    std::map<int, WeightedFont> fontsByWeight;
    std::vector<juce::Font> fontStyles =
        std::vector(numFontStyles, juce::Font(juce::FontOptions()));
    std::array<float, numCorners> cornerSizes{0.0f, 5.0f, 100.0f};
};

/// Where a menu or panel for `inner` goes inside `outer` so that it takes the zoom of what it
/// belongs to: the outermost component between the two that zooms what it holds, not counting
/// what a viewport scrolls; `outer` itself when none does.
juce::Component& findZoomedHolder(juce::Component* inner, juce::Component& outer);

} // namespace Kivo
