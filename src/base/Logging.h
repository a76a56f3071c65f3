/// The log that all plug-in instances of the process share. For any thread but the audio thread:
/// a line takes a lock and is in the file before the call returns.
#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace Kivo {

enum class LogLevel : int { debug = 0, normal = 1, info = 2, warning = 3, error = 4 };

/// Every message goes three ways: into a list in memory, the log file and the error stream.
class Logging final : private juce::AsyncUpdater,
                      private juce::DeletedAtShutdown,
                      public juce::Logger {
public:
    struct Entry {
        std::time_t time = 0;
        juce::String text;
        LogLevel level = LogLevel::normal;
    };

    /// What the log needs of the window that shows it. Used on the message thread only.
    struct Window {
        virtual ~Window() = default;
        virtual void entriesChanged() = 0;
        virtual bool isOnScreen() const = 0;
    };

    ~Logging() override;

    static void log(const juce::String& text, LogLevel level);

    /// "14:05:09: WARN - text", in local time.
    static juce::String formatEntry(const Entry& entry);

    /// Starts a new file in the folder and keeps the three before it. The empty file stops writing.
    void setLogFolder(const juce::File& folder);

    /// The product and version that the system information opens with.
    void setCreator(const juce::String& text);

    /// Everything logged in this process, oldest first, leaving out the first `skipped` entries.
    std::vector<Entry> getEntries(size_t skipped = 0) const;

    /// Describes the product and the machine. Asks for the displays: message thread only.
    juce::String getSystemInfo() const;

    /// The system information, the earlier log files and this run's entries: what support asks for.
    juce::String getSupportInfo() const;

    /// The one log window of the process; `create` is called only when there is none.
    Window& getWindow(const std::function<std::unique_ptr<Window>()>& create);
    void closeWindow();
    bool isWindowVisible() const;

    JUCE_DECLARE_SINGLETON(Logging, false)

private:
    Logging() = default;

    void logMessage(const juce::String& text) override;
    void handleAsyncUpdate() override;
    void append(const juce::String& text, LogLevel level);

    juce::CriticalSection lock;
    juce::String creator;
    std::vector<Entry> entries;
    juce::File logFolder;
    std::unique_ptr<juce::FileOutputStream> logFile;

    std::unique_ptr<Window> window;
    std::atomic<bool> hasWindow = false; ///< lets other threads skip the wake-up
};

} // namespace Kivo
