// The developer programs, run from a shell as anyone would try them first.

#include "support/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace Kivo::test {
namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

/// In a folder of its own, so that anything it writes shows.
Outcome runIn(const TempFolder& folder, const juce::String& program, const std::string& word) {
    TempFolder streams;
    const auto command = "cd '" + folder.path().string() + "' && '" +
                         product(program).getFullPathName().toStdString() + "' " + word + " >'" +
                         (streams.path() / "out").string() + "' 2>'" +
                         (streams.path() / "err").string() + "'";
    const int raw = std::system(command.c_str());
    const auto read = [&](const char* name) {
        std::ostringstream text;
        text << std::ifstream(streams.path() / name).rdbuf();
        return text.str();
    };
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("out"), read("err")};
}

TEST(DevPrograms, HelpShowsTheUsageAndAnUnknownOptionIsRefusedWithoutWritingAnything) {
    for (const char* program : {"lumar-host", "lumar-bench", "lumar-clicks", "lumar-impulses",
                                "lumar-sounds", "lumar-gallery"}) {
        SCOPED_TRACE(program);
        ASSERT_TRUE(product(program).existsAsFile());
        const TempFolder folder;

        const Outcome help = runIn(folder, program, "--help");
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with("Usage: ")) << help.out;

        const Outcome unknown = runIn(folder, program, "--no-such-option");
        EXPECT_EQ(unknown.status, 2);
        EXPECT_NE(unknown.err.find("--no-such-option"), std::string::npos) << unknown.err;
        EXPECT_NE(unknown.err.find("Usage: "), std::string::npos) << unknown.err;

        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

} // namespace
} // namespace Kivo::test
