/*
 * Brings the shared services to a usable state while the object is built: preferences, layer names
 * and counters first, then the expansion and sample lists.
 */
#include "services/SharedServices.h"

#include "base/Paths.h"
#include "base/Product.h"

namespace Kivo {

constexpr int telemetryIntervalSeconds = 8;

// The framework member is declared first and so already exists when its configuration is read
// here.
SharedServices::SharedServices() : statistics(Product::id, framework->config->accountUrl) {
    preferences->setFile(Paths::userFolder());
    layerNames->load();
    telemetry->intervalSeconds = telemetryIntervalSeconds;
    statistics.setUser(framework->config->userId);

    const auto samples = Paths::folder(Paths::InLibrary::samples);
    expansions->addFolder(samples);
    expansions->scan();
    sampleNames->addFolder(samples);
    sampleNames->addFolder(Paths::folder(Paths::InUserFolder::samples));
    framework->filenameCachePool->addCache(sampleNames);
}

} // namespace Kivo
