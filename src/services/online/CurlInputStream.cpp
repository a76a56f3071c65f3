/*
 * Runs one HTTP request through libcurl and hands out its reply as a stream. Nothing goes on in
 * the background: connect(), read() and skip() call step(), in which libcurl passes arriving data
 * to bodyArrived() and headerArrived() on the same thread, so the buffer and the counters need no
 * lock. The first error stays in `errorCode` and ends all stepping, though bytes already buffered
 * can normally still be read. Another thread reaches in only through the stop token, which wakes
 * the wait in step().
 */
#include "services/online/CurlInputStream.h"

#include "base/Logging.h"
#include "base/text/Text.h"
#include "services/online/CurlManager.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Kivo {
namespace {

constexpr long defaultConnectSeconds = 5;
constexpr long stalledBelowBytesPerSecond = 100;
constexpr long stalledAfterSeconds = 10;
constexpr int longestWaitMs = 5000;

/// Asked for once, as libcurl composes its version text in a buffer that all threads share.
const char* userAgent() {
    static const auto text = std::string("curl/") + curl_version();
    return text.c_str();
}

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

template <typename T, auto release>
using Handle = std::unique_ptr<T, Releaser<release>>;

} // namespace

class CurlInputStream::Transfer {
public:
    Transfer(const juce::URL& requestUrl, HttpOptions requestOptions)
        : url(requestUrl), options(std::move(requestOptions)) {
        // A failure is stored, not thrown. With an error set, set() does nothing and connect()
        // never steps, so no transfer is tried with the missing handles.
        if (multi == nullptr || easy == nullptr ||
            curl_multi_add_handle(multi.get(), easy.get()) != CURLM_OK) {
            Logging::log("curl initialization failed", LogLevel::error);
            check(CURLE_FAILED_INIT);
        }
    }

    ~Transfer() { curl_multi_remove_handle(multi.get(), easy.get()); }

    // Steps until the first body byte, or to the end of a reply without a body. The headers are
    // complete by then, so readResponseInfo() has to follow the loop. Later calls only return the
    // outcome again.
    bool connect() {
        if (!connected) {
            connected = true;
            setOptions();
            while (isRunning() && received == 0)
                step();
            readResponseInfo();
        }
        return !hasError() || received > 0;
    }

    // Blocks until `wanted` bytes are copied or the transfer has ended, so 0 means the end unless
    // 0 was asked for. unread() is fetched anew after a step, as appending may move the buffer.
    int read(char* destination, size_t wanted) {
        size_t copied = 0;
        while (copied < wanted && !isExhausted()) {
            if (unread().empty())
                step();
            const auto count = unread().copy(destination + copied, wanted - copied);
            consume(count);
            copied += count;
        }
        return static_cast<int>(copied);
    }

    /// What has not arrived yet is dropped as it comes in.
    bool skip(size_t count) {
        // With 300 bytes unread and 1000 to skip, 300 are consumed and 700 remain to be dropped.
        // If a block of 900 arrives next, bodyArrived() keeps its last 200. The position has then
        // moved by 1000, as `received` counts dropped bytes too.
        const auto buffered = std::min(count, unread().size());
        consume(buffered);
        bytesToDrop = count - buffered;
        while (bytesToDrop > 0 && isRunning())
            step();
        return std::exchange(bytesToDrop, 0) == 0;
    }

    bool isExhausted() const { return !isRunning() && unread().empty(); }
    bool hasError() const { return errorCode != CURLE_OK; }
    size_t getPosition() const { return received - unread().size(); }

    juce::String getErrorText() const {
        if (!hasError())
            return {};
        const auto* message = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(errorCode);
        return decodeText(message) + " [" + juce::String(errorCode) + "]";
    }

    int statusCode = -1;
    juce::int64 contentLength = -1;
    juce::StringPairArray responseHeaders;

private:
    bool isRunning() const { return !finished && !hasError(); }
    std::string_view unread() const { return std::string_view(buffer).substr(bufferStart); }

