#include "tools/ToolProgress.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace Kivo {

ToolProgress::ToolProgress(ProgressCallback overall, ProgressCallback item)
    : callbacks(std::make_shared<const Callbacks>(std::move(overall), std::move(item))) {}

ToolProgress::~ToolProgress() {
    if (started)
        finish();
    // The callbacks may hold the last share of a window, which only the message thread may free.
    juce::MessageManager::callAsync([held = std::move(callbacks)] {});
}

void ToolProgress::post(bool overall, float value) const {
    if ((overall ? callbacks->overall : callbacks->item) == nullptr)
        return;
    juce::MessageManager::callAsync(
        [held = callbacks, overall, value] { (overall ? held->overall : held->item)(value); });
}

void ToolProgress::start() {
    if (std::exchange(started, true))
        return;
    post(true, 0.0f);
}

void ToolProgress::step(float done) {
    // 0 and 1 are the start and the end: nothing between may look like either.
    if (started && !finished && done > 0.0f)
        post(true, std::min(done, lastStep));
}

void ToolProgress::finish() {
    if (!started || std::exchange(finished, true))
        return;
    post(true, 1.0f);
}

void ToolProgress::item(float done) {
    post(false, std::clamp(done, 0.0f, 1.0f));
}

float ToolProgress::fractionOf(int done, int total) {
    return total <= 0 ? lastStep : std::min(float(done) / float(total), lastStep);
}

} // namespace Kivo
