#include "framework/caches/FilenameCacheFilter.h"

namespace Kivo {

FilenameCacheFilter::FilenameCacheFilter(FilenameCachePool& followedPool,
                                         FilenameCache& filteredCache, Accept test)
    : FilenameCache("filter_" + filteredCache.getName(), filteredCache.getExtension()),
      pool(followedPool), parent(filteredCache), accept(std::move(test)) {
    // Listen first: a scan that ends between the two steps must not go unnoticed.
    pool.addActionListener(this);
    rebuild();
}

FilenameCacheFilter::~FilenameCacheFilter() {
    pool.removeActionListener(this);
}

void FilenameCacheFilter::actionListenerCallback(const juce::String& message) {
    if (message != parent.getChangeMessage())
        return;
    rebuild();
    pool.sendActionMessage(getChangeMessage());
}

void FilenameCacheFilter::rebuild() {
    const auto all = parent.getListing();
    Listing accepted;
    for (int i = 0; i < all.entries.size(); ++i) {
        if (!accept(all.entries[i]))
            continue;
        accepted.entries.add(all.entries[i]);
        if (i < all.leadingCount)
            ++accepted.leadingCount;
    }

    for (int i = 0; const auto& folder : parent.getFolders())
        setFolder(i++, folder);
    publish(std::move(accepted));
}

} // namespace Kivo
