/// The controls of every insert type's page, as one table of rows over the typed settings of
/// `INSERT_FX_PRESET`: caption, field, kind, range, detent, destination and whether an edit makes
/// the engine apply the inserts again. Pure data, for the message thread.
#pragma once

#include "model/effects/InsertPreset.h"
#include "modulation/Destinations.h"

#include <optional>
#include <vector>

struct FX_CHAIN_FX_PROP;

namespace Kivo::inserts {

enum class ControlKind {
    dial,    ///< 0..127 unless the row says otherwise
    bipolar, ///< -127..127, holding at 0
    pan,     ///< 0..127, holding at the centre, shown as "C", "L 10", "R 10"
    toggle,  ///< stores 1 when on
    power,   ///< stores 127 when on
    radio,   ///< its items spread evenly over 0..maximum
    menu,    ///< stores the index of its item
    slider,  ///< the thin horizontal slider of the tool rows
    boost,   ///< the toggle that ends a tool row
};

struct InsertControl {
    const char* caption;
    int8_t* field;
    ControlKind kind = ControlKind::dial;
    std::optional<InsertDest> destination = {};
    /// The engine takes the inserts up again after an edit: a time that sizes a buffer, a cut
    /// that moves a band, a mode.
    bool reapplies = false;
    int minimum = 0, maximum = 127;
    /// Where the control holds and where a double-click returns it.
    std::optional<int> detent = {};
    /// The items of a radio selector or a menu, between "|".
    const char* items = nullptr;
    /// A button's text where it is not the short caption.
    const char* text = nullptr;
};

/// The page of one type: its controls in the order they are added.
struct InsertPageControls {
    std::vector<InsertControl> controls;
    /// The distortion's band split, which the chain keeps for the unit's position.
    bool hasBandSplit = false;
};

/// The controls of a valid type other than the analyzer, which has none, over `record`. `band` is
/// the chain's band record of the slot's position, which only the distortion binds.
InsertPageControls getInsertControls(InsertType type, INSERT_FX_PRESET& record,
                                     FX_CHAIN_FX_PROP& band);

} // namespace Kivo::inserts
