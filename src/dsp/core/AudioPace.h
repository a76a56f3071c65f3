/// How the host's blocks come, as the audio thread meets them, for a thread that waits for the
/// audio side to glide or fade before it edits: the wait must last as many blocks as the fade
/// takes, however long the host's blocks are or however late a loaded machine brings them, yet it
/// must end soon once the host has stopped playing. The audio thread writes; any thread reads.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace Kivo {

class AudioPace {
public:
    using Clock = std::chrono::steady_clock;

    /// A gap without a block for this many of the longest recent gaps means that blocks have
    /// stopped coming.
    static constexpr int gapsOfPatience = 3;
    /// A pause of the host's (a stopped transport) counts no longer than this, so that it does
    /// not make the next waits long.
    static constexpr auto longestCountedGap = std::chrono::milliseconds(250);
    /// Each block forgets this share of the longest gap before it: a late block of a starved
    /// thread is remembered for a few dozen blocks.
    static constexpr int forgetShare = 32;

    /// Audio thread, as each host block begins: its length in frames and the host's rate.
    void noteBlock(int frames, double rate, Clock::time_point now = Clock::now()) {
        const auto nominal = rate > 0.0 ? std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(frames / rate))
                                        : Clock::duration::zero();
        const Clock::rep before = last.exchange(ticks(now), std::memory_order_relaxed);
        auto gap = before == 0 ? Clock::duration::zero()
                               : std::min<Clock::duration>(now - at(before), longestCountedGap);
        gap = std::max(gap, std::min<Clock::duration>(nominal, longestCountedGap));
        const Clock::rep remembered = longest.load(std::memory_order_relaxed);
        longest.store(std::max(gap.count(), remembered - remembered / forgetShare),
                      std::memory_order_relaxed);
        blocks.fetch_add(1, std::memory_order_release);
    }

    /// How many blocks have begun.
    uint64_t blocksBegun() const { return blocks.load(std::memory_order_acquire); }

    /// When the last block began; the clock's epoch before the first.
    Clock::time_point lastBlock() const { return at(last.load(std::memory_order_relaxed)); }

    /// The longest gap between two blocks of late, at least the last block's own length.
    Clock::duration longestGap() const {
        return Clock::duration(longest.load(std::memory_order_relaxed));
    }

    /// How long without a block means that the host has stopped playing: a few of the longest
    /// recent gaps, never less than `floor`.
    Clock::duration stoppedAfter(Clock::duration floor) const {
        return std::max(floor, gapsOfPatience * longestGap());
    }

    bool hasStopped(Clock::time_point now, Clock::duration floor) const {
        return now - lastBlock() >= stoppedAfter(floor);
    }

private:
    static Clock::rep ticks(Clock::time_point time) { return time.time_since_epoch().count(); }
    static Clock::time_point at(Clock::rep count) {
        return Clock::time_point(Clock::duration(count));
    }

    std::atomic<Clock::rep> last{0};
    std::atomic<Clock::rep> longest{0};
    std::atomic<uint64_t> blocks{0};
};

} // namespace Kivo
