/*
 * Exercises the cache that supplies preset tags and the names of content folders, from its files
 * on disk to the refresh over HTTP. Tests write a table or a JSON file, have the cache load it,
 * and compare its answers and the messages it sends to listeners. Factory and user tags live in
 * separate tables, and a lookup consults the factory table first. The refresh tests run a local
 * server and check that only complete, successful replies replace what is there. The cache is
 * shared between tests, so the fixture removes the files that a test leaves behind.
 */
#include "base/files/Paths.h"
#include "library/LibraryFolders.h"
#include "library/catalogue/PresetNameCache.h"
#include "support/FullDisk.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/MessageLoop.h"

#include <gmock/gmock.h>

#include <map>

namespace Kivo {
namespace {

using testing::ElementsAre;

using Delivery = test::HttpReply::Delivery;

// Keeps the cache's messages in the order of their arrival. They are delivered by the message
// loop, so a test must pump it before it looks.
struct Messages : juce::ActionListener {
    void actionListenerCallback(const juce::String& message) override { texts.push_back(message); }
    std::vector<juce::String> texts;
};

/// Byte for byte, unlike juce::File::replaceWithText, which writes "\r\n".
void write(const juce::File& file, const std::string& text) {
    // An ASSERT leaves only this function: after a failed write the test is marked as failed but
    // runs on.
    ASSERT_TRUE(file.replaceWithData(text.data(), text.size()));
}

struct Tags : testing::Test {
    Tags() {
        // The tests write their tables into this folder, so it must be there first.
        Paths::productDataFolder().createDirectory();
        cache->addActionListener(&messages);
    }
    ~Tags() override {
        // The listener is a member of the fixture and the cache can outlive it, so it has to be
        // removed before it is destroyed.
        cache->removeActionListener(&messages);
        // Some tests expect that these files do not exist, so none may remain from the test
        // before.
        PresetNameCache::tagsFile().deleteFile();
        PresetNameCache::contentPropertiesFile().deleteFile();
    }

    std::vector<juce::String> sent() {
        test::pumpMessages(20);
        // Hands over the messages and leaves an empty list, so each call returns only what came
        // since the last one.
        return std::exchange(messages.texts, {});
    }

    test::LibraryFolders folders;
    std::shared_ptr<PresetNameCache> cache = PresetNameCache::getInstance();
    Messages messages;
};

TEST(TagScores, TurnDigitsAboveTheirThresholdsIntoLetters) {
    // Each position has its own letter, in the order d, b, a, s, w, n, and its own threshold. In
    // "734657" the 7, the 6 and the last 7 are high enough, while 3, 4 and 5 are not, which gives
    // "dsn". A short string is read as far as it goes. A character that is no digit sets its
    // letter, as "x00000" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"999999", "dbaswn"}, {"000000", ""},    {"700000", "d"}, {"705000", "da"},
        {"470600", "bs"},     {"734657", "dsn"}, {"", ""},        {"7", "d"},
        {"00", ""},           {"x00000", "d"},   {"0 0000", "b"},
    };
    for (const auto& [scores, letters] : cases)
        EXPECT_EQ(PresetNameCache::decodeTagScores(scores), letters) << scores;

