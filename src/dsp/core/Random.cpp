/*
 * Holds the shared random state and reseeds it.
 */
#include "dsp/core/Random.h"

#include <chrono>

namespace Kivo {

constinit Relaxed<uint32_t> SharedRandom::shared = RandomGenerator().state;

void setRandomSeed(uint32_t seed) {
    if (seed == 0)
        seed = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // Its destructor stores the new state in the shared sequence on return.
    SharedRandom random;
    random.state = RandomGenerator::seeded(seed).state;
}

} // namespace Kivo
