/*
 * Derives a saturation curve from the drive and applies it to a block in place. `shape` chooses
 * between a fixed curve and a glide; both send their samples through `saturate`, and `curve`
 * carries the last one heard into the next block.
 */
#include "dsp/core/stages/DriveStage.h"

#include "dsp/core/Maths.h"
#include "dsp/core/Smoother.h"

#include <utility>

namespace Kivo {
namespace {

float saturate(float x, float gain, float saturation) {
    return gain * x / (saturation * std::abs(x) + 1.0f);
}

} // namespace

DriveStage::Curve DriveStage::Curve::forDrive(float drive, Boost boost) {
    const float saturation = 40.0f * squared(squared(drive));
    return {.preGain = boost == Boost::on ? 4.0f * squared(drive) + 1.0f : 1.0f,
            .saturation = saturation,
            .makeUp = (1.0f - 0.8f * drive) * (saturation + 1.0f)};
}

bool DriveStage::Curve::isNear(const Curve& other) const {
    // A glide in single precision stalls at about half this distance from its target.
    const auto near = [](float a, float b) { return std::abs(a - b) <= 2e-5f * std::max(1.0f, b); };
    return near(preGain, other.preGain) && near(saturation, other.saturation) &&
           near(makeUp, other.makeUp);
}

void DriveStage::shape(StereoBlock block, float drive) {
    const Curve target = Curve::forDrive(drive, boost);
    if (std::exchange(started, true) && !curve.isNear(target)) {
        glide(block, target);
        return;
    }

    // Lands exactly on the target, because `process` skips the stage only when the saturation is
    // exactly 0.
    curve = target;
    for (const auto channel : block.channels())
        for (float& x : channel)
            x = saturate(x, target.preGain * target.makeUp, target.saturation);
}

void DriveStage::glide(StereoBlock block, const Curve& target) {
    Smoother preGain{.current = curve.preGain, .target = target.preGain};
    Smoother saturation{.current = curve.saturation, .target = target.saturation};
    Smoother makeUp{.current = curve.makeUp, .target = target.makeUp};

    for (size_t i = 0; i < block.left.size(); ++i) {
        const float gain = preGain.next() * makeUp.next();
        block.left[i] = saturate(block.left[i], gain, saturation.next());
        // Reads `current`, since a second `next` would move the glide twice in one frame.
        if (!block.isMono())
            block.right[i] = saturate(block.right[i], gain, saturation.current);
    }
    curve = {preGain.current, saturation.current, makeUp.current};
}

} // namespace Kivo
