/*
 * Sums the input to mono, drives it through a soft-clipping preamp, splits it into a drum and a
 * horn band and gives each the changing loudness of its rotor. The horn band also enters a delay
 * line that two taps read at moving distances, which bends its pitch. process() handles every
 * sample, controlTick() turns the rotors and aims gains and taps every 16 samples, and
 * startBlock() sets up the dry glide and the parking once per block. prepare() has to come first,
 * as process() does nothing while the line is empty.
 */
#include "dsp/effects/inserts/modulation/Rotary.h"

using namespace Kivo;

namespace {

constexpr int tickSamples = 16;
constexpr float perTick = 1.0f / float(tickSamples);
constexpr int tableSteps = 16;
/// The horn's loudness at each sixteenth of a turn; the last entry repeats the first.
constexpr std::array<float, tableSteps + 1> hornTable{0.31f, 0.28f, 0.32f, 0.13f, 0.05f, 0.24f,
                                                      0.5f,  0.77f, 0.97f, 0.67f, 0.33f, 0.28f,
                                                      0.21f, 0.28f, 0.16f, 0.38f, 0.31f};
constexpr int secondMicOffset = 3; ///< table steps
constexpr float hornStepsPerSecond = 1.75f * 1669.12f;
constexpr float drumTurnsPerSecond = 1.75f * 92.32f;
constexpr float hornAcceleration = 22000.0f;
constexpr float drumAcceleration = 300.0f;
constexpr float lineSeconds = 0.05f;
constexpr float baseDelaySeconds = 0.0004f;
constexpr float dopplerSeconds = 0.00136f;
constexpr float dopplerGlide = 0.001f; ///< per tick
constexpr float preampCutoffHz = 20000.0f;
constexpr float followerHz = 1200.0f;
constexpr float driveLimit = 2.0f;
constexpr float hornRestLow = 2.2f, hornRestHigh = 16.1f, hornRestSplit = 2.3f;
constexpr float drumRest = 0.33f;
constexpr float longestParking = 0.1f; ///< seconds of a block that count towards parking
constexpr float drySettled = 0.001f;
constexpr int longBlock = 1000;

constexpr auto defaultParameters = VFX_Rotary::byName({
    {RotaryParam::speed, 0.665f},
    {RotaryParam::inertia, 0.6f},
    {RotaryParam::drive, 0.42f},
    {RotaryParam::hornBalance, 0.365f},
    {RotaryParam::crossover, 0.83f},
    {RotaryParam::hornDamping, 0.335f},
    {RotaryParam::clean, 0.0f},
    {RotaryParam::spread, 1.0f},
    {RotaryParam::doppler, 1.0f},
    {RotaryParam::mix, 1.0f},
    {RotaryParam::level, 0.33f},
});

} // namespace

VFX_Rotary::VFX_Rotary() : FX(defaultParameters) {}

void VFX_Rotary::prepare() {
    // Makes the first sample run a control tick, so that gains and taps are aimed before their
    // first use.
    countdown = 1;
    tapLeft = tapRight = {};
    hornLeft = hornRight = drumLeft = drumRight = {};
    residue = preampBand = preampLow = follower = 0.0f;
    drumBand = drumLow = hornBand = hornLow = 0.0f;
    // Speed and position return to their defaults while the target stays, so the rotors run up to
    // speed again.
    horn = {.target = horn.target};
    drum = {.target = drum.target};
    baseDelay = baseDelaySeconds * sampleRate + 1.0f;
    preampCutoff = preampCutoffHz * invSampleRate;
    followerCoefficient = followerHz * invSampleRate;

    const int length = int(lineSeconds * sampleRate);
    if (length != lineLength) {
        lineLength = length;
        // Entry lineLength mirrors entry 0, because Tap::read() also looks one entry past its
        // index.
        line.assign(size_t(length) + 2, 0.0f);
    } else {
        std::ranges::fill(line, 0.0f);
    }
    writeIndex = lineLength - 1;

    for (auto* smoother : smoothers())
        smoother->setSampleRate(sampleRate, FXSmoother::slowMs);
    // The results of these controls depend on the sample rate, so they are worked out again here.
    for (const auto name :
         {Param::speed, Param::inertia, Param::drive, Param::crossover, Param::doppler})
        parameterChanged(name, param(name));
}

void VFX_Rotary::snapSmoothers() {
    for (auto* smoother : smoothers())
        smoother->snap();
    // These two glide outside the smoothers and have to be snapped by hand.
    dry = dryTarget;
    dopplerDepth = dopplerTarget;
}

void VFX_Rotary::updateWetGain() {
    const float mix = param(Param::mix);
    // A mix of 0.5 gives a wet share of 0.75 beside a dry one of 0.5. The clean control raises the
    // wet gain from 1.5 to 4 times that share.
    wet.target = (2.0f - mix) * mix * (2.5f * param(Param::clean) + 1.5f);
    dryTarget = 1.0f - mix;
    // Runs from 0.05 to 0.95, so neither rotor is ever balanced out entirely.
    balance.target = param(Param::hornBalance) * 0.9f + 0.05f;
    clean.target = param(Param::clean);
}