    // Moves only the start, so small reads do not shift the rest each time. `count` must not
    // exceed what is unread. As step() runs only when nothing is unread, the buffer never holds
    // more than one step's bytes.
    void consume(size_t count) {
        bufferStart += count;
        if (bufferStart == buffer.size()) {
            buffer.clear();
            bufferStart = 0;
        }
    }

    /// The first failure is the one that is kept.
    void check(CURLcode code) {
        if (!hasError())
            errorCode = code;
    }

    // `errorCode` has room for one kind of code, so a failure of the multi handle is filed as a
    // receive error with its own text beside it.
    void check(CURLMcode code) {
        if (code != CURLM_OK && !hasError()) {
            copyString(errorBuffer, curl_multi_strerror(code));
            errorCode = CURLE_RECV_ERROR;
        }
    }

    /// libcurl copies the texts that it is given.
    template <typename T>
    void set(CURLoption option, T value) {
        if (!hasError())
            check(curl_easy_setopt(easy.get(), option, value));
    }

    // The error buffer comes first so that a refused option can already explain itself. A POST's
    // URL goes out without its parameters, as setBody() sends them instead.
    void setOptions() {
        set(CURLOPT_ERRORBUFFER, errorBuffer);
        set(CURLOPT_URL, url.toString(!options.usePost).toRawUTF8());
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
        set(CURLOPT_USERAGENT, userAgent());
        set(CURLOPT_ACCEPT_ENCODING, ""); // all that libcurl can decode
        set(CURLOPT_MAXREDIRS, long{options.maxRedirects});
        set(CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Transfer::bodyArrived);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_HEADERFUNCTION, &Transfer::headerArrived);

