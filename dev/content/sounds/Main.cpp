// lumar-sounds: writes the preset templates, or the example library with its samples and presets.

#include "Library.h"
#include "PartPresets.h"
#include "SampleSources.h"

#include "hosting/ProgramMain.h"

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
    // A failed write does not end the loop: the other sounds are still written, and the result is
    // false if one or more failed.
    for (const auto& sound : sounds)
        written &= sound.write(folder.getChildFile(
            juce::String::fromUTF8(sound.name().data(), int(sound.name().size())) + ".fxp"));
    return written;
}

int run(std::string_view command, const juce::File& folder) {
    // The converter logs; its lines go into a folder of this run, never into the user's own.
    const auto logs = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getNonexistentChildFile("lumar-sounds", "");
    // Has to come before the first sound is made or written. The 1 replaces a value that is
    // already set, and the change holds for this process only.
    setenv("XDG_STATE_HOME", logs.getFullPathName().toRawUTF8(), 1);
    // Removes the log folder on each way out of run, also when an exception passes through.
    const struct Cleanup {
        juce::File folder;
        ~Cleanup() { folder.deleteRecursively(); }
    } cleanup{logs};

    if (command == "templates")
        return writeAll(makeTemplates(), folder) ? 0 : 1;
    // The steps run in this order and the first failure skips the rest, so presets are not written
    // when the sample banks could not be.
    const bool written =
        writeSampleBanks(folder.getChildFile("Samples")) &&
        writeAll(makeLibraryPresets(), folder.getChildFile("Presets").getChildFile(presetFolder)) &&
        writePartPresets(folder);
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace Kivo::hosting;
    return runProgram("lumar-sounds", usage, {argv + 1, argv + argc}, [](auto words) {
        refuseOptions(words);
        if (words.size() != 2)
            throw UsageError("Name a command and a folder");
        const std::string_view command = words[0];
        // Checked here because run takes whatever is not "templates" as the library command.
        if (command != "templates" && command != "library")
            throw UsageError(fmt::format("Unknown command {}", command));
        // An absolute folder is taken as it is; a relative one starts at the working directory.
        return run(command, juce::File::getCurrentWorkingDirectory().getChildFile(words[1]));
    });
}
