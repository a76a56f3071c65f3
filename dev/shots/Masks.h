/// The areas of a picture that show values live by nature, which no wait can make the same in two
/// runs: the audio thread's measured load. The pictures keep them as drawn;
/// a folder's record names them per picture, and a comparison passes over their pixels. Message
/// thread for finding them; any thread for the record.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <vector>

namespace juce {
class Component;
}

namespace shots {

struct LiveArea {
    juce::String live; ///< what the area shows, as the record names it
    juce::Rectangle<int> area;
};

using LiveAreas = std::map<juce::String, std::vector<LiveArea>>;

/// The live areas that show in a picture of `shown` drawn at `scale`, in the picture's pixels.
std::vector<LiveArea> findLiveAreas(juce::Component& shown, float scale);

/// The record of a folder of pictures, by file name; a folder without one has none.
void writeLiveAreas(const LiveAreas& areas, const juce::File& folder);
LiveAreas readLiveAreas(const juce::File& folder);

} // namespace shots
