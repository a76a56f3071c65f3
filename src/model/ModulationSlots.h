#pragma once
/// The stored rows of the preset's, the layers' and the effect groups' modulation matrices.
/// Edited on the message thread, read by the commit and the audio thread.

#include "model/FixedText.h"
#include "model/Record.h"

namespace Kivo {

/// Names a modulation source or destination.
using RouteName = FixedText<16>;

inline constexpr const char* noRouteName = "---";

constexpr bool namesNothing(std::string_view name) {
    return name.empty() || name.front() == '-';
}
constexpr bool namesNothing(const RouteName& name) {
    return namesNothing(name.view());
}

/// Bends a source's value on its way to the destination.
enum class TransferCurve : int8_t {
    linear,
    soft,
    hard,
    ease,
    square,
    invertedLinear,
    invertedSoft,
    invertedHard,
    invertedEase,
    invertedSquare,
};

} // namespace Kivo

/// A row of the preset's own matrix, which reaches every destination.
struct MODMATRIX_SLOT {
    int8_t source = 0;             ///< a global source's number, 0 for none
    int8_t amount = 0;             ///< bipolar
    uint16_t destinationIndex = 0; ///< looked up from `destination` after every load and edit
    Kivo::RouteName destination{Kivo::noRouteName};
    uint8_t enabled = 1;
    Kivo::Reserved<1> reserved{};
    Kivo::TransferCurve curve = Kivo::TransferCurve::linear;
    uint8_t bipolar = 0;
};
static_assert(Kivo::isStoredAs<MODMATRIX_SLOT>(24));
static_assert(offsetof(MODMATRIX_SLOT, enabled) == 20);

/// A row of a layer's or an effect group's matrix. Its names are local to the owner.
struct MODMATRIX2_SLOT {
    Kivo::RouteName source{Kivo::noRouteName};
    Kivo::RouteName destination{Kivo::noRouteName};
    int8_t amount = 0; ///< bipolar
    uint8_t enabled = 1;
    Kivo::TransferCurve curve = Kivo::TransferCurve::linear;
    uint8_t bipolar = 0; ///< reads the source's bipolar output

    /// Whether the row asks for a route. Its names may still be unknown.
    constexpr bool isActive() const {
        return enabled && amount != 0 && !Kivo::namesNothing(source) &&
               !Kivo::namesNothing(destination);
    }
};
static_assert(Kivo::isStoredAs<MODMATRIX2_SLOT>(36));
static_assert(offsetof(MODMATRIX2_SLOT, amount) == 32);

/// Combines two of a layer's sources into a new one.
struct FUNCMATRIX_SLOT {
    Kivo::RouteName sourceA{Kivo::noRouteName};
    Kivo::RouteName sourceB{Kivo::noRouteName};
    uint8_t operation = 0; ///< one of the function matrix's 18 operations
    uint8_t enabled = 1;
    uint8_t bipolarA = 0;
    uint8_t bipolarB = 0;

    /// Whether the row asks for a function. Its names may still be unknown.
    constexpr bool isActive() const {
        return enabled && !Kivo::namesNothing(sourceA) && !Kivo::namesNothing(sourceB);
    }
};
static_assert(Kivo::isStoredAs<FUNCMATRIX_SLOT>(36));
static_assert(offsetof(FUNCMATRIX_SLOT, operation) == 32);
