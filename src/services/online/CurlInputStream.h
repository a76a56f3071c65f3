/// One HTTP request as a stream. The transfer advances only inside connect() and read(), on the one
/// worker thread that calls them; any other thread may end it through the stop token.
#pragma once

#include "base/files/Files.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace Kivo {

struct HttpOptions {
    struct Upload {
        juce::String fieldName;
        juce::File file;
        juce::String mimeType;
    };

    /// A POST carries the URL's parameters in its body, followed by the URL's own body data.
    bool usePost = false;
    /// Makes a POST a multipart form: the URL's parameters, then this file.
    std::optional<Upload> upload;
    juce::String verb;         ///< in place of "GET" or "POST"
    juce::String extraHeaders; ///< one in each line
    int maxRedirects = 5;

    /// Rounded up to seconds; 0 is 5 s. Below 0 neither connecting nor a stalled transfer times
    /// out.
    int connectTimeOutMs = 0;
    int timeLimitMs = 0; ///< for the whole request; 0 is none

    /// Called while the body goes out. Returning false ends the request.
    std::function<bool(int bytesSent, int totalBytes)> postDataProgress;
    /// A request to stop fails the transfer at once, even against a server that says nothing.
    std::stop_token stopToken;
};

/// Verifies server certificates, and decodes a compressed reply.
class CurlInputStream final : public juce::InputStream {
public:
    /// A longer reply, counted after decoding, fails the request.
    static constexpr size_t maxBodySize = 64 * mebibyte;

    explicit CurlInputStream(const juce::URL& url, HttpOptions options = {});
    ~CurlInputStream() override;

    /// Runs the request, once, until the body begins or the reply ends. An HTTP error status is a
    /// reply like any other.
    bool connect();

    /// As far as they arrived; -1 before connecting, and 0 when there was no reply.
    int getStatusCode() const;
    /// Of the last response only, when there were redirects.
    juce::StringPairArray getResponseHeaders() const;

    /// The transfer failed or broke off. What arrived before can still be read.
    bool hasError() const;
    /// libcurl's message and code; empty when nothing failed.
    juce::String getErrorText() const;

    /// The rest of the reply; empty when the transfer failed.
    juce::String readReplyText();

    /// -1 when the server announced no length or compressed the body.
    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* destination, int maxBytes) override;
    juce::int64 getPosition() override;
    /// Forwards only.
    bool setPosition(juce::int64 target) override;

private:
    class Transfer;
    std::unique_ptr<Transfer> transfer;
};

/// A connected stream, or a file's stream for a local URL; null on failure.
std::unique_ptr<juce::InputStream>
createInputStream(const juce::URL& url, HttpOptions options = {},
                  juce::StringPairArray* responseHeaders = nullptr, int* statusCode = nullptr);

/// Blocks until the whole reply is there. Any failure gives the empty text.
juce::String readUrlAsString(const juce::URL& url, bool usePost, std::stop_token stopToken = {});

} // namespace Kivo
