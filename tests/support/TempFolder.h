/// A folder of its own for one test, removed with all that it holds.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Kivo::test {

class TempFolder {
public:
    TempFolder() {
        // `mkdtemp` writes over the six X's in place, so the string must be mutable and holds the
        // real path afterwards.
        auto pattern = (std::filesystem::temp_directory_path() / "lumar-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("Cannot create " + pattern);
        folder = pattern;
    }

    ~TempFolder() {
        // With an error code `remove_all` reports failure instead of throwing, which in a
        // destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    const std::filesystem::path& path() const { return folder; }
    juce::File file() const { return juce::File(folder.string()); }
    juce::File file(const juce::String& child) const { return file().getChildFile(child); }

private:
    std::filesystem::path folder;

    // A copy's destructor would remove the folder under the other.
    JUCE_DECLARE_NON_COPYABLE(TempFolder)
};

} // namespace Kivo::test
