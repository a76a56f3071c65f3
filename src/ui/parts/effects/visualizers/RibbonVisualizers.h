/// The insert pictures drawn from a curve of the effect's own: the ringmod's and talkbox's
/// ribbons, the overdrive's five shapes and the tube's transfer of a sine through a private tube.
/// For the message thread.
#pragma once

#include "ui/parts/effects/visualizers/LevelPicture.h"
#include "ui/parts/effects/visualizers/SineProbe.h"

namespace Kivo {

class GUI_RingmodVisualizer : public LevelPicture {
public:
    GUI_RingmodVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    float phaseA = 0.0f, phaseB = 0.0f;
};

class GUI_TalkboxVisualizer : public LevelPicture {
public:
    GUI_TalkboxVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    float phaseA = 0.0f, phaseB = 0.0f;
};

/// The overdrive's curve from the embedded pictures of its five types at no and full drive.
class GUI_QuenDistVisualizer : public LevelPicture {
public:
    GUI_QuenDistVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

    /// The curve in unit space for a type 0..1, drive, modulation and out gain.
    static juce::Path buildCurve(float type, float drive, float modulation, float outGain,
                                 float phase, float pixels);

private:
    float phase = 0.0f;
};

/// Runs a scrolling sine through its own tube, at the shown one's drive, on every paint.
class GUI_TubeVisualizer : public ProbePicture {
public:
    GUI_TubeVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    void applySettings() override;
    Placement place(juce::Rectangle<float> area) const override;
};

} // namespace Kivo
