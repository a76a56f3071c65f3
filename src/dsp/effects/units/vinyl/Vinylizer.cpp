/*
 * Passes controls, recordings and audio on to the simulator, and lends it the wow's memory between
 * `activateWith` and `releaseMemory`. Outside that span `process` leaves the block untouched.
 */
#include "dsp/effects/units/vinyl/Vinylizer.h"

#include <algorithm>
#include <new>

namespace Kivo::fx {
namespace {

constexpr auto lineLength = size_t(DSP::FX::CVibrato::lineLength);

} // namespace

void Vinylizer::setNoiseSample(int slot, std::span<const int8_t> left,
                               std::span<const int8_t> right) {
    // The simulator would take empty spans as an order to clear the slot, so they stop here.
    if (std::min(left.size(), right.size()) > 0)
        simulator.setSlot(slot, left, right);
}

void Vinylizer::parameterChanged(Param name, float value) {
    simulator.setParameter(int(name), value);
}

EffectMemoryPtr Vinylizer::makeMemory() const {
    WowLines lines(new (std::nothrow) float[2 * lineLength]());
    return lines ? MemoryOf<WowLines>::wrap(std::move(lines)) : nullptr;
}

// Hands the memory back if the unit is already on or cannot take it; null means that it was kept.
EffectMemoryPtr Vinylizer::activateWith(EffectMemoryPtr memory) {
    if (active || !MemoryOf<WowLines>::take(memory, wowLines, shell))
        return memory;
    const std::span lines(wowLines.get(), 2 * lineLength);
    simulator.setWowLines(lines.first(lineLength), lines.last(lineLength));
    active = true;
    return nullptr;
}

EffectMemoryPtr Vinylizer::releaseMemory() {
    active = false;
    // The simulator must drop its views before the buffer they point into is given away.
    simulator.setWowLines({}, {});
    return MemoryOf<WowLines>::giveBack(wowLines, shell);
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
