// Writes the made content below the folder given: "assets/Vinylizer/" and "patterns/".

#include "Content.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>

namespace fs = std::filesystem;
using namespace Kivo::content;

namespace {

/// Beside the target first, so that a failed run leaves no half file behind.
bool writeBytes(const fs::path& target, std::span<const char> bytes) {
    fs::create_directories(target.parent_path());
    // In the target's own folder, and so on the same file system, where a rename can replace the
    // old file in one step.
    const fs::path partial = target.string() + ".partial";
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out)
            return false;
    }
    std::error_code error;
    fs::rename(partial, target, error);
    return !error;
}

// The span only points into the vector, which must outlive it. Its size counts bytes, not
// elements.
template <typename T>
std::span<const char> asChars(const std::vector<T>& values) {
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

} // namespace

constexpr auto usage = "Usage: lumar-make-content FOLDER\n\n"
                       "Writes the vinylizer's surface recordings and the glitch patterns below "
                       "FOLDER.\n";

int main(int argc, char** argv) {
    const std::span<char*> words(argv + 1, argv + argc);
    // Asking for help anywhere among the words wins over a wrong count, and ends with 0.
    if (std::ranges::any_of(words, [](std::string_view w) { return w == "--help" || w == "-h"; })) {
        std::fputs(usage, stdout);
        return 0;
    }
    // The count comes first, so that words[0] is not read when there is none. Wrong use ends with
    // 2, a failed write with 1.
    if (words.size() != 1 || words[0][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const fs::path root = argv[1];
    bool written = true;

    for (const auto& loop : makeNoiseLoops()) {
        const auto stem = root / "assets" / "Vinylizer" / loop.name;
        // `&=` and not `&&`, so that one failed write is remembered but the remaining files are
        // still tried.
        written &= writeBytes(stem.string() + "L.s8x", asChars(loop.left));
        written &= writeBytes(stem.string() + "R.s8x", asChars(loop.right));
    }
    for (const auto& pattern : makeGlitchPatterns()) {
        // The file is the struct just as it lies in memory, so a change to its layout changes the
        // format.
        const auto* bytes = reinterpret_cast<const char*>(&pattern.file);
        written &= writeBytes(root / "patterns" / (pattern.name + GLITCH_PATTERN_FILE::extension),
                              {bytes, sizeof pattern.file});
    }
    if (!written)
        std::fprintf(stderr, "could not write below %s\n", root.c_str());
    return written ? 0 : 1;
}
