/*
 * Gives new and existing preset images their default values.
 */
#include "model/preset/Preset.h"

// The values come from the records' own member initialisers.
OS_PRESET::OS_PRESET() = default;

namespace Kivo {

void makeInitPreset(OS_PRESET& image) {
    resetToDefaults(image);
}

} // namespace Kivo
