/*
 * Maps the host's program file to a numeric code and a code to a readable name. The rules are
 * tried in order against the file's path or name, and the code of the first match is also the
 * position, counted from 1, in the table of names. The two tables therefore depend on each other:
 * inserting a name in the middle shifts the codes of all that follow.
 */
#include "framework/HostDetection.h"

namespace Kivo {
namespace {

/// By host code, from 1.
constexpr const char* displayNames[] = {
    "Ableton Live",
    "Ability Pro",
    "Acoustica Mixcraft",
    "Adobe Audition",
    "Adobe Premiere",
    "Akai MPC",
    "Apple Final Cut",
    "Apple GarageBand",
    "Apple Logic",
    "Apple MainStage",
    "Apple WaveBurner",
    "Ardour",
    "Avid Pro Tools",
    "Avid Sibelius",
    "Bitwig Studio",
    "Cakewalk Sonar",
    "BandLab Cakewalk",
    "Cantabile",
    "DaVinci Resolve",
    "GigPerformer",
    "ImageLine FL Studio",
    "ImageLine FL Studio (bridged)",
    "JUCE AudioPluginHost",
    "Magix Samplitude",
    "Magix Samplitude Music Studio",
    "Magix Sequoia",
    "Magix Vegas",
    "Mergin Pyramix",
    "Muse Receptor",
    "MOTU Digital Performer",
    "NI Komplete Kontrol",
    "NI Maschine",
    "pluginval",
    "Reaper",
    "ReasonStudios Reason",
    "Renoise",
    "SADiE",
    "SoundBridge",
    "Steinberg Cubase",
    "Steinberg Cubase (bridged)",
    "Steinberg Nuendo",
    "Steinberg Wavelab",
    "Steinberg TestHost",
    "Plogue Bidule",
    "PluginGuru Unify",
    "PreSonus Studio One",
    "Tracktion Waveform",
    "VBVSTScanner",
    "Vienna Ensemble Pro",
};

enum Where { inPath, inName, startsName };

// Several rules may share a code, as two do for 47, and a code may have a name but no rule, such
// as 2.
struct Rule {
    Where where;
    const char* text;
    int code;
};

/// The first match wins.
constexpr Rule rules[] = {
    {inPath, "Final Cut Pro", 7},
    {inPath, "Ableton Live", 1},
    {inName, "Adobe Premiere", 5},
    {inName, "GarageBand", 8},
    {inName, "Logic", 9},
    {inName, "MainStage", 10},
    {inName, "Pro Tools", 13},
    {startsName, "Sibelius", 14},
    {startsName, "SoundBridge", 38},
    {inName, "Nuendo", 41},
    {inName, "Cubase", 39},
    {inName, "Wavelab", 42},
    {inName, "Maschine", 32},
    {inName, "Komplete Kontrol", 31},
    {inName, "WaveBurner", 11},
    {inPath, "Digital Performer", 30},
    {inName, "reaper", 34},
    {inName, "Reason", 35},
    {inPath, "Studio One", 46},
    {startsName, "Waveform", 47},
    {inName, "Tracktion", 47},
    {inName, "Renoise", 36},
    {inName, "Resolve", 19},
    {startsName, "Bitwig", 15},
    {inName, "OsxFL", 21},
    {inName, "pluginval", 33},
    {inName, "AudioPluginHost", 23},
    {inName, "Vienna Ensemble Pro", 49},
    {startsName, "Plogue Bidule", 44},
    {startsName, "GigPerformer", 20},
    {inName, "ardour", 12},
};

// Ignores case. With `inPath` the folders above the program count too, which finds hosts whose
// file name alone says too little; `startsName` is the strictest, for words that could turn up
// inside other names.
bool matches(const Rule& rule, const juce::File& program) {
    const auto text = rule.where == inPath ? program.getFullPathName() : program.getFileName();
    return rule.where == startsName ? text.startsWithIgnoreCase(rule.text)
                                    : text.containsIgnoreCase(rule.text);
}

} // namespace

juce::File HostDetection::getHostProgram() {
    // Inside a plug-in this location is the host's executable, whereas JUCE's
    // currentExecutableFile would give the plug-in's own binary.
    return juce::File::getSpecialLocation(juce::File::hostApplicationPath);
}

int HostDetection::getHostName(const juce::File& program) {
    for (const auto& rule : rules)
        if (matches(rule, program))
            return rule.code;
    return unknownHost;
}

juce::String HostDetection::getHostDisplayName(int code) {
    // Code 49 is the last with a name and reads index 48; 0, negative codes and 50 upwards fall
    // through.
    if (code > unknownHost && code <= std::ssize(displayNames))
        return displayNames[code - 1];
    // Describes the running host, even if the code came from another file passed to getHostName().
    return getHostProgram().getFileNameWithoutExtension();
}

} // namespace Kivo
