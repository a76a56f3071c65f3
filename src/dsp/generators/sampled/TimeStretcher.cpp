/*
 * Changes the length and pitch of a stereo stream in two steps: a library stretches it by time x
 * pitch, then `read` walks through the result at `pitch` frames per output frame, which leaves
 * only the change in time. Two adapters put a splicing and a spectral library behind the same few
 * calls. Each block goes through `setRatios`, then `feed` for as long as `needsInput` holds, then
 * `read`, all with the same block size. The last four points and a fraction carry the read
 * position from one block to the next.
 */
#include "dsp/generators/sampled/TimeStretcher.h"

#include "dsp/core/Maths.h"
#include "dsp/generators/Generator.h"

#include <rubberband/RubberBandStretcher.h>
#include <soundtouch/SoundTouch.h>
#include <utility>

namespace Kivo {
namespace {

constexpr int numChannels = 2;

class SplicingStretcher final : public TimeStretcher {
public:
    struct Windows {
        int sequenceMs, seekMs, overlapMs;
    };
    static constexpr Windows shortWindows{25, 12, 6};
    static constexpr Windows longWindows{50, 20, 10};

    SplicingStretcher(Windows windows, float sampleRate) {
        splicer.setChannels(numChannels);
        splicer.setSampleRate(unsigned(sampleRate));
        // The filter serves the library's own transposer, which stays idle here because only the
        // tempo is set.
        splicer.setSetting(SETTING_USE_AA_FILTER, 0);
        splicer.setSetting(SETTING_USE_QUICKSEEK, 1);
        splicer.setSetting(SETTING_SEQUENCE_MS, windows.sequenceMs);
        splicer.setSetting(SETTING_SEEKWINDOW_MS, windows.seekMs);
        splicer.setSetting(SETTING_OVERLAP_MS, windows.overlapMs);
        growBuffers();
    }

    void feed(StereoBlock input) override {
        for (size_t i = 0; i < input.left.size(); ++i) {
            interleaved[numChannels * i] = input.left[i];
            interleaved[numChannels * i + 1] = input.right[i];
        }
        splicer.putSamples(interleaved.data(), unsigned(input.size()));
    }

private:
    void clear() override { splicer.clear(); }
    // Tempo is input over output, the inverse of a stretch: a stretch of 2 is a tempo of 0.5. A
    // splicer has no separate formants, so that value is ignored.
    void setStretch(double stretch, double) override { splicer.setTempo(1.0 / stretch); }
    int framesReady() override { return int(splicer.numSamples()); }

    void take(StereoBlock frames) override {
        splicer.receiveSamples(interleaved.data(), unsigned(frames.size()));
        for (size_t i = 0; i < frames.left.size(); ++i) {
            frames.left[i] = interleaved[numChannels * i];
            frames.right[i] = interleaved[numChannels * i + 1];
        }
    }

    /// The library's buffers never shrink, so going a little beyond both extremes once is enough.
    void growBuffers() {
        // Nothing is taken out while this runs, so the output piles up to `frames`. The silence
        // left over goes with the `clear` that the first `setRatios` makes.
        const auto runUntil = [&](double stretch, double frames) {
            setStretch(stretch, 1.0);
            while (framesReady() < frames)
                splicer.putSamples(interleaved.data(), 2 * maxSubBlock);
        };
        // The smallest stretch needs the most input for each splice and so grows the input side;
        // the largest, next, grows the output side.
        runUntil(0.9 * leastStretch, 2 * mostFramesPerRead);
        runUntil(mostStretch, 2 * mostFramesPerRead + 3 * maxSubBlock * mostStretch);
    }

    soundtouch::SoundTouch splicer;
    // Scratch for both directions, so it must hold the largest `take` as well as a fed block. It
    // starts as zeros, which `growBuffers` feeds as silence.
    std::array<float, numChannels * mostFramesPerRead> interleaved{};
};

class SpectralStretcher final : public TimeStretcher {
public:
    SpectralStretcher(float sampleRate, SpectralWindow window)
        : engine(size_t(sampleRate), numChannels, std::make_shared<NoLog>(),
                 Engine::OptionProcessRealTime | Engine::OptionEngineFiner | windowOption(window) |
                     Engine::OptionFormantPreserved | Engine::OptionChannelsTogether) {}

    void feed(StereoBlock input) override {
        const std::array channels{input.left.data(), input.right.data()};
        engine.process(channels.data(), input.left.size(), false);
    }

private:
    using Engine = RubberBand::RubberBandStretcher;