        if (options.usePost)
            setBody();
        if (options.verb.isNotEmpty() && options.verb != (options.usePost ? "POST" : "GET"))
            set(CURLOPT_CUSTOMREQUEST, options.verb.toRawUTF8());
        setTimeOuts();
        setHeaders();
    }

    void setTimeOuts() {
        set(CURLOPT_TIMEOUT_MS, long{options.timeLimitMs});
        // Rounding up turns 1 ms into 1 s and 1500 ms into 2 s. Rounded down, anything under a
        // second would become 0, which libcurl takes as its own default.
        if (const long milliseconds = options.connectTimeOutMs; milliseconds >= 0) {
            set(CURLOPT_CONNECTTIMEOUT,
                milliseconds == 0 ? defaultConnectSeconds : (milliseconds + 999) / 1000);
            set(CURLOPT_LOW_SPEED_LIMIT, stalledBelowBytesPerSecond);
            set(CURLOPT_LOW_SPEED_TIME, stalledAfterSeconds);
        }
    }

    void setHeaders() {
        for (const auto& line : juce::StringArray::fromLines(options.extraHeaders)) {
            if (line.isEmpty())
                continue;
            // Appending to a null list creates it, and later calls return the same first node.
            // Resetting the handle to that node again would free the list, so it is set once.
            // libcurl keeps only a pointer to it, hence the member.
            auto* first = curl_slist_append(headerList.get(), line.toRawUTF8());
            if (first == nullptr)
                check(CURLE_OUT_OF_MEMORY);
            else if (headerList == nullptr)
                headerList.reset(first);
        }
        set(CURLOPT_HTTPHEADER, headerList.get());
    }

    /// libcurl adds the content type and length, and sends the body again after a redirect.
    void setBody() {
        if (options.upload) {
            setMultipartBody(*options.upload);
            return;
        }
        // Parameters a=1 and b=2 with the data xyz give a=1&b=2xyz. The anchor is removed to keep
        // it out of the body, and substring(1) drops the question mark. The size is set before the
        // copy, as libcurl would otherwise stop at a zero byte.
        auto body = url.withAnchor({}).getQueryString().substring(1).toStdString();
        const auto& data = url.getPostDataAsMemoryBlock();
        body.append(data.begin(), data.end());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_COPYPOSTFIELDS, body.c_str());
    }

    void setMultipartBody(const HttpOptions::Upload& upload) {
        form.reset(curl_mime_init(easy.get()));
        const auto addPart = [&](const juce::String& name) {
            auto* part = curl_mime_addpart(form.get());
            check(curl_mime_name(part, name.toRawUTF8()));
            return part;
        };

        for (int i = 0; i < url.getParameterNames().size(); ++i)
            check(curl_mime_data(addPart(url.getParameterNames()[i]),
                                 url.getParameterValues()[i].toRawUTF8(), CURL_ZERO_TERMINATED));
        auto* filePart = addPart(upload.fieldName);
        // The file is read while it is being sent, so it has to stay in place until the transfer
        // ends. One that cannot be read fails the request here.
        check(curl_mime_filedata(filePart, upload.file.getFullPathName().toRawUTF8()));
        check(curl_mime_type(filePart, upload.mimeType.toRawUTF8()));
        set(CURLOPT_MIMEPOST, form.get());
    }

    /// Waits until there is something to do, or until the stop token wakes it, and does that.
    void step() {
        // A wake-up that comes while nothing is polling makes the next poll return at once, so a
        // stop request is not missed. The wake-up does not tell its cause, hence the look at the
        // token.
        check(curl_multi_poll(multi.get(), nullptr, 0, longestWaitMs, nullptr));
        if (options.stopToken.stop_requested())
            check(CURLE_ABORTED_BY_CALLBACK);
        if (hasError())
            return;

        int running = 0, queued = 0;
        check(curl_multi_perform(multi.get(), &running));
        while (const auto* message = curl_multi_info_read(multi.get(), &queued))
            if (message->msg == CURLMSG_DONE)
                check(message->data.result);
        finished = running == 0;
        reportUploadProgress();
    }

    curl_off_t getSize(CURLINFO which) const {
        curl_off_t size = -1;
        curl_easy_getinfo(easy.get(), which, &size);
        return size;
    }

    void reportUploadProgress() {
        if (!options.postDataProgress)
            return;
        const auto sent = getSize(CURLINFO_SIZE_UPLOAD_T);
        // Calls out only when the count has changed. A refusal also discards any reply that has
        // begun and sets `received` to 0, which makes connect() return false.
        if (std::exchange(reportedAsSent, sent) != sent &&
            !options.postDataProgress(int(sent), int(getSize(CURLINFO_CONTENT_LENGTH_UPLOAD_T)))) {
            check(CURLE_ABORTED_BY_CALLBACK);
            consume(unread().size());
            received = 0;
        }
    }

    void readResponseInfo() {
        long code = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
        statusCode = static_cast<int>(code);
        // The announced length is that of the body before it is decoded.
        if (!responseHeaders.containsKey("content-encoding"))
            contentLength = getSize(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    }

    /// The limit is kept here, as one step can unpack a small reply into a huge one.
    static size_t bodyArrived(char* data, size_t, size_t size, void* context) {
        auto& self = *static_cast<Transfer*>(context);
        // Returning anything but `size` makes libcurl break off; the write error it then reports
        // does not replace the code set here. A reply of exactly `maxBodySize` still passes.
        if (self.received + size > maxBodySize) {
            self.check(CURLE_FILESIZE_EXCEEDED);
            copyString(self.errorBuffer, "The reply is too large");
            return 0;
        }
        const auto dropped = std::min(size, self.bytesToDrop);
        self.bytesToDrop -= dropped;
        self.buffer.append(data + dropped, size - dropped);
        self.received += size;
        return size;
    }

    static size_t headerArrived(char* data, size_t, size_t size, void* context) {
        auto& headers = static_cast<Transfer*>(context)->responseHeaders;
        const auto line = decodeText({data, size});
        // Each response begins with a status line, so a redirect's headers go when the next
        // response starts. Repeated names are joined: two lines with a=1 and b=2 become "a=1,b=2".
        if (line.startsWithIgnoreCase("HTTP/")) {
            headers.clear();
        } else if (line.containsChar(':')) {
            const auto name = line.upToFirstOccurrenceOf(":", false, false);
            const auto value = line.fromFirstOccurrenceOf(":", false, false).trim();
            headers.set(name, headers.containsKey(name) ? headers[name] + "," + value : value);
        }
        return size;
    }

    // Runs on the thread that requests the stop. It may touch nothing else of the transfer, as
    // curl_multi_wakeup() is the one multi function allowed while another thread uses the handle.
    struct WakeUp {
        CURLM* multi;
        void operator()() const { curl_multi_wakeup(multi); }
    };

    const juce::URL url;
    const HttpOptions options;

    bool connected = false;
    bool finished = false;
    CURLcode errorCode = CURLE_OK;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    std::string buffer; ///< unread from `bufferStart` on
    size_t bufferStart = 0;
    size_t received = 0; ///< all body bytes so far, whether read, unread or dropped
    size_t bytesToDrop = 0;
    curl_off_t reportedAsSent = 0;

    // Each of these may refer to those before it.
    const std::shared_ptr<CurlManager> curl = CurlManager::getInstance();
    Handle<curl_slist, curl_slist_free_all> headerList;
    Handle<curl_mime, curl_mime_free> form;
    const Handle<CURLM, curl_multi_cleanup> multi{curl_multi_init()};
    const Handle<CURL, curl_easy_cleanup> easy{curl_easy_init()};
    // Declared last so that it is destroyed first: its destructor waits for a callback running on
    // another thread, while `multi` still exists. If the stop was requested beforehand, the
    // callback runs during construction and needs `multi` just as much.
    const std::stop_callback<WakeUp> onStop{options.stopToken, WakeUp{multi.get()}};
};

