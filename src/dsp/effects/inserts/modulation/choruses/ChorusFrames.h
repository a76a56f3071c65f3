/// The sample loop that the analog-modelled choruses share: a control tick when one is due, the
/// glides of the dry and wet gains and the stereo image, then the voices. Audio thread.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "dsp/effects/inserts/modulation/StereoImage.h"

/// `voices(x)` returns the wet sum of one frame, gains applied; it is placed in the image, scaled
/// by `wetScale` and mixed with the dry input. A tick is due on the first frame after `countdown`
/// is 0.
template <typename Tick, typename Voices>
void playChorusFrames(Kivo::StereoBlock block, int& countdown, int interval, FXSmoother& dry,
                      FXSmoother& wet, StereoImage& image, float wetScale, Tick controlTick,
                      Voices voices) {
    for (int i = 0; i < block.size(); ++i) {
        if (countdown-- <= 0) {
            countdown = interval - 1;
            controlTick();
        }
        dry.next();
        wet.next();
        image.next();

        const Kivo::Stereo x = block.frame(i);
        block.setFrame(i, image.place(voices(x)) * wetScale + x * dry.current);
    }
}
