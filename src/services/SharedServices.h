/// The services that the first plug-in instance of the process starts and the last one stops. Held
/// through a `ProcessShare`; any thread but the audio thread may take one.
#pragma once

#include "framework/FrameworkServices.h"
#include "framework/ProcessShare.h"
#include "services/Preferences.h"
#include "services/Telemetry.h"
#include "services/content/ExpansionNameCache.h"
#include "services/content/LayerNames.h"
#include "services/content/SampleNameCache.h"
#include "services/images/ExpansionIcons.h"
#include "services/online/CrashReporter.h"
#include "services/online/Statistics.h"

#include <memory>

namespace Kivo {

class SharedServices {
    /// First, because it decides the folders that everything below is read from.
    const ProcessShare<FrameworkServices> framework;

public:
    /// Reads the preferences and the layer names, lists the expansions, and puts the sample names
    /// in the pool. Opens no connection and needs no display.
    SharedServices();

    const std::shared_ptr<Preferences> preferences = Preferences::getInstance();
    const std::shared_ptr<ExpansionNameCache> expansions = ExpansionNameCache::getInstance();
    const std::shared_ptr<SampleNameCache> sampleNames = SampleNameCache::getInstance();
    const std::shared_ptr<LayerNames> layerNames = LayerNames::getInstance();
    const std::shared_ptr<ExpansionIcons> expansionIcons = ExpansionIcons::getInstance();
    const std::shared_ptr<Telemetry> telemetry = Telemetry::getInstance();
    Statistics statistics;

    /// Null until an editor finds that an upload is due. Message thread only.
    std::unique_ptr<CrashReporter> crashReporter;
};

} // namespace Kivo
