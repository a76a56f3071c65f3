/*
 * Gathers the example presets in one list that is passed through three functions.
 */
#include "Library.h"

#include "Presets.h"

namespace Kivo::content {

std::vector<Sound> makeLibraryPresets() {
    std::vector<Sound> sounds;
    addKeysAndPlucks(sounds);
    addSynths(sounds);
    addRhythmsAndTextures(sounds);
    return sounds;
}

} // namespace Kivo::content
