/// The particle unit's picture: each grain that starts where the recording is loud enough sparks
/// a glowing dot that pulses, jumps to a new place every 60 paints of its life and goes out when
/// its life is spent. For the message thread.
#pragma once

#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/SpriteCanvas.h"
#include "ui/widgets/visuals/TickedPicture.h"

#include <array>
#include <cstdint>

namespace Kivo {

namespace fx {
struct ParticleTaps;
}

class GUI_ParticleVisualizer : public TickedPicture {
public:
    static constexpr int maxSparks = 128;
    /// A grain sparks only when the recording around it is at least this loud.
    static constexpr float sparkLevel = 0.1f;

    /// `grains` are the unit's own; without them nothing sparks.
    explicit GUI_ParticleVisualizer(IEffect* effect, const fx::ParticleTaps* grains = nullptr);

    void draw(juce::Graphics& g) override;

    /// Takes the grains that started since the last look; the paint does this first.
    void spawnSparks();
    /// Ages every spark by one paint and lets those whose life is spent go.
    void ageSparks();
    int getNumSparks() const { return count; }
    /// For tests and benchmarks: a spark as a grain of that slot would make it.
    void addSpark(const visuals::Spark& spark);

private:
    const fx::ParticleTaps* grains;
    juce::Image sprite;
    SpriteCanvas sparksCanvas;
    bool spriteEnabled = true; ///< a disabled picture's sprite is grey
    uint64_t previousMask = 0;
    std::array<visuals::Spark, maxSparks> sparks{};
    int count = 0;
};

} // namespace Kivo
