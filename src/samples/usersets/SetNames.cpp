/*
 * Translates between a set's folder, its set file and the name that oscillators use. The mappings
 * are built from names alone and do not ask whether the file exists.
 */
#include "samples/usersets/SetNames.h"

#include "base/files/Paths.h"

namespace OSHelpers::Samples {

juce::File userSamplesFolder() {
    return Kivo::Paths::folder(Kivo::Paths::InUserFolder::samples);
}

juce::File setFileOf(const juce::File& folder) {
    return folder.getChildFile(folder.getFileName() + setFileExtension);
}

juce::String sampleNameOf(const juce::File& setFile) {
    return userSamplesPrefix + setFile.getFileNameWithoutExtension();
}

juce::File setFileOfSampleName(const juce::String& sampleName) {
    if (!sampleName.containsChar('/'))
        return {};
    // Takes what follows the first slash. A further slash or a backslash is refused, as it would
    // lead to another folder. "User Samples/Pad" gives Pad/Pad.sample.
    const auto name = sampleName.fromFirstOccurrenceOf("/", false, false);
    if (name.isEmpty() || name == "---" || name == "." || name == ".." || name.containsAnyOf("/\\"))
        return {};
    return setFileOf(userSamplesFolder().getChildFile(name));
}

std::vector<int> slotsPlaying(const OS_PRESET& preset, const juce::String& sampleName) {
    std::vector<int> slots;
    for (int slot = 0; slot < Kivo::numOscillators; ++slot)
        if (preset.oscillatorNames[size_t(slot)].path.toString() == sampleName)
            slots.push_back(slot);
    return slots;
}

} // namespace OSHelpers::Samples
