/// lumar-shots chord over the real standalone program: started afresh on each view's state in the
/// shots' home, playing through a sound server with no sound card beneath it. The chord is played
/// as a user without a keyboard of their own plays one: the footer's Hold switch on, its keys
/// clicked on the keyboard strip with the display's pointer, which then leaves the window. Message
/// thread.
#pragma once

#include "shots/ChordFrames.h"

namespace juce {
class File;
}

namespace shots {

/// The stage of the standalone program at `program`. Throws when the display has no pointer to
/// drive or no room beside the window for it.
ChordStage standaloneStage(const juce::File& program);

} // namespace shots
