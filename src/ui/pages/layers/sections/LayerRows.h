/// What the two matrices of a layer share: the menu of the layer's own sources, and how a row
/// of either follows its slot when rows are dragged into a new order. For the message thread.
#pragma once

#include <algorithm>
#include <span>

/// The seventeen sources of a layer, as the source menus of its rows offer them; the item text is
/// what the slot stores.
inline constexpr char layerSourceMenu[] =
    "--- | - | vel |  | key |  | rnd |  | alt | ^ | env1 |  | env2 |  | env3 |  | env4 | ^ | "
    "step1 |  | step2 | ^ | LFO1 |  | LFO2 | ^ | func1 |  | func2 |  | func3 |  | func4 |  | "
    "func5 | ^ | ";

/// Takes the slot at `from` out and puts it back at `to`; the slots in between move one place
/// towards `from`. Places outside the slots change nothing.
template <typename Slot>
void moveSlot(std::span<Slot> slots, int from, int to) {
    const int count = int(slots.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    if (from < to)
        std::rotate(slots.begin() + from, slots.begin() + from + 1, slots.begin() + to + 1);
    else
        std::rotate(slots.begin() + to, slots.begin() + from, slots.begin() + from + 1);
}
