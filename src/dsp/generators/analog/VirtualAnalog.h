/// The virtual-analog oscillator: classic waveforms with hard sync, two noises and a polygon.
/// Audio thread; the read-outs are for displays.
#pragma once

#include "dsp/generators/analog/AnalogWaveforms.h"
#include "dsp/generators/analog/BreakpointOscillator.h"
#include "dsp/generators/stages/Unison.h"
#include "dsp/generators/stages/VoiceStages.h"

#include <vector>

namespace Kivo {

/// It sounds an octave below the other generators: note 69 is 220 Hz.
class Generator_VirtualAnalog final : public Generator {
public:
    /// Its own four are modulation alone; the knobs they act on come with `applySettings`.
    struct Controls : VoiceControls {
        float shapeOffset = 0.0f;    ///< pulse width, morph or number of the polygon's corners
        float syncOffset = 0.0f;     ///< -1..1 for four octaves either way
        float teethOffset = 0.0f;    ///< polygon; acts squared
        float rotationOffset = 0.0f; ///< polygon; acts squared
    };

    Generator_VirtualAnalog();

    /// One of `getAnalogWaveforms`; any other name is silent. Not while voices sound.
    void setWaveform(std::string_view name);

    void applySettings(const OSC_PRESET& preset) override;
    void reset() override;
    void startVoice(int voice, const VoiceStart& start) override;
    void setControls(int voice, const Controls& controls) { at(voice).controls = controls; }
    void process(StereoBlock output, int voice) override;

    const Controls& getControls(int voice) const { return at(voice).controls; }
    float getVoicePitch(int voice) const { return getControls(voice).pitch; }

    /// How far the polygon has turned, 0..1. It carries on from note to note.
    float getVoicePhase(int voice) const { return at(voice).rotation; }
    void setVoicePhase(int voice, float turn) { at(voice).rotation = turn; }

private:
    struct Settings {
        Unison unison;
        float shape = 0.5f;
        float syncSemitones = 0.0f;
        float teeth = 0.0f;
        float rotationSpeed = 0.0f;
        float stereoPhase = 0.75f; ///< cycles by which the polygon's right side leads
    };

    struct Copy {
        PannedMix mix;
        double phase = 0.0; ///< of the waveforms that have no breakpoints
        float heldNoise = 0.0f;
        BreakpointOscillator oscillator;
    };

    struct Voice {
        Controls controls;
        CachedPitchRatio pitchRatio, syncRatio;
        float rotation = 0.0f;
        VoiceShaper shaper;
        Unison::PerCopy<Copy> copies;
    };

    Voice& at(int voice) { return voices[size_t(voice)]; }
    const Voice& at(int voice) const { return voices[size_t(voice)]; }

    float shapeOf(const Voice& voice) const;
    double syncRatioOf(Voice& voice) const;
    void renderCopy(StereoBlock block, Voice& voice, Copy& copy, double increment) const;
    void renderPolygon(StereoBlock block, Voice& voice, double phase, double increment) const;

    AnalogWaveform waveform;
    BreakpointShape shape;
    Settings settings;
    std::vector<Voice> voices;
};

} // namespace Kivo
