/// Decides what a key or the pedal does in each layer and effect group. Audio thread, and holders
/// of the engine lock.
#pragma once

#include "engine/sound/GlobalModulation.h"
#include "engine/sound/notes/Arpeggiator.h"

namespace Kivo {

class NoteRouter {
public:
    NoteRouter(SoundContext& context, Layers& layers, Arpeggiators& arpeggiators, Voices& voices,
               FXGroups& groups, GlobalModulation& globalModulation);

    /// `offset` is the key's place in the coming sub-block, in samples.
    void noteOn(int note, int velocity, int cents, int offset);
    void noteOff(int note, int velocity, int cents);
    /// Starts the layers that the pedal triggers. Holding notes is not its business.
    void sustainPedal(bool down);
    /// No key is down, on the keyboard or latched in a layer: the next one begins a phrase.
    bool isSilent() const { return keyboard.heldCount() == 0 && countLayerKeys() == 0; }

    /// After the framework has faded the voices and emptied the layers' keys.
    void allNotesOff();
    /// Forgets every key and stops every arpeggio.
    void reset();

private:
    struct Key {
        int note, velocity, cents;
    };

    bool isGlitchKey(int note) const;
    int countLayerKeys() const;
    void beginKeyboardPhrase();
    void beginLayerPhrase(Layer& layer);
    void restartTranceGateIfOn(int group);
    void layerNoteOn(Layer& layer, Key key, int offset);
    void layerNoteOff(Layer& layer, Key key);
    void strike(Layer& layer, TunedPitch pitch, int velocity);

    SoundContext& context;
    Layers& layers;
    Arpeggiators& arpeggiators;
    Voices& voices;
    FXGroups& groups;
    GlobalModulation& globalModulation;

    MidiChannel keyboard; ///< every key that is down, whatever the layers make of it
    /// What the scale made of each key, so that the key ends that note even if the scale changes.
    std::array<std::array<int8_t, numLayers>, numMidiNotes> scaledNotes;
};

} // namespace Kivo
