/*
 * Saves an engine's chunks as preset and bank files and loads them into a second engine. The
 * writer starts with both chunks and the reader with none, so whatever the reader holds came from
 * a load. Damaged input must leave it empty and give a reason, and a failed save must leave the
 * earlier file as it was.
 */
#include "base/files/Files.h"
#include "framework/ProgramFile.h"
#include "framework/TestEngine.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using namespace std::string_literals;

struct ProgramFiles : testing::Test {
    ProgramFiles() {
        writer.presetChunk = {'a', 'b', 'c'};
        writer.bankChunk = {'b', 'a', 'n', 'k'};
    }

    std::string content() const { return std::string(asText(*readFile(file, mebibyte))); }

    TempFolder folder;
    juce::File file = folder.file("new/folder/sound.fxp");
    TestEngine writer, reader;
};

TEST_F(ProgramFiles, HaveThePublishedHeadersAndLoadAsWhatTheyAre) {
    ASSERT_TRUE(writer.saveFxbFile(file));
    // 0x9c is 156, the bytes after the first eight: 16 of identifiers and versions, 136 up to the
    // end of the chunk's size, and 4 of sound. The literal is split after \x9c because the F, B
    // and C that follow would be read as more hex digits.
    EXPECT_EQ(content(), "CcnK\0\0\0\x9c"
                         "FBCh\0\0\0\1LUMR\5\1\6\0"s +
                             std::string(135, '\0') + "\4bank");
    // The bank was saved under a preset's extension, so the kind must come from the content.
    ASSERT_TRUE(reader.loadFxpFile(file));
    EXPECT_EQ(reader.bankChunk, writer.bankChunk);
    EXPECT_TRUE(reader.presetChunk.empty());

    ASSERT_TRUE(writer.saveFxpFile(file));
    EXPECT_EQ(content(), "CcnK\0\0\0\x37"
                         "FPCh\0\0\0\1LUMR\5\1\6\0"s +
                             std::string(35, '\0') + "\3abc");

    // The format version, the instrument's version, the eight bytes after it and a tail behind the
    // sound do not matter to the loader.
    auto other = content().replace(12, 4, "vers").replace(20, 12, "anything her") + "tail";
    ASSERT_TRUE(reader.loadFxpMemory(asBytes(other)));
    EXPECT_EQ(reader.presetChunk, writer.presetChunk);
}

TEST_F(ProgramFiles, ThatAreCutForeignOrOversizedNeverReachTheEngineAndSayWhy) {
    ASSERT_TRUE(writer.saveFxpFile(file));
    const auto good = content();
    const auto patched = [&](size_t at, const std::string& text) {
        return std::string(good).replace(at, text.size(), text);
    };
    constexpr auto header = "The file ends inside its header.";
    constexpr auto foreign = "The file is not a preset or a bank of this instrument.";
    constexpr auto size = "The file states an impossible size for its sound.";
    constexpr auto cut = "The file ends before its sound does.";
    // A preset's header is 60 bytes long, with the chunk's size at 56. A cut at 58 is thus inside
    // the header, and one at 62 leaves two of the three sound bytes. The last case brings plenty
    // of bytes, so that its size is refused for itself and not as a cut file.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {good.substr(0, 23), header},
        {good.substr(0, 58), header},
        {good.substr(0, 62), cut},
        {patched(0, "ccnk"), foreign},
        {patched(8, "FxCk"), foreign},
        {patched(8, "FBCh"), header}, // a bank's header is longer than a program's
        {patched(16, "OTHR"), foreign},
        {patched(56, "\0\0\0\0"s), size},
        {patched(56, "\xff\xff\xff\xff"), size},
        {patched(56, "\1\0\0\1"s) + std::string(ProgramFile::maxChunkSize, 'x'), size},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(bytes.substr(0, 20));
        ASSERT_TRUE(writeFileSafely(file, bytes));
        EXPECT_EQ(reader.loadFxpFile(file).error(),
                  juce::String("\"sound.fxp\" cannot be loaded. ") + reason);
        // Memory has no name to report, so the reason comes without the prefix.
        EXPECT_EQ(reader.loadFxpMemory(asBytes(bytes)).error(), juce::String(reason));
    }

    ASSERT_TRUE(writeFileSafely(file, ""));
    EXPECT_EQ(reader.loadFxpFile(file).error(),
              "\"sound.fxp\" cannot be loaded. The file is empty.");
    EXPECT_EQ(reader.loadFxpFile(folder.file("missing.fxp")).error(),
              "\"missing.fxp\" cannot be loaded. The file cannot be found.");
    EXPECT_FALSE(reader.loadFxpFile(folder.file()));
    EXPECT_TRUE(reader.presetChunk.empty() && reader.bankChunk.empty());

    // A chunk that the engine refuses is a failure too.
    reader.refuseChunks = true;
    ASSERT_TRUE(writeFileSafely(file, good));
    EXPECT_FALSE(reader.loadFxpFile(file));
}

TEST_F(ProgramFiles, SurviveAFailedSave) {
    ASSERT_TRUE(writer.saveFxpFile(file));
    const auto before = content();
    EXPECT_FALSE(reader.saveFxpFile(file)); // it has no chunk to give
    // The parent of this path is a file, so the folder for it cannot be made.
    EXPECT_FALSE(writer.saveFxpFile(file.getChildFile("below a file.fxp")));
    EXPECT_EQ(content(), before);

    writer.presetChunk.assign(200, 'x');
    {
        // The new preset needs 60 + 200 = 260 bytes, more than the 100 given here.
        const FullDisk full(100);
        EXPECT_FALSE(writer.saveFxpFile(file));
    }
    EXPECT_EQ(content(), before);
}

} // namespace
} // namespace Kivo::test
