/// Applies the instance's MIDI-learn map and lets the next controller that moves fill one of its
/// fields. Message thread, but for handleController().
#pragma once

#include "engine/midi/MidiMap.h"
#include "framework/Mora.h"
#include "services/Preferences.h"

#include <atomic>

namespace Kivo {

class MidiLearn {
public:
    MidiLearn(Mora& engine, MIDILEARN_PRESET& map, EventFIFO& commands, Preferences& preferences)
        : engine(engine), map(map), commands(commands), preferences(preferences) {}

    /// `field` is a byte of the instance's map.
    void setMidiLearnTarget(uint8_t* field) { target = field; }
    void cancelMidiLearn() { target = nullptr; }
    bool isMidiLearnActive() const { return target != nullptr; }
    int getDefaultController(const uint8_t* field) const;

    /// Takes the controller from every field that holds it. Apply the map afterwards.
    void clearControllerAssignment(int controller);

    /// Points the controllers at the parameters that the map names. With `notify`, the map also
    /// becomes the one that new instances start with.
    void applyMidiLearnMap(bool notify);

    /// Both replace the map and apply it with `notify`. A bad file is logged, changes nothing, and
    /// its failure says why.
    void setMap(const MIDILEARN_PRESET& newMap);
    Kivo::Result<> loadMapFile(const juce::File& file);

    /// The map that the preferences hold, or else the default one.
    static MIDILEARN_PRESET getPreferredMap(const Preferences& preferences);

    /// Learns the controller if a field waits for one, and sends the command that it stands for.
    /// Audio thread.
    void handleController(int controller);

    /// Saves what the audio thread has learnt since the last call. True when there was something.
    bool saveLearntController();

private:
    void saveAsPreferred();

    Mora& engine;
    MIDILEARN_PRESET& map;
    EventFIFO& commands;
    Preferences& preferences;
    std::atomic<uint8_t*> target = nullptr;
    std::atomic<bool> learnt = false;
};

} // namespace Kivo
