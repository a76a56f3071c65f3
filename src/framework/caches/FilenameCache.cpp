#include "framework/caches/FilenameCache.h"

#include <algorithm>

namespace Kivo {
namespace {

constexpr int factoryFolder = 0;
constexpr int userFolder = 1;

juce::String lastComponent(const juce::String& path) {
    return path.fromLastOccurrenceOf("/", false, false);
}

} // namespace

FilenameCache::FilenameCache(juce::String cacheName, juce::String extension)
    : name(std::move(cacheName)) {
    source.extension = std::move(extension);
}

void FilenameCache::addFolder(const juce::File& folder) {
    const juce::ScopedLock guard(dataLock);
    source.folders.addIfNotAlreadyThere(folder);
}

void FilenameCache::setFolder(int index, const juce::File& folder) {
    const juce::ScopedLock guard(dataLock);
    source.folders.remove(index);
    if (folder != juce::File())
        source.folders.insert(index, folder);
}

void FilenameCache::setExtension(const juce::String& extension) {
    const juce::ScopedLock guard(dataLock);
    source.extension = extension;
}

void FilenameCache::setRecursive(bool recursive) {
    const juce::ScopedLock guard(dataLock);
    source.recursive = recursive;
}

void FilenameCache::setOnChange(std::function<void(FilenameCache&)> callback) {
    const juce::ScopedLock scanning(scanLock);
    onChange = std::move(callback);
}

FilenameCache::Source FilenameCache::getSource() const {
    const juce::ScopedLock guard(dataLock);
    return source;
}

FilenameCache::Listing FilenameCache::getListing() const {
    const juce::ScopedLock guard(dataLock);
    return listing;
}

void FilenameCache::clear() {
    const juce::ScopedLock scanning(scanLock), guard(dataLock);
    listing = {};
}

void FilenameCache::publish(Listing newListing) {
    const juce::ScopedLock scanning(scanLock);
    {
        const juce::ScopedLock guard(dataLock);
        listing = std::move(newListing);
    }
    if (onChange)
        onChange(*this);
}

void FilenameCache::scan() {
    const juce::ScopedLock scanning(scanLock);
    const auto from = getSource();
    auto result = getListing();

    if (result.entries.isEmpty())
        result.entries = listFiles(from, factoryFolder);
    else if (from.folders.size() == 1)
        return;

    if (from.folders.size() == 2) {
        auto entries = listFiles(from, userFolder);
        const int userCount = entries.size();
        entries.addArray(result.entries, result.leadingCount);
        result = {std::move(entries), userCount};
    }
    publish(std::move(result));
}

juce::StringArray FilenameCache::listFiles(const Source& from, int folderIndex) {
    juce::StringArray paths;
    forEachChild(from.folders[folderIndex], from.recursive, juce::File::findFiles,
                 [&](const juce::File& file) {
                     if (from.matches(file))
                         paths.add(file.getFullPathName());
                 });
    sortEntries(paths);
    return paths;
}

bool FilenameCache::Source::matches(const juce::File& file) const {
    return file.hasFileExtension(extension.removeCharacters("*")) || extension.isEmpty();
}

void FilenameCache::forEachChild(const juce::File& folder, bool recursive, int whatToLookFor,
                                 const std::function<void(const juce::File&)>& visit) {
    if (!folder.isDirectory())
        return;
    for (const auto& child : juce::RangedDirectoryIterator(
             folder, recursive, "*", whatToLookFor | juce::File::ignoreHiddenFiles,
             juce::File::FollowSymlinks::noCycles)) {
        if (juce::Thread::currentThreadShouldExit())
            return;
        visit(child.getFile());
    }
}

void FilenameCache::sortEntries(juce::StringArray& entries) {
    std::ranges::sort(entries, [](const auto& a, const auto& b) {
        if (juce::File::isAbsolutePath(a) && juce::File::isAbsolutePath(b))
            return lastComponent(a).compareNatural(lastComponent(b)) < 0;
        return a.compareNatural(b) < 0;
    });
}

} // namespace Kivo
