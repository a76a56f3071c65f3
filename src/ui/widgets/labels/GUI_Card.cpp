/*
 * Paints a card as one or more filled pieces, worked out afresh at each paint from the bounds, the
 * corner mask and the gaps property. Captions are child components that the card owns.
 */
#include "ui/widgets/labels/GUI_Card.h"

#include "ui/graphics/Colours.h"
#include "ui/widgets/labels/GUI_Label.h"

namespace Kivo {

GUI_Card::GUI_Card(int colour, float corner, float fillAlpha)
    : GUI_Card("card", colour, corner, fillAlpha) {}

GUI_Card::GUI_Card(const juce::String& name, int colour, float corner, float fillAlpha)
    : Component(name), colourId(colour), cornerSize(corner), alpha(fillAlpha) {
    // The card itself lets clicks through, while its children still receive them.
    setInterceptsMouseClicks(false, true);
}

// Defined here, where the label type is complete, as the owning pointers need it to delete the
// labels.
GUI_Card::~GUI_Card() = default;

void GUI_Card::setRoundedCorners(int mask) {
    cornerMask = mask;
    setOpaque(mask == CornerMask::none && alpha >= 1.0f);
}

GUI_Label& GUI_Card::addLabel(const juce::String& text) {
    auto label = std::make_unique<GUI_Label>(text, Colour::text, FontStyle::instanceLabels,
                                             juce::Justification::centredLeft);
    label->setName(text + "L");
    // The reference stays valid as the list grows, since only the owning pointers move.
    auto& added = *labels.emplace_back(std::move(label));
    addAndMakeVisible(added);
    return added;
}

std::vector<GUI_Card::Piece> GUI_Card::getPieces() const {
    const auto bounds = getLocalBounds().toFloat();
    const auto gapsText = getProperties()[gapsProperty].toString();
    if (gapsText.isEmpty())
        return {{bounds, cornerMask}};

    juce::StringArray gaps;
    gaps.addTokens(gapsText, ",", {});
    std::vector<Piece> pieces;
    float start = 0.0f;
    int mask = cornerMask & CornerMask::left;
    // With gaps "40,80" and a width of 120 the pieces span 0 to 40, 41 to 80 and 81 to 120. Only
    // the outer two keep rounded corners, on their outer sides.
    for (const auto& gap : gaps) {
        const auto x = static_cast<float>(gap.trim().getIntValue());
        pieces.push_back({{start, 0.0f, x - start, bounds.getHeight()}, mask});
        start = x + 1.0f;
        mask = CornerMask::none;
    }
    pieces.push_back({{start, 0.0f, bounds.getWidth() - start, bounds.getHeight()},
                      cornerMask & CornerMask::right});
    return pieces;
}

void GUI_Card::paint(juce::Graphics& g) {
    const auto fill = findColour(colourId, true).withAlpha(alpha);
    // A gap at 0, or one beyond the right edge, yields a piece of no or negative width, which is
    // skipped.
    for (const auto& piece : getPieces())
        if (piece.area.getWidth() > 0.0f)
            drawRoundedRectangle(g, fill, piece.cornerMask, juce::Colours::transparentBlack,
                                 piece.area, cornerSize, 1.0f);
}

} // namespace Kivo