    EXPECT_EQ(PresetNameCache::getCategoryEntry("BA"), "BA Bass");
    // Codes are matched with their case, so the lower-case one is unknown.
    EXPECT_EQ(PresetNameCache::getCategoryEntry("ba"), "");
    EXPECT_EQ(PresetNameCache::getCategoryEntry("--"), "-- Unknown");
}

TEST_F(Tags, ReadsFactoryAndUserTags) {
    // The first line is a header and is skipped, as are blank lines. Quotes around the key are
    // optional, and the value may be digits or finished letters. A key may contain a comma even
    // without quotes, since the last comma separates it from its value. A line without a comma is
    // both key and value.
    write(PresetNameCache::tagsFile(),
          "key,value\nBass/BA Deep,700000\n\"Bass/BA Lead\",db\n\n  \n"
          "Pads, warm/PD Air,470600\nlonely\n\"User presets/My Pad\",000000\n");
    // The user's table has no header, so its first line counts.
    write(folders.user("user_tags.csv"),
          "\"User presets/My Pad\",999999\n\"User presets/Broken\",\n");
    cache->loadTags();
    cache->loadUserTags();

    EXPECT_EQ(cache->getPresetTags("Bass/BA Deep"), "d");
    EXPECT_EQ(cache->getPresetTags("Bass/BA Lead"), "db");
    EXPECT_EQ(cache->getPresetTags("Pads, warm/PD Air"), "bs");
    EXPECT_EQ(cache->getPresetTags("lonely"), "lonely");
    EXPECT_EQ(cache->getPresetTags("User presets/My Pad"), ""); // the factory table wins
    EXPECT_EQ(cache->getPresetTags("User presets/Broken"), "");
    EXPECT_EQ(cache->getPresetTags("key"), "");
    // Each of the two loads sends its own message.
    EXPECT_THAT(sent(), ElementsAre("tagsLoaded", "tagsLoaded"));

    // With only a header left the factory table is empty, and the user's entry for the same
    // preset, hidden until now, shows. The user's table is not read again for this.
    write(PresetNameCache::tagsFile(), "header only\n");
    cache->parseTags();
    EXPECT_EQ(cache->getPresetTags("User presets/My Pad"), "dbaswn");
    EXPECT_THAT(sent(), ElementsAre("tagsLoaded"));
}

TEST_F(Tags, PresetsWithoutACategoryCodeShowTheTagsOfTheirFile) {
    // Both names are in the table with different letters, so the result tells which one was looked
    // up first.
    write(PresetNameCache::tagsFile(), "key,value\nBass/-- Odd,d\nBass/Odd,b\n");
    write(folders.user("user_tags.csv"), "\"User presets/My Pad\",999999\n");
    cache->loadTags();
    cache->loadUserTags();
    // A key whose name starts with "-- " is tried as it stands and then without that prefix. If
    // neither is found, the answer is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"User presets/-- My Pad", "dbaswn"}, // stored under the file's name
        {"User presets/My Pad", "dbaswn"},
        {"Bass/-- Odd", "d"}, // the listed name first
        {"Bass/-- Other", ""},
        {"-- lonely", ""},
    };
    for (const auto& [key, letters] : cases)
        EXPECT_EQ(cache->getPresetTags(key), letters) << key;
}

TEST_F(Tags, DamagedTagLinesGiveNoTagsAndALogLine) {
    // One line without a comma, one with words for digits, one with a letter among the digits and
    // one of bytes that are not text. Here "99x" counts as damaged, although decodeTagScores()
    // alone would accept such a character.
    const char* damagedUserLines[] = {
        "\"User presets/No Comma\" 999999",
        "\"User presets/Words\",dark and bright",
        "\"User presets/Cut\",99x",
        "\xff\xfe\x01garbage,\x80\x81",
    };
    // The good line shows that damage elsewhere does not cost the other entries.
    std::string text = "\"User presets/Good\",999999\n";
    for (const auto* line : damagedUserLines)
        text += std::string(line) + "\n";
    write(folders.user("user_tags.csv"), text);
    write(PresetNameCache::tagsFile(), "key,value\nlonely\n");

    // Captures from here on, so it must be made before the tables are loaded.
    const test::LogCapture log;
    cache->loadTags();
    cache->loadUserTags();
    EXPECT_EQ(cache->getPresetTags("User presets/Good"), "dbaswn");
    // The second key is the whole damaged line: unlike in the factory table, a user line without a
    // comma does not become its own key.
    for (const auto* key : {"User presets/No Comma", "\"User presets/No Comma\" 999999",
                            "User presets/Words", "User presets/Cut"})
        EXPECT_EQ(cache->getPresetTags(key), "") << key;
    // The line counts as damaged in the log and still gives its text as the tag.
    EXPECT_EQ(cache->getPresetTags("lonely"), "lonely");
    const auto warnings = log.warnings();
    // One warning per table with the number of its bad lines, and not one per line. The check on
    // the size guards the two indexed reads below.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("1 damaged lines"));
    EXPECT_THAT(warnings[1], testing::HasSubstr("4 damaged lines"));
}

