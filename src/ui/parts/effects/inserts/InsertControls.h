/// The controls of every insert type's page, as one table of rows over the typed settings of
/// `INSERT_FX_PRESET`: each the `BoundRow` of its caption, field, range and whether an edit makes
/// the engine apply the inserts again, with the kind of control that the page makes for it and that
/// control's detent and texts. A row names neither a destination nor a learn slot: the page finds
/// them in the type's bindings and the host's parameters. Pure data, for the message thread.
#pragma once

#include "model/effects/InsertPreset.h"
#include "ui/widgets/binding/BoundRow.h"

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
    ControlKind kind = ControlKind::dial;
    /// Its name, field, range and `reapplies`: a time that sizes a buffer, a cut that moves a
    /// band, a mode. The page makes its control.
    BoundRow row;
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
