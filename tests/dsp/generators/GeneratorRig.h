/// Plays one voice of a generator the way the engine does, and makes samples for it to play.
#pragma once

#include "dsp/generators/OscillatorGenerators.h"
#include "support/AllocationGuard.h"
#include "support/Audio.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace Kivo::test {

inline constexpr int testVoice = 5;
inline constexpr int controlBlock = 44;

/// It starts hard left at unity gain, so the left channel is the generator's own signal.
/// Every note and block is checked for heap calls.
template <typename G>
struct GeneratorRig {
    GeneratorRig() {
        constexpr bool linearTaper =
            std::is_same_v<G, FMGenerator> || std::is_same_v<G, WavetableGenerator>;
        controls.gain = linearTaper ? 1.0f : 0.5f;
        controls.pan = 0.0f;
        settings.unisonMode = UnisonMode::uniform;
    }

    void start(VoiceStart how = {}) {
        generator.applySettings(settings);
        const AllocationGuard guard;
        generator.startVoice(voice, how);
        EXPECT_EQ(guard.count(), 0);
    }

    /// `eachTick` may move the controls; it is given the time.
    StereoSignal playOn(double seconds, const std::function<void(double)>& eachTick = {}) {
        StereoSignal out{silence(seconds), silence(seconds)};
        const StereoBlock all(out.left, out.right);
        const AllocationGuard guard;
        for (int at = 0; at < all.size(); at += controlBlock) {
            if (eachTick)
                eachTick(at / defaultRate);
            generator.setControls(voice, controls);
            generator.process(all.slice(at, std::min(controlBlock, all.size() - at)), voice);
        }
        EXPECT_EQ(guard.count(), 0);
        return out;
    }

    /// Plays on a thread of its own while `look` runs here again and again, as a picture reads a
    /// voice that plays. Rendering runs far faster than real time, so every few blocks the player
    /// waits for two more looks: the looker sees the whole play however the threads are scheduled.
    void playOnWhileLooking(double seconds, const std::function<void()>& look) {
        std::atomic<bool> playing = true;
        std::atomic<int> looks = 0;
        std::thread audio([&] {
            int block = 0;
            playOn(seconds, [&](double) {
                if (++block % 16 == 0)
                    for (const int before = looks.load(); looks.load() < before + 2;)
                        std::this_thread::yield();
            });
            playing = false;
        });
        while (playing) {
            look();
            ++looks;
        }
        audio.join();
    }

    StereoSignal play(double seconds, VoiceStart how = {}) {
        start(how);
        return playOn(seconds);
    }

    G generator;
    typename G::Controls controls;
    OSC_PRESET settings;
    int voice = testVoice;
};

/// A zone of this audio, which is stereo if there is a right channel.
inline Zone makeZone(ZoneInfo info, Samples left, Samples right = {}) {
    info.length = int(left.size());
    info.stereo = !right.empty();
    Zone zone(info);
    const auto quantise = [](float x) { return int16_t(std::lround(x * 32768.0f)); };
    std::ranges::transform(left, zone.channel(0).begin(), quantise);
    std::ranges::transform(right, zone.channel(1).begin(), quantise);
    return zone;
}

struct OneSample {
    OneSample(ZoneInfo info, Samples left, Samples right = {}) {
        std::vector<Multisample::Variation> variations(1);
        variations[0].push_back(makeZone(std::move(info), left, right));
        multisample = std::make_shared<const Multisample>(std::move(variations));
    }

    VoiceStart from(float position = 0.0f) const {
        return {.position = position, .zone = multisample->getZones(0).data()};
    }

    Multisample::Ptr multisample;
};

/// Frame n has the 16-bit value n, so the output tells where it was read.
inline Signal countingRamp(int length) {
    Signal ramp;
    for (int frame = 0; frame < length; ++frame)
        ramp.push_back(float(frame) / 32768.0f);
    return ramp;
}

inline std::vector<int> framesHeard(Samples output) {
    std::vector<int> frames;
    for (const float x : output)
        frames.push_back(int(std::lround(x * 32768.0f)));
    return frames;
}

} // namespace Kivo::test
