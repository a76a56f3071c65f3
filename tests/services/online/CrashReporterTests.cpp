/*
 * Checks which crash reports count as the product's own and how they are uploaded, using real
 * files and a test HTTP server. The first test hands report texts straight to the matcher. The
 * others share a fixture that puts a matching report on disk, starts a reporter and keeps the
 * result of its callback in an optional. That callback arrives through the message loop, so the
 * tests pump messages until the optional is filled. What was really sent is then read from the
 * requests the server recorded.
 */
#include "base/files/Paths.h"
#include "services/online/CrashReporter.h"
#include "services/online/CrashReports.h"
#include "support/HttpServer.h"
#include "support/MessageLoop.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using namespace test;

constexpr char ours[] = "PlugIn Identifier: com.kivo.lumar\nPlugIn Version: 5.1.6 (5.1.6)\n";

TEST(CrashReports, OnlyThoseThatBlameThisVersionMatch) {
    // The product's frame is in thread 12, so which thread is named as crashed decides the match.
    // With 12 and version 5.1.6 the report counts. With 0 the crashed thread holds only a host
    // frame, and the report is not ours although the bundle is among the loaded images.
    const auto stacks = [](int crashed, const char* version) {
        return "Crashed Thread:  " + std::to_string(crashed) + "  Audio\n" +
               "Thread 0:: Main\n0 host 0x10\nThread 12 Crashed:: Audio\n0 com.kivo.lumar 0x20\n" +
               "Binary Images:\n0x20 - 0x40 com.kivo.lumar (" + version + ")\n";
    };
    // The number 7 and the entry without an identifier must be passed over without ending the
    // search. The bundle is listed twice and the first entry decides: with "5.0.0" there, the
    // report does not match despite the 5.1.6 after it.
    const auto images = [](const char* firstVersion) {
        return std::string("{\"header\": 1}\n") + R"({"usedImages": [7, {"name": "host"},
            {"CFBundleIdentifier": "com.kivo.lumar", "CFBundleShortVersionString": ")" +
               firstVersion + R"("},
            {"CFBundleIdentifier": "com.kivo.lumar", "CFBundleShortVersionString": "5.1.6"}]})";
    };
    const std::tuple<const char*, std::string, bool> cases[] = {
        {"a.crash", ours, true},
        {"a.txt", ours, false},
        {"a.crash", "PlugIn Identifier: com.other\nPlugIn Version: 5.1.6\n", false},
        {"a.crash", "PlugIn Identifier: com.kivo.lumar\nPlugIn Version: 5.0.0\n", false},
        {"a.crash", stacks(12, "5.1.6"), true},
        {"a.crash", stacks(0, "5.1.6"), false},
        {"a.crash", stacks(12, "5.0.0"), false},
        {"a.ips", images("5.1.6"), true},
        {"a.ips", images("5.0.0"), false},
        {"a.ips", "header\n{\"usedImages\": 3}", false},
        {"a.ips", "header\n[", false},
        {"a.ips", "", false},
    };
    const TempFolder folder;
    for (const auto& [name, text, matches] : cases) {
        // File names repeat between cases, so each text has to replace the one before it.
        folder.file(name).replaceWithText(text);
        EXPECT_EQ(matchesReport(folder.file(name), "com.kivo.lumar", "5.1.6"), matches) << text;
    }
}

struct CrashUpload : testing::Test {
    CrashUpload() { write(report, ours); }
    ~CrashUpload() override { folder.deleteRecursively(); }

    // Creating the file also makes missing parent folders such as Retired. Passing no line ending
    // keeps each \n as it is, which the byte-for-byte comparison after unzipping relies on.
    static void write(const juce::File& file, const char* text) {
        file.create();
        file.appendText(text, false, false, nullptr);
    }

    void start(const HttpServer& server, uint32_t user, juce::Time lastUpload = {}) {
        // An outcome left from an earlier run would satisfy the wait in run() at once, so it is
        // cleared before the new reporter starts.
        outcome.reset();
        reporter = std::make_unique<CrashReporter>();
        reporter->setup("5.1.6", "com.kivo.lumar.", user, server.url("/crash/"));
        reporter->start(1, lastUpload,
                        [this](bool success, juce::Time newest) { outcome = {success, newest}; });
    }

    std::pair<bool, juce::Time> run(const HttpServer& server, uint32_t user, juce::Time last = {}) {
        start(server, user, last);
        // If the wait times out, the test is marked as failed and value() then throws, so an empty
        // optional is never read.
        EXPECT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
        return outcome.value();
    }

