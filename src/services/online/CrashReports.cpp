/*
 * Decides whether a crash report concerns a given plug-in in a given version. The extension
 * selects one of two parsers: one scans text line by line, the other searches the list of loaded
 * images in a JSON document. Both need the bundle id and the version to match, and a report that
 * cannot be read or understood does not match.
 */
#include "services/online/CrashReports.h"

#include "base/files/Files.h"
#include "base/files/JsonFile.h"
#include "base/text/Text.h"

namespace Kivo {
namespace {

constexpr size_t maxReportSize = 64 * mebibyte;

// Leading spaces are skipped and reading stops after the digits, so "Thread 5:: Audio" gives 5.
int numberAfter(const juce::String& line, const char* label) {
    return line.fromFirstOccurrenceOf(label, false, false).getIntValue();
}

/// Either the report names the plug-in outright, or the crashed thread passes through it and the
/// list of loaded images gives its version.
bool matchesTextReport(std::string_view text, const juce::String& bundleId,
                       const juce::String& version) {
    std::optional<int> crashedThread, currentThread;
    bool inCrashedThread = false;

    for (const auto& line : juce::StringArray::fromLines(decodeText(text))) {
        if (line.contains("PlugIn Identifier:")) {
            if (!line.contains(bundleId))
                return false;
        } else if (line.contains("PlugIn Version:")) {
            return line.contains(version);
        } else if (line.contains("Crashed Thread:")) {
            crashedThread = numberAfter(line, "Crashed Thread:");
        } else if (line.contains("Thread ") && line.contains("::")) {
            currentThread = numberAfter(line, "Thread ");
        } else if (line.contains("Binary Images:")) {
            // Ends the last thread's section, so that the image lines below are tested for the
            // version and not taken as stack frames.
            currentThread.reset();
        } else if (line.contains(bundleId)) {
            // Two empty optionals compare equal, hence the has_value() test. With crashed thread
            // 5, a line with the bundle id under "Thread 5::" sets the flag, and a later image
            // line with id and version returns it.
            if (currentThread.has_value() && currentThread == crashedThread)
                inCrashedThread = true;
            else if (line.contains(version))
                return inCrashedThread;
        }
    }
    return false;
}

bool hasMember(const Json& object, const char* name, const juce::String& value) {
    return object.contains(name) && object[name] == value.toStdString();
}

/// The first line is a header, and the rest one document.
bool matchesJsonReport(std::string_view text, const juce::String& bundleId,
                       const juce::String& version) {
    // Without a line break the search gives npos, and min() then removes the whole text instead of
    // going past its end.
    text.remove_prefix(std::min(text.find_first_of("\r\n"), text.size()));
    auto report = parseJson(text);
    if (!report || !report->is_object())
        return false;

    // The first image with the bundle id settles the answer, even if a later one has the wanted
    // version.
    if (const auto& images = (*report)["usedImages"]; images.is_array())
        for (const auto& image : images)
            if (hasMember(image, "CFBundleIdentifier", bundleId))
                return hasMember(image, "CFBundleShortVersionString", version);
    return false;
}

} // namespace

bool matchesReport(const juce::File& report, const juce::String& bundleId,
                   const juce::String& version) {
    // Tested before reading, so unrelated files in the folder are never loaded.
    if (!report.hasFileExtension(".crash;.ips"))
        return false;
    const auto content = readFile(report, maxReportSize);
    const auto matches = report.hasFileExtension(".ips") ? matchesJsonReport : matchesTextReport;
    return content.ok() && matches(asText(*content), bundleId, version);
}

} // namespace Kivo
