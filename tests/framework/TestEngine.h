/// A small instrument on Mora: a sine for every voice, and a diary of what the framework called.
#pragma once

#include "framework/Mora.h"
#include "framework/parameters/HostParameters.h"
#include "support/Audio.h"

#include <fmt/format.h>

#include <numbers>

namespace Kivo::test {

// Stands in for a real instrument: prepare starts it, send and run feed it, and the overrides
// below record what the framework calls while they happen. Diary entries are kept only while
// keepsDiary is set; audio, activity and modeInRender are kept regardless.
class TestEngine : public Mora {
public:
    explicit TestEngine(const MoraPluginInfo& info = lumarPluginInfo) : Mora(info) {}

    // Rate and block size are in place before start, so starting already sees both.
    void prepare(float rate, int blockSize) {
        setSampleRate(rate);
        setBlockSize(blockSize);
        start();
    }

    /// The left channel of `total` frames, asked for in blocks.
    Signal run(int total, int blockSize) {
        // Frames that processBlock leaves unwritten keep the value 9, far outside the sine's
        // amplitude of 0.25.
        Signal left(size_t(total), 9.0f), right(size_t(total), 9.0f);
        for (int done = 0; done < total; done += blockSize) {
            float* outputs[] = {left.data() + done, right.data() + done};
            // The last block may be short: 100 frames in blocks of 64 are asked for as 64 and 36.
            // blockSize must be above 0, or the loop makes no headway.
            processBlock(nullptr, outputs, std::min(blockSize, total - done));
        }
        return left;
    }

    void send(std::initializer_list<HostMidiEvent> messages) { processEvents(messages); }

    Bytes getChunk(bool isPreset) override { return isPreset ? presetChunk : bankChunk; }
    // The bytes are stored even when refuseChunks makes the call report failure.
    bool setChunk(ByteSpan chunk, bool isPreset) override {
        (isPreset ? presetChunk : bankChunk).assign(chunk.begin(), chunk.end());
        return !refuseChunks;
    }

    static constexpr double amplitude = 0.25;
    bool keepsDiary = false, mapsControllers = true, refuseChunks = false;
    std::vector<std::string> diary, midiDiary;
    std::vector<uint64_t> noteOnTimes; ///< in internal samples
    float activity = 0.0f;
    uint32_t modeInRender = 0; ///< the floating-point control word
    Bytes presetChunk, bankChunk;

private:
    template <typename... Args>
    void note(std::vector<std::string>& into, fmt::format_string<Args...> text, Args&&... args) {
        if (keepsDiary)
            into.push_back(fmt::format(text, std::forward<Args>(args)...));
    }

    void preProcess(StereoBlock block) override { note(diary, "pre {}", block.size()); }
    void controlTick() override { note(diary, "tick"); }
    void postProcess(StereoBlock block) override { note(diary, "post {}", block.size()); }
    void endProcess(StereoBlock block) override { note(diary, "end {}", block.size()); }

    void render(StereoBlock block) override {
        note(diary, "render {}", block.size());
        modeInRender = FPUState::get();
        for (const auto* voice : voices().active()) {
            // Phase advance per frame in radians, about 0.0627 for 440 Hz at a rate of 44100.
            const double step = 2 * std::numbers::pi * noteHertz(voice->note) / getSampleRate();
            for (int i = 0; i < block.size(); ++i) {
                // The phase advances before it is used, so a fresh voice starts at sin(step), not
                // at 0. No note resets it: a reused voice number goes on from its last phase.
                const auto value = float(amplitude * std::sin(phases[voice->number] += step));
                block.setFrame(i, block.frame(i) + value);
            }
        }
        // Added after the voices, so it counts the frames of earlier render calls. With 128
        // rendered, a note at offset 5 is logged at 133.
        rendered += uint64_t(block.size());
    }

    void noteOn(int, int number, int velocity, int, int offset) override {
        note(diary, "on");
        note(midiDiary, "on {} {}", number, velocity);
        if (keepsDiary)
            noteOnTimes.push_back(rendered + uint64_t(offset));
        // Without a free voice the note stays silent, though the diaries above already hold it.
        if (auto* voice = voices().allocateVoice())
            voice->note = int8_t(number);
    }

    void noteOff(int, int number, int, int, int) override { note(midiDiary, "off {}", number); }
    void sustainPedal(int index, bool down) override {
        note(midiDiary, "pedal {} {}", index, down);
    }
    bool isControllerMappingEnabled() const override { return mapsControllers; }
    void setMidiActivity(int, float level) override { activity = level; }

    std::array<double, maxVoices> phases{};
    uint64_t rendered = 0;
};

} // namespace Kivo::test
