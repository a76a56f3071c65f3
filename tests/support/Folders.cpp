#include "support/Folders.h"

#include <cstdlib>

namespace Kivo::test {

juce::File fixture(const juce::String& path) {
    return juce::File(juce::String::fromUTF8(LUMAR_TESTS_DIR)).getChildFile(path);
}

juce::File product(const juce::String& path) {
    return juce::File(juce::String::fromUTF8(LUMAR_PRODUCTS_DIR)).getChildFile(path);
}

bool installExampleLibrary() {
    const auto library = juce::File(juce::String::fromUTF8(std::getenv("XDG_DATA_HOME")))
                             .getChildFile("Kivo/lumar-library");
    return library.isDirectory() || product("library").copyDirectoryTo(library);
}

} // namespace Kivo::test
