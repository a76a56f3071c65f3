// lumar-fuzz: one libFuzzer program for every reader of outside bytes. The reader is named by
// LUMAR_FUZZ_READER; an empty corpus folder, the first argument that is not a flag, gets its seeds.

#include "Readers.h"

#include <fmt/format.h>
#include <juce_core/juce_core.h>

#include <cstdlib>

namespace {

const Kivo::fuzz::Reader* reader = nullptr;

void writeSeeds(const char* folder) {
    const juce::File corpus = juce::File::getCurrentWorkingDirectory().getChildFile(folder);
    if (corpus.isDirectory() && corpus.getNumberOfChildFiles(juce::File::findFiles) > 0)
        return;
    corpus.createDirectory();
    int index = 0;
    for (const auto& seed : reader->seeds())
        corpus.getChildFile(fmt::format("seed{}", index++))
            .replaceWithData(seed.data(), seed.size());
}

} // namespace

/// The plug-in's folders lie in a home of the fuzzer's own, never in the user's.
void useOwnHome() {
    static const juce::TemporaryFile home;
    for (const auto* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                 "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const auto path = home.getFile().getChildFile(variable);
        path.createDirectory();
        setenv(variable, path.getFullPathName().toRawUTF8(), 1);
    }
    std::atexit([] { home.getFile().deleteRecursively(); });
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    useOwnHome();
    const char* name = std::getenv("LUMAR_FUZZ_READER");
    reader = Kivo::fuzz::findReader(name != nullptr ? name : "");
    if (reader == nullptr) {
        fmt::print(stderr, "Set LUMAR_FUZZ_READER to one of:");
        for (const auto& each : Kivo::fuzz::readers())
            fmt::print(stderr, " {}", each.name);
        fmt::print(stderr, "\n");
        std::exit(2);
    }
    for (int i = 1; i < *argc; ++i)
        if ((*argv)[i][0] != '-') {
            writeSeeds((*argv)[i]);
            break;
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader->read({data, size});
    return 0;
}
