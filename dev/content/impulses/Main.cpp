// lumar-impulses: writes the library's impulse responses into a folder.

#include "Rooms.h"

#include "base/files/Files.h"
#include "hosting/ProgramMain.h"

#include <fmt/format.h>

namespace {

constexpr auto usage = R"(Usage: lumar-impulses FOLDER

Writes the example library's impulse responses into FOLDER, which is made when it is missing.
)";

// Stops at the first folder or file that fails by throwing; files written before it stay in the
// folder.
int writeImpulses(const juce::File& folder) {
    using namespace Kivo;
    if (!folder.createDirectory())
        throw std::runtime_error("Cannot create " + folder.getFullPathName().toStdString());
    // Seeds follow the order of the table: the first room gets 1, the second 2. Moving or
    // inserting a room therefore changes the noise of those after it.
    unsigned seed = 1;
    for (const auto& room : content::rooms()) {
        const auto samples = content::synthesise(room, seed++);
        const auto file =
            folder.getChildFile(juce::String(std::string(room.name)) + impulseExtension);
        if (const auto written = writeFileSafely(file, encodeImpulse(samples, room.name)); !written)
            throw std::runtime_error(written.error().toStdString());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace Kivo::hosting;
    return runProgram("lumar-impulses", usage, {argv + 1, argv + argc}, [](auto words) {
        refuseOptions(words);
        if (words.size() != 1)
            throw UsageError("Name one folder");
        // An absolute path replaces the working directory here, so both kinds of path work.
        return writeImpulses(juce::File::getCurrentWorkingDirectory().getChildFile(words[0]));
    });
}
