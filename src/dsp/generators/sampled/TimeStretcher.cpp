#include "dsp/generators/sampled/TimeStretcher.h"

#include "dsp/core/Maths.h"
#include "dsp/generators/Generator.h"

#include <cstring>
#include <rubberband/RubberBandStretcher.h>
#include <soundtouch/SoundTouch.h>
#include <utility>

namespace Kivo {
namespace {

constexpr int numChannels = 2;

/// SoundTouch splices the stream to time x pitch, and a cubic reader then transposes it. The
/// library's own transposer would hear a bend late, and jump whenever it crossed the root key.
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
        splicer.setSetting(SETTING_USE_AA_FILTER, 0);
        splicer.setSetting(SETTING_USE_QUICKSEEK, 1);
        splicer.setSetting(SETTING_SEQUENCE_MS, windows.sequenceMs);
        splicer.setSetting(SETTING_SEEKWINDOW_MS, windows.seekMs);
        splicer.setSetting(SETTING_OVERLAP_MS, windows.overlapMs);
        growBuffers();
    }

    void restart() override {
        splicer.clear();
        std::fill_n(window.begin(), numChannels * numPoints, 0.0f);
        fraction = 0.0;
    }

    void setRatios(const Ratios& ratios) override {
        pitch = ratios.pitch;
        const double wanted = std::max(1.0 / (ratios.time * ratios.pitch), slowestTempo);
        if (wanted != tempo)
            splicer.setTempo(tempo = wanted);
    }

    bool needsInput(int framesWanted) override {
        return int(splicer.numSamples()) < framesPassedBy(framesWanted);
    }

    void feed(StereoBlock input) override {
        float interleaved[numChannels * maxSubBlock];
        for (size_t i = 0; i < input.left.size(); ++i) {
            interleaved[numChannels * i] = input.left[i];
            interleaved[numChannels * i + 1] = input.right[i];
        }
        splicer.putSamples(interleaved, unsigned(input.size()));
    }

    void read(StereoBlock output) override {
        const int passed = framesPassedBy(output.size());
        splicer.receiveSamples(&window[numChannels * numPoints], unsigned(passed));

        for (int i = 0; i < output.size(); ++i) {
            const double position = fraction + i * pitch;
            const int at = int(position);
            output.setFrame(i, interpolateCubic(frame(at), frame(at + 1), frame(at + 2),
                                                frame(at + 3), float(position - at)));
        }
        fraction = fraction + output.size() * pitch - passed;
        std::memmove(window.data(), &window[size_t(numChannels * passed)],
                     numChannels * numPoints * sizeof(float));
    }

private:
    static constexpr double slowestTempo = 1.0 / 64.0;
    static constexpr int numPoints = 4;
    static constexpr int mostFramesPerBlock = int(Ratios::highestPitch) * maxSubBlock + 1;

    int framesPassedBy(int outputFrames) const { return int(fraction + outputFrames * pitch); }

    Stereo frame(int i) const {
        return {window[size_t(numChannels * i)], window[size_t(numChannels * i + 1)]};
    }

    /// The library's buffers never shrink, so going a little beyond both extremes once is enough.
    void growBuffers() {
        const auto runUntil = [&](double extremeTempo, double framesReady) {
            splicer.setTempo(tempo = extremeTempo);
            while (splicer.numSamples() < framesReady)
                splicer.putSamples(window.data(), 2 * maxSubBlock);
        };
        runUntil(1.1 / Ratios::leastStretch, 2 * mostFramesPerBlock);
        runUntil(slowestTempo, 2 * mostFramesPerBlock + 3 * maxSubBlock / slowestTempo);
        splicer.clear();
    }

    soundtouch::SoundTouch splicer;
    double tempo = 1.0, pitch = 1.0;
    double fraction = 0.0; ///< of the way from the second point to the third

    /// The four points around the read position, then the frames that one block moves past.
    std::array<float, numChannels*(numPoints + mostFramesPerBlock)> window{};
};

class SpectralStretcher final : public TimeStretcher {
public:
    explicit SpectralStretcher(float sampleRate)
        : engine(size_t(sampleRate), numChannels, std::make_shared<NoLog>(),
                 Engine::OptionProcessRealTime | Engine::OptionEngineFiner |
                     Engine::OptionWindowShort | Engine::OptionFormantPreserved |
                     Engine::OptionPitchHighConsistency | Engine::OptionChannelsTogether) {}

    void restart() override { fresh = true; }

    void setRatios(const Ratios& ratios) override {
        engine.setTimeRatio(ratios.time);
        engine.setPitchScale(ratios.pitch);
        engine.setFormantScale(ratios.formant / ratios.pitch);
        if (std::exchange(fresh, false))
            leadIn();
    }

    bool needsInput(int framesWanted) override {
        WorkBlock work;
        while (framesToDrop > 0 && engine.available() > 0) {
            const int count = std::min({framesToDrop, engine.available(), maxSubBlock});
            read(work.stereo(count));
            framesToDrop -= count;
        }
        return engine.available() < framesWanted;
    }

    void feed(StereoBlock input) override {
        const std::array channels{input.left.data(), input.right.data()};
        engine.process(channels.data(), input.left.size(), false);
    }

    void read(StereoBlock output) override {
        const std::array channels{output.left.data(), output.right.data()};
        engine.retrieve(channels.data(), output.left.size());
    }

private:
    using Engine = RubberBand::RubberBandStretcher;

    /// The library would otherwise write to the host's console from the audio thread.
    struct NoLog final : Engine::Logger {
        void log(const char*) override {}
        void log(const char*, double) override {}
        void log(const char*, double, double) override {}
    };

    /// Silence up to the middle of the first window keeps the attack from being faded in. How much
    /// of the output it takes up depends on the ratios.
    void leadIn() {
        engine.reset();
        WorkBlock work;
        work.stereo(maxSubBlock).clear();
        for (auto left = int(engine.getPreferredStartPad()); left > 0; left -= maxSubBlock)
            feed(work.stereo(std::min(left, maxSubBlock)));
        framesToDrop = int(engine.getStartDelay());
    }

    Engine engine;
    bool fresh = true;
    int framesToDrop = 0;
};

} // namespace

std::unique_ptr<TimeStretcher> TimeStretcher::create(TimeStretchMode mode, float sampleRate) {
    if (mode == TimeStretchMode::pro)
        return std::make_unique<SpectralStretcher>(sampleRate);
    return std::make_unique<SplicingStretcher>(mode == TimeStretchMode::solo
                                                   ? SplicingStretcher::shortWindows
                                                   : SplicingStretcher::longWindows,
                                               sampleRate);
}

} // namespace Kivo