CurlInputStream::CurlInputStream(const juce::URL& url, HttpOptions options)
    : transfer(std::make_unique<Transfer>(url, std::move(options))) {}

CurlInputStream::~CurlInputStream() = default;

bool CurlInputStream::connect() {
    return transfer->connect();
}

int CurlInputStream::getStatusCode() const {
    return transfer->statusCode;
}

juce::StringPairArray CurlInputStream::getResponseHeaders() const {
    return transfer->responseHeaders;
}

bool CurlInputStream::hasError() const {
    return transfer->hasError();
}

juce::String CurlInputStream::getErrorText() const {
    return transfer->getErrorText();
}

juce::String CurlInputStream::readReplyText() {
    // Not through readEntireStreamAsString(), which reserves whatever length the server announces.
    std::string text;
    char block[CURL_MAX_WRITE_SIZE];
    while (const auto count = read(block, sizeof block))
        text.append(block, static_cast<size_t>(count));
    return hasError() ? juce::String() : decodeText(text);
}

juce::int64 CurlInputStream::getTotalLength() {
    connect();
    return transfer->contentLength;
}

bool CurlInputStream::isExhausted() {
    return transfer->isExhausted();
}

int CurlInputStream::read(void* destination, int maxBytes) {
    connect();
    // The clamp keeps a negative count from turning into a huge size_t.
    return transfer->read(static_cast<char*>(destination), size_t(std::max(maxBytes, 0)));
}

juce::int64 CurlInputStream::getPosition() {
    return static_cast<juce::int64>(transfer->getPosition());
}

bool CurlInputStream::setPosition(juce::int64 target) {
    const auto distance = target - getPosition();
    if (distance <= 0)
        return distance == 0;
    return connect() && transfer->skip(static_cast<size_t>(distance));
}

std::unique_ptr<juce::InputStream> createInputStream(const juce::URL& url, HttpOptions options,
                                                     juce::StringPairArray* responseHeaders,
                                                     int* statusCode) {
    if (url.isLocalFile())
        return url.getLocalFile().createInputStream();

    auto stream = std::make_unique<CurlInputStream>(url, std::move(options));
    stream->connect();
    // Filled in even when null is returned, but left alone for a local file. A 404 is no failure
    // here: the caller gets the stream with that reply's body.
    if (statusCode != nullptr)
        *statusCode = stream->getStatusCode();
    if (responseHeaders != nullptr)
        *responseHeaders = stream->getResponseHeaders();
    return stream->hasError() ? nullptr : std::move(stream);
}

juce::String readUrlAsString(const juce::URL& url, bool usePost, std::stop_token stopToken) {
    if (url.isLocalFile())
        return url.getLocalFile().loadFileAsString();
    return CurlInputStream(url, {.usePost = usePost, .stopToken = std::move(stopToken)})
        .readReplyText();
}

} // namespace Kivo
