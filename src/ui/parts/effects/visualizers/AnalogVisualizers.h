/// The pictures that follow the live values of an analog-modelled core or a turntable: the wah's
/// two bars at the heights of its sweep, the rotary's horn and drum, the turning record of the
/// vinylizer and the vowel filter's shape between its vowels. For the message thread.
#pragma once

#include "dsp/core/taps/MotionTaps.h"
#include "ui/parts/effects/visualizers/LevelPicture.h"

namespace Kivo {

class GUI_WahWahVisualizer : public TickedPicture {
public:
    /// `cutoffs` are the core's, left and right; without them the bars stand at the bottom.
    GUI_WahWahVisualizer(IEffect* effect, MotionTaps cutoffs);
    void draw(juce::Graphics& g) override;

    /// The sweep positions of the two sides, 0..1, as the core has them now.
    std::pair<float, float> getSweep() const;

private:
    const MotionTaps cutoffs;
};

class GUI_RotaryVisualizer : public LevelPicture {
public:
    /// `rotors` are the core's drum and horn; without them the rotors stand still.
    GUI_RotaryVisualizer(IEffect* effect, LevelPair* levels, MotionTaps rotors);
    void resized() override;
    void draw(juce::Graphics& g) override;

    /// The drum's turn (0..1) and the horn's sixteenths (0..16) as the core has them now.
    std::pair<float, float> getTurns() const;

private:
    const MotionTaps rotors;
    juce::Path large, small;
};

class GUI_VinylizerVisualizer : public LevelPicture {
public:
    GUI_VinylizerVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

    float getRotation() const { return rotation; }

    /// Off while animations are limited: the record stands at its start.
    bool running = true;

private:
    juce::Path label, disc, spindle;
    float rotation = 0.0f;
};

class GUI_VowelVisualizer : public LevelPicture {
public:
    GUI_VowelVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

    /// The fader as the filter has it now, 0..1.
    float getFaderPosition() const;

private:
    float phase = 0.0f;
};

} // namespace Kivo