void VFX_Rotary::parameterChanged(Param name, float p) {
    switch (name) {
    case Param::speed:
        // turn() adds this once per tick rather than per sample, so full speed is 1.75 x 1669.12 /
        // 16 = 183 table steps, or about 11.4 turns, a second at any sample rate. The drum makes
        // about 10.1.
        horn.target = p * hornStepsPerSecond * invSampleRate;
        drum.target = p * drumTurnsPerSecond * invSampleRate;
        break;
    case Param::inertia:
        // At 48 kHz the full control makes the rotors change speed about 219 times (the root of
        // 48000) more slowly than 0 does.
        accelerationScale = std::pow(invSampleRate, p * 0.5f + 1.7f);
        break;
    case Param::drive:
        drive.target = 8.0f * p;
        residueCutoff.target = (p * p * 5000.0f + 3160.0f) * invSampleRate;
        preampGain.target = (2.0f - p) * p;
        break;
    case Param::hornBalance:
    case Param::clean:
    case Param::mix:
        updateWetGain();
        break;
    case Param::crossover:
        // Covers two octaves: a coefficient of about 0.125 to 0.5 at 48 kHz.
        crossover.target = std::exp(p * 1.386f + 8.7f) * invSampleRate;
        break;
    case Param::hornDamping:
        hornDamping = 0.6f - 0.35f * p;
        break;
    case Param::spread:
        // At 0 the share of 0.5 moves both sides to their mean, which is mono; near 0.77 it is 0
        // and changes nothing; at 1 it is -0.15 and pushes the sides apart.
        spread.target = 0.5f - 0.65f * p;
        break;
    case Param::doppler:
        dopplerTarget = p * dopplerSeconds * sampleRate;
        break;
    case Param::level:
        // From -24 dB at 0 to unity at 1.
        outputGain.target = std::pow(10.0f, 1.2f * p - 1.2f);
        break;
    case Param::count:
        break;
    }
}

// A rotor that is within a step of its speed takes it, so that a stopped one stands still.
void VFX_Rotary::Rotor::turn(float step, float wrapAt) {
    if (std::abs(target - speed) <= step)
        speed = target;
    else
        speed += speed < target ? step : -step;
    position += speed;
    if (position >= wrapAt)
        position -= wrapAt;
}

float VFX_Rotary::Tap::read(const std::vector<float>& samples, int length) {
    // The line is written towards lower indices, so a tap moves down with it. Index 10 and
    // fraction 0.3 with an increment of -1.2 become index 9 and fraction 0.1. Increments above 0
    // would let the fraction pass 1, which nothing here carries over.
    fraction += increment;
    while (fraction < 0.0f) {
        fraction += 1.0f;
        if (--index < 0)
            index = length - 1;
    }
    const float here = samples[size_t(index)];
    return here + (samples[size_t(index) + 1] - here) * fraction;
}

float VFX_Rotary::tapDistance(const Tap& tap) const {
    // Older sound lies at higher indices; adding lineLength keeps the remainder from going
    // negative.
    const int behind = (tap.index - writeIndex + lineLength) % lineLength;
    return float(behind) + tap.fraction;
}

void VFX_Rotary::startBlock(int numSamples) {
    if (std::abs(dry - dryTarget) <= drySettled) {
        dry = dryTarget;
        dryIncrement = 0.0f;
    } else {
        // A long block completes the glide by its end. A shorter one covers a thousandth of the
        // gap per sample, so it cannot overshoot, and the next block starts from what is left.
        const float share = numSamples > longBlock ? 1.0f / float(numSamples) : 0.001f;
        dryIncrement = (dryTarget - dry) * share;
    }

    // A stopped cabinet parks its rotors where they face the microphones best.
    if (horn.target == 0.0f) {
        // A block of 480 samples at 48 kHz closes 1 % of the gap, and the cap holds any block to
        // 10 %.
        const float t = std::min(float(numSamples) * invSampleRate, longestParking);
        const float rest = horn.position > hornRestSplit ? hornRestHigh : hornRestLow;
        horn.position += (rest - horn.position) * t;
        // At 0.33 both sides hear the drum about equally: controlTick() gets 0.34 for the left and
        // 0.33 for the right.
        drum.position += (drumRest - drum.position) * t;
    }
}

