#include "model/FixedText.h"

namespace Kivo {

juce::String decodeStoredText(std::string_view bytes) {
    if (bytes.empty())
        return {};

    const auto size = static_cast<int>(bytes.size());
    if (juce::CharPointer_UTF8::isValidString(bytes.data(), size))
        return juce::String::fromUTF8(bytes.data(), size);

    juce::String text;
    for (const char byte : bytes)
        text += static_cast<juce::juce_wchar>(static_cast<unsigned char>(byte));
    return text;
}

} // namespace Kivo
