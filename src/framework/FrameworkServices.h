/// The log, the settings and the folders that all plug-in instances of the process rely on. Held
/// through a `ProcessShare`.
#pragma once

#include "base/files/FolderWatcher.h"
#include "framework/Config.h"
#include "framework/Settings.h"
#include "framework/caches/FilenameCachePool.h"

#include <memory>

namespace Kivo {

class FrameworkServices {
public:
    /// Opens a new log file, reads the settings, and creates and watches the folders they name.
    FrameworkServices();
    ~FrameworkServices();

    const std::shared_ptr<FolderWatcher> folderWatcher = FolderWatcher::getSharedInstance();
    const std::shared_ptr<Settings> settings = Settings::getSharedInstance();
    const std::shared_ptr<Config> config = Config::getSharedInstance();
    const std::shared_ptr<FilenameCachePool> filenameCachePool =
        FilenameCachePool::getSharedInstance();

private:
    static void setupLogFolder();
    void init();
};

} // namespace Kivo
