/// Plays a drawn envelope of up to 128 points, freely or in tempo, with an optional loop.
/// Threads as `ShapePlayer`.
#pragma once

#include "dsp/modulators/ShapePlayer.h"
#include "model/Modulators.h"

namespace Kivo {

/// It rests on its last point and never ends a note. Note-off only lets it leave its loop.
class CModSource_MultistageEnvelope final : public ShapePlayer<MULTISTAGE_ENV_PRESET> {
public:
    void tick(int voice) override;

private:
    double unitsPerSecond(const Voice& voice) const;
    void moveTo(double position, Voice& voice) const;
    float levelOf(const Voice& voice) const;
    double timeOf(int point) const;
};

} // namespace Kivo
