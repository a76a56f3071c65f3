#include "support/Folders.h"

namespace Kivo::test {

juce::File fixture(const juce::String& path) {
    return juce::File(juce::String::fromUTF8(LUMAR_TESTS_DIR)).getChildFile(path);
}

juce::File product(const juce::String& path) {
    return juce::File(juce::String::fromUTF8(LUMAR_PRODUCTS_DIR)).getChildFile(path);
}

} // namespace Kivo::test