void VFX_Rotary::controlTick() {
    dopplerDepth += (dopplerTarget - dopplerDepth) * dopplerGlide;

    horn.turn(hornAcceleration * accelerationScale, float(tableSteps));
    // Keeps the step at 15 or below, since the profile also reads the entry after it and 16 is the
    // last.
    const float position = limit(horn.position, 0.0f, float(tableSteps) - 1e-3f);
    const int step = int(position);
    const float f = position - float(step);
    const auto profile = [&](int at) {
        return hornTable[size_t(at)] + (hornTable[size_t(at) + 1] - hornTable[size_t(at)]) * f;
    };
    // The mask wraps the second microphone's step within the turn, which works because tableSteps
    // is a power of two.
    const float hL = profile(step), hR = profile((step + secondMicOffset) & (tableSteps - 1));
    hornLeft.aim((hL * 1.5f + 0.2f) * hornLevel, perTick);
    hornRight.aim((hR * 1.5f + 0.2f) * hornLevel, perTick);

    // An increment of -1 keeps a tap's delay; the rest moves it to the horn's distance.
    const auto aimTap = [&](Tap& tap, float delay) {
        // A tap at distance 20 that should be at 28 gets 8 / 16 - 1 = -0.5 and arrives after one
        // tick. The cap at 0 lets the distance grow by no more than one sample per sample, as
        // read() requires.
        tap.increment = std::min(0.0f, (delay - tapDistance(tap)) * perTick - 1.0f);
    };
    aimTap(tapLeft, baseDelay + hL * dopplerDepth);
    aimTap(tapRight, 1.25f * baseDelay + hR * dopplerDepth);

    drum.turn(drumAcceleration * accelerationScale, 1.0f);
    const auto triangle = [](float x) { return x > 0.5f ? 1.0f - x : x; };
    // The left side hears the drum a third of a turn ahead, wrapped into one turn: 0.8 becomes
    // 0.13.
    const float drumA = drum.position + (drum.position > 0.67f ? -0.67f : 0.33f);
    const float drumGain = wet.current * (1.0f - balance.current) * 0.7f;
    drumLeft.aim(triangle(drumA) * drumGain + 0.05f, perTick);
    drumRight.aim(triangle(drum.position) * drumGain + 0.05f, perTick);
}

void VFX_Rotary::process(StereoBlock block) {
    if (line.empty())
        return;
    startBlock(block.size());
    for (int i = 0; i < block.size(); ++i) {
        for (auto* smoother : smoothers())
            smoother->next();
        hornLevel = wet.current * balance.current * 0.333f;
        if (--countdown <= 0) {
            countdown = tickSamples;
            controlTick();
        }

        const Stereo x = block.frame(i);
        const float m = 2.0f * (x.left + x.right);
        // The cubic below levels off at exactly 2, where its value is 1.333, so cutting there
        // leaves no corner in the curve.
        const float d = limit(m * drive.current, -driveLimit, driveLimit);
        // Holds the low-passed difference between the clipped and the plain signal. With clean at
        // 0, a preamp gain of 0 passes just the inverted plain signal below, and 1 replaces it by
        // roughly the clipped one.
        residue +=
            (d - cubed(d) * 0.083333f - (residue + m + clean.current * m)) * residueCutoff.current;
        preampBand +=
            ((clean.current * m - residue) * preampGain.current - (preampLow + preampBand + m)) *
            preampCutoff;
        preampLow += preampBand * preampCutoff;
        follower += (preampLow - follower) * followerCoefficient;

        // What the drum's low-pass has not yet followed. The same remainder drives the horn's
        // filter, so lows that the drum carries largely stay out of the horn.
        const float u = preampLow - (drumLow + drumBand) + follower;
        const float drumCutoff = crossover.current * 0.33f;
        drumBand += u * drumCutoff;
        drumLow += drumBand * drumCutoff;
        hornBand -= (hornDamping * hornBand + hornLow + u) * crossover.current;
        hornLow += crossover.current * hornBand;

        line[size_t(writeIndex)] = hornBand;
        if (writeIndex == 0)
            line[size_t(lineLength)] = hornBand; // for reading across the wrap
        // Moves on before the taps read, so tapDistance() counts from the slot to be written next,
        // with the newest sample one entry above it.
        if (--writeIndex < 0)
            writeIndex = lineLength - 1;
        const float tapL = tapLeft.read(line, lineLength);
        const float tapR = tapRight.read(line, lineLength);

        const float crossTalk = 0.4f * hornLevel;
        const float oL =
            crossTalk * tapR + drumLeft.value * drumLow + hornLeft.value * (hornBand + tapL);
        const float oR =
            crossTalk * tapL + drumRight.value * drumLow + hornRight.value * (tapR + hornBand);
        const float s = (oR - oL) * spread.current;
        // The output gain applies to the wet part alone; the dry sound depends only on the mix.
        block.setFrame(i, Stereo(oL + s, oR - s) * outputGain.current + x * dry);

        dry += dryIncrement;
        for (auto* ramp : {&hornLeft, &hornRight, &drumLeft, &drumRight})
            ramp->next();
    }
    shownHorn = horn.position;
    shownDrum = drum.position;
}
