/*
 * Sets up what the plug-in instances share and takes it down again. The log comes first, so that
 * later steps can write to it; then the settings are read, because they name the user and library
 * folders that are created, published through Paths and watched.
 */
#include "framework/FrameworkServices.h"

#include "base/Logging.h"
#include "base/files/FolderAccess.h"
#include "base/files/Paths.h"
#include "base/product/Product.h"

namespace Kivo {

constexpr int permissionRepairDepth = 10;

FrameworkServices::FrameworkServices() {
    setupLogFolder();
    init();
}

FrameworkServices::~FrameworkServices() {
    folderWatcher->removeAllFolders();
    Paths::setLibraryFolder({});
    // Shutting down must not create a log that was never opened.
    if (auto* log = Logging::getInstanceWithoutCreating())
        log->closeWindow();
    // JUCE holds a bare pointer to the current logger and does not own it, so it is detached here.
    juce::Logger::setCurrentLogger(nullptr);
}

void FrameworkServices::setupLogFolder() {
    auto* log = Logging::getInstance();
    Paths::logFolder().createDirectory();
    log->setLogFolder(Paths::logFolder());
    log->setCreator(juce::String(Product::name) + " " + Product::version);
    juce::Logger::setCurrentLogger(log);
}

void FrameworkServices::init() {
    const auto dataFolder = Paths::productDataFolder();
    dataFolder.createDirectory();
    if (!isFullyAccessible(dataFolder))
        makeAccessible(dataFolder, true, permissionRepairDepth);

    settings->setFile(dataFolder);
    config->setFile(dataFolder);

    // A library that the settings name may be on a disk that is not mounted: leave its place alone.
    const auto library = settings->getLibraryFolder();
    if (library == Paths::defaultLibraryFolder())
        library.createDirectory();
    settings->userFolder.createDirectory();
    Paths::setLibraryFolder(library);
    Paths::setUserFolder(settings->userFolder);

    for (const auto& folder : {dataFolder, settings->userFolder, library})
        folderWatcher->addFolder(folder);
}

} // namespace Kivo
