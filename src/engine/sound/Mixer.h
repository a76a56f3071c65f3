/// From the layers' buses through the effect groups and the main group to the output. Audio thread;
/// `metering` is for any thread.
#pragma once

#include "dsp/effects/CutSubsonic.h"
#include "engine/sound/FXGroups.h"
#include "engine/sound/Layer.h"

namespace Kivo {

class Mixer {
public:
    Mixer(SoundContext& context, Layers& layers, FXGroups& groups);

    /// Empties the layers' buses into `output`, and runs the main group over it.
    void process(StereoBlock output);

    /// The output level and the instance's output gain, with the channel's volume and expression
    /// on request.
    float masterGain(bool followsVolumeAndExpression) const;

    /// Lets the subsonic cut's slow swing after the last sound go, for a reset after which
    /// nothing is to sound on, not even below hearing into the main group's echoes.
    void dropSubsonicTail() { subsonicCut.clear(); }

    /// While an editor shows the layers' `peaks` and `scope`.
    Relaxed<bool> metering = false;

private:
    void routeLayers(StereoBlock output);
    void meter(Layer& layer, int numFrames);
    void runGroup(int group, StereoBlock output);

    SoundContext& context;
    Layers& layers;
    FXGroups& groups;
    std::array<Bus, mainFxGroup> groupBuses;
    fx::CutSubsonic subsonicCut;
};

} // namespace Kivo
