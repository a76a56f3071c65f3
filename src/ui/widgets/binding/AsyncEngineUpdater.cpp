/*
 * Keeps a byte copy of each watched block and compares it with the live memory on the message
 * loop's turn.
 */
#include "ui/widgets/binding/AsyncEngineUpdater.h"

#include <algorithm>

namespace Kivo {

void AsyncEngineUpdater::add(const void* address, size_t size, std::function<void()> callback) {
    const auto* bytes = static_cast<const char*>(address);
    entries.push_back({bytes, std::vector<char>(bytes, bytes + size), std::move(callback)});
}

void AsyncEngineUpdater::handleAsyncUpdate() {
    // By index: a callback may add entries.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (std::equal(entries[i].snapshot.begin(), entries[i].snapshot.end(), entries[i].address))
            continue;
        if (entries[i].callback)
            entries[i].callback();
        // Copied only after the callback, so that what the callback itself writes into the block
        // is no change at the next turn.
        auto& entry = entries[i];
        std::copy_n(entry.address, entry.snapshot.size(), entry.snapshot.begin());
    }
}

} // namespace Kivo
