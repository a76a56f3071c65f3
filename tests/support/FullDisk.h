/// Makes a test's file writes fail as they would on a full disk. For one thread of a test.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace Kivo::test {

/// While it lives, no file of the process can grow beyond `bytes`; a write past that fails.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) : handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tight{bytes, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }

    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);
    }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit usual{};
    void (*handler)(int);
};

} // namespace Kivo::test
