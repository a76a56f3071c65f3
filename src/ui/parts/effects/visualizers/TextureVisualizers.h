/// The insert pictures of tape, razor and noise: two wobbling tape tracks under stripes of
/// dropouts, two rows of lights that the razor runs along, and a band of twinkling noise crossed
/// by crackling spikes. For the message thread.
#pragma once

#include "ui/graphics/CachedLayer.h"
#include "ui/parts/effects/visualizers/LevelPicture.h"

namespace Kivo {

class GUI_MagneticVisualizer : public LevelPicture {
public:
    GUI_MagneticVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    double slowPhase = 0.0, fastPhase = 0.0;
    /// The dropouts' stripes move only with their settings.
    CachedLayer stripes;
};

class GUI_RazorVisualizer : public LevelPicture {
public:
    GUI_RazorVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

    float getPhase() const { return phase; }

private:
    float phase = 0.0f;
};

class GUI_NoiseVisualizer : public LevelPicture {
public:
    GUI_NoiseVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    float phase = 0.0f;
};

} // namespace Kivo
