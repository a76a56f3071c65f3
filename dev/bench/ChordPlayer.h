/// Plays a held chord through a processor on a thread of its own, block by block in real time, as
/// a host's audio thread does, until it is destroyed; with no keys it plays silence, as a host
/// does between songs. For the benchmark's editor rows.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

class LumarAudioProcessor;

namespace Kivo::bench {

class ChordPlayer {
public:
    explicit ChordPlayer(LumarAudioProcessor& played, std::vector<int> keys = {48, 55, 60, 64});
    ~ChordPlayer();
    ChordPlayer(const ChordPlayer&) = delete;
    ChordPlayer& operator=(const ChordPlayer&) = delete;

private:
    void run();

    LumarAudioProcessor& processor;
    const std::vector<int> keys;
    std::atomic<bool> stop = false;
    std::thread thread;
};

} // namespace Kivo::bench
