/*
 * Plays windowed grains backwards out of a recorded history, and writes their filtered sum back
 * into it together with the input. Each sub-block takes its settings and starts the grains that
 * are due, sums the live ones, records, and last mixes chorus, noise and space over the block. The
 * order matters: the grains are placed against the write position from before the recording, and
 * the recording needs the input that the mix overwrites. The slots, their bit mask and the write
 * position carry over between sub-blocks, while the buffers come and go by swapping.
 */
#include "dsp/effects/units/particle/Particle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>

namespace Kivo::fx {
namespace {

constexpr float historySeconds = 7.0f;
constexpr float filterResonance = 0.1f;
constexpr float gateOpenLevel = 0.0001f;
/// Times to come within 1 % of the level followed.
constexpr float gateRiseMs = 200.0f, gateFallMs = 10.0f;
constexpr float followerRiseMs = 10.0f, followerFallMs = 20.0f;
constexpr float noiseCornerHz = 8000.0f;
constexpr float loadGlidePerSecond = 1000.0f;
constexpr float spaceMs = 100.0f;
constexpr int networkLines = 8;
constexpr float wobbleSeconds = 0.001f; ///< how far the two channels' read heads drift apart
constexpr float spaceMix = 0.25f;
constexpr float widestSpaceAngle = 3.0f * pi / 8.0f;

constexpr float lowestLifetime = 0.005f, longestLifetime = 1.0f;
constexpr float fewestGrains = 1.0f, mostGrains = 64.0f, rangeOctaves = 2.0f;

} // namespace

Particle::Particle() {
    setParameters({{Param::dry, 0.70710677f},
                   {Param::wet, 0.70710677f},
                   {Param::mix, 0.5f},
                   {Param::density, 32.0f},
                   {Param::lifetime, 0.1f},
                   {Param::variation, 0.0f},
                   {Param::preDelay, 0.0f},
                   {Param::width, 1.0f},
                   {Param::space, 0.5f},
                   {Param::feedback, 0.9f},
                   {Param::lowCut, 0.1f},
                   {Param::highCut, 1.0f},
                   {Param::lowRange, -1.0f},
                   {Param::highRange, 1.0f},
                   {Param::noise, 0.0f},
                   {Param::motion, 0.0f}});
}

void Particle::parameterChanged(Param name, float value) {
    if (name == Param::mix)
        setDryAndWet(clamp01(value));
}

// Builds everything in a local object, so a failure halfway leaves the playing effect untouched
// and gives null. The network and the diffuser report a lack of memory by their result, the
// vectors by throwing; both end the same way. The eight network delays are spread over most of an
// octave, from 100 ms to about 183 ms.
EffectMemoryPtr Particle::makeMemory() const {
    std::array<int, networkLines> delays;
    for (int k = 0; k < networkLines; ++k)
        delays[size_t(k)] = int(spaceMs * 0.001f * sampleRate * std::exp2(float(k) / 8.0f));
    try {
        Memory made;
        const auto length = size_t(historySeconds * sampleRate);
        made.history.left.assign(length, 0.0f);
        made.history.right.assign(length, 0.0f);
        if (!made.network.setup(delays) || !made.diffuser.setup(spaceMs, sampleRate))
            return nullptr;
        made.motion.setup(sampleRate);
        return MemoryOf<Memory>::wrap(std::move(made));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Serves both directions, taking memory in and giving it back. A buffer added to the memory has to
// be swapped here too, or it stays behind. The write position travels inside the history, so it
// always fits the buffers it belongs to.
void Particle::swapMemory(Memory& other) {
    std::swap(history, other.history);
    std::swap(network, other.network);
    std::swap(diffuser, other.diffuser);
    std::swap(motion, other.motion);
}

// The caller gets the memory back when the effect is already on or the memory is not taken, and
// null once it is in use. The followers and noise filters are set here because they depend on the
// sample rate.
EffectMemoryPtr Particle::activateWith(EffectMemoryPtr memory) {
    if (active ||
        !MemoryOf<Memory>::take(memory, shell, [this](Memory& made) { swapMemory(made); }))
        return memory;
    noiseFollower = {.attack = decayCoefficient(followerRiseMs, sampleRate),
                     .release = decayCoefficient(followerFallMs, sampleRate)};
    for (auto& filter : noiseFilters)
        filter.setCorner(noiseCornerHz, sampleRate);
    active = true;
    return nullptr;
}

EffectMemoryPtr Particle::releaseMemory() {
    active = false;
    // Without this the old grains would play on from their slots at the next activation, and the
    // editor would go on showing them.
    live = 0;
    taps.live = 0;
    return MemoryOf<Memory>::giveBack(shell, [this](Memory& held) { swapMemory(held); });
}

// Empties the sound but leaves the grains in their slots: those in flight read silence until new
// input has been recorded.
void Particle::reset() {
    Effect::reset();
    std::ranges::fill(history.left, 0.0f);
    std::ranges::fill(history.right, 0.0f);
    network.clear();
    diffuser.clear();
    motion.clear();
    noiseFollower.level = 0.0f;
    for (auto& filter : noiseFilters)
        filter.reset();
}

int Particle::getTailSamples() const {
    return int(sampleRate) * 2 + defaultTailSamples + 1;
}

std::vector<GrainView> ParticleTaps::grains() const {
    std::vector<GrainView> shown;
    // One read of the mask decides for the whole loop which slots are listed, even if the audio
    // thread publishes another meanwhile.
    const uint64_t mask = live;
    for (int slot = 0; slot < maxGrains; ++slot)
        if ((mask >> slot & 1) != 0)
            shown.push_back({progress[size_t(slot)], speed[size_t(slot)], pan[size_t(slot)], slot,
                             distance[size_t(slot)], peak[size_t(slot)]});
    return shown;
}

// Starts every grain that is due and refreshes the means that the load is computed from. Variation
// widens both ranges around their controls: a density of 32 with a variation of 0.5 draws from 1
// to 64 grains a second, and a lifetime of 0.1 s with 0.05 from 0.05 to 0.15 s.
void Particle::spawn() {
    const float variation = clamp01(param(Param::variation));
    const float lifetime = limit(param(Param::lifetime), lowestLifetime, longestLifetime);
    const float density = limit(param(Param::density), fewestGrains, mostGrains);
    const float shortest = std::max(lowestLifetime, lifetime - variation);
    const float longest = std::min(longestLifetime, lifetime + variation);
    const float sparsest = std::max(fewestGrains, density - mostGrains * variation);
    const float densest = std::min(mostGrains, density + mostGrains * variation);
    meanLifetime = 0.5f * (shortest + longest);
    meanDensity = 0.5f * (sparsest + densest);

    // The two range controls may cross; the smaller one counts as the low end.
    const float low = limit(std::min(param(Param::lowRange), param(Param::highRange)),
                            -rangeOctaves, rangeOctaves);
    const float high = limit(std::max(param(Param::lowRange), param(Param::highRange)),
                             -rangeOctaves, rangeOctaves);
    // A range of -1 to 1 gives a lowest of -1 and a span of 2, so the draw is -1, 0 or 1 and the
    // speed 0.5, 1 or 2.
    const int lowest = int(low), span = int(high - low);
    const float width = clamp01(param(Param::width));
    const float preDelay = clamp01(param(Param::preDelay));

    // The timer counts down in seconds and may end below zero. Adding the interval instead of
    // setting it keeps that remainder, so the rate does not depend on the block size. The density
    // is at most 64, so each pass adds at least 1/64 s and the loop ends.
    while (spawnTimer <= 0.0f) {
        // The lowest free slot; with none free, the first one starts again.
        const int slot = live == ~uint64_t(0) ? 0 : std::countr_one(live);
        auto& grain = grains[size_t(slot)];
        grain.lifetime = random.between(shortest, longest);
        grain.speed = std::exp2(float(random.index(span + 1) + lowest));
        grain.pan = random.between(-width, width);
        grain.age = 0.0f;
        // Scatters the grains over the second that lies behind the pre-delay.
        grain.start = preDelay + random.unipolar();
        grain.wobbleSine = 0.0f;
        grain.wobbleCosine = 1.0f;
        live |= uint64_t(1) << slot;
        spawnTimer += 1.0f / random.between(sparsest, densest);
    }
}

Particle::Settings Particle::prepareBlock(int numFrames) {
    const float lowHz = tenOctavesToHz(clamp01(param(Param::lowCut)));
    const float highHz = tenOctavesToHz(clamp01(param(Param::highCut)));
    for (auto& filter : lowCuts)
        filter.tune(lowHz / sampleRate, filterResonance);
    for (auto& filter : highCuts)
        filter.tune(highHz / sampleRate, filterResonance);
    for (auto& gate : gates) {
        gate.attack = decayCoefficient(gateRiseMs, sampleRate);
        gate.release = decayCoefficient(gateFallMs, sampleRate);
    }

    // Comes before the load, which uses the means that this call sets.
    spawn();
    // The glide takes one step per sub-block, whatever its length: about 2 % of the remaining
    // distance at 48 kHz.
    load += (meanLifetime * meanDensity - load) * std::min(1.0f, loadGlidePerSecond / sampleRate);
    spawnTimer -= float(numFrames) / sampleRate;

    const float space = clamp01(param(Param::space));
    // The gain of the network rises from about 0.35 at space 0 to 0.9 at 1, which lengthens its
    // decay.
    network.gain = fastPowf(10.0f, -0.45f / (9.0f * space + 1.0f));
    const float motionAmount = clamp01(param(Param::motion));
    motion.set(motionAmount);

    const float noise = clamp01(param(Param::noise));
    // The angle grows up to a space of 0.375 and then stays, without a step, since pi times 0.375
    // is the widest angle. Beyond that only the network's gain still rises, and some direct sound
    // always remains.
    const float spaceAngle = 2.0f * space < 0.75f ? pi * space : widestSpaceAngle;
    // The level falls with the cube root of the overlap: 32 grains a second of 0.1 s overlap 3.2
    // times, which gives about 0.68. The noise angle stops at an eighth of a turn, so full noise
    // is as strong as the grains and does not replace them, whereas full motion leaves the chorus
    // alone.
    return {.level = load > 0.0f ? std::cbrt(1.0f / load) : 1.0f,
            .feedback = clamp01(param(Param::feedback)),
            .dry = clamp01(param(Param::dry)),
            .wet = clamp01(param(Param::wet)),
            .noiseGain = std::sin(noise * pi / 4),
            .cleanGain = std::cos(noise * pi / 4),
            .motionWet = std::sin(motionAmount * halfPi),
            .motionDry = std::cos(motionAmount * halfPi),
            .spaceGain = spaceMix * std::sin(spaceAngle),
            .directGain = std::cos(spaceAngle)};
}

/// Within one length either side of the history, as the grains' read heads move.
float Particle::readHistory(const std::vector<float>& data, double position) {
    const auto length = double(data.size());
    if (position < 0.0)
        position += length;
    else if (position >= length)
        position -= length;
    // A tiny negative position plus the length can round to the length itself, so the index is
    // held to the last sample.
    const auto whole = std::min(size_t(std::max(position, 0.0)), data.size() - 1);
    const float next = data[whole + 1 < data.size() ? whole + 1 : 0];
    return interpolateLinear(data[whole], next, float(position - double(whole)));
}

// Adds up the live grains and frees the slots of those that end. The history is only read here;
// the write position stands still until the recording that follows.
void Particle::renderGrains(std::span<Stereo> out) {
    std::ranges::fill(out, Stereo{});
    const float rate = sampleRate;
    const double length = double(history.left.size());
    const double drift = double(wobbleSeconds * rate);

    for (int slot = 0; slot < maxGrains; ++slot) {
        if ((live >> slot & 1) == 0)
            continue;
        auto& grain = grains[size_t(slot)];
        // Equal-power panning: -1 is an angle of 0 and all left, 0 gives both sides about 0.71,
        // and 1 is all right.
        const float angle = pi / 4 * std::min(grain.pan, 1.0f) + pi / 4;
        const Stereo panning =
            angle > 0.0f ? Stereo{std::cos(angle), std::sin(angle)} : Stereo{1, 0};

        // The head moves back by the grain's speed each sample. Pre-delay, lifetime and a slowed
        // grain can reach further back than the history is long, so it wraps round.
        double head = double(history.write) - double(grain.age + grain.start) * rate;
        head -= length * std::floor(head / length);
        // Put as a negation so that a NaN fails it as well as a head that rounding has put on the
        // length.
        if (!(head >= 0.0 && head < length))
            head = 0.0;
        const auto step = double(grain.speed);

        for (auto& sum : out) {
            // Age runs at the grain's speed and is divided by it again, so a grain of 0.1 s lasts
            // 4800 samples at 48 kHz at any speed; at speed 2 it covers 0.2 s of history in that
            // time.
            grain.age += grain.speed / rate;
            const float progress = grain.age / (grain.speed * grain.lifetime);
            if (!(progress < 1.0f)) {
                live &= ~(uint64_t(1) << slot);
                break;
            }
            // The window is zero at both ends and one in the middle, with a broad top: a tenth of
            // the way in, the hollow is 0.64 squared, about 0.41, and the window already about
            // 0.83.
            const float hollow = squared(1.0f - 4.0f * progress * (1.0f - progress));
            const float window = 1.0f - hollow * hollow;
            // Turns the pair by about one radian a second. The sine uses the cosine just updated,
            // which keeps the pair from growing as it turns.
            grain.wobbleCosine -= grain.wobbleSine / rate;
            grain.wobbleSine += grain.wobbleCosine / rate;

            head -= step;
            if (head < 0.0)
                head += length;
            // The offsets are never ahead of the head: at 48 kHz the left side starts 48 samples
            // behind it and the right 96, and they drift from there. Near the start of the history
            // this goes below zero, which the read wraps.
            const float left = readHistory(history.left, head - (grain.wobbleSine + 1) * drift);
            const float right = readHistory(history.right, head - (grain.wobbleCosine + 1) * drift);
            sum += Stereo{left, right} * panning * window;
        }
        // The recording is about to move the write position on by this many samples. Growing the
        // start by the same time cancels that, so the head continues in the next sub-block where
        // it stopped.
        grain.start += float(out.size()) / rate;
    }
}

// Band-limits and levels the grains, records them with the input, and leaves the levelled grains
// in the span for the mix. The gate affects only what returns to the history, not what is heard.
void Particle::feedBack(std::span<Stereo> out, StereoBlock input, const Settings& settings) {
    const auto length = int(history.left.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Stereo x = out[i];
        Stereo y;
        for (const int side : {0, 1}) {
            const float grain = side == 0 ? x.left : x.right;
            const float band =
                highCuts[size_t(side)].process(lowCuts[size_t(side)].process(grain).high).low;
            const float level = band * settings.level;
            const bool open = gates[size_t(side)].process(level) > gateOpenLevel;
            const float returned = open ? level * settings.feedback : 0.0f;
            auto& line = side == 0 ? history.left : history.right;
            const float dry = side == 0 ? input.left[i] : input.right[i];
            // The curve keeps the returned part below 1 in size, 1 becoming 0.5, so the loop
            // cannot build up without bound. The input is added after it and stays undistorted.
            line[size_t(history.write)] = returned / (std::abs(returned) + 1.0f) + dry;
            (side == 0 ? y.left : y.right) = level;
        }
        // Moves once both sides are written, as they share the position.
        history.write = (history.write + 1) % length;
        out[i] = y;
    }
}

// Writes over the block frame by frame, reading each dry frame just before it is replaced.
void Particle::output(std::span<const Stereo> out, StereoBlock block, const Settings& settings) {
    for (int i = 0; i < block.size(); ++i) {
        const Stereo grain = out[size_t(i)];
        const Stereo moved =
            motion.process(grain) * settings.motionWet + grain * settings.motionDry;

        // The noise follows the peak of the grains after the chorus, so it fades out with them.
        const float envelope = noiseFollower.process(moved.peak());
        const Stereo noise{noiseFilters[0].lowPass(random.bipolar()),
                           noiseFilters[1].lowPass(random.bipolar())};
        const Stereo fed = noise * (envelope * settings.noiseGain) + moved * settings.cleanGain;

        EightChannels channels;
        // Left goes to the even channels and right to the odd ones; the sums after the network
        // collect them the same way.
        for (size_t c = 0; c < channels.size(); c += 2) {
            channels[c] = fed.left;
            channels[c + 1] = fed.right;
        }
        const auto spread = network.process(diffuser.process(channels));
        const Stereo space{spread[0] + spread[2] + spread[4] + spread[6],
                           spread[1] + spread[3] + spread[5] + spread[7]};

        const Stereo wet = space * settings.spaceGain + fed * settings.directGain;
        block.setFrame(i, block.frame(i) * settings.dry + wet * settings.wet);
    }
}

float Particle::peakAround(double distance) const {
    if (history.left.empty())
        return 0.0f;
    float peak = 0.0f;
    for (int k = -8; k < 8; ++k) {
        const double position = double(history.write) - double(k) - distance;
        peak = std::max({peak, std::abs(readHistory(history.left, position)),
                         std::abs(readHistory(history.right, position))});
    }
    return peak;
}

void Particle::showGrains() {
    // The mask of the previous call, still in the taps until the end of this one, tells which
    // slots are new.
    const uint64_t before = taps.live;
    const auto length = double(history.left.size());
    for (int slot = 0; slot < maxGrains; ++slot) {
        const auto& grain = grains[size_t(slot)];
        taps.progress[size_t(slot)] = grain.age / (grain.speed * grain.lifetime);
        taps.speed[size_t(slot)] = grain.speed;
        taps.pan[size_t(slot)] = grain.pan;
        // Only a grain that has just appeared is measured, so that a block costs little.
        const bool started = (live >> slot & 1) != 0 && (before >> slot & 1) == 0;
        if (started && length > 0.0) {
            // Measured after the recording, against the write position as it now stands, and
            // wrapped since a grain can start further back than the history is long.
            double distance = double(grain.age + grain.start) * double(sampleRate);
            distance -= length * std::floor(distance / length);
            taps.distance[size_t(slot)] = float(distance);
            taps.peak[size_t(slot)] = peakAround(distance);
        }
    }
    taps.live = live;
}

// While off, it leaves the block as it came, dry sound included.
void Particle::process(StereoBlock all) {
    if (!active)
        return;
    // The grains work in pieces no longer than a sub-block, whatever the host hands over.
    for (int start = 0; start < all.size(); start += maxSubBlock) {
        const auto block = all.slice(start, std::min(maxSubBlock, all.size() - start));
        const auto settings = prepareBlock(block.size());
        std::array<Stereo, maxSubBlock> work;
        const auto out = std::span(work).first(size_t(block.size()));
        renderGrains(out);
        feedBack(out, block, settings);
        output(out, block, settings);
    }
    showGrains();
}

} // namespace Kivo::fx
