/// The process's log window: the log as a list coloured by level, "Clear" and "Save to Desktop",
/// and a position kept between runs. The log owns the one window; the editor shows and hides it.
/// For the message thread.
#pragma once

#include "base/Logging.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace Kivo {

class LoggingWindow final : public juce::DocumentWindow, public Logging::Window {
public:
    /// How the window looks; handed over when it is created.
    struct Style {
        float scale = 1.0f;  ///< of the window, relative to the desktop
        int textHeight = 22; ///< of a row, pixels
        juce::Font font{juce::FontOptions()};
        std::function<std::unique_ptr<juce::LookAndFeel>()> lookAndFeelFactory;
    };

    LoggingWindow(Logging& owner, Style windowStyle);
    ~LoggingWindow() override;

    /// Beside the other state, one file per program that hosts the plug-in.
    static juce::File getSettingsFile();

    void entriesChanged() override { refresh(); }
    bool isOnScreen() const override { return isVisible(); }

    void visibilityChanged() override;
    float getDesktopScaleFactor() const override;
    void closeButtonPressed() override { setVisible(false); }

    /// Hides what was logged before this second.
    void clear();
    void saveSupportInfo();
    int getNumShown() const { return static_cast<int>(shown.size()); }
    /// The text of a row as the list shows it; empty for a row that does not exist.
    juce::String getRowText(int row) const;

private:
    class Content;

    void refresh();
    void restoreBounds(const juce::String& state);

    Logging& logging;
    std::unique_ptr<juce::LookAndFeel> ownLookAndFeel;
    std::vector<Logging::Entry> shown;
    size_t entriesRead = 0; ///< of the log's list, which only grows
    std::time_t clearTime = 0;
    int minimumLevel = 0;
    bool saveBounds = false;
    Style style;
    std::unique_ptr<Content> content;
};

/// Styles the process log window after a component and names it; the caller shows or hides it.
juce::Component* getLogWindow(juce::Component& component);

} // namespace Kivo