TEST_F(Tags, UserTagsAreEditedAsAWhole) {
    write(cache->userTagsFile(), "\"User presets/A\",123456\n");
    // The callback gets the scores as the file holds them, with no loadUserTags() before. Once it
    // returns, the whole table is written back.
    cache->updateUserTags([](UserTagScores& scores) {
        EXPECT_EQ(scores["User presets/A"], "123456");
        scores.set("User presets/B", "999999");
        scores.remove("User presets/A");
    });
    // The digits are stored as they are and not as letters, and the last line has no line break.
    EXPECT_EQ(cache->userTagsFile().loadFileAsString(), "\"User presets/B\",999999");
}

TEST_F(Tags, UserTagsThatCanNotBeWrittenAreToldOnceAndKeepTheirFile) {
    const std::string before = "\"User presets/A\",123456\n\"User presets/B\",654321";
    write(cache->userTagsFile(), before);
    const auto removeA = [](UserTagScores& scores) { scores.remove("User presets/A"); };
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Lives for one attempt, so the disk has room again after the loop.
        const test::FullDisk full(8);
        cache->updateUserTags(removeA);
    }
    EXPECT_EQ(cache->userTagsFile().loadFileAsString().toStdString(), before);
    // Taking the message also clears it: two failed attempts give one message, and the second call
    // returns nothing.
    const auto message = cache->takeUnsavedListsMessage();
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("preset tags"));
    EXPECT_THAT(message.toStdString(),
                testing::HasSubstr(cache->userTagsFile().getFullPathName().toStdString()));
    EXPECT_EQ(cache->takeUnsavedListsMessage(), "") << "told once";

    // The same edit succeeds now that there is room, and no message remains from the earlier
    // failures.
    cache->updateUserTags(removeA);
    EXPECT_EQ(cache->userTagsFile().loadFileAsString(), "\"User presets/B\",654321");
    EXPECT_EQ(cache->takeUnsavedListsMessage(), "");
}

