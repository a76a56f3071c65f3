/// Plays one layer's arpeggio or note sequence in time, starting and ending its voices. Audio
/// thread, and holders of the engine lock.
#pragma once

#include "engine/sound/notes/ArpPatternPlayer.h"
#include "engine/sound/voices/Voices.h"

/// Where an arpeggio stands.
struct ArpPlayState {
    bool active = false;
    bool firstStepPending = false;
    bool firstStepSounding = false; ///< until the second step begins
    std::optional<int> currentNote; ///< before the scale is applied
    int velocity = 0;               ///< of the phrase

    double stepPhase = 0.0;  ///< 0..1 on the way to the next step
    double notePhase = 0.0;  ///< 0..1 on the way to the end of the note
    double gateFactor = 1.0; ///< the note's length in steps, before the gate knob
    int swingCounter = 0;

    // Chords.
    double strumPhase = 0.0;
    bool strumsDown = false;
    int elapsed = 0; ///< ticks since the restart
    int added = 0;   ///< keys that have joined the first chord
};

namespace Kivo {

class Arpeggiator {
public:
    Arpeggiator(SoundContext& context, Layer& layer, Voices& voices)
        : context(context), layer(layer), engine(layer.arpEngine), voices(voices) {}

    /// Takes over the edited settings, pattern and sequence.
    void update();
    /// Forgets the arpeggio and rewinds the sequence.
    void stop();
    void restartSequencer() { applySequencerEvents(sequencer.restart(), false); }

    /// For an active layer. Says whether its arpeggiator is on.
    bool tick();

    /// While the arpeggiator is on, after the key was entered in or taken from the layer's keys.
    /// `offset` is the key's place in the coming sub-block, in samples.
    void noteOn(const ARP_PRESET& record, TunedPitch pitch, int velocity, int offset);
    void noteOff(const ARP_PRESET& record, bool triggersRelease);

    /// Whether all that its last tick changed were clocks with no key held, which the engine can
    /// rest through, as the next tick catches them up and the layer's next phrase starts them
    /// afresh: the layer plays no arpeggio, or one waiting for a key with no note sounding, and
    /// its sequence, if any, waits for a key too.
    bool keepsTimeInClosedForm() const {
        return (!state.active || idling) && sequencer.keepsTimeInClosedForm();
    }

    /// In steps, or -1 while nothing plays. Any thread.
    float getPlayPosition() const { return playPosition; }

private:
    static constexpr float notPlaying = -1.0f;

    // While no key is held and no note sounds, the step's and the strum's places are functions of
    // the ticks since then (the strum's over two directions, down in the second), so that ticks
    // that the engine rested through are caught up at the next one.
    bool idling = false;
    Kivo::TickClock idleStep, idleStrum;

    void setActive(bool active);
    void restart(const ARP_PRESET& record, int velocity, int offset);
    void joinChord(const ARP_PRESET& record, TunedPitch pitch, int velocity);

    void tickArpeggiator(const ARP_PRESET& record);
    /// With no key and no note: the step and the strum only keep time.
    void tickIdle(const ARP_PRESET& record, double speed, double stepsPerTick);
    double strumPlace() const { return state.strumPhase + (state.strumsDown ? 1.0 : 0.0); }
    void setStrumPlace(double place);
    void beginStep(const ARP_PRESET& record, bool silent);
    int nextSwingDelay(const ARP_PRESET& record);
    void playArpStep(const ARP_PRESET& record, int delay, bool silent);
    void releaseArpNote(const ARP_PRESET& record);
    void endNote(const ARP_PRESET& record, int delay, bool silent);
    void countStep();

    void tickSequencer(const ARP_PRESET* record);
    void applySequencerEvents(const ArpPatternPlayer::Events& events, bool silent);

    bool isRunning() const { return layer.keys.heldCount() > 0 || context.legatoWindow.isOpen(); }
    double speedFactor() const;
    double stepTicks(const ARP_PRESET& record) const;
    TunedPitch pitchOf(int note, int cents = 0) const;
    bool startVoice(TunedPitch pitch, int stepVelocity, int delay);

    SoundContext& context;
    Layer& layer;
    ArpEngine& engine;
    Voices& voices;
    ArpPlayState state;
    ArpPatternPlayer sequencer;
    Relaxed<float> playPosition = notPlaying;
};

using Arpeggiators = std::array<Arpeggiator, numLayers>;

} // namespace Kivo
