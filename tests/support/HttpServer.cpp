/*
 * Serves HTTP/1.1 over plain sockets: a thread accepts a connection, reads one request, asks the
 * handler for a reply and sends it, cut short or held back where the reply says so. The mutex
 * guards the recorded requests and the lines kept open, which that thread shares with the test's.
 * The HTTPS server runs the openssl program instead and learns its port from what that prints.
 */
#include "support/HttpServer.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <optional>
#include <stdexcept>

namespace Kivo::test {
namespace {

using enum HttpReply::Delivery;

constexpr int noTimeLimit = -1;

/// A proxy named in the environment could not reach this machine's loopback.
void bypassProxy() {
    [[maybe_unused]] static const int once = setenv("no_proxy", "127.0.0.1", 1);
}

bool receiveMore(int connection, std::string& text) {
    char block[65536];
    const auto count = recv(connection, block, sizeof block, 0);
    // An error gives -1, which as a size_t would be a huge length. It ends the reading just as a
    // hang-up does, which gives 0.
    text.append(block, size_t(std::max<ssize_t>(count, 0)));
    return count > 0;
}

void sendAll(int connection, std::string_view text) {
    // One send may take only part of the text. Without MSG_NOSIGNAL a client that has hung up
    // could end the test program with SIGPIPE.
    for (ssize_t sent = 0; !text.empty(); text.remove_prefix(size_t(sent)))
        if (sent = send(connection, text.data(), text.size(), MSG_NOSIGNAL); sent < 0)
            return;
}

std::optional<HttpRequest> readRequest(int connection) {
    constexpr std::string_view blankLine = "\r\n\r\n";
    std::string text;
    while (text.find(blankLine) == std::string::npos)
        if (!receiveMore(connection, text))
            return std::nullopt;

    const auto headSize = text.find(blankLine);
    auto lines = juce::StringArray::fromLines(juce::String(text.substr(0, headSize)));
    const auto words = juce::StringArray::fromTokens(lines[0], false);
    HttpRequest request{words[0].toStdString(), words[1].toStdString()};
    lines.remove(0);
    for (const auto& line : lines)
        request.headers.set(line.upToFirstOccurrenceOf(": ", false, false),
                            line.fromFirstOccurrenceOf(": ", false, false));

    // A client that sends this header may hold its body back until the interim answer comes.
    if (request.headers["Expect"] == "100-continue")
        sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    // The last read of the head may have brought the start of the body along. Without a
    // Content-Length nothing more is awaited.
    request.body = text.substr(headSize + blankLine.size());
    while (std::ssize(request.body) < request.headers["Content-Length"].getLargeIntValue())
        if (!receiveMore(connection, request.body))
            return std::nullopt;
    return request;
}

std::string onTheWire(const HttpReply& reply) {
    if (reply.delivery == silent)
        return {};

    auto head = fmt::format("HTTP/1.1 {} Reply\r\nConnection: close\r\n", reply.status);
    for (const auto& header : reply.headers)
        head += header + "\r\n";

    const bool isComplete = reply.delivery == whole || reply.delivery == chunked;
    // Of the body "ok" a cut reply sends "o" under a Content-Length of 2. With chunks, the missing
    // last chunk of size 0 shows the cut.
    const auto sent = reply.body.substr(0, reply.body.size() / (isComplete ? 1 : 2));
    if (reply.delivery == chunked || reply.delivery == cutOffChunks)
        return fmt::format("{}Transfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n{}", head,
                           sent.size(), sent, isComplete ? "0\r\n\r\n" : "");
    return fmt::format("{}Content-Length: {}\r\n\r\n{}", head, reply.body.size(), sent);
}

} // namespace

HttpServer::HttpServer(HttpReply reply)
    : HttpServer([reply = std::move(reply)](const HttpRequest&) { return reply; }) {}

HttpServer::HttpServer(Handler answer)
    : handler(std::move(answer)), listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    bypassProxy();
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The address names port 0, so the system picks a free one, which getsockname writes back.
    if (bind(listener.get(), generic, size) != 0 || listen(listener.get(), SOMAXCONN) != 0 ||
        getsockname(listener.get(), generic, &size) != 0)
        throw std::runtime_error("Cannot listen on loopback");
    port = ntohs(address.sin_port);

    thread = std::thread([this] {
        for (int connection; (connection = accept4(listener.get(), {}, {}, SOCK_CLOEXEC)) >= 0;)
            serve(connection);
    });
}

HttpServer::~HttpServer() {
    // The shutdown makes the waiting accept4 fail, which ends the thread's loop. The lines are
    // closed after the join, when serve can add no more.
    shutdown(listener.get(), SHUT_RDWR);
    thread.join();
    hangUp();
}

void HttpServer::serve(int connection) {
    if (const auto request = readRequest(connection)) {
        // Runs without the lock, so a handler may call requests(), which does not hold this
        // request yet.
        const auto reply = handler(*request);
        const bool staysOpen = reply.delivery == stalled || reply.delivery == silent;
        {
            const std::scoped_lock lock(mutex);
            received.push_back(*request);
            // The duplicate keeps the connection open past the close at the end.
            if (staysOpen)
                openLines.push_back(dup(connection));
        }
        sendAll(connection, onTheWire(reply));
    }
    close(connection);
}

void HttpServer::hangUp() {
    const std::scoped_lock lock(mutex);
    // Leaves the list empty, so that the destructor closes no line again that a test has hung up.
    for (const int line : std::exchange(openLines, {}))
        close(line);
}

juce::String HttpServer::url(const juce::String& path) const {
    return "http://127.0.0.1:" + juce::String(port) + path;
}

std::vector<HttpRequest> HttpServer::requests() const {
    const std::scoped_lock lock(mutex);
    return received;
}

SelfSignedServer::SelfSignedServer() {
    bypassProxy();
    const auto pem = folder.file("server.pem").getFullPathName();
    process.start({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj",
                   "/CN=127.0.0.1", "-keyout", pem, "-out", pem});
    process.waitForProcessToFinish(noTimeLimit);
    process.start({"openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-cert", pem});

    // It announces "ACCEPT 127.0.0.1:port" once it listens.
    juce::String output;
    // Reads single bytes, so as not to wait for output beyond the announcement. The line break
    // shows that the port has come whole.
    for (char c; !(output.contains("ACCEPT ") && output.endsWithChar('\n')); output += c)
        if (process.readProcessOutput(&c, 1) != 1)
            throw std::runtime_error("Cannot start openssl s_server: " + output.toStdString());
    address = output.fromLastOccurrenceOf("ACCEPT ", false, false).trim();
}

SelfSignedServer::~SelfSignedServer() {
    process.kill();
    process.waitForProcessToFinish(noTimeLimit);
}

} // namespace Kivo::test
