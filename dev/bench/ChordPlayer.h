/// Plays a held chord through a processor on a thread of its own, block by block in real time, as
/// a host's audio thread does, until it is destroyed. For the benchmark's editor rows.
#pragma once

#include <atomic>
#include <thread>

class LumarAudioProcessor;

namespace Kivo::bench {

class ChordPlayer {
public:
    explicit ChordPlayer(LumarAudioProcessor& played);
    ~ChordPlayer();
    ChordPlayer(const ChordPlayer&) = delete;
    ChordPlayer& operator=(const ChordPlayer&) = delete;

private:
    void run();

    LumarAudioProcessor& processor;
    std::atomic<bool> stop = false;
    std::thread thread;
};

} // namespace Kivo::bench
