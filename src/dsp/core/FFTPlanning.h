/// For code that makes FFTW plans of its own, such as a library that plans as it is built: FFTW's
/// planner is one for the process and not thread-safe. Any thread but the audio thread.
#pragma once

#include <functional>

namespace Kivo {

/// Runs `plan` while no transform of this process makes or frees a plan.
void planOutsideTransforms(const std::function<void()>& plan);

} // namespace Kivo