    // This folder lies in the product's data folder and not in a temporary one, so the destructor
    // deletes it; reports left behind would be found by the next test.
    juce::File folder = Paths::productDataFolder().getChildFile("DiagnosticReports");
    // The subfolder shows that the search goes below the top level. The dot inside the name shows
    // that only the last extension gives way to .zip.
    juce::File report = folder.getChildFile("Retired/Host 1.2.crash");
    std::optional<std::pair<bool, juce::Time>> outcome;
    std::unique_ptr<CrashReporter> reporter;
};

TEST_F(CrashUpload, SendsEachNewReportZippedInAForm) {
    write(folder.getChildFile("Other.crash"), "PlugIn Identifier: com.other\n");
    const HttpServer server({.body = R"({"status": "success"})"});
    const auto created = report.getCreationTime();

    EXPECT_EQ(run(server, 42), std::pair(true, created));
    // The comparison is strict: a report is pending when it is newer than the given time, not when
    // it is exactly as old.
    EXPECT_TRUE(reporter->hasPendingReports(created - juce::RelativeTime::seconds(1)));
    EXPECT_FALSE(reporter->hasPendingReports(created));
    // With the newest report already uploaded, the run still succeeds and returns the same time,
    // but the request count stays at one.
    EXPECT_EQ(run(server, 42, created), std::pair(true, created));
    ASSERT_EQ(server.requests().size(), 1u);

    const auto body = server.requests()[0].body;
    // Each search starts where the last part ended, so the order of the fields is checked too.
    // After the loop the position is at the first byte of the zip data.
    size_t position = 0;
    for (const std::string_view part :
         {"name=\"product\"\r\n\r\nlumar\r\n", "name=\"platform\"\r\n\r\nlinux\r\n",
          "name=\"version\"\r\n\r\n5.1.6\r\n", "name=\"userID\"\r\n\r\n42\r\n",
          "name=\"files\"; filename=\"Host 1.2.zip\"\r\nContent-Type: application/zip\r\n\r\n"}) {
        position = body.find(part, position);
        ASSERT_NE(position, std::string::npos) << part;
        position += part.size();
    }
    // The archive ends at the last "\r\n--", which begins the closing boundary; an earlier one
    // could be part of the zip data. The stream does not copy the bytes, so body must outlive it.
    juce::MemoryInputStream archive(&body[position], body.rfind("\r\n--") - position, false);
    juce::ZipFile zip(archive);
    ASSERT_EQ(zip.getNumEntries(), 1);
    EXPECT_EQ(zip.getEntry(0)->filename, "Host 1.2.crash");
    EXPECT_EQ(std::unique_ptr<juce::InputStream>(zip.createStreamForEntry(0))->readString(), ours);
}

TEST_F(CrashUpload, StopsAtTheFirstFailureAndSendsNothingWithoutAUser) {
    write(folder.getChildFile("Second.crash"), ours);
    const HttpReply failures[] = {
        {.body = R"({"status": "error"})"},
        {.status = 404, .body = "not here"},
        {.body = R"({"status": "success"})" + std::string(40, ' '),
         .delivery = HttpReply::Delivery::cutOff},
    };
    for (const auto& reply : failures) {
        const HttpServer server(reply);
        // The count adds up over both runs on one server, so the run without a user has to come
        // first. For user 42 it stops at one although two reports are waiting.
        for (const uint32_t user : {0u, 42u}) {
            EXPECT_EQ(run(server, user), std::pair(false, juce::Time()));
            EXPECT_EQ(server.requests().size(), user == 0 ? 0u : 1u);
        }
    }
}

TEST_F(CrashUpload, DestructionEndsAStalledUploadAndRemovesItsPrivateFolder) {
    const TempFolder temporary;
    setenv("TMPDIR", temporary.path().c_str(), 1);
    const juce::ScopeGuard restore{[] { unsetenv("TMPDIR"); }};
    const HttpServer server({.delivery = HttpReply::Delivery::silent});
    start(server, 42);
    // Once the server has the request, the upload is under way and its temporary folder must
    // exist.
    ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));

    namespace fs = std::filesystem;
    ASSERT_FALSE(fs::is_empty(temporary.path()));
    EXPECT_EQ(fs::directory_iterator(temporary.path())->status().permissions(),
              fs::perms::owner_all);

    const auto start = std::chrono::steady_clock::now();
    reporter.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // A callback that was still queued would be delivered here and fill the outcome.
    pumpMessages();
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(fs::is_empty(temporary.path()));
}

} // namespace
} // namespace Kivo
