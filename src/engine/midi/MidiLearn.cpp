/*
 * Connects MIDI controllers to host parameters and preset commands through the instance's map. The
 * message thread sets a target; handleController() fills it on the audio thread, applies the map
 * and sets learnt, and saveLearntController() later stores the result from the message thread.
 * Parameters are reached through the engine's controller map, commands by a search of the fields
 * as each controller arrives.
 */
#include "engine/midi/MidiLearn.h"

#include "base/Logging.h"
#include "framework/parameters/HostParameters.h"

namespace Kivo {
namespace {

/// Those with a fixed meaning are spared, as are the channel mode messages.
bool isLearnable(int controller) {
    using namespace Controller;
    // By the standard MIDI numbers, this leaves 2 to 119 without 7, 11 and 64.
    return controller > modWheel && controller < allSoundOff && controller != volume &&
           controller != expression && controller != sustain;
}

/// The JSON library puts the name of its exception in brackets before the message.
juce::String jsonErrorText(const juce::String& error) {
    // A message without brackets is kept whole.
    return "json error: " + error.fromLastOccurrenceOf("] ", false, false);
}

void logJsonError(const juce::String& error) {
    Logging::log(jsonErrorText(error), LogLevel::error);
}

} // namespace

int MidiLearn::getDefaultController(const uint8_t* field) const {
    for (const auto& candidate : getMidiMapFields())
        if (&(map.*candidate.controller) == field)
            return MIDILEARN_PRESET().*candidate.controller;
    return MIDILEARN_PRESET::unassigned;
}

void MidiLearn::clearControllerAssignment(int controller) {
    const Mora::ShortLock held(engine);
    for (const auto& field : getMidiMapFields())
        if (map.*field.controller == controller)
            map.*field.controller = MIDILEARN_PRESET::unassigned;
}

void MidiLearn::applyMidiLearnMap(bool notify) {
    {
        const Mora::ShortLock held(engine);
        // The engine's map is rebuilt from nothing, or a controller that lost its field would go
        // on moving the old parameter.
        engine.clearControllerMap();
        engine.mapController(Controller::pitchBend, HostParam::pitchWheel);
        engine.mapController(Controller::channelPressure, HostParam::aftertouch);
        engine.mapController(Controller::modWheel, HostParam::modWheel);
        for (const auto& field : getMidiMapFields())
            if (field.parameter != MoraAutomation::noParameter)
                engine.mapController(map.*field.controller, field.parameter);
    }
    if (notify)
        saveAsPreferred();
}

void MidiLearn::setMap(const MIDILEARN_PRESET& newMap) {
    {
        const Mora::ShortLock held(engine);
        map = newMap;
        // This takes the engine's lock a second time, so that lock has to be re-entrant.
        applyMidiLearnMap(false);
    }
    saveAsPreferred();
}

Result<> MidiLearn::loadMapFile(const juce::File& file) {
    const auto loaded = OSHelpers::readMidiMapFile(file);
    if (!loaded) {
        logJsonError(loaded.error());
        return Error{jsonErrorText(loaded.error())};
    }
    setMap(*loaded);
    return {};
}

MIDILEARN_PRESET MidiLearn::getPreferredMap(const Preferences& preferences) {
    const auto preferred = OSHelpers::midiMapFromJson(preferences.midiMap.get());
    if (!preferred)
        logJsonError(preferred.error());
    return preferred.valueOr({});
}

void MidiLearn::handleController(int controller) {
    // The exchange lets one controller take the target. One that cannot be learnt leaves it
    // waiting.
    if (uint8_t* field = isLearnable(controller) ? target.exchange(nullptr) : nullptr) {
        // Cleared before the field is written, or the new assignment would be wiped along with the
        // old ones.
        clearControllerAssignment(controller);
        *field = static_cast<uint8_t>(controller);
        applyMidiLearnMap(false);
        learnt = true;
    }

    if (!preferences.midiPresetSelect)
        return;
    for (const auto& field : getMidiMapFields()) {
        if (field.command != EngineEvent::none && map.*field.controller == controller) {
            commands.pushFromAudioThread(field.command);
            return;
        }
    }
}

bool MidiLearn::saveLearntController() {
    // The flag is taken before the save, so what is learnt meanwhile is left for the next call.
    if (!learnt.exchange(false))
        return false;
    saveAsPreferred();
    return true;
}

void MidiLearn::saveAsPreferred() {
    // Only the copy is made under the lock. Converting and saving under it could hold up the audio
    // thread, which takes the same lock when it learns.
    const auto current = [this] {
        const Mora::ShortLock held(engine);
        return map;
    }();
    preferences.midiMap.set(OSHelpers::midiMapToJson(current));
    preferences.save();
}

} // namespace Kivo
