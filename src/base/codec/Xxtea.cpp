#include "base/codec/Xxtea.h"

#include <algorithm>
#include <cstring>

namespace Kivo {
namespace {

constexpr uint32_t delta = 0x9E3779B9;

/// Word access to bytes of any alignment.
struct Words {
    MutableByteSpan bytes;

    size_t size() const { return bytes.size() / sizeof(uint32_t); }

    uint32_t get(size_t index) const {
        uint32_t word;
        std::memcpy(&word, &bytes[index * sizeof word], sizeof word);
        return word;
    }

    uint32_t add(size_t index, uint32_t amount) const {
        const uint32_t word = get(index) + amount;
        std::memcpy(&bytes[index * sizeof word], &word, sizeof word);
        return word;
    }
};

uint32_t roundsFor(size_t wordCount) {
    return static_cast<uint32_t>(6 + 52 / wordCount);
}

uint32_t mix(uint32_t left, uint32_t right, uint32_t sum, size_t index, const XxteaKey& key) {
    const auto keyWord = key[(index ^ (sum >> 2)) & 3];
    return (((left >> 5) ^ (right << 2)) + ((right >> 3) ^ (left << 4))) ^
           ((sum ^ right) + (keyWord ^ left));
}

} // namespace

XxteaKey makeXxteaKey(ByteSpan bytes) {
    XxteaKey key{};
    std::ranges::copy(bytes.first(std::min(bytes.size(), sizeof key)), mutableBytesOf(key).begin());
    return key;
}

void xxteaEncrypt(MutableByteSpan block, const XxteaKey& key) {
    const Words words{block};
    const auto count = words.size();
    if (count < 2)
        return;

    auto left = words.get(count - 1);
    for (uint32_t round = 1; round <= roundsFor(count); ++round) {
        for (size_t i = 0; i < count; ++i) {
            const auto right = words.get(i + 1 < count ? i + 1 : 0);
            left = words.add(i, mix(left, right, round * delta, i, key));
        }
    }
}

void xxteaDecrypt(MutableByteSpan block, const XxteaKey& key) {
    const Words words{block};
    const auto count = words.size();
    if (count < 2)
        return;

    auto right = words.get(0);
    for (uint32_t round = roundsFor(count); round > 0; --round) {
        for (size_t i = count; i-- > 0;) {
            const auto left = words.get(i > 0 ? i - 1 : count - 1);
            right = words.add(i, -mix(left, right, round * delta, i, key));
        }
    }
}

} // namespace Kivo
