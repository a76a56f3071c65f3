/// Carries audio or meter values from the audio thread, which writes and never waits, to one view
/// on the message thread, which reads.
#pragma once

#include "dsp/core/Relaxed.h"
#include "dsp/core/StereoBlock.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <mutex>
#include <span>
#include <vector>

namespace Kivo {

/// A ring of frames. While nobody reads, it fills up and then drops what it is given.
class ScopeFifo {
public:
    /// What `push` keeps of a stereo block.
    enum class Mode { left, right, sum, stereo, disabled };

    struct MidSide {
        float mid = 0.0f, side = 0.0f;
    };

    static constexpr int idleSize = 4;    ///< frames, while no view can be looking
    static constexpr int viewSize = 4410; ///< frames: 0.1 s

    /// The samples per meter frame: 512 at 44.1 kHz.
    static int meterInterval(float sampleRate) { return int(sampleRate * 0.011609977f); }

    explicit ScopeFifo(int capacity = idleSize);

    // While nothing is being pushed: under the engine lock, or before processing starts.

    /// A new size empties the ring, which then holds `capacity` - 1 frames. Memory once taken is
    /// kept.
    void setSize(int capacity);

    /// Storage for a ring larger than the one a tap has held so far.
    struct Room {
        std::vector<float> left, right;
    };
    /// Off the audio thread, and outside the engine lock: what `setSize` needs to grow the ring
    /// to `capacity`; empty when the ring has had that much before.
    Room roomFor(int capacity) const;
    bool hasRoomFor(int capacity) const;
    /// As `setSize`, without a heap call: takes up `room` where the ring needs it, and leaves in
    /// it what the ring held, to be freed outside the lock. A ring that lacks the room keeps its
    /// size; says whether it has `capacity` now.
    bool setSize(int capacity, Room& room);
    /// Presets a meter by filling the ring with one value.
    void fill(float value);

    void setMode(Mode newMode) { mode = newMode; }

    // Audio thread.

    /// Drops the whole block unless all of it fits.
    void push(StereoBlock block, float gain = 1.0f);
    void pushSilence(int numFrames);

    /// Emits the sample of largest magnitude once every `interval` calls, or as soon as there is
    /// room. A meter of single values is a mono tap, so that they are read back as they were
    /// pushed.
    void pushPeak(int interval, float x) {
        mode = Mode::left;
        hold(held.left, x);
        count(interval);
    }

    void pushPeakPair(int interval, float leftSample, float rightSample) {
        hold(held.left, leftSample);
        hold(held.right, rightSample);
        count(interval);
    }

    /// Pushes what an effect adds, `after` minus `before`, and empties those two.
    void pushDifference(ScopeFifo& before, ScopeFifo& after);

    // Message thread. The reads consume the frames they use.

    int getSize() const;
    int getNumReady() const;

    /// One value per frame; returns how many. A stereo tap gives its mid or its side signal,
    /// whichever is stronger, so that even a sound in opposite phase draws a trace.
    int read(std::span<float> trace);
    /// Returns the number of frames. A mono tap fills only the left channel.
    int readStereo(StereoBlock frames);
    /// The largest magnitude since the last read; 0 when nothing has arrived.
    float readPeak();
    /// The smoothed levels of a stereo tap.
    MidSide readMidSide();

protected:
    /// Fills `trace` as `read` does, but consumes only `hop` frames. False, with nothing consumed,
    /// when too few are ready.
    bool readOverlapping(std::span<float> trace, int hop);

private:
    static void hold(float& peak, float x) { peak = std::abs(x) > std::abs(peak) ? x : peak; }

    void count(int interval) {
        if (sinceEmitted < interval)
            ++sinceEmitted;
        if (sinceEmitted >= interval)
            emitHeld();
    }

    void emitHeld();
    /// Calls `visit(frames, offset)` for the one or two stretches of the ring that it hands out.
    template <typename Visit>
    void write(int numFrames, Visit visit);
    template <typename Visit>
    int peek(int maxFrames, Visit visit);
    int peekTrace(std::span<float> trace);
    void blendToMono(StereoBlock frames, std::span<float> trace);
    int consume(int numFrames);
    StereoBlock storage() { return {left, right}; }

    juce::AbstractFifo fifo;
    std::vector<float> left, right;
    Relaxed<Mode> mode = Mode::stereo;
    /// Keeps a view out while a loading thread resizes the ring. The audio thread never takes it.
    mutable std::mutex resizing;

    // The writer's.
    Stereo held;
    int sinceEmitted = 0;

    // The reader's.
    float midWeight = 0.5f;
    float lastPeak = 0.0f;
    MidSide levels;
};

} // namespace Kivo
