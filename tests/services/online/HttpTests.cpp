/*
 * Tests the HTTP stream and the two helpers built around it, one returning a stream and one the
 * whole text, against a test server. Requests are judged by what the server recorded, and replies
 * by what can be read from the stream. The helpers report failure by a null stream or an empty
 * text, so a partial reply must never look like a short but complete one.
 */
#include "base/codec/Zlib.h"
#include "services/online/CurlInputStream.h"
#include "support/HttpServer.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using namespace test;
using enum HttpReply::Delivery;

TEST(Http, ParametersTravelInTheAddressOfAGetAndInTheBodyOfAPost) {
    const HttpServer server;
    // The ampersand in the value must be escaped, or the server would see a second parameter
    // called c.
    const auto url = juce::URL(server.url("/v/")).withParameter("name", "a b&c");
    EXPECT_EQ(readUrlAsString(url, false), "ok");
    EXPECT_EQ(readUrlAsString(url, true), "ok");
    EXPECT_TRUE(createInputStream(url, {.verb = "DELETE", .extraHeaders = "A: 1\r\nB: 2\r\n"}));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method + requests[0].target, "GET/v/?name=a%20b%26c");
    EXPECT_EQ(requests[1].method + requests[1].target, "POST/v/");
    EXPECT_EQ(requests[1].body, "name=a%20b%26c");
    EXPECT_EQ(requests[1].headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[2].method, "DELETE");
    EXPECT_EQ(requests[2].headers["A"] + requests[2].headers["B"], "12");
}

TEST(Http, ARedirectResendsTheBodyAndLeavesOnlyTheLastHeaders) {
    // Status 307 obliges the client to repeat the method and body, so the echo from the new
    // address proves that the POST data was sent twice.
    const HttpServer server([](const HttpRequest& request) -> HttpReply {
        if (request.target == "/old")
            return {.status = 307, .headers = {"Location: /new", "Old: 1"}};
        return {.body = request.body, .headers = {"Tag: a", "tag: b"}};
    });
    const auto url = juce::URL(server.url("/old")).withPOSTData("echo");

    juce::StringPairArray headers;
    int status = 0;
    const auto stream = createInputStream(url, {.usePost = true}, &headers, &status);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->readEntireStreamAsString(), "echo");
    // Header names are compared without regard to case, and repeated ones are joined by a comma in
    // the order they came.
    EXPECT_EQ(headers["TAG"], "a,b");
    EXPECT_FALSE(headers.containsKey("Old"));

    // With no redirects allowed, the redirect itself is the final reply.
    createInputStream(url, {.maxRedirects = 0}, &headers, &status);
    EXPECT_EQ(status, 307);
}

TEST(Http, SeeksForwardsOnly) {
    const HttpServer server({.body = "start" + std::string(3'000'000, '-') + "end"});
    CurlInputStream stream{juce::URL(server.url())};
    // 5 + 3,000,000 + 3 bytes.
    EXPECT_EQ(stream.getTotalLength(), 3'000'008);

    // Skipping two bytes of "start" leads to the 'a'. After that byte the position is 3, so going
    // back to 0 is refused.
    EXPECT_TRUE(stream.setPosition(2));
    EXPECT_EQ(stream.readByte(), 'a');
    EXPECT_FALSE(stream.setPosition(0));
    EXPECT_TRUE(stream.setPosition(3'000'005));
    EXPECT_EQ(stream.readReplyText(), "end");
    // One byte past the end is refused too, and the position stays at the end.
    EXPECT_FALSE(stream.setPosition(3'000'009));
    EXPECT_EQ(stream.getPosition(), 3'000'008);
}

TEST(Http, ACompressedReplyIsDecodedUpToTheLimit) {
    const auto compressed = [](const std::string& text) -> HttpReply {
        return {.body = std::string(asText(zlibCompress(asBytes(text), Compression::fastest))),
                .headers = {"CONTENT-ENCODING: deflate"}};
    };
    const HttpServer small(compressed("unpacked"));
    CurlInputStream stream{juce::URL(small.url())};
    // The decoded size is not known before the data has been unpacked, so the length is reported
    // as unknown.
    EXPECT_EQ(stream.getTotalLength(), -1);
    EXPECT_EQ(stream.readReplyText(), "unpacked");

    // One byte over the limit once unpacked, though small on the wire. The result is empty, not a
    // text cut at 64 MiB.
    const HttpServer huge(compressed(std::string(64 * mebibyte + 1, 'x')));
    EXPECT_TRUE(readUrlAsString(juce::URL(huge.url()), false).isEmpty());
}

TEST(Http, UploadProgressIsReportedAndCanEndTheRequest) {
    const HttpServer server;
    const auto url = juce::URL(server.url()).withPOSTData(std::string(500'000, 'x'));
    for (const bool goOn : {true, false}) {
        int sent = 0, total = 0;
        const auto progress = [&](int bytesSent, int totalBytes) {
            sent = bytesSent;
            total = totalBytes;
            return goOn;
        };
        EXPECT_EQ(CurlInputStream(url, {.usePost = true, .postDataProgress = progress}).connect(),
                  goOn);
        EXPECT_EQ(total, 500'000);
        // A refused upload ends at the first report, so only the fact that something had been sent
        // can be relied on.
        EXPECT_TRUE(goOn ? sent == total : sent > 0);
    }
}

TEST(Http, AFailureGivesNoStreamAndNoText) {
    // The server lives only until the end of this statement, which leaves an address where nothing
    // listens.
    const juce::URL nobodyListening(HttpServer().url());
    EXPECT_FALSE(CurlInputStream(nobodyListening).connect());
    EXPECT_FALSE(createInputStream(nobodyListening));

    const HttpServer server({.body = "half of this", .delivery = cutOff});
    EXPECT_EQ(readUrlAsString(juce::URL(server.url()), false), "");
}

TEST(Http, ALocalFileIsReadDirectly) {
    const TempFolder folder;
    folder.file("history.md").replaceWithText("local");
    const juce::URL url(folder.file("history.md"));
    // Asking for a POST makes no difference to a file address.
    EXPECT_EQ(readUrlAsString(url, true), "local");
    EXPECT_EQ(createInputStream(url)->getTotalLength(), 5);
}

} // namespace
} // namespace Kivo
