// The developer programs, run from a shell as anyone would try them first.

#include "hosting/TemporaryHome.h"
#include "support/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace Kivo::test {
namespace {

// What a finished run left behind. The status belongs to the shell that ran the command: -1 means
// the shell did not exit normally, so it can never pass for the 0 or 2 the tests expect.
struct Outcome {
    int status = -1;
    std::string out, err;
};

/// In a folder of its own, so that anything it writes shows.
Outcome runIn(const TempFolder& folder, const juce::String& program, const std::string& word) {
    // The captured output goes to a second folder, because the caller checks that the program's
    // working folder is still empty.
    TempFolder streams;
    // The quotes keep paths with spaces whole, while the word goes in bare for the shell to parse.
    // If the cd fails, the program does not run and the status is not 0.
    const auto command = "cd '" + folder.path().string() + "' && '" +
                         product(program).getFullPathName().toStdString() + "' " + word + " >'" +
                         (streams.path() / "out").string() + "' 2>'" +
                         (streams.path() / "err").string() + "'";
    const int raw = std::system(command.c_str());
    // A stream with nothing in it reads as an empty string.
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
        // A fresh folder for each program, so that a stray file is blamed on the one that wrote
        // it.
        const TempFolder folder;

        const Outcome help = runIn(folder, program, "--help");
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with("Usage: ")) << help.out;

        const Outcome unknown = runIn(folder, program, "--no-such-option");
        EXPECT_EQ(unknown.status, 2);
        EXPECT_NE(unknown.err.find("--no-such-option"), std::string::npos) << unknown.err;
        EXPECT_NE(unknown.err.find("Usage: "), std::string::npos) << unknown.err;

        // Checked after both runs, so it covers the help as well as the refusal.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

TEST(DevPrograms, AHomeOfTheirOwnTakesTheLibraryAndItsRecordsAndLeavesNothing) {
    const TempFolder built;
    // The records file lies beside the library folder, not in it.
    const auto library = built.file("library");
    ASSERT_TRUE(library.getChildFile("Presets/Factory/PD Pad.fxp").create());
    ASSERT_TRUE(built.file("content_properties.json").replaceWithText("[]"));
    // An unset variable reads as an empty string.
    const auto variable = [](const char* name) { return juce::String(std::getenv(name)); };
    const auto before = variable("HOME") + variable("XDG_DATA_HOME") + variable("XDG_STATE_HOME");

    // Declared outside the block, so that the path can still be checked once the home is
    // destroyed.
    juce::File folder;
    {
        const hosting::TemporaryHome home("lumar-home-test", library);
        folder = home.getFolder();
        for (const auto* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                 "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            EXPECT_TRUE(juce::File(variable(name)).isAChildOf(folder)) << name;
        const auto data = juce::File(variable("XDG_DATA_HOME"));
        EXPECT_TRUE(
            data.getChildFile("Kivo/lumar-library/Presets/Factory/PD Pad.fxp").existsAsFile());
        EXPECT_EQ(data.getChildFile("Kivo/lumar/content_properties.json").loadFileAsString(), "[]");
    }
    EXPECT_FALSE(folder.exists()) << "what the program wrote goes with its home";
    // The three values are compared joined together, as they were read before the home was made.
    EXPECT_EQ(variable("HOME") + variable("XDG_DATA_HOME") + variable("XDG_STATE_HOME"), before);
    EXPECT_THROW(hosting::TemporaryHome("lumar-home-test", built.file("missing")),
                 std::runtime_error);
}

} // namespace
} // namespace Kivo::test
