/// The width and pan stage that the analog-modelled modulation effects end with. Audio thread.
#pragma once

#include "dsp/core/MixLaws.h"
#include "dsp/core/analog/FX.h"

/// Width blends each side with the other; pan then moves the image without losing either side.
struct StereoImage {
    void setSampleRate(float sampleRate) {
        for (auto* glide : glides())
            glide->setSampleRate(sampleRate, FXSmoother::slowMs);
    }
    void snap() {
        for (auto* glide : glides())
            glide->snap();
    }
    void next() {
        for (auto* glide : glides())
            glide->next();
    }

    /// 0 is mono, 1 leaves the sides as they are.
    void setWidth(float width) {
        widthB.target = 0.5f - 0.5f * width;
        widthA.target = 1.0f - widthB.target;
    }

    /// 0 is left, 1 right; both gains are 1 in the centre.
    void setPan(float position) {
        const Kivo::Stereo gains = Kivo::unityCentrePan(position);
        panLeft.target = gains.left;
        panRight.target = gains.right;
        panValue = position;
    }

    Kivo::Stereo place(Kivo::Stereo wet) const {
        const float m1 = widthA.current * wet.left + widthB.current * wet.right;
        const float m2 = widthA.current * wet.right + widthB.current * wet.left;
        if (panValue < 0.5f)
            return {panLeft.current * m1 + (panLeft.current - 1.0f) * m2, panRight.current * m2};
        return {panLeft.current * m1, panRight.current * m2 + (panRight.current - 1.0f) * m1};
    }

    FXSmoother widthA, widthB, panLeft, panRight;
    float panValue = 0.5f;

private:
    std::array<FXSmoother*, 4> glides() { return {&widthA, &widthB, &panLeft, &panRight}; }
};
