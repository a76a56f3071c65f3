#include "dsp/effects/inserts/colour/Noise.h"

#include <bit>

namespace Kivo::fx {
namespace {

constexpr float attackMs = 0.001f;
constexpr float hissLevel = 0.15f;
constexpr float hissPerStep = 0.0000045902443f; ///< of a 16-bit random number
constexpr float rarestCrackle = 0.00005f;       ///< the chance per sample
constexpr float densestCrackle = 0.005f;
constexpr uint32_t crackleSignBit = 0x8000;

} // namespace

uint32_t Noise::Pcg32::next() {
    const uint64_t old = state;
    state = old * 6364136223846793005 + 0xda3e39cb94b95bdb;
    return std::rotr(uint32_t(((old >> 18) ^ old) >> 27), int(old >> 59));
}

Noise::Noise() {
    setParameters({{Param::crackle, 0.75f},
                   {Param::noise, 0.25f},
                   {Param::follow, 0.0f},
                   {Param::tail, 1.0f},
                   {Param::damping, 1.0f},
                   {Param::crackleRate, 0.5f}});
}

void Noise::setSampleRate(float rate) {
    InsertEffect::setSampleRate(rate);
    keyHeld = false;
}

void Noise::update() {
    envelope.attack = decayCoefficient(attackMs, sampleRate);
    envelope.release = decayCoefficient(1.0f + 5000.0f * squared(param(Param::tail)), sampleRate);
    damping.setCorner(dampingToHz(param(Param::damping)), sampleRate);
    crackleChance = uint32_t(
        0x1p32f * interpolateLinear(rarestCrackle, densestCrackle, param(Param::crackleRate)));
}

void Noise::render(StereoBlock block) {
    const float noise = param(Param::noise), crackle = param(Param::crackle);
    const float follow = keyHeld ? param(Param::follow) : 1.0f;

    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        float added = noise * (float(uint16_t(random.next())) * hissPerStep - hissLevel);
        if (random.next() <= crackleChance)
            added += (random.next() & crackleSignBit) != 0 ? crackle : -crackle;

        const float level = interpolateLinear(1.0f, envelope.process(x.left), follow);
        block.setFrame(i, x + level * damping.lowPass(added));
    }
}

} // namespace Kivo::fx
