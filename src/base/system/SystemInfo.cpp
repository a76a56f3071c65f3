#include "base/system/SystemInfo.h"

#include "base/text/Text.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <unistd.h>

#include <fstream>

namespace Kivo {
namespace {

constexpr int labelWidth = 11;
constexpr int ruleWidth = 78;
constexpr double megabytesPerGigabyte = 1024.0;

/// Reads to the end, since the files below /sys state no true size. Empty when unreadable.
juce::String readSystemFile(const char* path) {
    std::ifstream file(path);
    std::string content;
    std::getline(file, content, '\0');
    return decodeText(content).trim();
}

juce::String line(const char* label, const juce::String& value) {
    return (juce::String(label) + ":").paddedRight(' ', labelWidth) + value + "\r\n";
}

juce::String computerName() {
    const auto name = juce::SystemStats::getComputerName();
    return name.endsWithIgnoreCase(".local") ? name.upToLastOccurrenceOf(".", false, false) : name;
}

juce::String deviceName() {
    return (readSystemFile("/sys/class/dmi/id/sys_vendor") + " " +
            readSystemFile("/sys/class/dmi/id/product_name"))
        .trim();
}

juce::String describeProcessor() {
    using Stats = juce::SystemStats;
    juce::String processor, cores;
    processor << Stats::getCpuVendor() << " " << Stats::getCpuModel() << " "
              << Stats::getCpuSpeedInMegahertz() << " MHz";
    cores << Stats::getNumPhysicalCpus() << " / " << Stats::getNumCpus();
    const int gigabytes =
        juce::roundToInt(Stats::getMemorySizeInMegabytes() / megabytesPerGigabyte);
    return line("CPU", processor) + line("Cores", cores) +
           line("Memory", juce::String(gigabytes) + " GB");
}

juce::String describeDisplays() {
    juce::String text;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays) {
        const auto physical = [&](int logical) {
            return juce::roundToInt(logical * display.scale);
        };
        const auto area = display.totalArea;
        juce::String size;
        size << physical(area.getRight()) - physical(area.getX()) << " x "
             << physical(area.getBottom()) - physical(area.getY()) << " @ " << physical(100) << "%";
        text << line("Display", size);
    }
    return text;
}

} // namespace

juce::String getOSVersion() {
    for (const auto* path : {"/etc/os-release", "/usr/lib/os-release"})
        for (const auto& assignment : juce::StringArray::fromLines(readSystemFile(path)))
            if (assignment.startsWith("PRETTY_NAME="))
                return assignment.fromFirstOccurrenceOf("=", false, false).trim().unquoted();
    return {};
}

juce::String describeSystem(const juce::String& creator) {
    const auto binary = juce::File::getSpecialLocation(juce::File::currentApplicationFile);
    juce::String text;
    if (creator.isNotEmpty())
        text << line("Creator", creator);
    text << line("Location", binary.getFullPathName())
         << line("Timestamp", juce::Time::getCurrentTime().toString(true, true, true, true))
         << "\r\n"
         << line("Computer", computerName()) << line("OS", getOSVersion())
         << line("Device", deviceName()) << line("Admin", ::geteuid() == 0 ? "Yes" : "No") << "\r\n"
         << describeProcessor() << describeDisplays() << reportSeparator();
    return text;
}

juce::String reportSeparator() {
    return juce::String::repeatedString("-", ruleWidth) + "\r\n\r\n";
}

} // namespace Kivo
