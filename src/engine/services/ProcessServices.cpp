#include "engine/services/ProcessServices.h"

#include "base/Paths.h"
#include "base/Product.h"

namespace Kivo {
namespace {

juce::String notificationName(const char* application, const char* signal) {
    return juce::String(application) + "." + signal;
}

constexpr int telemetryIntervalSeconds = 8;

constexpr char newContent[] = "new_content";
constexpr char askIsRunning[] = "ask_is_running";
constexpr char isRunning[] = "is_running_yes";

} // namespace

ProcessServices::ProcessServices() : statistics(Product::id, framework->config->accountUrl) {
    statistics.setUser(framework->config->userId);
    preferences->setFile(Paths::userFolder());
    layerNames->load();
    telemetry->intervalSeconds = telemetryIntervalSeconds;
    caches.setupContentFolders(*framework->filenameCachePool);

    samplesWatcher->onUserSetChanged = [names = caches.samples] { names->scan(); };
    samplesWatcher->setFileSystemWatcher(framework->folderWatcher);
    samplesWatcher->setActive(true, true);

    notifications->addListener(notificationName(Product::bundleId, newContent),
                               [this] { handleNewContent(); });
    notifications->addListener(notificationName(Product::bundleId, askIsRunning), [this] {
        notifications->post(notificationName(Product::companionId, isRunning));
    });
}

ProcessServices::~ProcessServices() {
    for (const char* signal : {newContent, askIsRunning})
        notifications->removeListener(notificationName(Product::bundleId, signal));
}

void ProcessServices::initLibraryCaches() {
    if (cachesInitialised.exchange(true))
        return;
    caches.addUserFolders();
    framework->filenameCachePool->rescanAll();
}

void ProcessServices::handleNewContent() {
    // The expansions first, as the scan for sample names walks their list.
    caches.expansions->scan();
    caches.samples->forgetExpansions();
    framework->filenameCachePool->rescanAll();
}

} // namespace Kivo
