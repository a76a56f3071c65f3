#include "framework/caches/ProductCache.h"

#include "base/codec/Hashes.h"
#include "base/files/Paths.h"

namespace Kivo {

juce::File ProductCache::getListFile(int32_t product) {
    return Paths::sharedDataFolder().getChildFile("cloud/cache/products/" + juce::String(product) +
                                                  ".json");
}

bool ProductCache::findCloudProductFile(int32_t product, std::string_view name, ByteSpan content) {
    const auto entry = findEntry(product, name);
    return !entry || (entry->size == content.size() && entry->checksum == crc32c(content));
}

std::optional<ProductCache::Entry> ProductCache::findEntry(int32_t product, std::string_view name) {
    const std::scoped_lock held(mutex);
    if (product != rememberedProduct) {
        const auto file = getListFile(product);
        if (!file.existsAsFile())
            return std::nullopt;

        // A list that cannot be read may be half written: try again next time.
        auto list = readJsonFile(file);
        rememberedProduct = list ? std::optional(product) : std::nullopt;
        if (list)
            document = std::move(*list);
    }

    const auto files = document.find("files");
    if (files == document.end())
        return std::nullopt;

    for (const auto& entry : *files) {
        const auto listed = entry.find("NAME");
        if (listed == entry.end() || !listed->is_string() ||
            listed->get_ref<const std::string&>() != name)
            continue;
        const auto size = entry.value("SIZE", Json(0)), checksum = entry.value("CRC32C", Json(0));
        if (size.is_number_integer() && checksum.is_number_integer())
            return Entry{size.get<uint64_t>(), checksum.get<uint32_t>()};
        break;
    }
    return std::nullopt;
}

} // namespace Kivo
