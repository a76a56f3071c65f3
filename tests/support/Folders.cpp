/*
 * Resolves test paths against two roots fixed at compile time, and fills the test's data home from
 * the built products.
 */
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
    const auto data = juce::File(juce::String::fromUTF8(std::getenv("XDG_DATA_HOME")));
    const auto library = data.getChildFile("Kivo/lumar-library");
    const auto records = data.getChildFile("Kivo/lumar/content_properties.json");
    // Library and records are checked separately, so a home with only one gets the other. If
    // copying the library fails, the records are not tried.
    return (library.isDirectory() || product("library").copyDirectoryTo(library)) &&
           (records.existsAsFile() || (records.getParentDirectory().createDirectory() &&
                                       product("content_properties.json").copyFileTo(records)));
}

} // namespace Kivo::test
