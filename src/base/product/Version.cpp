#include "base/product/Version.h"

#include "base/codec/ByteWriter.h"
#include "base/text/Text.h"

namespace Kivo {

uint32_t packVersion(const juce::String& text) {
    uint32_t packed = 0;
    auto cursor = text.getCharPointer().findEndOfWhitespace();
    for (int shift = 24; shift >= 0 && cursor.isDigit(); shift -= 8) {
        uint8_t number = 0;
        while (cursor.isDigit())
            number = static_cast<uint8_t>(number * 10 + (cursor.getAndAdvance() - '0'));
        packed |= uint32_t{number} << shift;
        if (!cursor.isEmpty())
            ++cursor; // any one character separates
    }
    return packed;
}

int64_t compareVersions(const juce::String& a, const juce::String& b) {
    return int64_t{packVersion(b)} - packVersion(a);
}

juce::String getCompatibleClassIdText(uint32_t pluginCode, const juce::String& name,
                                      bool alternative) {
    constexpr size_t nameBytes = 9;
    ByteWriter id;
    id.writeBytes(asBytes(alternative ? "VSE" : "VST"));
    id.writeBigEndian(pluginCode);
    id.writeText(utf8View(name), nameBytes);
    return juce::String::toHexString(id.bytes().data(), static_cast<int>(id.size()), 0)
        .toUpperCase();
}

} // namespace Kivo
