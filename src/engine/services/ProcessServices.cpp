/*
 * Sets up what the plug-in instances of a process share and ties the parts together with
 * callbacks. The constructor connects the catalogue, the content lists, the samples watcher and
 * the notifications; the first editor then starts the wider scan through `initLibraryCaches`. A
 * notification of new content scans again through `handleNewContent`. The callbacks differ in what
 * they hold: some take `this`, others a strong or a weak pointer to the catalogue, according to
 * what may outlive what.
 */
#include "engine/services/ProcessServices.h"

#include "base/files/Paths.h"
#include "base/product/Product.h"
#include "engine/services/PreviewHooks.h"
#include "library/catalogue/ExpansionLookup.h"

namespace Kivo {
namespace {

// Joins the two with a dot, so the signal "new_content" ends up as ".new_content" behind the
// application's identifier. Adding and removing a listener must build the same name.
juce::String notificationName(const char* application, const char* signal) {
    return juce::String(application) + "." + signal;
}

constexpr int telemetryIntervalSeconds = 8;

constexpr char newContent[] = "new_content";
constexpr char askIsRunning[] = "ask_is_running";
constexpr char isRunning[] = "is_running_yes";

} // namespace

// Both initialisers read members that the header declares earlier, `framework` and
// `presetCatalogue`, so those must stay ahead of `statistics` and `previews`.
ProcessServices::ProcessServices()
    : statistics(Product::id, framework->config->accountUrl),
      previews(previewHooks(), presetCatalogue) {
    library.renderPreview = [this](const juce::File& preset, const juce::File& preview) {
        previews.renderPresetPreview(preset, preview);
    };
    statistics.setUser(framework->config->userId);
    preferences->setFile(Paths::userFolder());
    layerNames->load();
    telemetry->intervalSeconds = telemetryIntervalSeconds;
    setupCatalogue();
    caches.setupContentFolders(*framework->filenameCachePool);

    // The callback owns a share of the sample list instead of going through `this`, so it stays
    // valid if the shared watcher outlives these services. It is set before the watcher becomes
    // active.
    samplesWatcher->onUserSetChanged = [names = caches.samples] { names->scan(); };
    samplesWatcher->setFileSystemWatcher(framework->folderWatcher);
    samplesWatcher->setActive(true, true);

    notifications->addListener(notificationName(Product::bundleId, newContent),
                               [this] { handleNewContent(); });
    // The answer goes out under the companion's identifier, not this product's, since the
    // companion is the one that listens for it.
    notifications->addListener(notificationName(Product::bundleId, askIsRunning), [this] {
        notifications->post(notificationName(Product::companionId, isRunning));
    });
}

// The catalogue may live on, so it lets go of the framework's watcher while `framework` still
// stands. The listeners hold `this` and must go before any member does; a signal added in the
// constructor needs its place in this loop too.
ProcessServices::~ProcessServices() {
    presetCatalogue->detachWatcher();
    for (const char* signal : {newContent, askIsRunning})
        notifications->removeListener(notificationName(Product::bundleId, signal));
}

void ProcessServices::setupCatalogue() {
    const auto& catalogue = presetCatalogue;
    catalogue->loadTags();
    catalogue->attachWatcher(framework->folderWatcher);
    catalogue->setServerIdentity(
        {framework->config->accountUrl, framework->config->userId, Product::family, Product::id});
    catalogue->setPresetRoot(Paths::folder(Paths::InLibrary::presets));
    catalogue->loadUserTags();
    catalogue->refreshTags();
    catalogue->refreshContentProperties();

    // `catalogue` is a reference, but a capture by value copies the shared pointer, so these
    // callbacks keep the catalogue alive for as long as `library` holds them.
    library.findExpansionName = [catalogue](const juce::String& sampleFolder,
                                            const juce::String& presetName,
                                            const juce::String& folderHint) {
        const auto found = getExpansionInfo(*catalogue, sampleFolder, presetName, folderHint);
        return found ? std::optional(found->name) : std::nullopt;
    };
    library.findPresetFile = [](const juce::String& id) { return PresetPath::getPresetFile(id); };
    library.listsContentFolder = [catalogue](const juce::String& name) {
        return catalogue->isKnownContentFolder(PresetKind::content + name);
    };
    library.announceProperties = [catalogue] {
        catalogue->sendActionMessage(CatalogueMessage::propertiesReady);
    };
    // The icons may outlive the catalogue.
    expansionIcons->findLogoName = [weak = std::weak_ptr(catalogue)](const juce::String& folder) {
        // Locked once for both lookups, so the catalogue cannot vanish between them. The folder is
        // tried first, and the name only when no expansion has that folder.
        const auto live = weak.lock();
        auto found = live ? live->findExpansionByPresetFolder(folder) : std::nullopt;
        if (live && !found)
            found = live->findExpansionByName(folder);
        return found ? std::optional(found->logo) : std::nullopt;
    };
}

// Two flags, as the two halves have different lifetimes: one lives in the catalogue, the other
// here. If these services are rebuilt while the catalogue survives, only the second half runs
// again. Each exchange tests and sets in one step, so two callers cannot both get through.
void ProcessServices::initLibraryCaches() {
    // The catalogue may outlive these services, and is set up once in its life.
    if (!presetCatalogue->libraryInitialised.exchange(true)) {
        for (const auto load : {&PresetNameCache::loadBookmarks, &PresetNameCache::loadLikes,
                                &PresetNameCache::loadFavorites, &PresetNameCache::loadHistory,
                                &PresetNameCache::loadSearchTerms})
            ((*presetCatalogue).*load)();
        presetCatalogue->rescan(false);
    }
    if (cachesInitialised.exchange(true))
        return;
    // The user's folders must be in the lists before the scan, or it would miss them.
    caches.addUserFolders();
    framework->filenameCachePool->rescanAll();
}

void ProcessServices::handleNewContent() {
    // The expansions first, as the scan for sample names walks their list.
    caches.expansions->scan();
    caches.samples->forgetExpansions();
    framework->filenameCachePool->rescanAll();
    presetCatalogue->rescan(true);
}

} // namespace Kivo