TEST_F(Tags, ContentPropertiesNameAndSortTheContentFolders) {
    // The comma-separated lists of a record run in parallel: in "b" the sort values "2,1" belong
    // to XP Techno and XP House in this order. The other records test gaps: "a" has no logo, "c"
    // has an empty one and no sort values, "d" has a number for its shown name, "e" is no record
    // at all and "f" has only folder fields, two of them empty.
    write(PresetNameCache::contentPropertiesFile(), R"({
        "a": {"id": 1, "name": "Early", "sample_folder": "Early Samples",
              "preset_folders": "XP Techno"},
        "b": {"id": 2, "name": "Techno", "logo": "techno.png", "sample_folder": "Techno Samples",
              "preset_folders": "XP Techno,XP House", "preset_folders_display": "Techno",
              "preset_folders_sort": "2,1"},
        "c": {"id": 3, "name": "Solo", "logo": "", "sample_folder": "S",
              "preset_folders": "Solo Folder", "preset_folders_display": "Solo Shown"},
        "d": {"id": 4, "name": "Odd", "logo": "", "sample_folder": "O",
              "preset_folders": "Odd Folder", "preset_folders_display": 7},
        "e": "not an object",
        "f": {"preset_folders": "Plain Folder", "preset_folders_display": "",
              "preset_folders_sort": ""}
    })");
    cache->loadContentProperties();
    EXPECT_THAT(sent(), ElementsAre("propertiesReady"));

    // Only the last part of the path counts, and its case does not matter.
    EXPECT_TRUE(cache->isKnownContentFolder("dir/xp house"));
    EXPECT_TRUE(cache->isExpansionFolder("dir/XP Techno"));
    EXPECT_TRUE(cache->isKnownContentFolder("dir/Solo Folder"));
    EXPECT_FALSE(cache->isExpansionFolder("dir/Solo Folder"));
    // The number in place of the shown name keeps this folder out of the known ones, although its
    // record can still be found below.
    EXPECT_FALSE(cache->isKnownContentFolder("dir/Odd Folder"));

    // A listed folder goes by its shown name. One that is not listed loses a leading "XP " in
    // either case, so "xp Other" becomes "Other".
    EXPECT_EQ(PresetNameCache::getExpansionName("dir/XP Techno"), "Techno");
    EXPECT_EQ(PresetNameCache::getExpansionName("dir/Solo Folder"), "Solo Shown");
    EXPECT_EQ(PresetNameCache::getExpansionName("dir/xp Other"), "Other");
    // A sort value takes the place of the name here. Without one the answer falls back to the
    // shown name, and without that to the folder's own name.
    EXPECT_EQ(cache->getExpansionDisplayName("XP Techno"), "2");
    EXPECT_EQ(cache->getExpansionDisplayName("XP House"), "1");
    EXPECT_EQ(cache->getExpansionDisplayName("Solo Folder"), "Solo Shown");
    EXPECT_EQ(cache->getExpansionDisplayName("XP Plain"), "Plain");
    EXPECT_EQ(PresetNameCache::getExpansionName("dir/Plain Folder"), "Plain Folder");
    EXPECT_EQ(cache->getExpansionDisplayName("Plain Folder"), "Plain Folder");

    // The first record lacks its logo, so the second one answers.
    EXPECT_EQ(cache->findExpansionByPresetFolder("xp techno")->id, 2);
    EXPECT_EQ(cache->findExpansionByName("techno")->logo, "techno.png");
    // An empty logo is enough for a record to be found, a missing one is not.
    EXPECT_EQ(cache->findExpansionBySampleFolder("s")->name, "Solo");
    EXPECT_FALSE(cache->findExpansionByName("Early"));
    EXPECT_EQ(cache->findExpansionByPresetFolder("Odd Folder")->name, "Odd");

    // A damaged file drops the records, keeps the folder names and says why.
    const test::LogCapture log;
    write(PresetNameCache::contentPropertiesFile(), "{\"a\": ");
    cache->loadContentProperties();
    EXPECT_EQ(log.errors().size(), 1u);
    // Nothing was loaded, so listeners are not told that the properties are ready.
    EXPECT_THAT(sent(), ElementsAre());
    EXPECT_FALSE(cache->findExpansionByName("Techno"));
    EXPECT_TRUE(cache->isKnownContentFolder("dir/XP House"));
}

TEST_F(Tags, RefreshesFromTheServerOnlyWithWholeReplies) {
    write(PresetNameCache::tagsFile(), "key,value\nA/B,db\n");
    // Taken before any refresh, as the request at the end must carry the checksum of this text.
    // The loop below restores exactly these bytes each time.
    const auto oldChecksum = ServerRefresh::checksumOf(PresetNameCache::tagsFile());

    // Each reply fails in another way: no content, an error whose body would be a valid table, a
    // success that breaks off midway, and a whole reply that is not valid JSON. The last one is
    // held against the properties only, so the checks on the tags leave it out.
    const test::HttpReply replies[] = {
        {.status = 204, .body = ""},
        {.status = 404, .body = "key,value\nA/B,999999\n"},
        {.status = 200,
         .body = "key,value\nA/B,999999\n" + std::string(4000, ' '),
         .delivery = Delivery::cutOff},
        {.status = 200, .body = "{ damaged"},
    };
    for (const auto& reply : replies) {
        const test::HttpServer server(reply);
        cache->setServerIdentity({server.url(), 17, "lumar", "l5"});
        cache->refreshTags();
        cache->refreshContentProperties();
        // Tags and properties each send one request, so two must arrive.
        ASSERT_TRUE(test::pumpUntil([&] { return server.requests().size() == 2; }));
        // The requests have arrived but the replies may still be under way. Pumping on gives a
        // wrong reply the time to do its damage.
        test::pumpMessages(200);
        if (reply.status != 200 || reply.delivery != Delivery::whole)
            EXPECT_EQ(PresetNameCache::tagsFile().loadFileAsString(), "key,value\nA/B,db\n");
        EXPECT_FALSE(PresetNameCache::contentPropertiesFile().exists());
        if (reply.status != 200 || reply.delivery != Delivery::whole)
            EXPECT_THAT(sent(), testing::Not(testing::Contains("tagsRefreshed")));
        write(PresetNameCache::tagsFile(), "key,value\nA/B,db\n");
    }

    // Answers by path, as the two requests can arrive in either order.
    const test::HttpServer server([](const test::HttpRequest& request) {
        if (request.target == "/tags/")
            return test::HttpReply{.body = "key,value\nA/B,999999\n"};
        return test::HttpReply{.body = R"({"x": {"preset_folders": "XP New"}})"};
    });
    cache->setServerIdentity({server.url(), 17, "lumar", "l5"});
    cache->refreshTags();
    cache->refreshContentProperties();
    // Waits for the answer of the cache and not for the file, so the reply must have been stored,
    // parsed and put to use.
    ASSERT_TRUE(test::pumpUntil([&] { return cache->getPresetTags("A/B") == "dbaswn"; }));
    ASSERT_TRUE(test::pumpUntil([&] { return cache->isKnownContentFolder("dir/XP New"); }));

    std::map<std::string, std::string> bodies; // by method and path: the two go out at once
    for (const auto& request : server.requests())
        bodies[request.method + request.target] = request.body;
    // The map is sorted by its keys, so the properties come first whatever the order of arrival.
    // Their file does not exist yet, and its checksum is sent as 32 zeros. The version is sent as
    // a number, without the letter in front.
    EXPECT_THAT(bodies,
                ElementsAre(testing::Pair("POST/properties/", "user=17&family=lumar&version=5&"
                                                              "checksum=" +
                                                                  std::string(32, '0')),
                            testing::Pair("POST/tags/", "user=17&family=lumar&checksum=" +
                                                            oldChecksum.toStdString())));
    EXPECT_THAT(sent(), testing::Contains("tagsRefreshed"));
}

