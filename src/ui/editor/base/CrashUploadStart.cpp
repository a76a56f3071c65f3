// The daily start of the crash-report upload, when the configuration names a server.

#include "base/product/Product.h"
#include "framework/Config.h"
#include "framework/OSBase.h"
#include "framework/Settings.h"
#include "services/online/CrashReporter.h"
#include "ui/editor/base/GUI_AudioProcessorEditor.h"

namespace Kivo {
namespace {

constexpr int64_t uploadIntervalMs = 24LL * 60 * 60 * 1000;
constexpr int uploadDelayMs = 30000;

} // namespace

void GUI_AudioProcessorEditor::uploadCrashes() {
    auto settings = Settings::getSharedInstance();
    const auto now = juce::Time::currentTimeMillis();
    if (now - settings->crashUploaderLastRun < uploadIntervalMs)
        return;
    if (auto* base = dynamic_cast<OSBase*>(&engine);
        base != nullptr && base->isNewerVersionInstalled())
        return;
    const auto config = Config::getSharedInstance();
    const auto url = config->crashUrl;
    if (crashReporterHolder == nullptr || *crashReporterHolder != nullptr || url.isEmpty())
        return;

    settings->crashUploaderLastRun = now;
    settings->save();
    auto& reporter = *crashReporterHolder;
    reporter = std::make_unique<CrashReporter>();
    // Without a signed-in user (0) the reporter uploads nothing.
    reporter->setup(Product::version, Product::bundleId, config->userId, url);
    const juce::Time lastUpload(settings->lastCrashUpload);
    if (reporter->hasPendingReports(lastUpload))
        reporter->start(uploadDelayMs, lastUpload, [](bool success, juce::Time newest) {
            if (!success)
                return;
            auto shared = Settings::getSharedInstance();
            shared->lastCrashUpload = newest.toMilliseconds();
            shared->save();
        });
}

} // namespace Kivo
