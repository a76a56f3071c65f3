// The log window's content, with a line of each level up to warnings, as the user menu opens it.
// An error line would fail the gallery's run, which checks that nothing logged one.

#include "gallery/Sheet.h"
#include "ui/dialogs/LoggingWindow.h"

namespace Kivo::gallery {
namespace {

constexpr char logDocument[] = R"json({ "components": [
    { "id": "log", "x": 60, "y": 70, "w": 620, "h": 420 },
    { "id": "heading", "x": 60, "y": 40, "w": 300, "h": 20 }
] })json";

constexpr std::pair<LogLevel, const char*> lines[] = {
    {LogLevel::debug, "Layer 3: 4 zones mapped"},
    {LogLevel::normal, "Preset loaded: PD Warm Strings Pad"},
    {LogLevel::info, "Scan finished: 1,204 presets in 38 folders"},
    {LogLevel::warning, "Sample not found: Glass Keys C4.sample"},
    {LogLevel::info, "A very long line that the window shortens with an ellipsis, since it "
                     "never wraps an entry over two rows of the list"},
};

/// The process's window as the user menu opens it; it is never shown, and the sheet draws its
/// content.
class LogWindowSheet final : public Sheet {
public:
    LogWindowSheet() : Sheet(logDocument) {
        for (const auto& [level, text] : lines)
            Logging::log(text, level);
        addHeading("heading", "Log window");
        addPicture("log", [this](juce::Graphics& g, juce::Component& area) { paintLog(g, area); });
        onShown = [this] {
            window = dynamic_cast<LoggingWindow*>(getLogWindow(*this));
            // Only the lines above: what the gallery logged before this second is hidden.
            if (window != nullptr)
                window->clear();
            repaint();
        };
    }

private:
    void paintLog(juce::Graphics& g, juce::Component& area) {
        auto* content = window != nullptr ? window->getContentComponent() : nullptr;
        if (content == nullptr)
            return;
        window->setContentComponentSize(area.getWidth(), area.getHeight());
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto picture =
            content->createComponentSnapshot(content->getLocalBounds(), true, scale);
        g.drawImageTransformed(picture, juce::AffineTransform::scale(1.0f / scale));
    }

    LoggingWindow* window = nullptr; ///< the log's own, which outlives the sheet
};

} // namespace

std::unique_ptr<Sheet> makeLogWindowSheet() {
    return std::make_unique<LogWindowSheet>();
}

} // namespace Kivo::gallery
