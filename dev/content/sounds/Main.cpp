// lumar-sounds: writes the preset templates, or the example library with its samples and presets.

#include "Library.h"
#include "PartPresets.h"
#include "SampleSources.h"

#include <fmt/format.h>

#include <cstdlib>

namespace {

using namespace Kivo::content;

constexpr auto usage = R"(Usage: lumar-sounds templates FOLDER
       lumar-sounds library FOLDER

  templates  writes the ".fxp" templates that the plug-in embeds (commit them below resources/)
  library    writes the example library into FOLDER: "Samples", "Presets" and the part presets
)";

bool writeAll(const std::vector<Sound>& sounds, const juce::File& folder) {
    bool written = true;
    for (const auto& sound : sounds)
        written &= sound.write(folder.getChildFile(
            juce::String::fromUTF8(sound.name().data(), int(sound.name().size())) + ".fxp"));
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "{}", usage);
        return 2;
    }
    const std::string_view command = argv[1];
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]);

    // The converter logs; its lines go into a folder of this run, never into the user's own.
    const auto logs = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getNonexistentChildFile("lumar-sounds", "");
    setenv("XDG_STATE_HOME", logs.getFullPathName().toRawUTF8(), 1);
    const struct Cleanup {
        juce::File folder;
        ~Cleanup() { folder.deleteRecursively(); }
    } cleanup{logs};

    if (command == "templates")
        return writeAll(makeTemplates(), folder) ? 0 : 1;
    if (command == "library") {
        const bool written = writeSampleBanks(folder.getChildFile("Samples")) &&
                             writeAll(makeLibraryPresets(),
                                      folder.getChildFile("Presets").getChildFile(presetFolder)) &&
                             writePartPresets(folder);
        return written ? 0 : 1;
    }
    fmt::print(stderr, "{}", usage);
    return 2;
}
