/*
 * Keeps one batch per engine in a map of weak pointers, so holders share it and requests made
 * before the next message-loop turn end in one updateArpeggiators().
 */
#include "ui/parts/patterns/ArpeggiatorCommit.h"

#include "engine/OS.h"

#include <map>

namespace {

/// The living batches by engine; only the message thread touches it.
std::map<const OS*, std::weak_ptr<ArpeggiatorCommit>>& batches() {
    static std::map<const OS*, std::weak_ptr<ArpeggiatorCommit>> living;
    return living;
}

} // namespace

std::shared_ptr<ArpeggiatorCommit> ArpeggiatorCommit::of(OS& engine) {
    auto& living = batches();
    if (auto found = living[&engine].lock())
        return found;
    auto made = std::make_shared<ArpeggiatorCommit>(engine);
    living[&engine] = made;
    return made;
}

ArpeggiatorCommit::~ArpeggiatorCommit() {
    // Drops a waiting request; flush() beforehand if it must still run.
    cancelPendingUpdate();
    auto& living = batches();
    // Erases an expired entry only, so a newer living batch for the same engine stays registered.
    if (const auto found = living.find(&engine); found != living.end() && found->second.expired())
        living.erase(found);
}

void ArpeggiatorCommit::handleAsyncUpdate() {
    engine.updateArpeggiators();
}