TEST_F(Tags, AServerWithASelfSignedCertificateIsRefused) {
    write(PresetNameCache::tagsFile(), "key,value\nA/B,db\n");
    const test::SelfSignedServer server;
    const test::LogCapture log;
    cache->setServerIdentity({server.url(), 17, "lumar", "l5"});
    cache->refreshTags();
    // The logged error marks the end of the attempt. The pumping after it would bring out a late
    // write or message.
    ASSERT_TRUE(test::pumpUntil([&] { return !log.errors().empty(); }));
    test::pumpMessages(100);
    EXPECT_EQ(PresetNameCache::tagsFile().loadFileAsString(), "key,value\nA/B,db\n");
    EXPECT_THAT(sent(), testing::Not(testing::Contains("tagsRefreshed")));
}

TEST_F(Tags, AStalledServerDoesNotHoldUpClosing) {
    test::HttpServer server({.body = std::string(1000, 'x'), .delivery = Delivery::stalled});
    // A cache of its own and not the shared one, because the test has to destroy it.
    auto closing = std::make_unique<PresetNameCache>();
    closing->setServerIdentity({server.url(), 17, "lumar", "l5"});
    closing->refreshTags();
    closing->refreshContentProperties();
    // Both requests must have reached the server, or closing would have nothing to interrupt.
    ASSERT_TRUE(test::pumpUntil([&] { return server.requests().size() == 2; }));

    // Were it to wait for the server, it would wait for as long as the server stalls: for ever.
    const auto start = std::chrono::steady_clock::now();
    closing.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Ends the stall only after the time is taken, so the server's help can't be what let the
    // cache close.
    server.hangUp();
    // The part of the body that may have arrived was not kept as a table.
    EXPECT_FALSE(PresetNameCache::tagsFile().exists());
}

TEST_F(Tags, WithoutAUserNothingIsSent) {
    const test::HttpServer server;
    // User 0 stands for nobody: the first round gives it the address of a working server, and
    // still no request may arrive there.
    for (const uint32_t user : {0u, 17u}) {
        cache->setServerIdentity({user == 0 ? server.url() : juce::String(), user, "lumar", "l5"});
        cache->refreshTags();
        cache->refreshContentProperties();
    }
    // Requests leave in the background, so a moment must pass before their absence means anything.
    test::pumpMessages(300);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace Kivo
