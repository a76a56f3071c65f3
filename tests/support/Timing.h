/// Whether this build's timings mean anything: a sanitizer slows every step by several times, so
/// tests that hold a cost to a figure only check it in builds without one.
#pragma once

#include <chrono>

namespace Kivo::test {

#if defined(__has_feature)
inline constexpr bool timedBuild =
    !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer);
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool timedBuild = false;
#else
inline constexpr bool timedBuild = true;
#endif

/// How long a test waits for something that must happen (a window, a menu, a message, the end of
/// a job) before it takes it for never: only a fault reaches it. The slowest job that a test waits
/// for takes a few seconds in a quiet release build and some ten times that in a sanitizer build
/// on a busy machine, which still leaves a wide margin here; a test that passes waits no longer
/// for it.
inline constexpr std::chrono::seconds eventLimit{120};

} // namespace Kivo::test
