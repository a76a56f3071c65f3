/*
 * Turns a sample into a stream of short overlapping grains, shed by a point that travels through
 * it. Both `setControls` reduce knobs and modulation to one `Cloud`, which each block reads: due
 * grains join the voice's pool at the current position, the pool is rendered, the point moves on,
 * and the sound passes the shaper and the mix. `begin` resets the controls, so the real ones must
 * be set after it and before the first block, which starts the opening grains. Grains keep raw
 * pointers into the zone's audio, so the pool is emptied when a voice stops or changes zones.
 */
#include "dsp/generators/sampled/CloudGenerator.h"

#include "dsp/core/Random.h"
#include "dsp/generators/sampled/SampleReader.h"
#include "dsp/modulators/ModulatorRate.h"
#include "model/tables/TempoSync.h"

#include <bit>

namespace Kivo {
namespace {

struct KnobRange {
    /// The knob is limited on its own first, so that modulation acts at once beyond its ends.
    constexpr float modulated(float knob, float modulation = 0.0f) const {
        // A density knob of 300 counts as 200, so a modulation of -0.5 gives 200 - 99.5 = 100.5 at
        // once, instead of first using up the 100 in excess.
        return limit(limit(knob, lowest, highest) + depth * modulation, lowest, highest);
    }

    float lowest, highest, depth;
};

constexpr KnobRange densityRange{1.0f, 200.0f, 199.0f};
constexpr KnobRange grainSecondsRange{0.025f, 1.0f, 0.975f};
// Both ends stay clear of 0 and 1 because the envelope divides by the peak and by 1 - peak.
constexpr KnobRange peakRange{0.01f, 0.99f, 1.0f};
constexpr KnobRange speedRange{-1.0f, 1.0f, 1.0f};
constexpr KnobRange amountRange{0.0f, 1.0f, 1.0f};

constexpr float speedPerStep = 0.001f;
constexpr double fastestTravel = 10.0; ///< seconds of the sample per second

float amount(int8_t knob, float modulation) {
    return amountRange.modulated(normalised(knob), modulation);
}

// Squaring gives the lower half of the knob finer steps: an amount of 0.5 becomes 0.25, while 0
// and 1 stay as they are.
float squaredAmount(int8_t knob, float modulation) {
    return amount(knob, modulation) * amount(knob, modulation);
}

/// Grains keep to the part before the loop's end.
double playableSeconds(const ZoneInfo& zone) {
    return double(zone.loopEnd) / zone.sampleRate;
}

/// 2^octaves to within 4 %, written straight into the exponent of a float.
float roughExp2(float octaves) {
    // Whole octaves step the exponent and the rest fills the mantissa in a straight line, which
    // bulges above the true curve. The constant lies slightly below the bit pattern of 1.0f,
    // 1065353216, to spread that error to both sides: 0 octaves give about 0.97.
    constexpr float perOctave = 1 << 23, bitsOfOne = 1064872512.0f;
    return std::bit_cast<float>(int32_t(octaves * perOctave + bitsOfOne));
}

} // namespace

void CloudGenerator::setControls(int voice, const Controls& controls) {
    const CLOUD_PRESET& knobs = controls.preset;
    const CloudModulation& added = controls.modulation;
    const float knobSeconds = normalised(knobs.grainLength);
    setCloud(voice, controls,
             {.density = densityRange.modulated(knobs.density, added.density),
              .grainSeconds = grainSecondsRange.modulated(knobSeconds, added.grainLength),
              .knobGrainSeconds = grainSecondsRange.modulated(knobSeconds),
              .envelopePeak = peakRange.modulated(normalised(knobs.grainShape), added.grainShape),
              .pitchOctaves = squaredAmount(knobs.pitchVariation, added.pitchVariation),
              .octaveChance = amount(knobs.octaveChance, added.octaveChance),
              .panSpread = amount(knobs.balanceVariation, added.balanceVariation),
              .volumeVariation = amount(knobs.volumeVariation, added.volumeVariation),
              .positionVariation = squaredAmount(knobs.positionVariation, added.positionVariation),
              .reverseChance = amount(knobs.reverseChance, added.reverseChance),
              .offset = clamp01(added.offset),
              .speed = speedRange.modulated(knobs.autoSpeed * speedPerStep, added.speed),
              .tempoSync = knobs.tempoSync != 0});
}

// The fields not named here keep the defaults of `Cloud`: 20 grains a second of 0.16 s each, with
// every random amount at 0.
void GrainGenerator::setControls(int voice, const Controls& controls) {
    setCloud(voice, controls,
             {.offset = clamp01(controls.offset),
              .speed = speedRange.modulated(controls.preset.autoSpeed * speedPerStep),
              .tempoSync = controls.preset.tempoSync != 0});
}

void CloudGenerator::setCloud(int voice, const VoiceControls& controls, const Cloud& cloud) {
    voices[size_t(voice)].controls = controls;
    voices[size_t(voice)].cloud = cloud;
}

void CloudGenerator::begin(int index, const Zone& zone, const VoiceStart& start) {
    setCloud(index, {}, {});
    Voice& voice = voices[size_t(index)];
    // The position is held in seconds, not frames, so it keeps its meaning when the voice moves to
    // a zone with another sample rate.
    voice.position = wrapCycles(drawStart(start)) * playableSeconds(zone);
    voice.samplesSinceGrain = 0;
    // The opening grains wait for the first block, because the density and length set for this
    // note are not known yet.
    voice.started = false;
    voice.shaper.noteOn(sampleRate);
    voice.mix = PannedMix::fadingIn();
    voice.grains.noteOn();
}

void CloudGenerator::stopVoice(int voice) {
    SampleGeneratorBase::stopVoice(voice);
    voices[size_t(voice)].grains.clear();
}

void CloudGenerator::moveTo(int voice, const Zone&) {
    // The old grains point into the audio of the zone being left. The position stays, and `render`
    // wraps it into the new zone's duration.
    voices[size_t(voice)].grains.clear();
}

void CloudGenerator::render(StereoBlock output, int index, const Zone& zone) {
    Voice& voice = voices[size_t(index)];
    // Grains can start only at the beginning of a block, so this comes before the pool is rendered
    // and before the position moves.
    startDueGrains(voice, zone);

    WorkBlock work;
    const StereoBlock block = work.stereo(output.size());
    voice.grains.render(block);

    const double duration = playableSeconds(zone);
    // At a speed of 0.1 the point moves in real time: 480 samples at 48 kHz take it 0.01 s
    // onwards. A negative speed takes it back, and the wrap below carries it past either end.
    const double travelled = travelSpeed(voice.cloud, zone) * block.size() / sampleRate;
    voice.position = wrapCycles((voice.position + travelled) / duration) * duration;
    voice.samplesSinceGrain += block.size();

    voice.shaper.process(block, voice.controls);
    voice.mix.add(output, block, voice.controls.squaredTaperGain(), voice.controls.pan, rateScale);
}

/// In seconds of the sample per second.
double CloudGenerator::travelSpeed(const Cloud& cloud, const Zone& zone) const {
    if (!cloud.tempoSync)
        return fastestTravel * cloud.speed;

    const double tempo = hostSync ? hostSync->tempo : MoraHostSync{}.tempo;
    // The synced length counts beats: 4 of them at a tempo of 120 make a pass of 2 s, and a zone 4
    // s long is then crossed at 2 seconds per second.
    const double passSeconds = syncedLength(envelopeSyncLengths, cloud.speed) * 60.0 / tempo;
    return zone.length / (zone.sampleRate * passSeconds);
}

void CloudGenerator::startDueGrains(Voice& voice, const Zone& zone) const {
    const Cloud& cloud = voice.cloud;
    if (!std::exchange(voice.started, true)) {
        // The note begins in the thick of the cloud, as if it had been running already.
        const float lifetime = cloud.knobGrainSeconds;
        // The product is how many grains overlap on average. With 0.16 s at 20 a second it is 3.2,
        // so three earlier grains start 0.11, 0.06 and 0.01 s into their lives, at ages 0.6875,
        // 0.375 and 0.0625, followed by a fresh one.
        for (float earlier = 1.0f; earlier < lifetime * cloud.density; ++earlier) {
            const float secondsAgo = lifetime - earlier / cloud.density;
            startGrain(voice, zone, secondsAgo, secondsAgo / lifetime);
        }
        startGrain(voice, zone, 0.0f, 0.0f);
    }

    // The lower limit of 1 matters: with an interval of 0 the loop below would not end.
    const int interval = std::max(1, int(sampleRate / cloud.density));
    // Subtracting the interval, rather than clearing the count, carries the remainder into the
    // next block, so the rate does not depend on the block size. When several grains are due at
    // once, they start together.
    for (; voice.samplesSinceGrain >= interval; voice.samplesSinceGrain -= interval)
        startGrain(voice, zone, 0.0f, 0.0f);
}

void CloudGenerator::startGrain(Voice& voice, const Zone& zone, float secondsAgo, float age) const {
    const Cloud& cloud = voice.cloud;
    SharedRandom random;

    float octaves = 0.0f;
    if (random.nextUnipolar() < cloud.octaveChance)
        octaves = random.nextUnipolar() < 0.5f ? -1.0f : 1.0f;
    octaves += random.nextBipolar() * cloud.pitchOctaves;
    const float semitones = voice.controls.pitch - float(zone.rootKey) + 12.0f * octaves;
    const int64_t step = FramePhase::stepOf(rootStep(zone) * semitonesToRatio(semitones));

    // A reversed grain begins where it would otherwise end.
    const float scatter = random.nextBipolar() * cloud.positionVariation;
    const bool reversed = random.nextUnipolar() < cloud.reverseChance;
    // How far into the sample the grain has already read. It is 0 for a grain of age 0, so the
    // rough power matters only to the opening grains.
    const float played = roughExp2(octaves) * cloud.grainSeconds * age;
    const double duration = playableSeconds(zone);
    // The extra whole duration offsets a negative scatter, as `fmod` keeps the sign of its input:
    // from 0.5 s in a 2 s sample, a scatter of -0.5 gives 0.5 + 0.5 * 2 = 1.5 s. A sum still below
    // 0 through `secondsAgo` is clamped to the first frame, and the upper limit keeps the phase
    // below `numFrames`.
    const double seconds = voice.position + (1.0 + scatter + cloud.offset) * duration - secondsAgo +
                           (reversed ? cloud.grainSeconds - played : played);
    const double frame =
        std::clamp(std::fmod(seconds, duration) * zone.sampleRate, 0.0, zone.loopEnd - 1.0);

    const float pan = random.nextBipolar() * cloud.panSpread;
    // Variation can only make a grain quieter: 0.4 spreads the volumes from 0.6 to 1.
    const float volume = 1.0f - random.nextUnipolar() * cloud.volumeVariation;
    const Stereo gains = equalPowerPan(0.5f * (pan + 1.0f)) * volume;

    const auto addChannel = [&](int channel, Stereo sides) {
        voice.grains.add({.frames = zone.channel(channel).data(),
                          .phase = FramePhase::fromFrames(frame),
                          .step = reversed ? -step : step,
                          .numFrames = zone.loopEnd,
                          .age = age,
                          .ageStep = 1.0f / (sampleRate * cloud.grainSeconds),
                          .peak = cloud.envelopePeak,
                          .pan = pan,
                          .gains = gains * sides});
    };
    // A stereo zone takes two slots of the pool per grain, one for each side. Both share the same
    // random draws, so the channels stay aligned.
    if (zone.stereo) {
        addChannel(0, {1.0f, 0.0f});
        addChannel(1, {0.0f, 1.0f});
    } else {
        addChannel(0, 1.0f);
    }
}

} // namespace Kivo
