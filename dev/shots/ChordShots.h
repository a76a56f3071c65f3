/// lumar-shots chord: what a user sees of every page and of the panels with live pictures while a
/// chord is held, in a VST3 bundle's own editor that plays in real time, as a DAW shows it, or in
/// the real standalone program. Message thread.
#pragma once

#include <functional>
#include <span>

namespace juce {
class File;
}

namespace shots {

/// A skin of the pictures: its label in the file names, and the skins of the front and the retro
/// panel that the instance shows.
struct ShotSkin {
    const char* label;
    const char* skin;
    const char* retroSkin;
};

/// For each view (every page, the layers page on each kind of oscillator, and the routing inspector
/// on groups of effects that draw pictures),
/// each skin and 100 % and 200 %: opens the bundle's editor on a sound with live parts everywhere,
/// lets it rest, strikes a chord and holds it, and writes what the display shows of the window at
/// rest and at fixed times after the chord begins. `shown` is a VST3 bundle (a folder), whose
/// editor is hosted here, or the standalone program (a file), started for each view. Writes and
/// prints how many pixels changed from each frame to the next, and where. `writeSkins` puts the
/// skins into the library once the first instance has chosen it.
void writeChordShots(const juce::File& folder, const juce::File& shown,
                     std::span<const ShotSkin> skins, const std::function<void()>& writeSkins);

} // namespace shots
