/// Everything that the plug-in instances of one process share. The first instance builds it and
/// the last one tears it down, both under the process lock: hold it through a `ProcessShare`.
#pragma once

#include "base/files/GlobalNotifications.h"
#include "engine/services/ContentCaches.h"
#include "engine/services/LibraryLink.h"
#include "engine/sound/Clipboards.h"
#include "framework/FrameworkServices.h"
#include "framework/ProcessShare.h"
#include "library/catalogue/PresetNameCache.h"
#include "library/previews/PresetPreviews.h"
#include "samples/loading/SamplesWatcher.h"
#include "services/Preferences.h"
#include "services/Telemetry.h"
#include "services/content/LayerNames.h"
#include "services/images/ExpansionIcons.h"
#include "services/online/CrashReporter.h"
#include "services/online/Statistics.h"

#include <atomic>

namespace Kivo {

/// The members come up in the order in which they stand here, and go in the reverse one.
class ProcessServices {
public:
    ProcessServices();
    ~ProcessServices();

    /// Adds the user's folders to the lists, loads the user's preset lists and scans them all.
    /// Every editor calls this as it opens; only the first call does anything.
    void initLibraryCaches();

    const ProcessShare<FrameworkServices> framework;
    const std::shared_ptr<Preferences> preferences = Preferences::getInstance();
    const std::shared_ptr<LayerNames> layerNames = LayerNames::getInstance();
    const std::shared_ptr<Telemetry> telemetry = Telemetry::getInstance();
    const std::shared_ptr<ExpansionIcons> expansionIcons = ExpansionIcons::getInstance();
    const std::shared_ptr<PresetNameCache> presetCatalogue = PresetNameCache::getInstance();
    const ContentCaches caches;
    const std::shared_ptr<SamplesWatcher> samplesWatcher = SamplesWatcher::getShared();
    LibraryLink library;
    Statistics statistics;
    /// Renders the preview of each saved preset, on the thread that saved it.
    PresetPreviews previews;
    /// The layer that an editor copied, for any editor of the process to paste. Message thread.
    LayerClipboard layerClipboard;
    /// The oscillator that an editor copied, likewise.
    GeneratorClipboard generatorClipboard;
    /// Made by an editor that finds an upload due, and kept here so that it outlives that editor.
    std::unique_ptr<CrashReporter> crashReporter;

    /// The hint that a later version is installed comes once, not once for each instance.
    std::atomic<bool> outOfDateHintShown = false;

private:
    /// The companion application has installed something.
    void handleNewContent();
    void setupCatalogue();

    const std::shared_ptr<GlobalNotifications> notifications =
        GlobalNotifications::getSharedInstance();
    FileChangeHandler fileChangeHandler{*framework->folderWatcher, caches, *presetCatalogue};
    std::atomic<bool> cachesInitialised = false;
};

} // namespace Kivo
