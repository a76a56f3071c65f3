/*
 * Sends crash reports to a server, one after another, on a background thread. A timer delays the
 * start; the thread then searches the folder, and zips each matching report into a temporary
 * folder of its own, uploads it and reads the reply. The outcome goes back through the mailbox.
 * Settings are passed to the thread as plain members without a lock, so they must be in place
 * before start() and stay unchanged while it runs. The stop source cuts short both the search and
 * an upload.
 */
#include "services/online/CrashReporter.h"

#include "base/Logging.h"
#include "base/files/JsonFile.h"
#include "base/files/Paths.h"
#include "base/text/Text.h"
#include "services/online/CrashReports.h"
#include "services/online/CurlInputStream.h"

#include <cstdlib>

namespace Kivo {
namespace {

constexpr int bestCompression = 9;
constexpr int connectTimeOutMs = 5000;
constexpr int noTimeLimit = -1;

/// A new temporary folder that only the user can enter, removed with all that it holds.
class PrivateFolder {
public:
    PrivateFolder() {
        const auto parent = juce::File::getSpecialLocation(juce::File::tempDirectory);
        // mkdtemp replaces the X characters in this string itself, so the folder's name can be
        // read from it only after the call.
        auto path = parent.getChildFile("lumar-crash-XXXXXX").getFullPathName().toStdString();
        created = mkdtemp(path.data()) != nullptr;
        folder = juce::File(decodeText(path));
    }

    ~PrivateFolder() {
        // Without this check a failed creation would delete a folder that this object does not
        // own.
        if (created)
            folder.deleteRecursively();
    }

    bool exists() const { return created; }
    // The "./" keeps a name that begins with "/" or "~" from being taken as an absolute path.
    juce::File file(const juce::String& name) const { return folder.getChildFile("./" + name); }

private:
    juce::File folder;
    bool created = false;

    JUCE_DECLARE_NON_COPYABLE(PrivateFolder)
};

Result<juce::File> zipReport(const juce::File& report, const PrivateFolder& folder) {
    const auto zip = folder.file(report.getFileNameWithoutExtension() + ".zip");
    const auto stream = folder.exists() ? zip.createOutputStream() : nullptr;
    if (stream == nullptr)
        return Error{"Could not create temp file: " + zip.getFullPathName()};

    // As a stream, because the builder would store a link as a link.
    auto content = report.createInputStream();
    juce::ZipFile::Builder builder;
    const bool isReadable = content != nullptr;
    if (isReadable)
        builder.addEntry(content.release(), bestCompression, report.getFileName(),
                         report.getLastModificationTime());
    const bool written = isReadable && builder.writeToStream(*stream, nullptr);
    // The stream buffers its output, so a full disk may show up only in the status after flushing.
    stream->flush();
    if (!written || stream->getStatus().failed())
        return Error{"Could not write to temp file: " + zip.getFullPathName()};
    return zip;
}

bool reportsSuccess(const juce::String& replyText) {
    auto reply = parseJson(utf8View(replyText));
    return reply.ok() && reply->is_object() && (*reply)["status"] == "success";
}

} // namespace

CrashReporter::~CrashReporter() {
    // The order matters. With the timer stopped, no new thread can start; with the mailbox closed,
    // no completion gets through; the stop request then ends the work early. The wait has no limit
    // because run() uses members that are destroyed right after it.
    stopTimer();
    mailbox.close();
    stop.request_stop();
    waitForThreadToExit(noTimeLimit);
}

void CrashReporter::setup(const juce::String& productVersion, const juce::String& productBundleId,
                          uint32_t user, const juce::String& url) {
    version = productVersion;
    // A reverse-domain name may be written with a final ".".
    bundleId = productBundleId.trimCharactersAtEnd(".");
    userId = user;
    uploadUrl = url;
}

void CrashReporter::start(int delayMs, juce::Time lastUploadTime, Completion onDone) {
    lastUpload = lastUploadTime;
    completion = std::move(onDone);
    startTimer(delayMs);
}

void CrashReporter::timerCallback() {
    // A JUCE timer repeats until stopped, and this one is meant to fire once.
    stopTimer();
    startThread(Priority::low);
}

juce::Array<juce::File> CrashReporter::findReports(juce::Time since) const {
    const auto folder = Paths::productDataFolder().getChildFile("DiagnosticReports");
    auto files = folder.findChildFiles(juce::File::findFiles, true, "*",
                                       juce::File::FollowSymlinks::noCycles);
    // The cheap tests come first, as matchesReport() reads the whole file. A report created
    // exactly at `since` counts as already sent, and after a stop request the remaining files are
    // dropped unread.
    files.removeIf([&](const juce::File& file) {
        return stop.stop_requested() || file.getCreationTime() <= since ||
               !matchesReport(file, bundleId, version);
    });
    return files;
}

void CrashReporter::run() {
    // Starts at the previous time, so without any new report the completion gets success and an
    // unchanged time.
    auto newest = lastUpload;
    bool success = true;
    for (const auto& report : findReports(lastUpload)) {
        success = uploadReport(report);
        if (!success)
            break;
        newest = std::max(newest, report.getCreationTime());
    }
    if (completion)
        mailbox.post(std::bind_front(completion, success, newest));
}

bool CrashReporter::uploadReport(const juce::File& report) const {
    if (userId == 0 || uploadUrl.isEmpty() || stop.stop_requested())
        return false;
    Logging::log("Uploading crash log: " + report.getFullPathName(), LogLevel::info);

    // Declared before the stream and so destroyed after it, which keeps the zip in place for the
    // whole upload.
    const PrivateFolder folder;
    const auto zip = zipReport(report, folder);
    if (!zip) {
        Logging::log(zip.error(), LogLevel::error);
        return false;
    }

    // The product is the last part of the bundle id, "synth" for "com.example.synth"; a final dot,
    // had setup() left it, would make this empty.
    const auto form =
        juce::URL(uploadUrl)
            .withParameter("product", bundleId.fromLastOccurrenceOf(".", false, false))
            .withParameter("platform", "linux")
            .withParameter("version", version)
            .withParameter("userID", juce::String(userId));
    CurlInputStream stream(form, {.usePost = true,
                                  .upload = {{"files", *zip, "application/zip"}},
                                  .connectTimeOutMs = connectTimeOutMs,
                                  .stopToken = stop.get_token()});
    return reportsSuccess(stream.readReplyText());
}

} // namespace Kivo
