/// What each field of the MIDI-learn map drives, and the map as JSON: the form of ".midimap" files
/// and of the preference that new instances start from. The table is for any thread.
#pragma once

#include "base/files/JsonFile.h"
#include "engine/tasks/EventFIFO.h"
#include "framework/parameters/MoraAutomation.h"
#include "model/preset/Instance.h"

struct OS_PRESET;

#include <span>

namespace Kivo {

struct MidiMapField {
    const char* key; ///< in JSON
    uint8_t MIDILEARN_PRESET::* controller;
    int parameter = MoraAutomation::noParameter;
    EngineEvent command = EngineEvent::none;
};

/// In stored order, which decides between two fields that hold the same controller.
std::span<const MidiMapField> getMidiMapFields();

/// The controller byte of `map` that MIDI learn assigns to the field at `field` of `image`: that of
/// the host parameter whose value the field holds, or null for a field that no parameter holds.
uint8_t* learnSlotOf(OS_PRESET& image, MIDILEARN_PRESET& map, const void* field);

} // namespace Kivo

namespace OSHelpers {

Kivo::Json midiMapToJson(const MIDILEARN_PRESET& map);

/// A missing key keeps its default, and a number that is no controller becomes "unassigned". What
/// is not an object gives the default map; a value that is not a number is an error.
Kivo::Result<MIDILEARN_PRESET> midiMapFromJson(const Kivo::Json& json);

Kivo::Result<MIDILEARN_PRESET> readMidiMapFile(const juce::File& file);
Kivo::Result<> writeMidiMapFile(const juce::File& file, const MIDILEARN_PRESET& map);

} // namespace OSHelpers
