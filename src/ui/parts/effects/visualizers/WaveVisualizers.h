/// The wave pictures of the insert panel: the swaying voices of chorus, flanger, ensemble and the
/// analog phaser, the phaser's wave with its echoes, and the shaped waves of the distortion, the
/// fuzzer (drawn by a private fuzzer of its own) and the degrader. For the message thread.
#pragma once

#include "ui/parts/effects/visualizers/LevelPicture.h"
#include "ui/parts/effects/visualizers/SineProbe.h"

namespace Kivo {

class GUI_DelayBasedVisualizer : public TickedPicture {
public:
    explicit GUI_DelayBasedVisualizer(IEffect* effect);

    /// Takes the panel's values for this tick, lets the pair fall and shows the picture again when
    /// that changed it. `voices` is the number of layers behind the front one, held within 0..16.
    void setState(LevelPair* levels, int voices, float rate, float spread, float depth);
    void draw(juce::Graphics& g) override;

    int getVoices() const { return voices; }
    float getPhase() const { return phase; }

    static constexpr int maxVoices = 16;

private:
    float left = -1.0f, right = -1.0f;
    float rate = 0.0f, spread = 0.0f, depth = 0.0f;
    int voices = 0;
    float phase = 0.0f;
};

/// Repaints only when the phaser reports new values.
class GUI_PhaserVisualizer : public GUI_FX_Visualization {
public:
    explicit GUI_PhaserVisualizer(IEffect* effect);
    void paint(juce::Graphics& g) override;
};

class GUI_DistortionVisualizer : public LevelPicture {
public:
    GUI_DistortionVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    float phase = 0.0f;
};

class GUI_DegraderVisualizer : public LevelPicture {
public:
    GUI_DegraderVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    float phase = 0.0f;
};

/// Runs a scrolling sine through its own fuzzer, set as the shown one, on every paint.
class GUI_FuzzerVisualizer : public ProbePicture {
public:
    GUI_FuzzerVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    void applySettings() override;
    Placement place(juce::Rectangle<float> area) const override;
};

} // namespace Kivo
