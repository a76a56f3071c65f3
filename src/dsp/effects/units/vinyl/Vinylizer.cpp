#include "dsp/effects/units/vinyl/Vinylizer.h"

#include <algorithm>
#include <new>

namespace Kivo::fx {
namespace {

constexpr auto lineLength = size_t(DSP::FX::CVibrato::lineLength);

} // namespace

void Vinylizer::setNoiseSample(int slot, std::span<const int8_t> left,
                               std::span<const int8_t> right) {
    if (std::min(left.size(), right.size()) > 0)
        simulator.setSlot(slot, left, right);
}

void Vinylizer::parameterChanged(Param name, float value) {
    simulator.setParameter(int(name), value);
}

void Vinylizer::activate() {
    wowLines.reset(new (std::nothrow) float[2 * lineLength]());
    if (!wowLines)
        return;
    const std::span lines(wowLines.get(), 2 * lineLength);
    simulator.setWowLines(lines.first(lineLength), lines.last(lineLength));
    active = true;
}

void Vinylizer::deactivate() {
    active = false;
    simulator.setWowLines({}, {});
    wowLines.reset();
}

void Vinylizer::reset() {
    Effect::reset();
    if (wowLines)
        std::fill_n(wowLines.get(), 2 * lineLength, 0.0f);
}

void Vinylizer::setSampleRate(float rate) {
    Effect::setSampleRate(rate);
    simulator.setSampleRate(rate);
}

void Vinylizer::process(StereoBlock block) {
    if (active)
        simulator.process(block);
}

} // namespace Kivo::fx
