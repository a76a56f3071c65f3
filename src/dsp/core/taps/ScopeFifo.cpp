/*
 * Moves frames through a ring whose positions live in `fifo` and whose samples live in `left` and
 * `right`. Pushes go through `write`, which takes no lock; reads go through `peek` and then
 * `consume`, and the public ones hold `resizing` so that the storage cannot be swapped under them.
 * `mode` decides how a block is stored and whether the reader sees one channel or two. Peaks are
 * gathered in `held` until `emitHeld` finds a free frame.
 */
#include "dsp/core/taps/ScopeFifo.h"

#include "dsp/core/Gain.h"
#include "dsp/core/Maths.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

namespace Kivo {
namespace {

constexpr float sumGain = 0.7f; ///< -3 dB keeps the power of two unrelated channels
constexpr int everything = std::numeric_limits<int>::max();

} // namespace

ScopeFifo::ScopeFifo(int capacity)
    : fifo(capacity), left(size_t(capacity)), right(size_t(capacity)) {}

void ScopeFifo::setSize(int capacity) {
    const std::scoped_lock lock(resizing);
    if (capacity == fifo.getTotalSize())
        return;
    // The storage grows before the ring does, so that no position points past its end. It is not
    // cut for a smaller ring, which then uses only its beginning.
    for (auto* channel : {&left, &right})
        channel->resize(std::max(channel->size(), size_t(capacity)));
    fifo.setTotalSize(capacity);
}

bool ScopeFifo::hasRoomFor(int capacity) const {
    const std::scoped_lock lock(resizing);
    return left.size() >= size_t(capacity);
}

ScopeFifo::Room ScopeFifo::roomFor(int capacity) const {
    // `hasRoomFor` drops the lock again before it returns, so the allocation below keeps nobody
    // waiting.
    if (hasRoomFor(capacity))
        return {};
    return {std::vector<float>(size_t(capacity)), std::vector<float>(size_t(capacity))};
}

bool ScopeFifo::setSize(int capacity, Room& room) {
    const std::scoped_lock lock(resizing);
    if (capacity == fifo.getTotalSize())
        return true;
    if (left.size() < size_t(capacity)) {
        // Both channels are checked before either is swapped, which keeps them equally long:
        // `hasRoomFor` asks only `left`. No frames are copied over, as the new size empties the
        // ring anyway.
        if (room.left.size() < size_t(capacity) || room.right.size() < size_t(capacity))
            return false;
        std::swap(left, room.left);
        std::swap(right, room.right);
    }
    fifo.setTotalSize(capacity);
    return true;
}

int ScopeFifo::getSize() const {
    const std::scoped_lock lock(resizing);
    return fifo.getTotalSize();
}

int ScopeFifo::getNumReady() const {
    const std::scoped_lock lock(resizing);
    return fifo.getNumReady();
}

// Writing ----------------------------------------------------------------------------------------

template <typename Visit>
void ScopeFifo::write(int numFrames, Visit visit) {
    if (numFrames > fifo.getFreeSpace())
        return;
    // The frames become readable when `granted` goes out of scope, after both visits, so it has to
    // outlive them. The second stretch is empty unless the ring wraps round, but it is visited all
    // the same.
    const auto granted = fifo.write(numFrames);
    visit(storage().slice(granted.startIndex1, granted.blockSize1), 0);
    visit(storage().slice(granted.startIndex2, granted.blockSize2), granted.blockSize1);
}

void ScopeFifo::push(StereoBlock block, float gain) {
    // Read once, so that a mode changed meanwhile cannot store the two stretches of one block
    // differently.
    const Mode kept = mode;
    write(block.size(), [&](StereoBlock ring, int offset) {
        const auto source = block.slice(offset, ring.size());
        const auto store = [&](std::span<const float> from, std::span<float> to) {
            std::ranges::copy(from, to.begin());
            applyGain(to, gain);
        };

        switch (kept) {
        case Mode::left:
            return store(source.left, ring.left);
        case Mode::right:
            return store(source.right, ring.left);
        case Mode::sum:
            std::ranges::transform(source.left, source.right, ring.left.begin(), std::plus{});
            return applyGain(ring.left, sumGain * gain);
        case Mode::stereo:
            store(source.left, ring.left);
            return store(source.right, ring.right);
        case Mode::disabled:
            return;
        }
    });
}

void ScopeFifo::pushSilence(int numFrames) {
    write(numFrames, [](StereoBlock ring, int) { ring.clear(); });
}

void ScopeFifo::emitHeld() {
    write(1, [&](StereoBlock ring, int) {
        // The second stretch of a single frame is empty. With a full ring there is no visit at
        // all: `held` and `sinceEmitted` stay, the peak goes on gathering, and the next `count`
        // tries again.
        if (ring.size() == 0)
            return;
        ring.setFrame(0, held);
        held = {};
        sinceEmitted = 0;
    });
}

void ScopeFifo::fill(float value) {
    // Only the free part is written: an effect's reset comes here while its meter may be reading.
    if (value == 0.0f)
        pushSilence(fifo.getFreeSpace());
    else
        for (int free = fifo.getFreeSpace(); free > 0; --free)
            pushPeak(1, value);
    sinceEmitted = 0;
}

void ScopeFifo::pushDifference(ScopeFifo& before, ScopeFifo& after) {
    // Here the writer of this tap is the reader of the other two. It uses `peekTrace` and
    // `consume` because `read` would take their lock.
    const auto nextTwo = [](ScopeFifo& tap) {
        std::array<float, 2> values{};
        tap.consume(tap.peekTrace(values));
        return Stereo(values[0], values[1]);
    };

    for (int rounds = std::min(before.fifo.getNumReady(), after.fifo.getNumReady()); rounds > 0;
         --rounds) {
        const Stereo added = nextTwo(after) - nextTwo(before);
        pushPeakPair(1, added.left, added.right);
    }
    before.consume(before.fifo.getNumReady());
    after.consume(after.fifo.getNumReady());
    sinceEmitted = 0;
}

// Reading ----------------------------------------------------------------------------------------

template <typename Visit>
int ScopeFifo::peek(int maxFrames, Visit visit) {
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // This moves nothing; `consume` does. It cuts `maxFrames` to what is ready, so `everything` is
    // a valid request. A disabled tap gets no visit, but its frames are counted and so still
    // drained.
    fifo.prepareToRead(maxFrames, start1, size1, start2, size2);
    if (mode != Mode::disabled) {
        const bool isStereo = mode == Mode::stereo;
        const StereoBlock ring(left, isStereo ? std::span(right) : std::span<float>());
        if (size1 > 0)
            visit(ring.slice(start1, size1), 0);
        if (size2 > 0)
            visit(ring.slice(start2, size2), size1);
    }
    return size1 + size2;
}

int ScopeFifo::consume(int numFrames) {
    fifo.finishedRead(numFrames);
    return numFrames;
}

// `midWeight` leans towards the stronger signal and lives on between calls, so the trace does not
// jump from mid to side. Of 10 frames, 0 and 4 each step the weight for a group of four, and 8 and
// 9 step it singly. From 0.5, a group with a stronger mid moves it to 1 - 0.9606 x 0.5, about
// 0.52. A tie, silence included, counts for the side.
void ScopeFifo::blendToMono(StereoBlock frames, std::span<float> trace) {
    constexpr int groupSize = 4; ///< frames that share one step of the weight
    constexpr float keepPerFrame = 0.99f;
    constexpr float keepPerGroup = keepPerFrame * keepPerFrame * keepPerFrame * keepPerFrame;
    const int grouped = frames.size() / groupSize * groupSize;

    for (int i = 0; i < frames.size(); ++i) {
        const auto [l, r] = frames.frame(i);
        const float mid = sumGain * (l + r), side = sumGain * (l - r);
        if (i >= grouped || i % groupSize == 0) {
            const float stronger = std::abs(side) < std::abs(mid) ? 1.0f : 0.0f;
            midWeight =
                interpolateLinear(stronger, midWeight, i < grouped ? keepPerGroup : keepPerFrame);
        }
        trace[size_t(i)] = interpolateLinear(side, mid, midWeight);
    }
}

int ScopeFifo::peekTrace(std::span<float> trace) {
    return peek(int(trace.size()), [&](StereoBlock frames, int offset) {
        if (frames.isMono())
            std::ranges::copy(frames.left, trace.begin() + offset);
        else
            blendToMono(frames, trace.subspan(size_t(offset)));
    });
}

int ScopeFifo::read(std::span<float> trace) {
    const std::scoped_lock lock(resizing);
    return consume(peekTrace(trace));
}

bool ScopeFifo::readOverlapping(std::span<float> trace, int hop) {
    const std::scoped_lock lock(resizing);
    const int ready = fifo.getNumReady();
    if (ready < std::ssize(trace))
        return false;
    peekTrace(trace);
    // At least one frame goes, or a hop of 0 would show the same trace again and again. A hop
    // longer than the trace skips frames, up to all that are ready.
    consume(std::clamp(hop, 1, ready));
    return true;
}

int ScopeFifo::readStereo(StereoBlock output) {
    const std::scoped_lock lock(resizing);
    return consume(peek(output.size(), [&](StereoBlock frames, int offset) {
        const auto part = output.slice(offset, frames.size());
        std::ranges::copy(frames.left, part.left.begin());
        std::ranges::copy(frames.right, part.right.begin());
    }));
}

float ScopeFifo::readPeak() {
    const std::scoped_lock lock(resizing);
    // A disabled tap stores no samples, so it goes on reporting its last peak.
    if (mode != Mode::disabled)
        lastPeak = 0.0f;
    consume(peek(everything, [&](StereoBlock frames, int) {
        lastPeak = std::max({lastPeak, peakOf(frames.left), peakOf(frames.right)});
    }));
    return lastPeak;
}

ScopeFifo::MidSide ScopeFifo::readMidSide() {
    constexpr float step = 0.1f;
    const std::scoped_lock lock(resizing);
    consume(peek(everything, [&](StereoBlock frames, int) {
        if (frames.isMono())
            return;
        for (int i = 0; i < frames.size(); ++i) {
            const auto [l, r] = frames.frame(i);
            // Each frame covers a tenth of the remaining distance: from 0 towards 1 the level goes
            // 0.1, 0.19. With no new frames it stands still.
            levels.mid = interpolateLinear(levels.mid, std::abs(0.5f * (l + r)), step);
            levels.side = interpolateLinear(levels.side, std::abs(0.5f * (l - r)), step);
        }
    }));
    return levels;
}

} // namespace Kivo
