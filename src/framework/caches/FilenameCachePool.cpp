#include "framework/caches/FilenameCachePool.h"

#include "base/SharedInstance.h"

namespace Kivo {
namespace {

constexpr int noTimeLimit = -1;

} // namespace

FilenameCachePool::FilenameCachePool() : Thread("FilenameCachePool") {}

FilenameCachePool::~FilenameCachePool() {
    stopThread(noTimeLimit); // scans look for the request before every entry
    for (const auto& cache : liveCaches())
        cache->setOnChange({});
}

std::shared_ptr<FilenameCachePool> FilenameCachePool::getSharedInstance() {
    return sharedInstance<FilenameCachePool>();
}

void FilenameCachePool::addCache(const std::shared_ptr<FilenameCache>& cache) {
    cache->setOnChange(
        [this](FilenameCache& changed) { sendActionMessage(changed.getChangeMessage()); });

    const std::scoped_lock lock(cachesMutex);
    std::erase_if(caches,
                  [&](const auto& known) { return known.expired() || known.lock() == cache; });
    caches.push_back(cache);
}

void FilenameCachePool::rescanAll() {
    const std::scoped_lock lock(restartMutex);
    waitForThreadToExit(noTimeLimit);
    startThread(Priority::low);
}

void FilenameCachePool::run() {
    for (const auto& cache : liveCaches())
        if (!threadShouldExit())
            cache->scan();
}

std::vector<std::shared_ptr<FilenameCache>> FilenameCachePool::liveCaches() {
    const std::scoped_lock lock(cachesMutex);
    std::vector<std::shared_ptr<FilenameCache>> live;
    for (const auto& known : caches)
        if (auto cache = known.lock())
            live.push_back(std::move(cache));
    return live;
}

} // namespace Kivo
