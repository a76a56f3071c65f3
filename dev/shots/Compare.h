/// Compares two folders of lumar-shots' pictures pixel by pixel. Main thread; needs no display.
#pragma once

namespace juce {
class File;
}

namespace shots {

/// Prints each picture of one name whose pixels or size differ outside the live areas that either
/// folder's record names (how many pixels, by how much at most, and the box around them), each
/// that only one folder has, and a line of counts. With a folder of differences, writes there for
/// each differing picture that box as it was, as it is, and with the pixels that differ marked.
/// 0 when every picture is the same, 1 otherwise.
int comparePictures(const juce::File& before, const juce::File& after,
                    const juce::File& differences);

} // namespace shots
