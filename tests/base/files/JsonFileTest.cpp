/*
 * Checks how a JsonFile reads, converts, changes and saves values that are addressed by slash
 * paths. The fixture's load() writes a text to disk and hands the file to the document, and
 * whole() dumps what the document then holds, so that memory and disk can be compared separately.
 */
#include "base/files/JsonFile.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

struct JsonFileTest : testing::Test {
    void load(const juce::String& text) {
        file.create();
        file.replaceWithText(text);
        document.setFile(file);
    }

    std::string whole() const { return document.getJson("", nullptr).dump(); }

    test::TempFolder folder;
    const juce::File file = folder.file("sub/document.json");
    JsonFile document;
};

TEST_F(JsonFileTest, GettersConvertNumbersAndFallBackOnAnythingElse) {
    load(R"({"float": -17.9, "yes": true, "text": "12", "huge": 1e300, "list": [4],
             "time": 1700000000001})");
    // The fallback 20 equals no value in the file, so it marks a refusal: -17.9 is cut to -17, but
    // 1e300 is out of range and the text "12" is not parsed.
    constexpr std::pair<const char*, int> cases[] = {
        {"/float", -17},  {"/yes", 1},
        {"/list/0", 4},   {"/text", 20},
        {"/huge", 20},    {"/list", 20},
        {"/yes/x", 20},   {"/absent", 20},
        {"no slash", 20}, {"/list/99999999999999999999", 20},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(document.getInt8(key, 20), expected) << key;

    EXPECT_EQ(document.getInt64("/time", 0), 1700000000001);
    EXPECT_EQ(document.getFloat("/yes", -1), 1.0f);
    EXPECT_EQ(document.getFloat("/huge", -1), -1.0f);
    EXPECT_FALSE(document.getBool("/float", false));
    EXPECT_EQ(document.getString("/float", "none"), "none");
}

TEST_F(JsonFileTest, SettersMakeObjectsButReplaceNoValueOnTheWay) {
    document.setInt("/a/b", 3);
    // A number in a path makes an object key, not an array of eight.
    document.setInt("/slots/7", 1);
    // Would have to turn the 3 at /a/b into an object, so it changes nothing.
    document.setInt("/a/b/c/d", 4);
    document.setInt("no slash", 5);
    EXPECT_EQ(whole(), R"({"a":{"b":3},"slots":{"7":1}})");
}

TEST_F(JsonFileTest, BrokenFilesReadAsEmptyAndStayAsTheyAre) {
    for (const auto* text : {"", R"({"a": 1, "b)", "[1]", "5", "RIFF"}) {
        // Would show up in whole() if a failed load kept the former contents.
        document.setInt("/stale", 1);
        load(text);
        EXPECT_EQ(whole(), "{}") << text;
        EXPECT_EQ(file.loadFileAsString(), text);
    }
}

TEST_F(JsonFileTest, SavesIndentedUtf8OrNothing) {
    EXPECT_FALSE(document.save());

    load("// a comment that is longer than the new text\n{/* another */ \"a\": 1}");
    EXPECT_FALSE(readJsonFile(file, JsonComments::refused));
    // save() has to make the missing folder again.
    file.getParentDirectory().deleteRecursively();
    document.setUtf8("/name", "Flûte");
    ASSERT_TRUE(document.save());
    const std::string saved = "{\n    \"a\": 1,\n    \"name\": \"Flûte\"\n}";
    EXPECT_EQ(file.loadFileAsString().toStdString(), saved);

    // This byte occurs in no valid UTF-8, so the save fails and the former file has to survive.
    document.setUtf8("/name", "\xFF");
    EXPECT_FALSE(document.save());
    EXPECT_EQ(file.loadFileAsString().toStdString(), saved);

    document.setUtf8("/name", std::string(200, 'x'));
    {
        // The name alone needs 200 bytes, so the text cannot fit.
        const test::FullDisk full(100);
        EXPECT_FALSE(document.save());
    }
    EXPECT_EQ(file.loadFileAsString().toStdString(), saved);
}

} // namespace
} // namespace Kivo
