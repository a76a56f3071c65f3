/// How often the threads of this process that bear a name have woken: what a system monitor shows
/// of a thread that should sleep while it has nothing to do. Any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kivo::test {

/// The times that the threads so named have given up their core to wait, summed; the count goes
/// up by one each time such a thread sleeps and wakes again.
int64_t wakesOfThreadsNamed(std::string_view name);

} // namespace Kivo::test
