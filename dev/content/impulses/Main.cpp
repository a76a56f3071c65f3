// lumar-impulses: writes the library's impulse responses into a folder.

#include "Rooms.h"

#include "base/files/Files.h"

#include <fmt/format.h>

int main(int argc, char** argv) {
    using namespace Kivo;
    if (argc != 2) {
        fmt::print(stderr, "Usage: lumar-impulses FOLDER\n");
        return 2;
    }

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!folder.createDirectory()) {
        fmt::print(stderr, "Cannot create {}\n", folder.getFullPathName().toStdString());
        return 1;
    }
    unsigned seed = 1;
    for (const auto& room : content::rooms()) {
        const auto samples = content::synthesise(room, seed++);
        const auto file =
            folder.getChildFile(juce::String(std::string(room.name)) + impulseExtension);
        if (const auto written = writeFileSafely(file, encodeImpulse(samples, room.name));
            !written) {
            fmt::print(stderr, "{}\n", written.error().toStdString());
            return 1;
        }
    }
    return 0;
}
