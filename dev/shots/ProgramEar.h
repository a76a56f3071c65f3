/// What another program plays through the sound server, heard by a client of the server's own
/// joined to that program's outputs: the loudest sample since it began to listen afresh. Made and
/// read on the main thread; the server's thread hears.
#pragma once

#include <atomic>
#include <string>

struct _jack_client;
struct _jack_port;

namespace shots {

class ProgramEar {
public:
    /// Listens to every output of the server's client of that name; `listening` tells whether it
    /// could.
    explicit ProgramEar(const std::string& clientName);
    ~ProgramEar();
    ProgramEar(const ProgramEar&) = delete;
    ProgramEar& operator=(const ProgramEar&) = delete;

    bool listening() const { return joined; }
    /// Forgets what it heard so far, from the server's next block.
    void listenAfresh() { afresh.fetch_add(1, std::memory_order_relaxed); }
    /// The loudest sample heard since it began to listen afresh, as an amplitude.
    float loudest() const { return peak.load(std::memory_order_relaxed); }

private:
    static int hear(unsigned int frames, void* ear);

    static constexpr int channels = 2;
    _jack_client* client = nullptr;
    _jack_port* inputs[channels]{};
    bool joined = false;
    std::atomic<float> peak = 0.0f;
    std::atomic<int> afresh = 0;
    int afreshHeard = 0; ///< the last `afresh` that the server's thread took up
};

} // namespace shots
