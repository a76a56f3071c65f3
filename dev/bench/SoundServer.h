/// A sound server with no sound card beneath it, for the rows of the standalone program on a
/// machine that may have none: JACK's dummy driver, which wakes its clients a block at a time as a
/// card's clock does. Started under a name of its own when jackd is installed; the programs that
/// the benchmark starts while it lives find it as a user's standalone program finds the user's
/// server. For the benchmark's main thread.
#pragma once

#include "hosting/ChildProgram.h"

#include <memory>
#include <optional>
#include <string>

namespace Kivo::bench {

using hosting::ChildProgram;

class SoundServer {
public:
    SoundServer(int rate, int blockSize);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool running() const { return server != nullptr; }
    /// What it is, for the rows that play through it.
    std::string describe() const;
    /// Whether a client of that name plays through it now: a program that found no server as it
    /// started, or found it busy letting the last one go, plays nothing.
    bool plays(const std::string& clientName) const;

private:
    int rate, blockSize;
    bool installed = false;
    std::string name;
    std::unique_ptr<ChildProgram> server;
    /// The variables that name the server to its clients, as they were before.
    std::optional<std::string> previousServer, previousNoStart;
};

} // namespace Kivo::bench
