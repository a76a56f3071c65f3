/*
 * Plays a zone in one of several directions with up to a full set of unison copies, each with its
 * own fixed-point phase. `applySettings` has to come before `begin`, which uses the direction and
 * the unison to place the copies. In each block `renderCopy` reads runs up to the edge of the
 * region, and `turnAtBoundary` moves the phase back inside when looping. `begin` clears the
 * voice's controls, so they must be set again before rendering.
 */
#include "dsp/generators/sampled/SamplePlayer.h"

#include "dsp/generators/sampled/SampleReader.h"

namespace Kivo {
namespace {

using namespace FramePhase;
using enum SampleDirection;

constexpr double unisonStaggerSeconds = 0.003;

/// Forwards the region ends on this phase, backwards one frame before its start.
int64_t boundaryOf(const ZoneInfo& zone, bool looping, bool backwards) {
    // With a loop start of 100 the boundary is frame 99, so frame 100 is still played in full,
    // along with the fractions below it.
    if (backwards)
        return ((looping ? zone.loopStart : 0) - 1) * one;
    return (looping ? zone.loopEnd : zone.length) * one;
}

} // namespace

void CGenerator_SamplePlayer::applySettings(const OSC_PRESET& preset) {
    unison = Unison::from(preset);
    // A direction outside the known range plays forwards.
    direction =
        preset.direction >= forward && preset.direction <= pingPong ? preset.direction : forward;
}

void CGenerator_SamplePlayer::begin(int index, const Zone& zone, const VoiceStart& start) {
    Voice& voice = voices[size_t(index)] = {};
    voice.shaper.noteOn(sampleRate);

    const auto frames = startFrames(zone, start);
    for (size_t i = 0; i < frames.size(); ++i) {
        voice.copies[i].phase = frames[i] * one;
        // Ping-pong starts forwards and turns round at the first boundary.
        voice.copies[i].backwards = direction == reverseLoop || direction == reverseOnce;
    }
    showPositions(voice);
}

void CGenerator_SamplePlayer::showPositions(Voice& voice) {
    // A copy running backwards to the start of the zone can have a phase between -1 and 0, which
    // displays should see as frame 0.
    for (Copy& copy : voice.copies)
        copy.shownFrame = std::max(0, frameOf(copy.phase));
}

Unison::PerCopy<int> CGenerator_SamplePlayer::startFrames(const Zone& zone,
                                                          const VoiceStart& start) const {
    // Backwards the start counts from the end, and in a reverse loop it spans only the loop.
    const double span = direction == reverseLoop ? zone.loopLength() : zone.length;
    // The positions are shares of the span, so the stagger is turned from seconds into such a
    // share.
    const auto positions =
        unison.startPositions(start, unisonStaggerSeconds * zone.sampleRate / span);

    Unison::PerCopy<int> frames;
    std::ranges::transform(positions, frames.begin(), [&](double position) {
        const double distance = position * span;
        // Counts back from the last frame of the zone. A distance beyond the first frame gives a
        // negative number, which wraps into the loop.
        if (direction == reverseLoop && !unison.randomStart)
            return wrapIntoZone(int64_t(zone.length - 1 - distance), zone);
        // Wrapped as if playing forwards, then mirrored: in a zone of 1000 frames, a distance of
        // 100 starts at frame 899 when reversed.
        const int frame = wrapIntoZone(int64_t(distance), zone);
        return direction == reverseLoop || direction == reverseOnce ? zone.length - 1 - frame
                                                                    : frame;
    });
    return frames;
}

void CGenerator_SamplePlayer::moveTo(int index, const Zone& zone) {
    Voice& voice = voices[size_t(index)];
    // The fraction of the phase is kept and only the whole frame is limited. Copies not in use are
    // moved as well.
    for (Copy& copy : voice.copies)
        copy.phase = clampIntoLoop(frameOf(copy.phase), zone) * one + (copy.phase & (one - 1));
    showPositions(voice);
}

std::vector<int> CGenerator_SamplePlayer::getPlayPositions(int voice) const {
    std::vector<int> positions;
    for (const Copy& copy : std::span(voices[size_t(voice)].copies).first(size_t(unison.copies)))
        positions.push_back(copy.shownFrame);
    return positions;
}

void CGenerator_SamplePlayer::render(StereoBlock output, int index, const Zone& zone) {
    Voice& voice = voices[size_t(index)];
    const Controls& controls = voice.controls;
    // A given ratio replaces the pitch entirely: neither the root key nor the generator's own
    // pitch ratio counts then.
    const double step =
        controls.ratio ? zone.sampleRate / double(sampleRate) * *controls.ratio
                       : rootStep(zone) * voice.pitchRatio(controls.pitch - float(zone.rootKey));
    // Written as a negation so that NaN is turned away too. An infinite step would keep the
    // halving in `renderCopy` from ending. The voice stays where it is and adds nothing to this
    // block.
    if (!(step > 0.0 && std::isfinite(step)))
        return;

    WorkBlock work;
    const StereoBlock block = zone.stereo ? work.stereo(output.size()) : work.mono(output.size());

    // The first copy to run out ends the whole voice.
    bool goesOn = true;
    for (int i = unison.copies - 1; i >= 0; --i) {
        Copy& copy = voice.copies[size_t(i)];
        // `&=` does not short-circuit, so the remaining copies still render their last block after
        // one has run out. The work block is reused for each copy, which is why it is mixed into
        // the output before the next.
        goesOn &= renderCopy(block, copy, zone, step * unison.detuneFactor(i, controls));
        voice.shaper.process(block, controls);
        copy.mix.add(output, block, controls.squaredTaperGain(), unison.pan(i, controls),
                     rateScale);
    }
    showPositions(voice);
    if (!goesOn)
        stopVoice(index);
}

/// False when the sample has ended; the rest of the block is then silent.
bool CGenerator_SamplePlayer::renderCopy(StereoBlock block, Copy& copy, const Zone& zone,
                                         double framesPerSample) const {
    const bool looping = zone.looped && direction != reverseOnce;
    // A step as long as the loop would leap right over it, so it drops by octaves until it fits:
    // 250 frames in a loop of 100 become 125, then 62.5.
    while (looping && framesPerSample >= zone.loopLength())
        framesPerSample *= 0.5;
    const int64_t speed = stepOf(framesPerSample);

    while (block.size() > 0) {
        const int64_t sign = copy.backwards ? -1 : 1;
        // The sign makes the distance positive in either direction while the copy is inside the
        // region. On or past the boundary there is no step left to take, and the copy turns or
        // ends.
        const int64_t distance = sign * (boundaryOf(zone, looping, copy.backwards) - copy.phase);
        const auto count = int(stepsWithin(distance, speed, block.left.size()));
        if (count > 0) {
            const StereoBlock run = block.slice(0, count);
            read(run.left, zone, 0, copy.phase, sign * speed);
            if (zone.stereo)
                read(run.right, zone, 1, copy.phase, sign * speed);
            copy.phase += sign * speed * count;
            block = block.slice(count, block.size() - count);
        } else if (looping) {
            // Uses up no output. The phase is back inside the region afterwards, so the next round
            // can read again.
            turnAtBoundary(copy, zone);
        } else {
            block.clear();
            return false;
        }
    }
    return true;
}

/// Jumps to the other end of the loop if that keeps the chosen direction, and bounces otherwise.
void CGenerator_SamplePlayer::turnAtBoundary(Copy& copy, const Zone& zone) const {
    const int64_t sign = copy.backwards ? -1 : 1;
    const int64_t loop = zone.loopLength() * one;
    const int64_t boundary = boundaryOf(zone, true, copy.backwards);
    // The remainder also copes with a phase more than a loop length past the boundary.
    const int64_t overshoot = sign * (copy.phase - boundary) % loop;

    // For a loop from 100 to 200, phase 203 overshoots by 3 and goes on at 200 + 3 - 100 = 103; a
    // bounce would put it just under 197, running backwards. If the direction setting changes
    // while a voice plays, a copy going the wrong way bounces once and wraps from then on.
    if (direction == (copy.backwards ? reverseLoop : forward)) {
        copy.phase = boundary + sign * (overshoot - loop);
    } else {
        // The extra unit keeps a bounce off the boundary itself.
        copy.phase = boundary - sign * (overshoot + 1);
        copy.backwards = !copy.backwards;
    }
}

void CGenerator_SamplePlayer::read(std::span<float> output, const Zone& zone, int channel,
                                   int64_t phase, int64_t step) const {
    if (!crossfade.appliesTo(zone)) {
        readFrames(output, zone.channel(channel).data(), phase, step,
                   [](auto... points) { return interpolateCubic(points...); });
        return;
    }

    for (float& sample : output) {
        const int frame = frameOf(phase);
        // All four points share the weights of the frame being read, and the crossfade is applied
        // before the interpolation. The mix is in 16-bit units, hence the division by full scale.
        const auto point = [&, weights = crossfade.weightsAt(frame, zone)](int offset) {
            return LoopCrossfade::mix(zone, channel, frame + offset, weights);
        };
        sample = interpolateCubic(point(-1), point(0), point(1), point(2), fractionOf(phase)) /
                 fullScale;
        phase += step;
    }
}

} // namespace Kivo
