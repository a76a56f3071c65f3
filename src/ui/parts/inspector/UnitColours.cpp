/*
 * Maps effect units to skin colour ids through a constant table scanned from the top, and makes
 * the four background colours of an icon button transparent. The two functions share no state.
 */
#include "ui/parts/inspector/UnitColours.h"

#include "ui/graphics/Colours.h"
#include "ui/widgets/buttons/PathButton.h"

namespace Routing {
namespace {

using OSHelpers::FX::FXId;

// One row of the table below. The static_assert compares the row count with numFXIds, so a unit
// added without a row stops the build; it does not notice a unit listed twice.
struct UnitColour {
    FXId unit;
    int colourId;
};

// clang-format off
constexpr UnitColour unitColours[] = {
    {FXId::insert1, Kivo::Colour::fx1}, {FXId::insert2, Kivo::Colour::fx1},
    {FXId::insert3, Kivo::Colour::fx1}, {FXId::insert4, Kivo::Colour::fx1},
    {FXId::insert5, Kivo::Colour::fx1},
    {FXId::filter, Kivo::Colour::fx2},
    {FXId::eq1, Kivo::Colour::fx3}, {FXId::eq2, Kivo::Colour::fx3}, {FXId::eq3, Kivo::Colour::fx3},
    {FXId::eq4, Kivo::Colour::fx3}, {FXId::glitch, Kivo::Colour::fx3},
    {FXId::delay, Kivo::Colour::fx4}, {FXId::otter, Kivo::Colour::fx4},
    {FXId::boost, Kivo::Colour::fx4}, {FXId::follower, Kivo::Colour::fx4},
    {FXId::ducker, Kivo::Colour::fx4}, {FXId::vinylizer, Kivo::Colour::fx4},
    {FXId::bucketDelay, Kivo::Colour::fx4}, {FXId::vowelFilter, Kivo::Colour::fx4},
    {FXId::particle, Kivo::Colour::fx4},
    {FXId::tranceGate, Kivo::Colour::fx5}, {FXId::reverb, Kivo::Colour::fx5},
    {FXId::impulse, Kivo::Colour::fx6},
};
// clang-format on

static_assert(std::size(unitColours) == OSHelpers::FX::numFXIds);

} // namespace

// An empty `unit` skips the scan and takes the fallback. FXId::reverb, for example, matches its
// own row and gives fx5.
int unitColourId(std::optional<FXId> unit) {
    if (unit)
        for (const auto& row : unitColours)
            if (row.unit == *unit)
                return row.colourId;
    return Kivo::Colour::fx1;
}

} // namespace Routing

void Routing::clearButtonBackgrounds(Kivo::PathButton& button) {
    // Off and on each have a separate mouse-over colour, so all four must be cleared.
    for (const int id :
         {Kivo::PathButton::backgroundOffColourId, Kivo::PathButton::backgroundOffOverColourId,
          Kivo::PathButton::backgroundOnColourId, Kivo::PathButton::backgroundOnOverColourId})
        button.setColour(id, juce::Colours::transparentBlack);
}