    static Engine::Options windowOption(SpectralWindow window) {
        return window == SpectralWindow::standard ? Engine::OptionWindowStandard
                                                  : Engine::OptionWindowShort;
    }

    /// The library would otherwise write to the host's console from the audio thread.
    struct NoLog final : Engine::Logger {
        void log(const char*) override {}
        void log(const char*, double) override {}
        void log(const char*, double, double) override {}
    };

    /// Silence up to the middle of the first window keeps the attack from being faded in.
    void clear() override {
        engine.reset();
        WorkBlock work;
        work.stereo(maxSubBlock).clear();
        // Goes in pieces, since one `feed` takes at most `maxSubBlock` frames; the last piece is
        // whatever remains.
        for (auto missing = int(engine.getPreferredStartPad()); missing > 0; missing -= maxSubBlock)
            feed(work.stereo(std::min(missing, maxSubBlock)));
        framesToDrop = int(engine.getStartDelay());
    }

    void setStretch(double stretch, double formantScale) override {
        engine.setTimeRatio(stretch);
        engine.setFormantScale(formantScale);
    }

    // Throws away the start delay as it comes out, so that no caller counts those frames as audio.
    // With 100 to drop and 60 available, it drops 60, keeps 40 for later and returns 0, which
    // makes the caller feed more.
    int framesReady() override {
        WorkBlock work;
        while (framesToDrop > 0 && engine.available() > 0) {
            const int count = std::min({framesToDrop, engine.available(), maxSubBlock});
            take(work.stereo(count));
            framesToDrop -= count;
        }
        return engine.available();
    }

    void take(StereoBlock frames) override {
        const std::array channels{frames.left.data(), frames.right.data()};
        engine.retrieve(channels.data(), frames.left.size());
    }

    Engine engine;
    int framesToDrop = 0;
};

} // namespace

std::unique_ptr<TimeStretcher> TimeStretcher::create(TimeStretchMode mode, float sampleRate,
                                                     int blockValue) {
    if (mode == TimeStretchMode::pro)
        return std::make_unique<SpectralStretcher>(sampleRate, spectralWindowFor(blockValue));
    return std::make_unique<SplicingStretcher>(mode == TimeStretchMode::solo
                                                   ? SplicingStretcher::shortWindows
                                                   : SplicingStretcher::longWindows,
                                               sampleRate);
}

// Leaves the library alone until the next `setRatios`, which sees `fresh` and clears it. Only the
// four kept points need silence, because `read` overwrites the frames after them before using
// them.
void TimeStretcher::restart() {
    fresh = true;
    fraction = 0.0;
    StereoBlock(left, right).slice(0, numPoints).clear();
}

void TimeStretcher::setRatios(const Ratios& ratios) {
    pitch = ratios.pitch;
    // The cap gives up length, not pitch: a time of 16 at a pitch of 32 would need 512, gets 64,
    // and so lasts only 2 times as long.
    const double wanted = std::min(ratios.time * pitch, mostStretch);
    const bool starting = std::exchange(fresh, false);
    // From 1.0 towards 2.0 the blocks get 1.2, 1.44, 1.728 and then 2.0.
    stretch =
        starting ? wanted : std::clamp(wanted, stretch / maxStretchStep, stretch * maxStretchStep);
    // The reader will move the formants along with the pitch, so they are shifted the other way
    // beforehand: at a pitch of 2 and a formant of 1 the library gets 0.5.
    setStretch(stretch, ratios.formant / pitch);

    // Only now, because a stream must begin at its own stretch to begin on time.
    if (starting)
        clear();
}

// Needs `needsInput` to be false for this size. No position goes beyond `passed`, so the furthest
// point read is `passed + 3`, the last one filled.
void TimeStretcher::read(StereoBlock output) {
    const StereoBlock window(left, right);
    const int passed = framesPassedBy(output.size());
    take(window.slice(numPoints, passed));

    for (int i = 0; i < output.size(); ++i) {
        const double position = fraction + i * pitch;
        const int at = int(position);
        output.setFrame(i, interpolateCubic(window.frame(at), window.frame(at + 1),
                                            window.frame(at + 2), window.frame(at + 3),
                                            float(position - at)));
    }

    // Stays within 0..1: from 0.25, 3 frames at a pitch of 1.5 reach 4.75, so 4 frames pass and
    // 0.75 remains. The last four points then move to the front, in ascending order because the
    // ranges overlap when fewer than four frames passed.
    fraction = fraction + output.size() * pitch - passed;
    for (int i = 0; i < numPoints; ++i)
        window.setFrame(i, window.frame(passed + i));
}

} // namespace Kivo
