/*
 * Keeps the fields of the MIDI-learn map in one table and derives the rest from it: the lookup of
 * a learn slot and both directions of the JSON form. A row pairs a byte of the map with a
 * parameter or a command; the last row has neither. Reading starts from a default map and replaces
 * the fields whose keys are present, so a partial file still loads.
 */
#include "engine/midi/MidiMap.h"

#include "framework/parameters/HostParameters.h"

#include <variant>

namespace Kivo {
namespace {

using Map = MIDILEARN_PRESET;
constexpr int noParameter = MoraAutomation::noParameter;

// A new field needs a row here, or it is neither saved, loaded nor applied. The keys are what
// files contain: after a key is renamed, an entry under the old one is skipped and the field keeps
// its default.
constexpr MidiMapField fields[] = {
    {"randomPreset", &Map::randomPreset, noParameter, EngineEvent::randomPreset},
    {"previousPreset", &Map::previousPreset, noParameter, EngineEvent::previousPreset},
    {"nextPreset", &Map::nextPreset, noParameter, EngineEvent::nextPreset},
    {"previousFolder", &Map::previousFolder, noParameter, EngineEvent::previousFolder},
    {"nextFolder", &Map::nextFolder, noParameter, EngineEvent::nextFolder},
    {"mainFilter", &Map::mainFilter, HostParam::mainFilter},
    {"mainCutoff", &Map::mainCutoff, HostParam::mainCutoff},
    {"mainResonance", &Map::mainResonance, HostParam::mainResonance},
    {"delayMix", &Map::delayMix, HostParam::delayMix},
    {"delayModulation", &Map::delayModulation, HostParam::delayModulation},
    {"delayFeedback", &Map::delayFeedback, HostParam::delayFeedback},
    {"delayLowCut", &Map::delayLowCut, HostParam::delayLowCut},
    {"delayHighCut", &Map::delayHighCut, HostParam::delayHighCut},
    {"reverbMix", &Map::reverbMix, HostParam::reverbMix},
    {"reverbModulation", &Map::reverbModulation, HostParam::reverbModulation},
    {"reverbDecay", &Map::reverbDecay, HostParam::reverbDecay},
    {"reverbLowCut", &Map::reverbLowCut, HostParam::reverbLowCut},
    {"reverbHighCut", &Map::reverbHighCut, HostParam::reverbHighCut},
    {"output", &Map::output, HostParam::output},
    {"fltModEnvelope", &Map::fltModEnvelope, HostParam::fltModEnvelope},
    {"fltModCutoff", &Map::fltModCutoff, HostParam::fltModCutoff},
    {"fltModResonance", &Map::fltModResonance, HostParam::fltModResonance},
    {"fltModAttack", &Map::fltModAttack, HostParam::fltModAttack},
    {"fltModDecay", &Map::fltModDecay, HostParam::fltModDecay},
    {"fltModSustain", &Map::fltModSustain, HostParam::fltModSustain},
    {"fltModRelease", &Map::fltModRelease, HostParam::fltModRelease},
    {"ampModPan", &Map::ampModPan, HostParam::ampModPan},
    {"ampModSpike", &Map::ampModSpike, HostParam::ampModSpike},
    {"ampModSpread", &Map::ampModSpread, HostParam::ampModSpread},
    {"ampModAttack", &Map::ampModAttack, HostParam::ampModAttack},
    {"ampModDecay", &Map::ampModDecay, HostParam::ampModDecay},
    {"ampModSustain", &Map::ampModSustain, HostParam::ampModSustain},
    {"ampModRelease", &Map::ampModRelease, HostParam::ampModRelease},
    {"macro1", &Map::macro1, HostParam::macro1},
    {"macro2", &Map::macro2, HostParam::macro2},
    {"macro3", &Map::macro3, HostParam::macro3},
    {"macro4", &Map::macro4, HostParam::macro4},
    {"fltModVelocity", &Map::fltModVelocity, HostParam::fltModVelocity},
    {"ampModDrive", &Map::ampModDrive, HostParam::ampModDrive},
    {"modWheel", &Map::modWheel}, // controller 1 drives the wheel whatever this holds
};

} // namespace

std::span<const MidiMapField> getMidiMapFields() {
    return fields;
}

// Goes from address to parameter to slot. Addresses are compared, not values, so the field has to
// lie in this very image; the same field in a copy matches nothing.
uint8_t* learnSlotOf(OS_PRESET& image, MIDILEARN_PRESET& map, const void* field) {
    for (const auto& parameter : hostParameters()) {
        if (parameter.field == nullptr)
            continue;
        const auto target = parameter.field(image);
        // The variant may hold pointers of different types; against a const void pointer only the
        // address counts.
        const bool holds = std::visit([field](auto* address) { return address == field; }, target);
        if (!holds)
            continue;
        for (const auto& slot : fields)
            if (slot.parameter == parameter.index)
                return &(map.*slot.controller);
        // The parameter is found but has no row, so the search ends here.
        return nullptr;
    }
    return nullptr;
}

} // namespace Kivo

namespace OSHelpers {

using namespace Kivo;

Json midiMapToJson(const MIDILEARN_PRESET& map) {
    Json json = Json::object();
    // An unassigned field is written too, as its plain number, which midiMapFromJson() turns back
    // into unassigned.
    for (const auto& field : fields)
        json[field.key] = map.*field.controller;
    return json;
}

Result<MIDILEARN_PRESET> midiMapFromJson(const Json& json) {
    // A local map, so an error at a later key hands out no half-read result.
    MIDILEARN_PRESET map;
    for (const auto& field : fields) {
        const auto value = json.find(field.key);
        if (value == json.end())
            continue;
        if (!value->is_number() && !value->is_boolean())
            return Error{juce::String("type must be number, but is ") + value->type_name()};

        // Fractions are cut towards zero: 20.9 gives 20, and -0.5 gives controller 0. A true
        // counts as 1.
        const double number =
            value->is_boolean() ? double(value->get<bool>()) : std::trunc(value->get<double>());
        // Tested while still a double, because casting a value such as 300 or -1 to uint8_t would
        // be undefined.
        const bool isController = number >= 0 && number < Map::unassigned;
        map.*field.controller = isController ? static_cast<uint8_t>(number) : Map::unassigned;
    }
    return map;
}

Result<MIDILEARN_PRESET> readMidiMapFile(const juce::File& file) {
    const auto json = readJsonFile(file);
    // A file that cannot be read and one with bad contents reach the caller as the same kind of
    // error.
    if (!json)
        return Error{json.error()};
    return midiMapFromJson(*json);
}

Result<> writeMidiMapFile(const juce::File& file, const MIDILEARN_PRESET& map) {
    return writeJsonFile(file, midiMapToJson(map));
}

} // namespace OSHelpers
