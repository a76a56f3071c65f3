/// Which layout documents show an oscillator of each type. Plain tables, for any thread.
#pragma once

#include <array>
#include <cstdint>

namespace OscLayouts {

/// 1 virtual analog .. 8 grain; a type outside 0..7 lays out as virtual analog.
int indexOfType(int typeByte);
/// The type's own document, laid over "constants.json" and "layer_osc_base.json".
const char* documentOf(int layoutIndex);
/// The three documents of a layout, in the order they are applied.
std::array<const char*, 3> documentsOf(int layoutIndex);

} // namespace OscLayouts
