/*
 * Draws the title tab and its small buttons as filled paths in the theme's title colours, with
 * text or an arrow on top. The shapes have a fixed height counted from the top edge, whatever the
 * component's height, and only their width follows the caption or the component. Font and colours
 * are looked up on each paint, so nothing is cached between paints. Hover and press are ignored
 * and look the same as rest.
 */
#include "ui/pages/retro/widgets/RetroHeaders.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/LookAndFeel.h"

#include <algorithm>

namespace retro {
namespace {

constexpr float tabHeight = 23.0f;
constexpr float textInset = 15.0f;
constexpr float textHeight = 22.0f;
constexpr float arrowWidth = 15.0f;

juce::Font headerFont(const juce::Component& component) {
    // Under a look and feel of another class, the plain 18 point font stands in, so the tabs still
    // paint.
    if (auto* look = dynamic_cast<Kivo::LookAndFeel*>(&component.getLookAndFeel()))
        return look->getFont(Kivo::FontStyle::retroHeader);
    return juce::Font(juce::FontOptions(18.0f));
}

juce::Colour tabColour(const juce::Component& component) {
    return component.findColour(Kivo::Colour::groupTitleBackground, true);
}

juce::Colour markColour(const juce::Component& component) {
    return component.findColour(Kivo::Colour::groupTitleLabel, true);
}

juce::Rectangle<float> textArea(const juce::Component& component) {
    // Starts to the right of the slanted edge; a component narrower than the inset gets an empty
    // width, not a negative one.
    return {textInset, 0.0f, std::max(float(component.getWidth()) - textInset, 0.0f), textHeight};
}

juce::Path quad(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                juce::Point<float> d) {
    juce::Path path;
    path.startNewSubPath(a);
    path.lineTo(b);
    path.lineTo(c);
    path.lineTo(d);
    path.closeSubPath();
    return path;
}

/// A tab whose top right corner is rounded, as the last one in a row is.
juce::Path roundedRightTab(float width, float leftBottom) {
    juce::Path tab;
    tab.startNewSubPath(0.0f, 0.0f);
    tab.lineTo(width - 5.0f, 0.0f);
    tab.quadraticTo(width, 0.0f, width, 5.0f);
    tab.lineTo(width, tabHeight);
    tab.lineTo(leftBottom, tabHeight);
    // Closing draws the left edge from (leftBottom, tabHeight) back to the origin: upright for 0,
    // slanted for 15.
    tab.closeSubPath();
    return tab;
}

} // namespace

GUI_RetroHeader::GUI_RetroHeader(const juce::String& text) : Button("header"), caption(text) {
    setSize(0, 28);
}

void GUI_RetroHeader::paintButton(juce::Graphics& g, bool, bool) {
    const auto font = headerFont(*this);
    // The slanted end, the stripes and the line are placed from this width, so they move along
    // with the caption.
    const float t = juce::GlyphArrangement::getStringWidth(font, caption);
    const auto background = tabColour(*this);

    // Each stripe is 6 wide and starts 10.5 after the one before, which leaves gaps of 4.5. The
    // first starts at t + 57, also 4.5 after the tab's top edge ends at t + 52.5. The alphas fade
    // them out to the right.
    constexpr struct {
        float offset, alpha;
    } stripes[] = {{0.0f, 0.6f}, {10.5f, 0.42f}, {21.0f, 0.24f}};
    for (const auto& stripe : stripes) {
        const float left = t + stripe.offset;
        g.setColour(background.withMultipliedAlpha(stripe.alpha));
        g.fillPath(
            quad({left + 57, 0}, {left + 63, 0}, {left + 48, tabHeight}, {left + 42, tabHeight}));
    }

    juce::Path tab;
    tab.startNewSubPath(0.0f, 5.0f);
    tab.quadraticTo(0.0f, 0.0f, 5.0f, 0.0f);
    tab.lineTo(t + 52.5f, 0.0f);
    tab.lineTo(t + 37.5f, tabHeight);
    tab.lineTo(0.0f, tabHeight);
    tab.closeSubPath();
    // A thin line along the top that ends 6 before the right edge: with a width of 200 and t = 40
    // it runs from 76.5 to 194. It starts under the slanted end and belongs to the same path, so a
    // translucent colour is not laid on twice where they overlap. A caption too long for the
    // component gives it no width.
    tab.addRectangle(t + 36.5f, 0.0f, std::max(float(getWidth()) - t - 42.5f, 0.0f), 1.5f);
    g.setColour(background);
    g.fillPath(tab);

    g.setColour(markColour(*this));
    g.setFont(font);
    g.drawText(caption, textArea(*this), juce::Justification::centredLeft, false);
}

GUI_RetroHeaderButton_catAbc::GUI_RetroHeaderButton_catAbc() {
    setName("headerCatAbc");
}

void GUI_RetroHeaderButton_catAbc::paintButton(juce::Graphics& g, bool, bool) {
    g.setColour(tabColour(*this));
    g.fillPath(roundedRightTab(float(getWidth()), textInset));
    g.setColour(markColour(*this));
    g.setFont(headerFont(*this));
    // The toggle state alone picks the word, so whoever sets the state also sets what is shown.
    g.drawText(getToggleState() ? "abc" : "cat", textArea(*this), juce::Justification::centred,
               false);
}

GUI_RetroHeaderButton_prev::GUI_RetroHeaderButton_prev() : Button("presetPrevious") {}

void GUI_RetroHeaderButton_prev::paintButton(juce::Graphics& g, bool, bool) {
    const float w = float(getWidth());
    g.setColour(tabColour(*this));
    g.fillPath(quad({0, 0}, {w, 0}, {w, tabHeight}, {textInset, tabHeight}));
    // The tip; the arrow reaches 15 to the right of it, which centres it in the part beyond the
    // slant. At a width of 45 it spans 22.5 to 37.5, the middle of 15..45.
    const float a = w > textInset ? w / 2.0f : 7.5f;
    juce::Path arrow;
    arrow.addTriangle(a, 11.5f, a + arrowWidth, 4.0f, a + arrowWidth, 19.0f);
    g.setColour(markColour(*this));
    g.fillPath(arrow);
}

GUI_RetroHeaderButton_next::GUI_RetroHeaderButton_next() : Button("presetNext") {}

void GUI_RetroHeaderButton_next::paintButton(juce::Graphics& g, bool, bool) {
    const float w = float(getWidth());
    g.setColour(tabColour(*this));
    g.fillPath(roundedRightTab(w, 0.0f));
    // The left edge here is upright, so the arrow is centred in the full width: 7.5 to 22.5 at a
    // width of 30.
    const float a = w / 2.0f - 7.5f;
    juce::Path arrow;
    arrow.addTriangle(a, 4.0f, a + arrowWidth, 11.5f, a, 19.0f);
    g.setColour(markColour(*this));
    g.fillPath(arrow);
}

} // namespace retro
