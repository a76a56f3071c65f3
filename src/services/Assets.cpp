/*
 * Finds assets by name, first on disk and then among the built-in resources, and decodes pictures.
 * getAssetData keeps what it loads in a map for good, and getAssetImage relies on that: the
 * address of the bytes is its key for the image cache and for the list of damaged pictures.
 * getAssetText loads anew and so sees a changed file.
 */
#include "services/Assets.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "base/product/Resources.h"
#include "base/text/Text.h"
#include "services/Pictures.h"

#include <map>
#include <mutex>
#include <set>

namespace Kivo {
namespace {

constexpr size_t maxAssetSize = 64 * mebibyte;

/// Built-in bytes are not copied.
class Asset {
public:
    explicit Asset(const juce::String& name) {
        // A file that is there but fails to read also falls back to the built-in bytes.
        if (auto content = readFile(getAssetFile(name), maxAssetSize))
            fromDisk = std::move(*content);
        else
            builtIn = findEmbeddedAsset(utf8View(name));
    }

    // The span may point into `fromDisk`, so it must not outlive this object.
    ByteSpan bytes() const { return builtIn != nullptr ? builtIn->bytes() : ByteSpan(fromDisk); }

private:
    Bytes fromDisk;
    const Resource* builtIn = nullptr;
};

} // namespace

juce::File getAssetFile(const juce::String& name) {
    const auto file = childInside(Paths::assetFolder(), name).value_or(juce::File());
    if (!file.existsAsFile() && findEmbeddedAsset(utf8View(name)) == nullptr)
        Logging::log("Resource not found: " + name, LogLevel::error);
    return file;
}

ByteSpan getAssetData(const juce::String& name) {
    static std::mutex mutex;
    static std::map<juce::String, Asset> cache;

    const std::scoped_lock lock(mutex);
    // The Asset is built only for a new name. Map entries neither move nor get erased, so the span
    // stays valid after the lock is released.
    return cache.try_emplace(name, name).first->second.bytes();
}

juce::MemoryBlock getAssetText(const juce::String& name) {
    const Asset asset(name);
    const auto bytes = asset.bytes();
    // Copies the bytes before `asset` goes out of scope.
    return bytes.empty() ? juce::MemoryBlock() : juce::MemoryBlock(bytes.data(), bytes.size());
}

juce::Image getAssetImage(const juce::String& name) {
    const auto bytes = getAssetData(name);
    if (bytes.empty())
        return {};

    const auto key = reinterpret_cast<juce::pointer_sized_int>(bytes.data());
    auto image = juce::ImageCache::getFromHashCode(key);
    if (image.isValid())
        return image;

    // The cache keeps no invalid picture, so a damaged one is remembered here: it is decoded and
    // logged once, not at every paint that asks for it.
    static std::mutex mutex;
    static std::set<juce::pointer_sized_int> damaged;
    const std::scoped_lock lock(mutex);
    if (damaged.contains(key))
        return {};
    auto picture = decodePicture(bytes);
    if (!picture) {
        damaged.insert(key);
        Logging::log("can't read the picture " + name + ": " + picture.error(), LogLevel::error);
        return {};
    }
    image = *std::move(picture);
    juce::ImageCache::addImageToCache(image, key);
    return image;
}

} // namespace Kivo
