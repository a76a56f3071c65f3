/// Checks a sample file against the size and checksum that the companion application noted when it
/// installed the file. Several loading jobs may ask at once.
#pragma once

#include "base/codec/Bytes.h"
#include "base/files/JsonFile.h"

#include <mutex>
#include <optional>

namespace Kivo {

class ProductCache {
public:
    /// False only when the product's list has an entry `name` ("$lumar$/Samples/….lmr") whose size
    /// or checksum is not that of `content`. The list of the last product asked for is kept.
    bool findCloudProductFile(int32_t product, std::string_view name, ByteSpan content);

    static juce::File getListFile(int32_t product);

private:
    struct Entry {
        uint64_t size, checksum;
    };

    std::optional<Entry> findEntry(int32_t product, std::string_view name);

    std::mutex mutex;
    std::optional<int32_t> rememberedProduct;
    Json document;
};

} // namespace Kivo
