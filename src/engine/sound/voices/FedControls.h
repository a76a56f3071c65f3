/// What the feed last handed one voice of an oscillator slot's first generator, kept for the
/// editor's pictures of the oscillator: the audio thread writes it at each control tick without
/// waiting, and a display copies it out whole or not at all.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace Kivo {

class FedControls {
public:
    /// Enough for the largest `Controls` of a generator that a display follows.
    static constexpr size_t capacity = 256; ///< bytes

    template <typename Controls>
    struct Reading {
        Controls controls;
        float phase; ///< what the generator adds of its own, such as a polygon's turn
    };

    // Audio thread.

    /// Whether a display follows this voice, so that it is worth writing down.
    bool isFollowed(int voice) const {
        for (const auto& record : records)
            if (record.followed.load(std::memory_order_relaxed) == voice)
                return true;
        return false;
    }

    template <typename Controls>
    void publish(int voice, const Controls& controls, float phase) {
        static_assert(std::is_trivially_copyable_v<Controls> && sizeof(Controls) <= capacity);
        for (auto& record : records)
            if (record.followed.load(std::memory_order_relaxed) == voice)
                record.write(kindOf<Controls>(), voice, controls, phase);
    }

    // Message thread.

    /// The voice's controls as the feed last wrote them, or nothing: while no display has
    /// followed the voice for a tick, or while the audio thread writes them (try the next step).
    template <typename Controls>
    std::optional<Reading<Controls>> read(int voice) {
        for (auto& record : records)
            if (record.followed.load(std::memory_order_relaxed) == voice)
                return record.template read<Controls>(voice);
        // Two displays of a slot may follow two voices; the one that asked longest ago gives way.
        auto& record = records[nextClaim++ % records.size()];
        record.followed.store(voice, std::memory_order_relaxed);
        return std::nullopt;
    }

private:
    template <typename Controls>
    static const void* kindOf() {
        static const char tag = 0;
        return &tag;
    }

    /// One voice's copy, as words that either thread may touch at any time, behind a sequence
    /// count that is odd while the writer is at work.
    struct Record {
        static constexpr size_t numWords = capacity / sizeof(uint32_t);

        template <typename Controls>
        void write(const void* kind, int voice, const Controls& controls, float phase) {
            std::array<uint32_t, numWords> words{};
            std::memcpy(words.data(), &controls, sizeof(Controls));
            const uint32_t count = sequence.load(std::memory_order_relaxed);
            sequence.store(count + 1, std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_release);
            writtenKind.store(kind, std::memory_order_relaxed);
            writtenVoice.store(voice, std::memory_order_relaxed);
            writtenPhase.store(phase, std::memory_order_relaxed);
            for (size_t i = 0; i < (sizeof(Controls) + 3) / 4; ++i)
                stored[i].store(words[i], std::memory_order_relaxed);
            sequence.store(count + 2, std::memory_order_release);
        }

        template <typename Controls>
        std::optional<Reading<Controls>> read(int voice) const {
            std::array<uint32_t, numWords> words{};
            const uint32_t before = sequence.load(std::memory_order_acquire);
            if (before % 2 != 0)
                return std::nullopt;
            const void* kind = writtenKind.load(std::memory_order_relaxed);
            const int from = writtenVoice.load(std::memory_order_relaxed);
            const float phase = writtenPhase.load(std::memory_order_relaxed);
            for (size_t i = 0; i < (sizeof(Controls) + 3) / 4; ++i)
                words[i] = stored[i].load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (sequence.load(std::memory_order_relaxed) != before || kind != kindOf<Controls>() ||
                from != voice)
                return std::nullopt;
            Reading<Controls> reading{{}, phase};
            std::memcpy(&reading.controls, words.data(), sizeof(Controls));
            return reading;
        }

        std::atomic<int> followed = -1; ///< the voice that a display asked for
        std::atomic<uint32_t> sequence = 0;
        std::atomic<const void*> writtenKind = nullptr;
        std::atomic<int> writtenVoice = -1;
        std::atomic<float> writtenPhase = 0.0f;
        std::array<std::atomic<uint32_t>, numWords> stored{};
    };

    std::array<Record, 2> records;
    uint32_t nextClaim = 0; ///< message thread
};

} // namespace Kivo
