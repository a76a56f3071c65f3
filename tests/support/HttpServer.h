/// Real servers on loopback for tests of the online services.
#pragma once

#include "base/system/FileDescriptor.h"
#include "support/TempFolder.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kivo::test {

struct HttpRequest {
    std::string method, target;    ///< "POST", "/tags/?a=b"
    juce::StringPairArray headers; ///< names ignore case
    std::string body;
};

struct HttpReply {
    enum class Delivery {
        whole,
        chunked,      ///< with no length announced
        cutOff,       ///< hangs up halfway through the body
        cutOffChunks, ///< the same with no length announced
        stalled,      ///< sends half the body and keeps the line open
        silent,       ///< sends nothing and keeps the line open
    };

    int status = 200;
    std::string body;
    Delivery delivery = Delivery::whole;
    std::vector<std::string> headers; ///< "Name: value"
};

/// Answers one request after the other, on a thread of its own.
class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    explicit HttpServer(Handler handler);
    /// Gives every request the same reply.
    explicit HttpServer(HttpReply reply = {.body = "ok"});
    ~HttpServer();

    /// "http://127.0.0.1:port" followed by the path.
    juce::String url(const juce::String& path = {}) const;

    /// In the order they came. Each is here before it is answered.
    std::vector<HttpRequest> requests() const;

    /// Closes the lines that stalled and silent replies have kept open.
    void hangUp();

private:
    void serve(int connection);

    const Handler handler;
    const FileDescriptor listener;
    int port = 0;

    mutable std::mutex mutex;
    std::vector<HttpRequest> received;
    std::vector<int> openLines;

    std::thread thread;
};

/// An HTTPS server whose certificate is self-signed. Runs the openssl program.
class SelfSignedServer {
public:
    SelfSignedServer();
    ~SelfSignedServer();

    juce::String url(const juce::String& path = {}) const { return "https://" + address + path; }

private:
    TempFolder folder;
    juce::ChildProcess process;
    juce::String address;
};

} // namespace Kivo::test
