/// Whether this build's timings mean anything: a sanitizer slows every step by several times, so
/// tests that hold a cost to a figure only check it in builds without one.
#pragma once

namespace Kivo::test {

#if defined(__has_feature)
inline constexpr bool timedBuild =
    !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer);
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool timedBuild = false;
#else
inline constexpr bool timedBuild = true;
#endif

} // namespace Kivo::test
