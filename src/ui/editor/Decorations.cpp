/*
 * Makes a layout's decoration from its type name: the line directly, the panels from a table of
 * fillers that differ only in colour and corner, so that another panel needs only another row.
 */
#include "ui/editor/Decorations.h"

#include "ui/graphics/Colours.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/labels/GUI_Filler.h"

namespace {

constexpr int allCorners = 15;

struct FillerKind {
    const char* type;
    int colourId;
    Kivo::Corner corner;
};

constexpr FillerKind fillers[] = {
    {"bk", Kivo::Colour::textbox, Kivo::Corner::dialBack},
    {"visBack", Kivo::Colour::display, Kivo::Corner::square},
    {"divider", Kivo::Colour::containerBG, Kivo::Corner::square},
};

} // namespace

std::pair<std::unique_ptr<juce::Component>, bool> createDecoration(const juce::String& type) {
    if (type == "line")
        return {std::make_unique<Kivo::GUI_DecorativeLine>("", Kivo::Colour::text, 1.0f), false};
    // The text is compared, not the pointer, and case counts: "Divider" matches no row and ends in
    // the null result.
    for (const auto& filler : fillers)
        if (type == filler.type)
            return {std::make_unique<Kivo::GUI_Filler>("", filler.colourId, filler.corner,
                                                       allCorners, 1.0f),
                    true};
    return {nullptr, false};
}
