/// How often the threads of this process have woken: what a system monitor shows of a process
/// that should sleep while it has nothing to do. Any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kivo::test {

/// The times that the threads so named have given up their core to wait, summed; the count goes
/// up by one each time such a thread sleeps and wakes again.
int64_t wakesOfThreadsNamed(std::string_view name);

/// The same of every thread of the process but the calling one, whose loop in a test may look for
/// messages every millisecond. The framework's threads bear the process's name, for their own
/// names are too long for the system, so they are counted among all the others.
int64_t wakesOfOtherThreads();

} // namespace Kivo::test
