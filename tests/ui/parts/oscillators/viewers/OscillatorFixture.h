/// An oscillator's views and sections over a playing engine, with the note that they are heard by.
#pragma once

#include "support/Audio.h"
#include "ui/parts/effects/PanelFixture.h"

namespace Kivo::test {

struct OscillatorTest : PanelTest {
    OSC_PRESET& osc(int slot = 0) { return engine().image().oscillators[size_t(slot)]; }
    FMPreset& fm(int slot = 0) { return engine().image().fm[size_t(slot)]; }

    /// As the type menu does it, and tells the binder.
    void setType(OscillatorType type, int slot = 0) {
        auto record = osc(slot);
        record.type = type;
        engine().switchOscillator(slot, record, engine().image().oscillatorNames[size_t(slot)]);
        context.binder.refresh(&osc(slot).type);
    }

    /// Holds the key for a while and lets it go; what was heard after its first 0.1 s.
    Signal hold(int note, double seconds = 0.4) {
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), 0);
        const auto sound = playLeft(*processor, seconds, on);
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        playLeft(*processor, 0.3, off);
        const auto heard = slice(sound, 0.1, seconds);
        return {heard.begin(), heard.end()};
    }
};

} // namespace Kivo::test
